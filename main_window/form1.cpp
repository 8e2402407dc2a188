#include "main_window/form1.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

#include "problem_window/form2.h"
#include "resources/twips.h"
#include "resources/walker_images.h"
#include "sound/cues.h"

namespace numora {
namespace {

// The board's inner area, inside its border, and its own units.
const layout::Control& board() { return layout::form1().control("Picture1"); }

// The board's inner area: draws the two axes; the marks and the walker images
// are its children, the images above the marks.
class BoardSurface final : public QWidget {
public:
    BoardSurface(const FormWindow& window, QWidget* parent) : QWidget(parent), window_(window) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintLines(p, palette().color(QPalette::WindowText), window_.form(), board().name, window_.zoom());
    }

private:
    const FormWindow& window_;
};

QImage walkerImage(std::string_view name) { return name == "dog" ? dogImage() : momotaroImage(); }

}  // namespace

Form1::Form1(WindowServices services)
    : FormWindow(layout::form1()), services_(std::move(services)), random_(services_.randomSeed) {
    buildControls();
    wireControls();
    Form_Load(state_, output());
}

Form1::~Form1() = default;

FormWindow::PictureWidgets Form1::makePicture(const layout::Control& c, QWidget* parent) {
    if (!c.image.empty()) return {new PixelArtLabel(walkerImage(c.image), parent), nullptr};
    auto* picture1 = new SunkenFrame(parent);
    // The toolkit's standard control background; the table sets no colour.
    QPalette boardPalette = picture1->palette();
    boardPalette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    picture1->setPalette(boardPalette);
    picture1->setAutoFillBackground(true);
    auto* surface = new BoardSurface(*this, picture1);
    surface->setObjectName("Picture1Inner");
    return {picture1, surface};
}

void Form1::wireControls() {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i] = static_cast<QPushButton*>(built("Command" + std::to_string(i + 1)));
    auto* timer1 = static_cast<QTimer*>(built("Timer1"));
    auto* timer2 = static_cast<QTimer*>(built("Timer2"));

    // Each Control is the widget or timer of the same name in the layout.
    for (std::size_t i = 0; i < kControlCount; ++i) controls_[i] = built(controlName(static_cast<Control>(i)));

    const std::array<void (Form1::*)(), 6> clicks{&Form1::Command1_Click, &Form1::Command2_Click,
                                                  &Form1::Command3_Click, &Form1::Command4_Click,
                                                  &Form1::Command5_Click, &Form1::Command6_Click};
    for (std::size_t i = 0; i < buttons_.size(); ++i) connect(buttons_[i], &QPushButton::clicked, this, clicks[i]);
    connect(timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(timer2, &QTimer::timeout, this, &Form1::Timer2_Timer);
    connect(this, &FormWindow::closedByFrame, this, &Form1::endProgramRequested);
}

void Form1::zoomChanged() {
    // The table puts the walker images at their design place; a walker that
    // stands on a lattice point goes back there.
    for (Control c : {Control::Picture2, Control::Picture3})
        if (controls_[static_cast<std::size_t>(c)] != nullptr) showControl(c);
}

QPoint Form1::boardPoint(int x, int y, double zoom) {
    const layout::Control& b = board();
    const int inset = 2 * layout::borderTwips(b.border);
    return twipsPoint(x * double(b.width - inset) / b.scaleWidth, y * double(b.height - inset) / b.scaleHeight, zoom);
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
    // The problem window comes as large as the main window was: maximised
    // with it, or at its zoom as far as the screen allows.
    if (isMaximized()) {
        form2_->showMaximized();
    } else {
        form2_->showNormal();
        form2_->setZoom(std::min(zoom(), form2_->largestZoom()));
    }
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
        if (const std::optional<LatticePoint> at = panel_.position(c)) picture->move(boardPoint(at->x, at->y, zoom()));
        picture->setVisible(panel_.isShown(c));
    } else {
        static_cast<QLabel*>(widget)->setText(QString::fromStdString(panel_.text(c)));
    }
}

}  // namespace numora
