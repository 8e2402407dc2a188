#include "main_window/form1.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "problem_window/form2.h"
#include "resources/japanese_desktop.h"
#include "resources/twips.h"
#include "resources/walker_images.h"
#include "sound/cues.h"

namespace numora {
namespace {

// The board's inner area, inside its 2-pixel sunken border.
constexpr int kBoardInnerWidth = 461;
constexpr int kBoardInnerHeight = 293;
constexpr int kBoardUnitsAcross = 11;
constexpr int kBoardUnitsDown = 12;

const QColor kFormGrey(192, 192, 192);

// The board's inner area: draws the two axes; the marks and the walker images
// are its children, the images above the marks.
class BoardSurface final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1));
        p.drawLine(twipsPoint(6600, 120), twipsPoint(120, 120));  // Line3, the x axis
        p.drawLine(twipsPoint(120, 120), twipsPoint(120, 4080));  // Line2, the y axis
    }
};

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setAutoDefault(false);
    return b;
}

QLabel* makeAxisMark(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont f(kGothicFamily);
    f.setPointSizeF(12);
    f.setWeight(QFont::Bold);
    // The Japanese gothics on Linux set digits wider than the face the marks
    // were laid out for; narrowed slightly, "10" fits its box uncut.
    f.setStretch(85);
    l->setFont(f);
    return l;
}

QLabel* makeReadout(QWidget* parent, const char* name, QRect geometry, const QColor& textColour) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setLineWidth(1);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, Qt::white);
    if (textColour.isValid()) pal.setColor(QPalette::WindowText, textColour);
    l->setPalette(pal);
    return l;
}

