/*
 * Asks the experiment's questions in a modal Qt dialog, turning UTF-8 text into Qt strings and the
 * answer back.
 */
#include "main_window/qt_input_box.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

#include "resources/japanese_desktop.h"

namespace numora {
namespace {
QString fromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

std::string QtInputBox::ask(const Question& question) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName("InputBox");
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(fromUtf8(question.title));
    dialog.setLabelText(fromUtf8(question.prompt));
    dialog.setTextValue(fromUtf8(question.defaultText));
    widenToTitle(dialog);
    // Cancel and a confirmed empty entry give the same result, so the caller cannot tell them
    // apart.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue().toStdString() : std::string();
}

}  // namespace numora
