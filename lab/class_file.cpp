/*
 * Turns the bytes of a class file into text, puts what is wrong with a file or a cell into
 * translated sentences, and gives rows back as bytes. Reading and formatting the table is the
 * engine's work; the functions here translate between its UTF-8 strings and error values and Qt's
 * strings. A bad cell goes through userText() to notACount(), which has shownText() make unseen
 * characters visible. An empty string from classTableProblem() or classBytesProblem() means that
 * no problem was found.
 */
#include "lab/class_file.h"

#include <QStringDecoder>

#include <algorithm>

#include "lab/lab_text.h"

namespace numora::lab {

// Tries a byte-order mark, then UTF-8, then Shift_JIS, and gives none when the text does not
// decode. UTF-8 comes before Shift_JIS because its strict form rejects most Shift_JIS text, while
// the reverse test would let much UTF-8 through as wrong kanji. For example, あ in Shift_JIS is 82
// A0, and 82 cannot begin a UTF-8 character, so the second step fails and the third reads it. An
// empty file gives an empty text, not none.
std::optional<QString> decodeClassText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // The mark names the encoding; the decoder drops it.
        QStringDecoder decode(QStringDecoder::encodingForData(bytes).value_or(QStringConverter::Utf8),
                              QStringConverter::Flag::Stateless);
        // The decoder converts when its result becomes a QString, so hasError() means something
        // only after this line; with auto the check would come too early. Stateless makes a
        // character cut off at the end an error.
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
    // The encoding is looked up by name and is not among Qt's built-in ones, so whether it exists
    // depends on how Qt was built.
    if (!cp932.isValid()) return std::nullopt;
    text = cp932(bytes);
    // Bytes that were replaced by U+FFFD count as a failure too, even if the decoder reports no
    // error.
    if (cp932.hasError() || text.contains(QChar::ReplacementCharacter)) return std::nullopt;
    return text;
}

namespace {

// A character that shows as nothing or as an ordinary blank: a zero-width
// space, a byte-order mark, a no-break or full-width space, a line or
// paragraph separator.
bool invisible(char32_t c) {
    // The plain space is itself a Separator_Space, so without this line an ordinary blank would be
    // reported as unseen. A tab is a control character and is not reported either.
    if (c == U' ') return false;
    switch (QChar::category(c)) {
    case QChar::Other_Format:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

}  // namespace

QString userText(const std::string& utf8) {
    // By default the decoder drops a leading byte-order mark; this flag keeps it as U+FEFF, so
    // that holdsInvisible() can find it.
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

bool holdsInvisible(const QString& text) {
    // Whole code points, since a character beyond U+FFFF would otherwise be judged as two
    // surrogate halves.
    const QList<uint> code = text.toUcs4();
    return std::any_of(code.begin(), code.end(), [](uint c) { return invisible(c); });
}

QString shownText(const QString& text, int maxCharacters) {
    // Shortened first and marked afterwards, so the result can be longer than maxCharacters: one
    // unseen character becomes at least eight.
    QString shown = userText(engine::shownCell(text.toStdString(), static_cast<std::size_t>(maxCharacters)));
    if (!holdsInvisible(shown)) return shown;
    QString out;
    for (const uint c : shown.toUcs4()) {
        // A no-break space, hexadecimal a0, is padded to four digits and shown as <U+00A0>.
        if (invisible(c))
            out += QStringLiteral("<U+%1>").arg(QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0')));
        else out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    }
    return out;
}

QString notACount(const QString& cell) {
    // One text a case, so that each language joins its sentences its own way.
    if (holdsInvisible(cell))
        return NumoraLab::tr(
                   "\"%1\" is not a number of meetings: it holds a character that cannot be seen, shown here as "
                   "<U+…>. Empty the cell and type the count of one run again as a whole number, such as 0, 3 or 12.")
            .arg(shownText(cell));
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
        return NumoraLab::tr("Line %1: %2").arg(QString::number(t.line), notACount(userText(t.cell)));
    case E::TooManyRows: return NumoraLab::tr("The file has more than %1 rows.").arg(engine::kMaxClassRows);
    case E::NotText:
        return NumoraLab::tr(
            "The file is not a table of text (it may be a picture or a program). Open the CSV "
            "file that the spreadsheet saved.");
    }
    return {};
}

QString classBytesProblem(const QByteArray& bytes) {
    // The length is passed along because the bytes may hold zeros, which would end a C string
    // early.
    switch (engine::classFileKind(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
    case engine::ClassFileKind::Text: return {};
    case engine::ClassFileKind::Workbook:
        return NumoraLab::tr(
            "It is a spreadsheet's own file (such as .xlsx), not a table of text. In the "
            "spreadsheet, choose \"Save As\" with the type \"CSV UTF-8 (comma delimited)\", "
            "then open the CSV file.");
    case engine::ClassFileKind::Binary: break;
    }
    // An otherwise empty table with this error borrows the NotText sentence, so that it is worded
    // in one place.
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
    // Both share the general sentence below, which also serves a value outside the enum.
    case engine::ColumnNaming::Named:
    case engine::ColumnNaming::Unnamed: break;
    }
    return NumoraLab::tr(
        "The columns of the two counts are not named. Here are the first rows: choose the column "
        "of each mode.");
}

QByteArray formatClassFile(const engine::ClassRows& rows) {
    const std::string text = engine::formatClassTable(rows);
    // QByteArray copies the characters, so the result outlives the local string.
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace numora::lab
