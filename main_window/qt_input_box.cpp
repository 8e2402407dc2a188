#include "qt_input_box.h"

#include <QInputDialog>
#include <QLineEdit>

namespace numora {
namespace {
QString fromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

std::string QtInputBox::ask(const Question& question) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, fromUtf8(question.title), fromUtf8(question.prompt),
                                               QLineEdit::Normal, fromUtf8(question.defaultText), &ok);
    return ok ? text.toStdString() : std::string();
}

}  // namespace numora
