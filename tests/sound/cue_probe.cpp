// Plays cues through the real main window and its real player: presses
// "２人が動くとき" (cancelled at once) and keeps the event loop running long
// enough for the cue to sound. Used by the end-to-end sound check.
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "form1.h"
#include "run_control.h"
#include "japanese_desktop.h"

namespace {
struct Cancel final : numora::InputBox {
    std::string ask(const numora::Question&) override { return {}; }
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    numora::installJapaneseFonts();
    numora::Form1 form;
    Cancel cancel;
    form.setInputBox(&cancel);
    form.show();
    QTimer::singleShot(300, [&] { form.findChild<QPushButton*>("Command2")->click(); });
    QTimer::singleShot(2500, &app, &QApplication::quit);
    return QApplication::exec();
}
