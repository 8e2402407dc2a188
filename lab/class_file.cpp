/*
 * Stands between the bytes of a class file and the engine's table reader, and puts the reader's
 * refusals into sentences. A file's bytes are first judged by kind, then decoded to text; the
 * engine parses that text elsewhere, and its error code comes back here to be worded. An empty
 * sentence means that there is no problem, so callers test for emptiness. Text taken from the user
 * is shortened through shownText before a message quotes it.
 */
#include "lab/class_file.h"

#include <QStringDecoder>

#include "lab/lab_text.h"

namespace numora::lab {

std::optional<QString> decodeClassText(const QByteArray& bytes) {
    // A mark settles the encoding: if the bytes after it do not decode, the result is nothing and
    // no other encoding is tried. A UTF-16 file that ends in half a character unit is refused this
    // way, because a stateless decoder reports incomplete input as an error.
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // The mark names the encoding; the decoder drops it.
        QStringDecoder decode(QStringDecoder::encodingForData(bytes).value_or(QStringConverter::Utf8),
                              QStringConverter::Flag::Stateless);
        QString text = decode(bytes);
        if (decode.hasError()) return std::nullopt;
        return text;
    }
    // UTF-8 has to be tried before Shift_JIS. Many UTF-8 sequences are also legal Shift_JIS and
    // would come out as wrong kanji, while Japanese text in Shift_JIS seldom passes as UTF-8.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    // Excel's "CSV (comma delimited)" on a Japanese Windows: Microsoft's
    // Shift_JIS, with its extra characters (①, ㈱, NEC's and IBM's kanji).
    QStringDecoder cp932("windows-31j", QStringConverter::Flag::Stateless);
    // This encoding is looked up by name and depends on what Qt's build supports; without it the
    // text counts as undecodable.
    if (!cp932.isValid()) return std::nullopt;
    text = cp932(bytes);
    // Shift_JIS has no code for U+FFFD, so finding one means that the converter put it in place of
    // bytes it could not map, even if it reported no error.
    if (cp932.hasError() || text.contains(QChar::ReplacementCharacter)) return std::nullopt;
    return text;
}

QString shownText(const QString& text, int maxCharacters) {
    // maxCharacters must not be negative: the cast would turn it into a huge limit.
    return QString::fromStdString(engine::shownCell(text.toStdString(), static_cast<std::size_t>(maxCharacters)));
}

QString notACount(const QString& cell) {
    return NumoraLab::tr(
               "\"%1\" is not a number of meetings. Type the count of one run as a whole number, such "
               "as 0, 3 or 12.")
        .arg(shownText(cell));
}

QString classTableProblem(const engine::ClassTable& t) {
    using E = engine::ClassTableError;
    switch (t.error) {
    case E::None: return {};
    case E::TooLarge: return NumoraLab::tr("The file is too large for a table of class results.");
    case E::Empty:
        return NumoraLab::tr(
            "The file is empty. Open it in the spreadsheet to check that the counts were saved, "
            "or type them into the table.");
    case E::OneColumn: return NumoraLab::tr("The file has only one column; the counts of the two modes need two.");
    case E::UnclosedQuote: return NumoraLab::tr("Line %1: a quotation mark (\") is not closed.").arg(t.line);
    case E::NeedsColumns: return NumoraLab::tr("The columns of the two counts were not chosen.");
    case E::BadColumn: return NumoraLab::tr("The chosen columns are not two different columns of the file.");
    case E::BadCell:
        // The cell's text is the user's: one multi-argument arg() so that a
        // "%1" inside it stays as typed.
        return NumoraLab::tr("Line %1: %2").arg(QString::number(t.line), notACount(QString::fromStdString(t.cell)));
    case E::TooManyRows: return NumoraLab::tr("The file has more than %1 rows.").arg(engine::kMaxClassRows);
    case E::NotText:
        return NumoraLab::tr(
            "The file is not a table of text (it may be a picture or a program). Open the CSV "
            "file that the spreadsheet saved.");
    }
    return {};
}

QString classBytesProblem(const QByteArray& bytes) {
    // The view carries its length, so zero bytes, common in workbooks and in UTF-16, do not end it
    // early. It borrows the memory of bytes and copies nothing.
    switch (engine::classFileKind(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
    case engine::ClassFileKind::Text: return {};
    case engine::ClassFileKind::Workbook:
        return NumoraLab::tr(
            "It is a spreadsheet's own file (such as .xlsx), not a table of text. In the "
            "spreadsheet, choose \"Save As\" with the type \"CSV UTF-8 (comma delimited)\", "
            "then open the CSV file.");
    case engine::ClassFileKind::Binary: break;
    }
    // A table that holds nothing but the error code borrows the NotText sentence, so a binary file
    // gets the same words here as from the table reader.
    engine::ClassTable notText;
    notText.error = engine::ClassTableError::NotText;
    return classTableProblem(notText);
}

QString chooserIntro(engine::ColumnNaming naming) {
    switch (naming) {
    case engine::ColumnNaming::OneNamed:
        return NumoraLab::tr(
            "Only one mode's column is named. Here are the first rows: choose the column of each "
            "mode.");
    case engine::ColumnNaming::Ambiguous:
        return NumoraLab::tr(
            "More than one column is named like the same mode. Here are the first rows: choose the "
            "column of each mode.");
    case engine::ColumnNaming::Wide:
        return NumoraLab::tr(
            "The pasted cells have more columns than the table. Here are the first rows: choose "
            "the column of each mode.");
    case engine::ColumnNaming::Named:
    // With no default label, the compiler can warn when a new naming is added without a sentence.
    case engine::ColumnNaming::Unnamed: break;
    }
    return NumoraLab::tr(
        "The columns of the two counts are not named. Here are the first rows: choose the column "
        "of each mode.");
}

QByteArray formatClassFile(const engine::ClassRows& rows) {
    const std::string text = engine::formatClassTable(rows);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace numora::lab
