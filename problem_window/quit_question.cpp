/*
 * Plays the closing cue, asks the user and returns the answer; hiding the windows and stopping the
 * event loop is a separate step.
 */
#include "quit_question.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "japanese_desktop.h"
#include "operations.h"

namespace numora {

bool MessageBoxQuitQuestion::confirm() {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("ヌモラ実験"), QStringLiteral("終了していいですか？"),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.setObjectName("QuitQuestion");
    box.setDefaultButton(QMessageBox::Yes);
    widenToTitle(box);
    // Escape or closing the box counts as No, because Qt takes the lone No button as the escape
    // button.
    return box.exec() == QMessageBox::Yes;
}

bool quitProcedure(CuePlayer& player, QuitQuestion& question) {
    player.play(cueFileName(Cue::EndPinpon));
    return question.confirm();
}

void endProgram() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    QCoreApplication::exit(0);
}

}  // namespace numora