QLabel* makeWalker(QWidget* parent, const char* name, const QImage& image, QRect geometry) {
    auto* l = new PixelArtLabel(image, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

QTimer* makeTimer(QObject* parent, const char* name) {
    auto* t = new QTimer(parent);
    t->setObjectName(name);
    t->setInterval(kTickMilliseconds);
    t->setTimerType(Qt::PreciseTimer);
    return t;
}

}  // namespace

Form1::Form1(WindowServices services)
    : FormWindow(7440), services_(std::move(services)), random_(services_.randomSeed) {
    buildLayout();
    Form_Load(state_, output());
}

Form1::~Form1() = default;

void Form1::buildLayout() {
    setObjectName("Form1");
    setWindowTitle(QStringLiteral("【ヌモラ実験】\u3000待つのと探すの、どちらが早く会える？"));
    setGeometry(159, 83, 482, 375);
    setFixedSize(482, 375);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFormGrey);
    setPalette(pal);
    setAutoFillBackground(true);

    // Created bottom first: among siblings, Qt stacks later ones on top.
    QLabel* label1 = makeReadout(this, "Label1", twipsRect(5520, 5160, 1575, 255), QColor());
    QLabel* label2 = makeReadout(this, "Label2", twipsRect(3600, 5160, 1815, 255), QColor());
    QLabel* label3 = makeReadout(this, "Label3", twipsRect(120, 5160, 1815, 255), QColor(255, 0, 0));
    QFont countFont(kGothicFamily);
    countFont.setPointSizeF(9.75);
    countFont.setWeight(QFont::Normal);
    label3->setFont(countFont);
    QLabel* label4 = makeReadout(this, "Label4", twipsRect(2040, 5160, 1335, 255), QColor(0, 0, 255));

    QTimer* timer1 = makeTimer(this, "Timer1");
    QTimer* timer2 = makeTimer(this, "Timer2");

    buttons_[0] = makeButton(this, "Command1", QStringLiteral("終了"), twipsRect(0, 0, 855, 375));
    buttons_[1] = makeButton(this, "Command2", QStringLiteral("２人が動くとき"), twipsRect(4200, 0, 1455, 375));
    buttons_[2] = makeButton(this, "Command3", QStringLiteral("１人が動くとき"), twipsRect(5760, 0, 1455, 375));
    buttons_[3] = makeButton(this, "Command4", QStringLiteral("中止"), twipsRect(2040, 0, 855, 375));

    auto* picture1 = new QFrame(this);
    picture1->setObjectName("Picture1");
    picture1->setGeometry(twipsRect(120, 480, 6975, 4455));
    picture1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    QPalette boardPalette = picture1->palette();
    boardPalette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    picture1->setPalette(boardPalette);
    picture1->setAutoFillBackground(true);
    auto* surface = new BoardSurface(picture1);
    surface->setObjectName("Picture1Inner");
    surface->setGeometry(picture1->contentsRect());

    makeAxisMark(surface, "Label5", "0", twipsRect(240, 240, 255, 255));
    makeAxisMark(surface, "Label6", "x", twipsRect(6720, 0, 135, 255));
    makeAxisMark(surface, "Label7", "y", twipsRect(120, 4080, 255, 255));
    makeAxisMark(surface, "Label8", "5", twipsRect(3360, 240, 135, 255));
    makeAxisMark(surface, "Label9", "5", twipsRect(240, 2040, 135, 255));
    makeAxisMark(surface, "Label10", "10", twipsRect(6360, 240, 255, 255));
    makeAxisMark(surface, "Label11", "10", twipsRect(240, 3840, 255, 255));
    QLabel* picture2 = makeWalker(surface, "Picture2", dogImage(), twipsRect(2160, 1920, 510, 510));
    QLabel* picture3 = makeWalker(surface, "Picture3", momotaroImage(), twipsRect(3480, 1920, 495, 540));

    buttons_[4] = makeButton(this, "Command5", QStringLiteral("スタート"), twipsRect(3000, 0, 1095, 375));
    buttons_[5] = makeButton(this, "Command6", QStringLiteral("問題へ"), twipsRect(960, 0, 975, 375));

    for (std::size_t i = 0; i + 1 < buttons_.size(); ++i) setTabOrder(buttons_[i], buttons_[i + 1]);

    static_assert(kControlCount == 13, "controls_ lists one widget for every Control, in the enum's order");
    controls_ = {buttons_[1], buttons_[2], buttons_[3], buttons_[4], buttons_[5], timer1, timer2,
                 picture2,    picture3,    label1,      label2,      label3,      label4};

    const std::array<void (Form1::*)(), 6> clicks{&Form1::Command1_Click, &Form1::Command2_Click, &Form1::Command3_Click,
                                                  &Form1::Command4_Click, &Form1::Command5_Click, &Form1::Command6_Click};
    for (std::size_t i = 0; i < buttons_.size(); ++i) connect(buttons_[i], &QPushButton::clicked, this, clicks[i]);
    connect(timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(timer2, &QTimer::timeout, this, &Form1::Timer2_Timer);
    connect(this, &FormWindow::closedByFrame, this, &Form1::endProgramRequested);
}

QPoint Form1::boardPoint(int x, int y) {
    return {qRound(x * double(kBoardInnerWidth) / kBoardUnitsAcross), qRound(y * double(kBoardInnerHeight) / kBoardUnitsDown)};
}

void Form1::Command1_Click() {
    services_.player.play(cueFileName(Cue::EndPinpon));
    askToQuit();
}

void Form1::askToQuit() {
    if (services_.quitQuestion.confirm()) emit endProgramRequested();
}

void Form1::Command2_Click() { numora::Command2_Click(state_, services_.inputBox, output()); }

void Form1::Command3_Click() { numora::Command3_Click(state_, services_.inputBox, output()); }

void Form1::Command4_Click() { numora::Command4_Click(state_, output()); }

void Form1::Command5_Click() { numora::Command5_Click(state_, services_.timeOfDay(), output()); }

void Form1::Command6_Click() {
    services_.player.play(cueFileName(Cue::Pinpon));
    hide();
    if (!form2_) {
        form2_ = std::make_unique<Form2>(services_.problemPlayer);
        connect(form2_.get(), &Form2::quitRequested, this, &Form1::askToQuit);
        connect(form2_.get(), &Form2::backRequested, this, &Form1::backFromProblem);
        connect(form2_.get(), &FormWindow::closedByFrame, this, &Form1::endProgramRequested);
    }
    form2_->show();
    form2_->activateWindow();
}

void Form1::backFromProblem() {
    show();
    activateWindow();
}

void Form1::Timer1_Timer() {
    Clock clock{&services_.timeOfDay};
    numora::Timer1_Timer(state_, clock, random_, output());
}

void Form1::Timer2_Timer() {
    Clock clock{&services_.timeOfDay};
    numora::Timer2_Timer(state_, clock, random_, output());
}

void Form1::apply(const Operation& op) {
    panel_.apply(op);
    if (const auto* cue = std::get_if<PlayCue>(&op)) services_.player.play(cueFileName(cue->cue));
    if (const std::optional<Control> c = controlOf(op)) showControl(*c);
}

void Form1::showControl(Control c) {
    // at() rather than [], so a control without a widget can never act on another.
    QObject* widget = controls_.at(static_cast<std::size_t>(c));
    if (isTimer(c)) {
        auto* timer = static_cast<QTimer*>(widget);
        // Enabling a running timer leaves its rhythm alone.
        if (!panel_.isEnabled(c)) timer->stop();
        else if (!timer->isActive()) timer->start();
    } else if (isButton(c)) {
        static_cast<QPushButton*>(widget)->setEnabled(panel_.isEnabled(c));
    } else if (isPicture(c)) {
        auto* picture = static_cast<QWidget*>(widget);
        if (const std::optional<LatticePoint> at = panel_.position(c)) picture->move(boardPoint(at->x, at->y));
        picture->setVisible(panel_.isShown(c));
    } else {
        static_cast<QLabel*>(widget)->setText(QString::fromStdString(panel_.text(c)));
    }
}

}  // namespace numora
