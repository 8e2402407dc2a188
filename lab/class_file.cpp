#include "lab/class_file.h"

#include <QStringDecoder>

#include "lab/lab_text.h"

namespace numora::lab {

std::optional<QString> decodeClassText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // The mark names the encoding; the decoder drops it.
        QStringDecoder decode(QStringDecoder::encodingForData(bytes).value_or(QStringConverter::Utf8),
                              QStringConverter::Flag::Stateless);
        QString text = decode(bytes);
        if (decode.hasError()) return std::nullopt;
        return text;
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    // Excel's "CSV (comma delimited)" on a Japanese Windows: Microsoft's
    // Shift_JIS, with its extra characters (①, ㈱, NEC's and IBM's kanji).
    QStringDecoder cp932("windows-31j", QStringConverter::Flag::Stateless);
    if (!cp932.isValid()) return std::nullopt;
    text = cp932(bytes);
    if (cp932.hasError() || text.contains(QChar::ReplacementCharacter)) return std::nullopt;
    return text;
}

QString classTableProblem(const stats::ClassTable& t) {
    using E = stats::ClassTableError;
    switch (t.error) {
    case E::None: return {};
    case E::TooLarge: return NumoraLab::tr("The file is too large for a table of class results.");
    case E::Empty: return NumoraLab::tr("The file is empty.");
    case E::OneColumn: return NumoraLab::tr("The file has only one column; the counts of the two modes need two.");
    case E::UnclosedQuote: return NumoraLab::tr("Line %1: a quotation mark (\") is not closed.").arg(t.line);
    case E::NeedsColumns: return NumoraLab::tr("The columns of the two counts were not chosen.");
    case E::BadColumn: return NumoraLab::tr("The chosen columns are not two different columns of the file.");
    case E::BadCell:
        // The cell's text is the user's: one multi-argument arg() so that a
        // "%1" inside it stays as typed.
        return NumoraLab::tr("Line %1: \"%2\" is not a count from 0 to %3.")
            .arg(QString::number(t.line), QString::fromStdString(t.cell), QString::number(stats::kMaxClassCount));
    case E::TooManyRows: return NumoraLab::tr("The file has more than %1 rows.").arg(stats::kMaxClassRows);
    }
    return {};
}

QByteArray formatClassFile(const stats::ClassRows& rows) {
    const std::string text = stats::formatClassTable(rows);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace numora::lab
