// The class's results as a file: the bytes a spreadsheet, a form or the lab
// wrote turned into text, and the reason for a refusal in the user's language.
// The rules of the table itself are the statistics core's, shared with every
// front-end.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "class_data/class_table.h"

namespace numora::lab {

// The text of a class file: UTF-8 with or without a byte-order mark, UTF-16
// with one (a spreadsheet's "Unicode text"), else Shift_JIS as Windows writes
// it (CP932, Excel's Japanese CSV). Nothing when the bytes are none of these.
std::optional<QString> decodeClassText(const QByteArray& bytes);

// One sentence saying why table was not read, with what to do next; empty
// when it was. A refused cell is quoted by shownText.
QString classTableProblem(const engine::ClassTable& table);

// Why a file of these bytes is no table of text, with what to do instead (a
// workbook: save it as CSV); empty when it may be text.
QString classBytesProblem(const QByteArray& bytes);

// What the column chooser says above the rows: why the columns were not
// found (none named, one mode only, several alike, a paste wider than the
// table).
QString chooserIntro(engine::ColumnNaming naming);

// The user's text as a message quotes it (engine::shownCell): at most
// maxCharacters characters, control characters visible. To be shown as
// plain text.
QString shownText(const QString& text, int maxCharacters = 40);

// The sentence for a typed or pasted cell that is no count, quoted.
QString notACount(const QString& cell);

// The lab's own file of rows (UTF-8 with a byte-order mark, Japanese headers).
QByteArray formatClassFile(const engine::ClassRows& rows);

}  // namespace numora::lab
