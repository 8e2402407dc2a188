// The class's results as a file: the bytes a spreadsheet, a form or the lab
// wrote turned into text, and the reason for a refusal in the user's language.
// The rules of the table itself are the statistics core's, shared with every
// front-end.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "stats/class_table.h"

namespace numora::lab {

// The text of a class file: UTF-8 with or without a byte-order mark, UTF-16
// with one (a spreadsheet's "Unicode text"), else Shift_JIS as Windows writes
// it (CP932, Excel's Japanese CSV). Nothing when the bytes are none of these.
std::optional<QString> decodeClassText(const QByteArray& bytes);

// One sentence saying why table was not read; empty when it was.
QString classTableProblem(const stats::ClassTable& table);

// The lab's own file of rows (UTF-8 with a byte-order mark, Japanese headers).
QByteArray formatClassFile(const stats::ClassRows& rows);

}  // namespace numora::lab
