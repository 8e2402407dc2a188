// Plays cues through the real main window and its real player: presses
// "２人が動くとき" (cancelled at once) and keeps the event loop running long
// enough for the cue to sound. Used by the end-to-end sound check.
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "main_window/form1.h"
#include "main_window/quit_question.h"
#include "resources/japanese_desktop.h"
#include "sound/qt_cue_player.h"
#include "tests/support/scripted_input.h"

namespace {

int pressAndListen(int argc, char** argv) {
    QApplication app(argc, argv);
    numora::installJapaneseFonts();
    numora::QtCuePlayer player, problemPlayer;
    numora::ScriptedInput cancel;  // no answers: the first box is cancelled
    numora::MessageBoxQuitQuestion quit;
    numora::Form1 form({cancel, player, problemPlayer, quit, [] { return 1000.0f; }, 1});
    form.show();
    QTimer::singleShot(300, [&] { form.findChild<QPushButton*>("Command2")->click(); });
    QTimer::singleShot(2500, &app, &QApplication::quit);
    return QApplication::exec();
}

}  // namespace

// Ends as the program does, past Qt Multimedia's teardown.
int main(int argc, char** argv) { numora::exitPastAudioTeardown(pressAndListen(argc, argv)); }
