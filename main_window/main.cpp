// ヌモラ実験: starts the main window.
#include <QApplication>

#include <cstdio>

#include "main_window/form1.h"
#include "main_window/qt_input_box.h"
#include "main_window/quit_question.h"
#include "resources/japanese_desktop.h"
#include "sound/qt_cue_player.h"

namespace {

// Ends the program at once: every window disappears and the event loop
// stops, so no further handler runs.
void endProgram() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    QCoreApplication::exit(0);
}

// The windows and their players, from the first show to the end of the
// event loop; returns the loop's status.
int runWindows(int argc, char** argv) {
    QApplication app(argc, argv);
    numora::installJapaneseDesktop();

    // Each window plays its cues on a player of its own.
    numora::QtCuePlayer mainPlayer, problemPlayer;
    numora::QtInputBox inputBox;
    numora::MessageBoxQuitQuestion quitQuestion;
    numora::Form1 form1({inputBox, mainPlayer, problemPlayer, quitQuestion,
                         [] { return numora::SystemTimeOfDay{}.now(); }, numora::entropySeed()});
    QObject::connect(&form1, &numora::Form1::endProgramRequested, &app, &endProgram);
    form1.show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (!numora::displayAvailable()) {
        std::fprintf(stderr, "numora: no display found; start it from a desktop session, or under xvfb-run\n");
        return 1;
    }
    numora::exitPastAudioTeardown(runWindows(argc, argv));
}
