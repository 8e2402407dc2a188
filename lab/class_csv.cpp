/*
 * Turns rows of two optional counts into CSV bytes and back. Reading goes from bytes to checked
 * UTF-8, to lines with one kind of ending, to the header and then the rows; the first problem met
 * ends it with a translated sentence in place of the rows. An empty cell stands for no count in
 * both directions, so a row with neither count is written as "," and read back as a row.
 */
#include "lab/class_csv.h"

#include <QStringConverter>
#include <QStringList>

#include "lab/lab_text.h"
#include "simulation/number_reading.h"

namespace numora::lab {
namespace {

const QString kHeader = QStringLiteral("both,dog_only");

QString cell(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }

}  // namespace

QByteArray formatClassCsv(const ClassRows& rows) {
    QString text = kHeader + "\n";
    for (const ClassRow& row : rows) text += cell(row.both) + "," + cell(row.one) + "\n";
    return text.toUtf8();
}

std::variant<ClassRows, QString> parseClassCsv(const QByteArray& bytes) {
    if (bytes.size() > kMaxClassFileBytes) return NumoraLab::tr("The file is too large for a table of class results.");
    // Stateless makes a sequence cut off at the end of the bytes an error instead of a remainder
    // kept for a next call.
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decode(bytes);
    if (decode.hasError()) return NumoraLab::tr("The file is not UTF-8 text.");
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // CRLF goes first: replacing the lone CR before it would turn one line end into two and shift
    // the line numbers in the messages.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    QStringList lines = text.split('\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) return NumoraLab::tr("The file is empty.");
    if (lines.first().trimmed() != kHeader)
        return NumoraLab::tr("The first line must be the column names \"both,dog_only\".");
    ClassRows rows;
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty()) continue;
        const QStringList cells = line.split(',');
        if (cells.size() != 2) return NumoraLab::tr("Line %1 does not have two columns.").arg(i + 1);
        ClassRow row;
        for (int c = 0; c < 2; ++c) {
            const QString value = QString::fromStdString(foldFullWidth(cells[c].toStdString()));
            if (value.isEmpty()) continue;
            bool ok = false;
            const int n = value.toInt(&ok);
            // toInt accepts a sign, so "+5" and "-0" would pass the range test; the search for
            // signs refuses them.
            if (!ok || n < 0 || n > kMaxCount || value.contains('+') || value.contains('-'))
                return NumoraLab::tr("Line %1: \"%2\" is not a count from 0 to %3.").arg(i + 1).arg(cells[c].trimmed()).arg(kMaxCount);
            (c == 0 ? row.both : row.one) = n;
        }
        rows.push_back(row);
        if (static_cast<int>(rows.size()) > kMaxClassRows)
            return NumoraLab::tr("The file has more than %1 rows.").arg(kMaxClassRows);
    }
    return rows;
}

}  // namespace numora::lab
