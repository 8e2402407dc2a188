#include "problem_window/form2.h"

#include <QEvent>
#include <QPushButton>

#include "problem_window/print_box.h"
#include "form_layout/problem_text.h"
#include "sound/cues.h"

namespace numora {

Form2::Form2(CuePlayer& player, QWidget* parent) : FormWindow(layout::form2(), parent), player_(player) {
    buildControls();
    picture1_ = static_cast<PrintBox*>(built("Picture1"));
    picture2_ = static_cast<PrintBox*>(built("Picture2"));
    command1_ = static_cast<QPushButton*>(built("Command1"));
    command2_ = static_cast<QPushButton*>(built("Command2"));
    connect(command1_, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &Form2::Command2_Click);
}

FormWindow::PictureWidgets Form2::makePicture(const layout::Control&, QWidget* parent) {
    return {new PrintBox(parent), nullptr};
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
        case PrintStep::Kind::Colour: {
            const layout::Rgb c = layout::inkColour(step.ink);
            box->setTextColour(QColor(c.red, c.green, c.blue));
            break;
        }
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
