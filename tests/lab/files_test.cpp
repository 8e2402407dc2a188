// numora-lab's class files and table: every kind of file good and bad, special
// files, saving and where it cannot be done, typing, pasting and undo, the
// column chooser, and messages that quote the user's text.
#include <QClipboard>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>

#include <sys/stat.h>

#include "lab/class_file.h"
#include "lab/class_table_model.h"
#include "lab/column_chooser.h"
#include "resources/japanese_desktop.h"
#include "stats/plot.h"
#include "tests/lab/lab_fixture.h"

using namespace numora;
using namespace numora::lab;

namespace {

// text as Excel saves it on a Japanese Windows, made by iconv.
QByteArray cp932(const QString& text) {
    // The text goes in as UTF-8 on standard input and comes back converted on standard output. If
    // iconv cannot be started or rejects a character, the result is empty or cut short, and the
    // CP932 row then fails in the test itself.
    QProcess iconv;
    iconv.start("iconv", {"-f", "UTF-8", "-t", "CP932"});
    iconv.write(text.toUtf8());
    // iconv reads until its input ends, so without this the wait below would run out its ten
    // seconds.
    iconv.closeWriteChannel();
    iconv.waitForFinished(10000);
    return iconv.readAllStandardOutput();
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot named with _data supplies the rows for the
// slot of the same name. Tests share no members: each builds its own window and temporary folder,
// so they can run alone or in any order. With the Lab fixture, messages are collected in told and
// questions about unsaved rows are counted in askedToSave, in place of boxes that would wait for a
// user.
class LabFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installJapaneseFonts(); }

