/*
 * Puts the quit question in a modal message box and reduces the answer to a bool.
 */
#include "main_window/quit_question.h"

#include <QApplication>
#include <QMessageBox>

#include "resources/japanese_desktop.h"

namespace numora {

bool MessageBoxQuitQuestion::confirm() {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("ヌモラ実験"), QStringLiteral("終了していいですか？"),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setObjectName("QuitQuestion");
    box.setDefaultButton(QMessageBox::Yes);
    widenToTitle(box);
    // Closing the box without choosing Yes counts as No.
    return box.exec() == QMessageBox::Yes;
}

}  // namespace numora
