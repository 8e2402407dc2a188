#include "form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include "form2.h"
#include "qt_cue_player.h"
#include "qt_input_box.h"
#include "readouts.h"
#include "quit_question.h"
#include "twips.h"
#include "japanese_desktop.h"
#include "walker_images.h"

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

Form1::Form1(QWidget* parent)
    : QWidget(parent),
      random_(entropySeed()),
      timeOfDay_([] { return SystemTimeOfDay{}.now(); }),
      endProgram_(&endProgram) {
    ownInputBox_ = std::make_unique<QtInputBox>(this);
    ownQuitQuestion_ = std::make_unique<MessageBoxQuitQuestion>(this);
    inputBox_ = ownInputBox_.get();
    quitQuestion_ = ownQuitQuestion_.get();
    player_ = new QtCuePlayer(this);

    buildLayout();
    OperationSink::apply(Form_Load(state_));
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
    label1_ = makeReadout(this, "Label1", twipsRect(5520, 5160, 1575, 255), QColor());
    label2_ = makeReadout(this, "Label2", twipsRect(3600, 5160, 1815, 255), QColor());
    label3_ = makeReadout(this, "Label3", twipsRect(120, 5160, 1815, 255), QColor(255, 0, 0));
    QFont countFont(kGothicFamily);
    countFont.setPointSizeF(9.75);
    countFont.setWeight(QFont::Normal);
    label3_->setFont(countFont);
    label4_ = makeReadout(this, "Label4", twipsRect(2040, 5160, 1335, 255), QColor(0, 0, 255));

    timer1_ = makeTimer(this, "Timer1");
    timer2_ = makeTimer(this, "Timer2");

    command1_ = makeButton(this, "Command1", QStringLiteral("終了"), twipsRect(0, 0, 855, 375));
    command2_ = makeButton(this, "Command2", QStringLiteral("２人が動くとき"), twipsRect(4200, 0, 1455, 375));
    command3_ = makeButton(this, "Command3", QStringLiteral("１人が動くとき"), twipsRect(5760, 0, 1455, 375));
    command4_ = makeButton(this, "Command4", QStringLiteral("中止"), twipsRect(2040, 0, 855, 375));

    picture1_ = new QFrame(this);
    picture1_->setObjectName("Picture1");
    picture1_->setGeometry(twipsRect(120, 480, 6975, 4455));
    picture1_->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    QPalette boardPalette = picture1_->palette();
    boardPalette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    picture1_->setPalette(boardPalette);
    picture1_->setAutoFillBackground(true);
    auto* surface = new BoardSurface(picture1_);
    surface->setObjectName("Picture1Inner");
    surface->setGeometry(picture1_->contentsRect());

    makeAxisMark(surface, "Label5", "0", twipsRect(240, 240, 255, 255));
    makeAxisMark(surface, "Label6", "x", twipsRect(6720, 0, 135, 255));
    makeAxisMark(surface, "Label7", "y", twipsRect(120, 4080, 255, 255));
    makeAxisMark(surface, "Label8", "5", twipsRect(3360, 240, 135, 255));
    makeAxisMark(surface, "Label9", "5", twipsRect(240, 2040, 135, 255));
    makeAxisMark(surface, "Label10", "10", twipsRect(6360, 240, 255, 255));
    makeAxisMark(surface, "Label11", "10", twipsRect(240, 3840, 255, 255));
    picture2_ = makeWalker(surface, "Picture2", dogImage(), twipsRect(2160, 1920, 510, 510));
    picture3_ = makeWalker(surface, "Picture3", momotaroImage(), twipsRect(3480, 1920, 495, 540));

    command5_ = makeButton(this, "Command5", QStringLiteral("スタート"), twipsRect(3000, 0, 1095, 375));
    command6_ = makeButton(this, "Command6", QStringLiteral("問題へ"), twipsRect(960, 0, 975, 375));

    setTabOrder(command1_, command2_);
    setTabOrder(command2_, command3_);
    setTabOrder(command3_, command4_);
    setTabOrder(command4_, command5_);
    setTabOrder(command5_, command6_);

    connect(command1_, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(command3_, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(command4_, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(command5_, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(command6_, &QPushButton::clicked, this, &Form1::Command6_Click);
    connect(timer1_, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(timer2_, &QTimer::timeout, this, &Form1::Timer2_Timer);
}

void Form1::setInputBox(InputBox* input) { inputBox_ = input; }
void Form1::setCuePlayer(CuePlayer* player) { player_ = player; }
void Form1::setTimeOfDay(std::function<float()> timeOfDay) { timeOfDay_ = std::move(timeOfDay); }
void Form1::setQuitQuestion(QuitQuestion* question) { quitQuestion_ = question; }
void Form1::setEndProgram(std::function<void()> endProgram) { endProgram_ = std::move(endProgram); }

QPoint Form1::boardPoint(int x, int y) {
    return {qRound(x * double(kBoardInnerWidth) / kBoardUnitsAcross), qRound(y * double(kBoardInnerHeight) / kBoardUnitsDown)};
}

void Form1::Command1_Click() {
    if (quitProcedure(*player_, *quitQuestion_)) endProgram_();
}

void Form1::Command2_Click() { enterStartingPoints(kBothMove); }

void Form1::Command3_Click() { enterStartingPoints(kDogMoves); }

void Form1::enterStartingPoints(std::int16_t mode) {
    numora::enterStartingPoints(state_, mode, *inputBox_, *this);
}

void Form1::Command4_Click() { OperationSink::apply(numora::Command4_Click(state_)); }

void Form1::Command5_Click() { OperationSink::apply(numora::Command5_Click(state_, timeOfDay_())); }

void Form1::Command6_Click() {
    player_->play(cueFileName(Cue::Pinpon));
    hide();
    if (!form2_) {
        form2_ = std::make_unique<Form2>([this] { show(); activateWindow(); });
        form2_->setEndProgram(endProgram_);
    }
    form2_->show();
    form2_->activateWindow();
}

void Form1::Timer1_Timer() {
    Clock clock{&timeOfDay_};
    tick(state_, Walker::Dog, clock, random_, [this](const Operation& op) { apply(op); });
}

void Form1::Timer2_Timer() {
    Clock clock{&timeOfDay_};
    tick(state_, Walker::Momotaro, clock, random_, [this](const Operation& op) { apply(op); });
}

void Form1::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(twipsPoint(0, 360), twipsPoint(7440, 360));  // Line1, the rule under the buttons
}

void Form1::closeEvent(QCloseEvent* event) {
    // Closing through the frame ends the program; it never runs on unseen.
    event->accept();
    endProgram_();
}

void Form1::apply(const Operation& op) {
    switch (op.kind) {
    case OpKind::SetText:
    case OpKind::ClearText: label(op.control)->setText(QString::fromStdString(labelText(op))); break;
    case OpKind::Enable:
        if (QTimer* t = timer(op.control)) {
            if (!t->isActive()) t->start();
        } else {
            button(op.control)->setEnabled(true);
        }
        break;
    case OpKind::Disable:
        if (QTimer* t = timer(op.control)) t->stop();
        else button(op.control)->setEnabled(false);
        break;
    case OpKind::Show: picture(op.control)->show(); break;
    case OpKind::Hide: picture(op.control)->hide(); break;
    case OpKind::Move: picture(op.control)->move(boardPoint(op.a, op.b)); break;
    case OpKind::PlayCue: player_->play(cueFileName(op.cue)); break;
    }
}

QPushButton* Form1::button(Control c) const {
    switch (c) {
    case Control::Command2: return command2_;
    case Control::Command3: return command3_;
    case Control::Command4: return command4_;
    case Control::Command5: return command5_;
    default: return command6_;
    }
}

QLabel* Form1::label(Control c) const {
    switch (c) {
    case Control::Label1: return label1_;
    case Control::Label2: return label2_;
    case Control::Label3: return label3_;
    default: return label4_;
    }
}

QWidget* Form1::picture(Control c) const { return c == Control::Picture2 ? picture2_ : picture3_; }

QTimer* Form1::timer(Control c) const {
    if (c == Control::Timer1) return timer1_;
    if (c == Control::Timer2) return timer2_;
    return nullptr;
}

}  // namespace numora