    // Every kind of class file a teacher brings, and the bad ones: the rows
    // each yields, or its one message with the table as it was.
    void classFilesOfEveryKind_data() {
        // Two columns decide the outcome a row expects. Filled rows with an empty says means the
        // file is read; a filled says means it is refused with a message holding that text; both
        // empty means the chooser was cancelled. Values must be streamed in the order the columns
        // are added.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("choose");      // the column chooser answers columns 2 and 3 with names
        QTest::addColumn<QList<int>>("rows");  // both, one, ...; -1 for an empty cell
        QTest::addColumn<QString>("says");
        // Full-width ７ and ９ must read as 7 and 9, the leading 班 column must be passed over, and
        // the empty last cell must stay empty. Hence 7, 5, 9, -1 for both encodings.
        const QString japanese = QStringLiteral("班,２人が動くとき,１人が動くとき\r\n1,７,5\r\n2,9,\r\n");
        // A count of 0 and an empty cell are different things and must both survive being written
        // and read back: {nullopt, 0} returns as -1, 0.
        QTest::newRow("the lab's export")
            << formatClassFile({{3, 5}, {std::nullopt, 0}}) << false << QList<int>{3, 5, -1, 0} << "";
        QTest::newRow("the old export") << QByteArray("both,dog_only\n4,6\n") << false << QList<int>{4, 6} << "";
        QTest::newRow("Japanese headers, UTF-8") << japanese.toUtf8() << false << QList<int>{7, 5, 9, -1} << "";
        QTest::newRow("Japanese headers, Excel's CP932") << cp932(japanese) << false << QList<int>{7, 5, 9, -1} << "";
        // The quoted name holds a comma. Split there, the line would have five cells and the
        // counts 8 and 6 would no longer stand under their headers.
        QTest::newRow("Google Forms")
            << QStringLiteral(
                   "タイムスタンプ,名前,２人が動くときのヌモラ回数,１人が動くときのヌモラ回数\n"
                   "2026/12/01 10:00:00,\"山田, 太郎\",8,6\n")
                   .toUtf8()
            << false << QList<int>{8, 6} << "";
        QTest::newRow("tab-separated") << QByteArray("both\tdog_only\n3\t4\n") << false << QList<int>{3, 4} << "";
        // ASCII letters in UTF-16 carry a zero byte each, so the length is given in bytes;
        // measured as a C string, the text would end after its first letter. The mark FF FE
        // announces little-endian order, which is how the u"" literal lies in memory on a
        // little-endian machine.
        QTest::newRow("UTF-16, a spreadsheet's Unicode text")
            << QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(u"both\tdog_only\r\n2\t1\r\n"), 38)
            << false << QList<int>{2, 1} << "";
        QTest::newRow("unnamed columns, chosen") << QByteArray("group,a,b\n1,5,6\n") << true << QList<int>{5, 6} << "";
        QTest::newRow("unnamed columns, chooser cancelled")
            << QByteArray("runs,count\n1,2\n") << false << QList<int>{} << "";
        QTest::newRow("empty") << QByteArray() << false << QList<int>{} << "empty. Open it in the spreadsheet";
        QTest::newRow("one column") << QByteArray("count\n1\n") << false << QList<int>{} << "only one column";
        QTest::newRow("negative count") << QByteArray("both,dog_only\n-1,2\n") << false << QList<int>{}
                                        << "Line 2: \"-1\" is not a number of meetings";
        QTest::newRow("count too large") << QByteArray("both,dog_only\n40000,2\n") << false << QList<int>{}
                                         << "\"40000\" is not a number of meetings";
        QTest::newRow("not a number") << QByteArray("both,dog_only\nmany,2\n") << false << QList<int>{}
                                      << "\"many\" is not a number of meetings";
        // The two digits must be neither joined to 12 nor cut to 1.
        QTest::newRow("blank inside a count")
            << QByteArray("both,dog_only\n1 2,2\n") << false << QList<int>{} << "\"1 2\" is not";
        // %1 is also the place marker of QString::arg. A message that put the cell in before its
        // other arguments could have the user's text replaced, so the cell must come out exactly
        // as it went in.
        QTest::newRow("a placeholder in a cell") << QByteArray("both,dog_only\n%1,2\n") << false << QList<int>{}
                                                 << "Line 2: \"%1\" is not a number of meetings";
        QTest::newRow("not text") << QByteArray("both,dog_only\n\xff\xfe\x80,1\n") << false << QList<int>{}
                                  << "UTF-8 or Shift_JIS";
        // The average columns name ２人 and １人 too. The counts 9 and 6 must be picked without
        // asking, not 9.5 and 6.5 and not a refusal for several columns of one mode.
        QTest::newRow("a sheet with averages beside the counts")
            << QStringLiteral("班,２人が動くとき（回）,１人が動くとき（回）,２人の平均,１人の平均\n1,9,6,9.5,6.5\n")
                   .toUtf8()
            << false << QList<int>{9, 6} << "";
        // The length is explicit because the bytes contain zeros, at which a plain C string would
        // end. A workbook is a ZIP archive, recognisable by PK, and its message tells the teacher
        // which format to save in instead.
        QTest::newRow("an Excel workbook")
            << QByteArray("PK\x03\x04\x14\0\x06\0[Content_Types].xml", 27) << false << QList<int>{} << "CSV UTF-8";
        QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << false << QList<int>{}
                                   << "not a table of text";
        // The literal is split after \x7F because E and F are hex digits and would otherwise be
        // taken into the escape. All the bytes are below 0x80 and decode without error, so the
        // refusal has to come from something other than the encoding.
        QTest::newRow("a program that decodes as Shift_JIS") << QByteArray(
                                                                    "\x7F"
                                                                    "ELF\x02\x01,\x01\n",
                                                                    10)
                                                             << false << QList<int>{} << "not a table of text";
        QTest::newRow("unclosed quote") << QByteArray("both,dog_only\n\"1,2\n") << false << QList<int>{} << "Line 2";
        // The loop stops at the first size above the limit, so the file is too large by a few
        // bytes at most.
        QByteArray huge("both,dog_only\n");
        while (huge.size() <= static_cast<qsizetype>(engine::kMaxClassFileBytes)) huge += "1,1\n";
        QTest::newRow("huge") << huge << false << QList<int>{} << "too large";
        QByteArray manyRows("both,dog_only\n");
        // Counting from 0 up to and including the limit gives one row too many: 1001 for a limit
        // of 1000. At 14 + 1001 × 4 = 4018 bytes the file is expected to fail for its rows and not
        // for its size.
        for (int i = 0; i <= kMaxClassRows; ++i) manyRows += "1,1\n";
        QTest::newRow("too many rows") << manyRows << false << QList<int>{} << "more than 1000 rows";
    }

    void classFilesOfEveryKind() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, choose);
        QFETCH(QList<int>, rows);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const QString path = dir.filePath("class.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // QFile buffers what it writes; closing puts the bytes on the disk before the window reads
        // them.
        file.close();

        Lab lab(100);
        LabWindow& window = lab.window;
        int asked = 0;
        // Stands in for the dialog. Column indexes count from 0, so {1, 2, true} means the second
        // and third columns with a first line of names: "group,a,b" is skipped and 1,5,6 gives 5
        // and 6. A table without preview rows is turned away uncounted, so the check on asked also
        // proves that the chooser was given something to show. Returning nullopt is a cancel.
        window.chooseColumns = [&](const engine::ClassTable& t) -> std::optional<engine::CountColumns> {
            if (t.preview.empty()) return std::nullopt;
            ++asked;
            if (!choose) return std::nullopt;
            return engine::CountColumns{1, 2, true};
        };
        // These rows are set but not saved, so replacing them must raise the question about
        // saving, and a refused file must leave them exactly as they are, the empty cell included.
        const ClassRows before{{4, 6}, {9, std::nullopt}};
        window.setClassRows(before);
        const bool read = window.openClassFile(path);
        if (says.isEmpty() && !rows.isEmpty()) {
            QVERIFY2(read, qPrintable(lab.told.join('\n')));
            ClassRows expected;
            // The flat list is taken two at a time: 7, 5, 9, -1 becomes {7, 5} and {9, empty}.
            for (int i = 0; i + 1 < rows.size(); i += 2)
                expected.push_back({rows[i] < 0 ? std::nullopt : std::optional(rows[i]),
                                    rows[i + 1] < 0 ? std::nullopt : std::optional(rows[i + 1])});
            QVERIFY(window.classRows() == expected);
            QVERIFY(lab.told.isEmpty());
            QVERIFY(!lab.model.classTable().isModified());
            QCOMPARE(asked, choose ? 1 : 0);
            // The typed rows were not saved: asked once before they were replaced.
            QCOMPARE(lab.askedToSave, 1);
            return;
        }
        // The file has to be read and judged before the question about unsaved rows is put;
        // otherwise a teacher would be asked to give up rows for a file that cannot replace them.
        QVERIFY(!read);
        QVERIFY(window.classRows() == before);
        QCOMPARE(lab.askedToSave, 0);  // a file not read replaces nothing
        if (says.isEmpty()) {          // the teacher cancelled the chooser: nothing to tell
            QCOMPARE(asked, 1);
            QVERIFY(lab.told.isEmpty());
            return;
        }
        QCOMPARE(lab.told.size(), 1);
        QVERIFY2(lab.told.first().contains(says), qPrintable(lab.told.first()));
        // The first letter is left out so that the phrase matches at the start of a sentence or
        // inside one.
        QVERIFY2(lab.told.first().contains("othing on screen changed"), qPrintable(lab.told.first()));
    }

    // Special files are refused at once: a FIFO never freezes the window.
    void specialFilesAreNotOpened() {
        QTemporaryDir dir;
        const QString fifo = dir.filePath("fifo.csv");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        Lab lab(100);
        lab.window.setClassRows({{1, 2}});
        // Each path goes wrong in its own way if simply opened and read: a FIFO without a writer
        // blocks the open, /dev/zero has no end, a folder is not a file, and the last does not
        // exist. All four must give one message that names the path.
        for (const QString& path : {fifo, QStringLiteral("/dev/zero"), dir.path(), dir.filePath("missing.csv")}) {
            lab.told.clear();
            QElapsedTimer t;
            t.start();
            QVERIFY(!lab.window.openClassFile(path));
            QVERIFY(t.elapsed() < 5000);
            QCOMPARE(lab.told.size(), 1);
            QVERIFY2(lab.told.first().contains(path), qPrintable(lab.told.first()));
            QVERIFY(lab.window.classRows() == (ClassRows{{1, 2}}));
        }
    }

    void classFileSavedAndOpened() {
        QTemporaryDir dir;
        Lab lab(100);
        LabWindow& window = lab.window;
        window.setClassRows({{5, 7}, {std::nullopt, 3}});
        QVERIFY(lab.model.classTable().isModified());
        QVERIFY(window.saveClassFile(dir.filePath("a.csv")));
        QVERIFY(!lab.model.classTable().isModified());
        // Japanese headers in UTF-8 with a byte-order mark, for Excel.
        QFile saved(dir.filePath("a.csv"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().startsWith(QStringLiteral("\uFEFF２人が動くとき,１人が動くとき\r\n5,7\r\n").toUtf8()));
        // Emptying the table first means that the rows compared below can only have come from the
        // file.
        window.setClassRows({});
        QVERIFY(window.openClassFile(dir.filePath("a.csv")));
        QVERIFY(window.classRows() == (ClassRows{{5, 7}, {std::nullopt, 3}}));
        QVERIFY(!window.saveClassFile(dir.filePath("no/such/folder/a.csv")));
        // One message in all: the failed save spoke once, and the successful save and open before
        // it said nothing.
        QCOMPARE(lab.told.size(), 1);
        // A full table saves and opens again: the same limit both ways.
        ClassTableModel& table = lab.model.classTable();
        // One row below the limit, so the first append reaches 1000 rows and the second is
        // refused.
        window.setClassRows(ClassRows(kMaxClassRows - 1, ClassRow{1, 1}));
        QVERIFY(table.appendRow());
        QVERIFY(!table.appendRow());
        QCOMPARE(table.rowCount(), kMaxClassRows);
        // A count in the last row makes it one the file has to carry, so the row total after
        // opening shows that nothing was cut off at the limit.
        table.setData(table.index(kMaxClassRows - 1, 0), "2", Qt::EditRole);
        QVERIFY(window.saveClassFile(dir.filePath("full.csv")));
        window.setClassRows({});
        QVERIFY(window.openClassFile(dir.filePath("full.csv")));
        QCOMPARE(table.rowCount(), kMaxClassRows);
    }

    // Saving where it cannot be done: one message with the reason, the old
    // file or node as it was, nothing left beside it. The full and read-only
    // disks come from tests/files/save_targets.sh, which mounts them.
    void savingFailsWholeAndSaysWhy_data() {
        // An empty folder name means the test's own temporary folder, where the test creates the
        // target itself.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("kind");  // "fifo", "device link", or an old regular file
        QTest::addColumn<QString>("says");
        QTest::newRow("FIFO") << QString() << "fifo"
                              << "not a regular file";
        QTest::newRow("link to a device") << QString() << "device link"
                                          << "not a regular file";
        QTest::newRow("folder") << QString() << "folder"
                                << "not a regular file";
        // The folder itself stays writable, so writing a new file and renaming it over the old one
        // would succeed in spite of the old file's mode. The save has to look at the file's own
        // permissions.
        QTest::newRow("file nobody may write") << QString() << "read-only"
                                               << "protected against writing";
        // These rows exist only when the variable is set. Kind "file" creates nothing, so both
        // mounted folders must already hold a class.csv and a handout.pdf with something in them.
        const QString mounted = qEnvironmentVariable("NUMORA_SAVE_TARGETS");
        if (!mounted.isEmpty()) {
            QTest::newRow("full disk") << mounted + "/full"
                                       << "file"
                                       << "not enough free space";
            QTest::newRow("read-only disk") << mounted + "/ro"
                                            << "file"
                                            << "read-only";
        }
    }

    void savingFailsWholeAndSaysWhy() {
        QFETCH(QString, folder);
        QFETCH(QString, kind);
        QFETCH(QString, says);
        QTemporaryDir temporary;
        if (folder.isEmpty()) folder = temporary.path();
        Lab lab(100);
        lab.window.setClassRows({{8, 5}, {11, 7}});
        QVERIFY(settle(lab.model));
        // The class file and the handout must keep the same promise, so every kind of target is
        // tried with both.
        for (const QString name : {"class.csv", "handout.pdf"}) {
            const QString path = folder + "/" + name;
            const QByteArray native = QFile::encodeName(path);
            if (kind == "fifo") QCOMPARE(mkfifo(native.constData(), 0644), 0);
            if (kind == "device link") QVERIFY(QFile::link("/dev/null", path));
            if (kind == "folder") QVERIFY(QDir().mkdir(path));
            if (kind == "read-only") {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("old " + QString(name).toUtf8());
                file.close();
                // Write permission is taken away after the old text is in, since an ordinary user
                // could not open the file for writing afterwards.
                QCOMPARE(chmod(native.constData(), 0444), 0);
            }
            struct stat before {};
            // lstat describes the link itself. With stat, the link to /dev/null would show the
            // device, and a link replaced by a regular file could be missed.
            QCOMPARE(lstat(native.constData(), &before), 0);
            QFile old(path);
            const bool regular = kind == "file" || kind == "read-only";
            // Testing regular first keeps the open from being tried on a FIFO, where it would
            // block.
            const QByteArray oldBytes = regular && old.open(QIODevice::ReadOnly) ? old.readAll() : QByteArray();
            old.close();
            // Hidden and System bring dot files, FIFOs and links to devices into the list, so a
            // leftover temporary file shows in the comparison after the attempt.
            const QStringList listing = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

            lab.told.clear();
            QVERIFY(name == QLatin1String("class.csv") ? !lab.window.saveClassFile(path)
                                                       : !lab.window.writeHandout(path));
            QCOMPARE(lab.told.size(), 1);
            QVERIFY2(lab.told.first().contains(says) && lab.told.first().contains(path), qPrintable(lab.told.first()));
            struct stat after {};
            QCOMPARE(lstat(native.constData(), &after), 0);
            QCOMPARE(after.st_mode, before.st_mode);
            // The same inode means that the old node was not swapped for a new one of the same
            // name, even one with equal contents.
            QCOMPARE(after.st_ino, before.st_ino);
            if (regular) {
                QVERIFY(old.open(QIODevice::ReadOnly));
                QCOMPARE(old.readAll(), oldBytes);
                // Without this, two failed or empty reads would compare equal and prove nothing.
                QVERIFY(!oldBytes.isEmpty());
            }
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), listing);
        }
        QVERIFY(lab.model.classTable().isModified());  // nothing was saved
    }

    // Typing with the input method on, pasting from a spreadsheet, clearing,
    // and undoing each of them.
    void typingPastingAndUndo() {
        Lab lab(100);
        QVERIFY(lab.show({1200, 800}));
        LabWindow& window = lab.window;
        ClassTableModel& table = lab.model.classTable();
        auto* view = window.findChild<QTableView*>("ClassTable");
        // The table sits on this tab and has to be visible to take the focus and the keys.
        window.findChild<QTabWidget*>("Tabs")->setCurrentIndex(2);
        // Adding the row is itself a step that can be undone, the first of the five walked back at
        // the end.
        QVERIFY(table.appendRow());
        // Full-width digits typed into the cell's editor.
        view->setFocus();
        view->setCurrentIndex(table.index(0, 0));
        view->edit(table.index(0, 0));
        // The line edit exists as a child of the view only while the cell is being edited, so it
        // is looked up after edit().
        auto* editor = view->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        editor->selectAll();
        typeWithInputMethod(editor, QStringLiteral("１２"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits on its next turn of the event loop.
        QTRY_COMPARE(window.classRows()[0].both.value_or(-1), 12);
        QVERIFY(lab.told.isEmpty());
        // A refused cell keeps its value, and the message shows the text as typed.
        QVERIFY(!table.setData(table.index(0, 0), QStringLiteral("%1 回"), Qt::EditRole));
        QCOMPARE(window.classRows()[0].both.value_or(-1), 12);
        QCOMPARE(lab.told.size(), 1);
        QVERIFY2(lab.told.first().contains("\"%1 回\" is not a number of meetings"), qPrintable(lab.told.first()));

        // Rows copied from a spreadsheet, pasted from the second cell.
        QGuiApplication::clipboard()->setText(QStringLiteral("3\t4\r\n５\t\r\n7\t8\r\n"));
        view->setFocus();
        // The paste starts at the first cell. The table has two rows by now, the 12 and the one
        // Return added; the three copied lines overwrite both and add a third. An empty copied
        // cell empties its target.
        view->setCurrentIndex(table.index(0, 0));
        QTest::keySequence(view, QKeySequence::Paste);
        QVERIFY(window.classRows() == (ClassRows{{3, 4}, {5, std::nullopt}, {7, 8}}));
        // Delete empties the selected cells.
        view->selectionModel()->select(QItemSelection(table.index(1, 0), table.index(2, 1)),
                                       QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(view, Qt::Key_Delete);
        // Delete clears values and keeps the rows, so the table is still three rows long.
        QVERIFY(window.classRows() == (ClassRows{{3, 4}, {std::nullopt, std::nullopt}, {std::nullopt, std::nullopt}}));
        // A paste with a cell that is no count changes nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("1\tmany\n"));
        view->setCurrentIndex(table.index(0, 0));
        QTest::keySequence(view, QKeySequence::Paste);
        QCOMPARE(lab.told.size(), 2);
        // The 1 in the first cell is a valid count, yet it is not written either: a paste is taken
        // whole or not at all.
        QVERIFY(window.classRows()[0] == (ClassRow{3, 4}));
        // Nor does one longer than the table may grow, and it says so.
        QGuiApplication::clipboard()->setText(QString(QStringLiteral("1\t2\n")).repeated(kMaxClassRows + 1));
        view->setCurrentIndex(table.index(0, 0));
        QTest::keySequence(view, QKeySequence::Paste);
        QCOMPARE(lab.told.size(), 3);
        QVERIFY2(lab.told.last().contains(QString::number(kMaxClassRows)), qPrintable(lab.told.last()));
        QCOMPARE(window.classRows().size(), std::size_t{3});

        // Undo walks back through the clear, the paste, Return's new row and the typing; redo forward.
        QTest::keySequence(&window, QKeySequence::Undo);
        // The first undo reaches the clear, so the two refused pastes left no steps behind.
        QVERIFY(window.classRows() == (ClassRows{{3, 4}, {5, std::nullopt}, {7, 8}}));
        QTest::keySequence(&window, QKeySequence::Undo);
        QVERIFY(window.classRows() == (ClassRows{{12, std::nullopt}, {}}));
        QTest::keySequence(&window, QKeySequence::Undo);
        QVERIFY(window.classRows() == (ClassRows{{12, std::nullopt}}));
        // Two steps in a row: the typed 12, then the row it was typed into.
        QTest::keySequence(&window, QKeySequence::Undo);
        QTest::keySequence(&window, QKeySequence::Undo);
        QVERIFY(window.classRows().empty());
        // Back at the state it started from, the table has nothing to save.
        QVERIFY(!table.isModified());
        QTest::keySequence(&window, QKeySequence::Redo);
        // The first redo brings back the empty row and this one the 12; Return's extra row is not
        // yet redone.
        QTest::keySequence(&window, QKeySequence::Redo);
        QVERIFY(window.classRows() == (ClassRows{{12, std::nullopt}}));
    }

    // Pastes follow the rules of files: names in a header place the columns,
    // a group column without names goes to the chooser, and an empty table
    // takes a paste.
    void pastesFollowTheRulesOfFiles_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rowsBefore");  // rows of {1, 2} before, the paste going into the first cell
        QTest::addColumn<bool>("choose");     // the chooser answers columns 2 and 3, no names
        QTest::addColumn<int>("asked");
        QTest::addColumn<QList<int>>("rows");  // both, one, ...; -1 for an empty cell
        // Two columns without names need no question: they are taken in order, and the rows are
        // created.
        QTest::newRow("into an empty table") << "3\t4\n5\t6\n" << 0 << false << 0 << QList<int>{3, 4, 5, 6};
        // The header places the counts and does not become a row itself. The single row before is
        // overwritten and a second one is added.
        QTest::newRow("a header with a group column") << "班\t２人\t１人\n1\t9\t6\n2\t10\t7\n"
                                                      << 1 << false << 0 << QList<int>{9, 6, 10, 7};
        QTest::newRow("a group column without names, chosen") << "1\t9\t6\n2\t10\t7\n"
                                                              << 1 << true << 1 << QList<int>{9, 6, 10, 7};
        QTest::newRow("a group column without names, cancelled") << "1\t9\t6\n2\t10\t7\n"
                                                                 << 1 << false << 1 << QList<int>{1, 2};
    }

    void pastesFollowTheRulesOfFiles() {
        QFETCH(QString, text);
        QFETCH(int, rowsBefore);
        QFETCH(bool, choose);
        QFETCH(int, asked);
        QFETCH(QList<int>, rows);
        Lab lab(100);
        QVERIFY(lab.show({1200, 800}));
        lab.window.findChild<QTabWidget*>("Tabs")->setCurrentIndex(2);
        lab.window.setClassRows(ClassRows(static_cast<std::size_t>(rowsBefore), ClassRow{1, 2}));
        int chooserAsked = 0;
        lab.window.chooseColumns = [&](const engine::ClassTable& t) -> std::optional<engine::CountColumns> {
            ++chooserAsked;
            // The chooser counts every question but answers only for a table whose naming is Wide;
            // asked for another reason, it yields no rows and the comparison fails.
            if (t.naming != engine::ColumnNaming::Wide || !choose) return std::nullopt;
            // The last value is false because the paste has no line of names: its first line, 1 9
            // 6, is data and must be kept.
            return engine::CountColumns{1, 2, false};
        };
        auto* view = lab.window.findChild<QTableView*>("ClassTable");
        view->setFocus();
        // An empty table has no first cell to make current, so the paste must work without one.
        if (rowsBefore > 0) view->setCurrentIndex(lab.model.classTable().index(0, 0));
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(view, QKeySequence::Paste);
        ClassRows expected;
        for (int i = 0; i + 1 < rows.size(); i += 2)
            expected.push_back({rows[i] < 0 ? std::nullopt : std::optional(rows[i]),
                                rows[i + 1] < 0 ? std::nullopt : std::optional(rows[i + 1])});
        QVERIFY(lab.window.classRows() == expected);
        QCOMPARE(chooserAsked, asked);
        QVERIFY2(lab.told.isEmpty(), qPrintable(lab.told.join('\n')));
    }

    // A message that quotes the user's text shows it as it is: markup stays
    // text, a control character is seen, and a huge cell is cut short.
    void messagesQuoteTheUsersTextAsPlainText() {
        // The window is given the model and the race, so they are declared before it and destroyed
        // after it.
        LabModel model(100);
        Race race(1);
        LabWindow window(model, race);  // its own message boxes, not a recorder
        window.setClassRows({{1, 2}});
        QTemporaryDir dir;
        const QString markupName = dir.filePath("<font size=7 color=red>OK.csv");
        // The long run of z stands last, so the message can be cut short and still show the markup
        // and the control character. The zero character has to appear as its visible symbol,
        // U+2400.
        const QString cell = QStringLiteral("<b>太字</b><img src=\"x.png\">") + QChar(0) + QStringLiteral("後") +
                             QString(200000, QLatin1Char('z'));
        const struct {
            const char* name;
            std::function<void()> trigger;
            QString shows;
        } cases[] = {
            {"a typed cell", [&] { model.classTable().setData(model.classTable().index(0, 0), cell, Qt::EditRole); },
             QStringLiteral("\"<b>太字</b><img src=\"x.png\">") + QChar(0x2400) + QStringLiteral("後")},
            {"a file's name", [&] { window.openClassFile(markupName); }, markupName},
        };
        for (const auto& c : cases) {
            QString text;
            // Starts at the value that would be wrong, so a case in which no box appears fails as
            // well.
            Qt::TextFormat format = Qt::RichText;
            QTimer poll;
            poll.setInterval(10);
            // A modal box holds up trigger() until it is answered. The timer still fires in the
            // box's own event loop, copies what it shows and accepts it, which lets trigger()
            // return.
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    text = box->text();
                    format = box->textFormat();
                    box->accept();
                }
            });
            poll.start();
            c.trigger();
            poll.stop();
            QVERIFY2(text.contains(c.shows), qPrintable(c.name + QStringLiteral(": ") + text));
            QCOMPARE(format, Qt::PlainText);
            QVERIFY2(text.size() < 400, c.name);
            QVERIFY2(!text.contains(QChar(0)), c.name);
        }
    }

    // A file given at start is opened once the window is on the screen, so
    // that the chooser comes above it; and only a deliberate OK takes the
    // columns offered: a late Return does not.
    void theChooserComesAboveTheWindowAndWaitsForOk() {
        QTemporaryDir dir;
        const QString path = dir.filePath("unnamed.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Both ２人 and ２人が動くとき name the same mode, so the columns cannot be settled from the header
        // and the chooser must ask.
        file.write("２人,２人が動くとき,１人\n1,5,6\n");
        file.close();

        Lab lab(100);
        bool exposedWhenAsked = false;
        int asked = 0;
        // The real dialog is run here instead of a ready answer. Whether the window is exposed is
        // noted before the dialog opens; the window handle is tested first because it is null
        // until the window has a native one.
        lab.window.chooseColumns = [&](const engine::ClassTable& t) {
            ++asked;
            exposedWhenAsked = lab.window.windowHandle() && lab.window.windowHandle()->isExposed();
            return chooseCountColumns(&lab.window, t);
        };
        lab.window.openClassFileOnceShown(path);
        // The event loop turns while the window is still hidden, so an opening that merely waited
        // for the next turn would be caught here.
        QTest::qWait(50);
        QCOMPARE(asked, 0);

        QString intro;
        bool stayedAfterReturn = false;
        QTimer poll;
        poll.setInterval(20);
        int turns = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != "ColumnChooser") return;
            // The first tick that finds the dialog presses Return and leaves; the next one, 20 ms
            // later, sees whether it is still open and then clicks OK. Had Return closed it, the
            // second visit would not happen and stayedAfterReturn would remain false.
            if (turns++ == 0) {
                intro = dialog->findChild<QLabel*>("Intro")->text();
                QTest::keyClick(dialog, Qt::Key_Return);
                return;
            }
            stayedAfterReturn = dialog->isVisible();
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        // The timer must run before the window is shown, since the dialog blocks the code that
        // opens it until someone answers.
        poll.start();
        QVERIFY(lab.show({1200, 800}));
        QTRY_VERIFY(!lab.window.classRows().empty());
        poll.stop();
        QCOMPARE(asked, 1);
        QVERIFY(exposedWhenAsked);
        QVERIFY(stayedAfterReturn);
        QVERIFY2(intro.contains("More than one column"), qPrintable(intro));
        // The offered columns: the first of the two named alike, and the other mode's.
        QVERIFY(lab.window.classRows() == (ClassRows{{1, 6}}));
    }
};

// Supplies main() with the application object that widgets need. The generated moc code is
// included after the class because Q_OBJECT is used in a source file and that code needs the full
// definition.
QTEST_MAIN(LabFilesTest)
#include "files_test.moc"
