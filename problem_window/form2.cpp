#include "problem_window/form2.h"

#include <QEvent>
#include <QPushButton>

#include "problem_window/print_box.h"
#include "problem_window/problem_text.h"
#include "resources/twips.h"
#include "sound/cues.h"

namespace numora {
namespace {

QColor inkColour(Ink ink) {
    switch (ink) {
    case Ink::Red: return {255, 0, 0};
    case Ink::Blue: return {0, 0, 255};
    case Ink::Black: break;
    }
    return {0, 0, 0};
}

}  // namespace

Form2::Form2(CuePlayer& player, QWidget* parent) : FormWindow(7680, parent), player_(player) {
    setObjectName("Form2");
    setWindowTitle(QStringLiteral("第４回日本数学コンクール問題(1993.8.22)"));
    setGeometry(135, 35, 512, 501);
    setFixedSize(512, 501);

    // Created bottom first: among siblings, Qt stacks later ones on top.
    picture1_ = new PrintBox(this);
    picture1_->setObjectName("Picture1");
    picture1_->setGeometry(twipsRect(120, 600, 7455, 4815));
    command1_ = new QPushButton(QStringLiteral("終了"), this);
    command1_->setObjectName("Command1");
    command1_->setGeometry(twipsRect(0, 0, 855, 375));
    command2_ = new QPushButton(QStringLiteral("シミュレーション"), this);
    command2_->setObjectName("Command2");
    command2_->setGeometry(twipsRect(6120, 0, 1575, 375));
    picture2_ = new PrintBox(this);
    picture2_->setObjectName("Picture2");
    picture2_->setGeometry(twipsRect(120, 5640, 7455, 1715));
    for (QPushButton* b : {command1_, command2_}) b->setAutoDefault(false);
    setTabOrder(command1_, command2_);

    connect(command1_, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &Form2::Command2_Click);
}

Form2::~Form2() = default;

void Form2::Form_Activate() {
    for (const PrintStep& step : problemScript()) {
        PrintBox* box = step.box == TextBox::Picture1 ? picture1_ : picture2_;
        switch (step.kind) {
        case PrintStep::Kind::Clear: box->clear(); break;
        case PrintStep::Kind::Print:
            box->print(QString::fromUtf8(step.text.data(), static_cast<qsizetype>(step.text.size())));
            break;
        case PrintStep::Kind::FontSize: box->setFontPointSize(step.pointSize); break;
        case PrintStep::Kind::Colour: box->setTextColour(inkColour(step.ink)); break;
        }
    }
}

void Form2::Command1_Click() {
    player_.play(cueFileName(Cue::EndPinpon));
    emit quitRequested();
}

void Form2::Command2_Click() {
    player_.play(cueFileName(Cue::Pinpon));
    hide();
    emit backRequested();
}

bool Form2::event(QEvent* event) {
    // The text is printed when the window is shown, since some window systems
    // never activate a window and the boxes must not stay empty there. The
    // activation that follows a show has nothing to add; a later one (back
    // from the quit question) prints again, which is harmless: it clears first.
    if (event->type() == QEvent::Show) {
        Form_Activate();
        printedForThisShow_ = true;
    } else if (event->type() == QEvent::WindowActivate) {
        if (!printedForThisShow_) Form_Activate();
        printedForThisShow_ = false;
    }
    return QWidget::event(event);
}

}  // namespace numora
