// Nothing the teacher typed is lost in the lab: quitting, opening a file or
// starting a new class over unsaved counts asks first, the rows and points
// come back after a restart, a discard returns to the rows as last saved, a
// damaged kept session gives back every row it can and keeps the damaged
// file, a session that cannot be kept is said in the window, and the race's
// question names its buttons by what they do.
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "lab/board_widget.h"
#include "lab/chart_widgets.h"
#include "lab/class_runs_model.h"
#include "lab/class_table_model.h"
#include "lab/lab_text.h"
#include "resources/japanese_desktop.h"
#include "tests/lab/lab_fixture.h"
#include "tests/lab/session_files.h"

using namespace numora;
using namespace numora::lab;

namespace {

constexpr std::optional<int> none = std::nullopt;

// Answers the next message box with the button whose text is button, and
// records the buttons it had.
void answerNextBox(const QString& button, QStringList& buttons) {
    QTimer::singleShot(0, [button, &buttons] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            buttons << b->text();
            if (b->text() == button) chosen = b;
        }
        if (chosen) chosen->click();
        else box->reject();
    });
}

}  // namespace

class SessionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installJapaneseFonts(); }

    // Opening a file over counts typed since the last save asks, as quitting
    // does; each answer does what it says, and the file's rows replace the
    // table only when the typed ones were saved or discarded.
    void openingOverUnsavedCountsAsks() {
        QTemporaryDir dir;
        const QString file = dir.filePath("class.csv");
        writeFile(file, "both,dog_only\n1,2\n3,4\n");
        const ClassRows fromFile{{1, 2}, {3, 4}}, typed{{8, 5}};
        const struct {
            const char* name;
            QMessageBox::StandardButton answer;
            QString savePath;
            bool opened;
        } cases[] = {
            {"cancel", QMessageBox::Cancel, {}, false},
            {"save, dialog cancelled", QMessageBox::Save, {}, false},
            {"save, cannot be written", QMessageBox::Save, dir.filePath("no/folder/x.csv"), false},
            {"save", QMessageBox::Save, dir.filePath("typed.csv"), true},
            {"discard", QMessageBox::Discard, {}, true},
        };
        for (const auto& c : cases) {
            Lab lab(100);
            int asked = 0;
            lab.window.askToSave = [&] { return ++asked, c.answer; };
            lab.window.chooseSavePath = [&] { return c.savePath; };
            lab.window.setClassRows(typed);
            QCOMPARE(lab.window.openClassFile(file), c.opened);
            QCOMPARE(asked, 1);
            QVERIFY2(lab.window.classRows() == (c.opened ? fromFile : typed), c.name);
            if (c.answer == QMessageBox::Save && c.opened) {
                Lab reread(100);
                QVERIFY(reread.window.openClassFile(c.savePath));
                QVERIFY(reread.window.classRows() == typed);
            }
            // Still unsaved after a cancel: quitting asks too.
            lab.window.askToSave = [&] { return ++asked, QMessageBox::Cancel; };
            QCOMPARE(lab.window.close(), c.opened);
            QCOMPARE(asked, c.opened ? 1 : 2);
        }
        // Nothing typed, or nothing since the last save: no question.
        for (const bool typeFirst : {false, true}) {
            Lab lab(100);
            int asked = 0;
            lab.window.askToSave = [&] { return ++asked, QMessageBox::Cancel; };
            if (typeFirst) {
                lab.window.setClassRows(typed);
                QVERIFY(lab.window.saveClassFile(dir.filePath("saved.csv")));
            }
            lab.window.setClassRows(lab.window.classRows());  // no change
            QVERIFY(lab.window.openClassFile(file));
            QCOMPARE(asked, 0);
            QVERIFY(lab.window.classRows() == fromFile);
        }
    }

    // At start, a file from the command line over unsaved rows of the kept
    // session asks before it replaces them.
    void openingAtStartOverAKeptSessionAsks() {
        QTemporaryDir dir;
        const QString session = dir.filePath("session.json"), file = dir.filePath("class.csv");
        writeFile(file, "both,dog_only\n1,2\n");
        {
            Lab lab(100);
            lab.window.keepSessionIn(session);
            lab.window.setClassRows({{8, 5}, {6, none}});
            lab.window.saveSession();
        }
        Lab again(100);
        int asked = 0;
        again.window.askToSave = [&] { return ++asked, QMessageBox::Cancel; };
        again.window.keepSessionIn(session);
        QVERIFY(!again.window.openClassFile(file));
        QCOMPARE(asked, 1);
        QVERIFY(again.window.classRows() == (ClassRows{{8, 5}, {6, none}}));
        QVERIFY(!again.window.close());
        QCOMPARE(asked, 2);
    }

    // 新しいクラス starts the next class with an empty table and asks
    // nothing: the class before is kept as it was, saved or not, and opens
    // again as it was left. Cancelling the name changes nothing.
    void aNewClassKeepsTheOneBefore() {
        QTemporaryDir dir;
        const ClassRows typed{{8, 5}, {none, 3}};
        const struct {
            const char* name;
            bool saveFirst;
            bool named;  // the teacher gives the new class a name
        } cases[] = {
            {"unsaved", false, true},
            {"saved", true, true},
            {"unsaved, the name cancelled", false, false},
        };
        for (const auto& c : cases) {
            Lab lab(100);
            int asked = 0;
            lab.window.askToSave = [&] { return ++asked, QMessageBox::Cancel; };
            lab.window.setClassRows(typed);
            if (c.saveFirst) QVERIFY(lab.window.saveClassFile(dir.filePath("first.csv")));
            if (!c.named) lab.className.reset();
            QCOMPARE(lab.window.newClass(), c.named);
            QCOMPARE(asked, 0);
            QVERIFY2(lab.window.classRows() == (c.named ? ClassRows{} : typed), c.name);
            QCOMPARE(lab.window.classTitles().size(), c.named ? 2 : 1);
            if (!c.named) continue;
            // The empty table of a new class is nothing to save.
            QVERIFY(!lab.model.classTable().isModified());
            QVERIFY(lab.window.openClass(0));
            QVERIFY2(lab.window.classRows() == typed, c.name);
            QCOMPARE(lab.model.classTable().isModified(), !c.saveFirst);
        }
    }

    // 「変更を破棄」 on quitting returns to the rows as last saved or opened,
    // and the next start shows those, also across a restart in between.
    void aDiscardOnQuittingReturnsToTheLastSave() {
        QTemporaryDir dir;
        const QString session = dir.filePath("session.json"), file = dir.filePath("class.csv");
        writeFile(file, "both,dog_only\n1,2\n3,4\n");
        const ClassRows opened{{1, 2}, {3, 4}};
        for (const bool restartBetween : {false, true}) {
            QFile::remove(session);
            {
                Lab lab(100);
                lab.window.keepSessionIn(session);
                QVERIFY(lab.window.openClassFile(file));
                lab.window.setClassRows({{1, 2}, {3, 4}, {9, 9}});
                if (!restartBetween) {
                    lab.window.askToSave = [] { return QMessageBox::Discard; };
                    QVERIFY(lab.window.close());
                    QVERIFY(lab.window.classRows() == opened);
                }
                lab.window.saveSession();
            }
            if (restartBetween) {
                Lab lab(100);
                lab.window.keepSessionIn(session);
                QVERIFY(lab.window.classRows() == (ClassRows{{1, 2}, {3, 4}, {9, 9}}));
                lab.window.askToSave = [] { return QMessageBox::Discard; };
                QVERIFY(lab.window.close());
            }
            Lab next(100);
            next.window.keepSessionIn(session);
            QVERIFY2(next.window.classRows() == opened, restartBetween ? "with a restart" : "without");
            QVERIFY(!next.model.classTable().isModified());
            QVERIFY(next.told.isEmpty());
        }
        // Nothing ever saved: a discard leaves the table empty.
        QFile::remove(session);
        {
            Lab lab(100);
            lab.window.keepSessionIn(session);
            lab.window.setClassRows({{5, 5}});
            lab.window.askToSave = [] { return QMessageBox::Discard; };
            QVERIFY(lab.window.close());
        }
        Lab next(100);
        next.window.keepSessionIn(session);
        QVERIFY(next.window.classRows().empty());
    }

    // A damaged kept session: every row that can be read, a sentence saying
    // what was lost and where the damaged file is kept, the copy untouched by
    // the next write, and the rows unsaved so that quitting asks.
    void aDamagedSessionKeepsWhatCanBeRead_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("rowsKept");
        QTest::addColumn<QString>("said");
        const QByteArray thousand = sessionWith(1000);
        QTest::newRow("a byte cut from the end of 1,000 rows")
            << thousand.left(thousand.size() - 1) << 1000 << NumoraLab::tr("The end of the file is damaged");
        QTest::newRow("cut inside the last row")
            << thousand.left(thousand.indexOf("]]") - 1) << 999
            << NumoraLab::tr("The file breaks off after row %1; the rows after it are lost.").arg(999);
        QByteArray fiveThousand = sessionWith(1000);
        // A session of 5,000 rows, as a file edited by hand or by a newer lab.
        {
            QByteArray more;
            for (int i = 1000; i < 5000; ++i) more += ",[" + QByteArray::number(i % 50) + ",7]";
            const qsizetype end = fiveThousand.indexOf("]]") + 1;
            fiveThousand.insert(end, more);
        }
        QTest::newRow("5,000 rows") << fiveThousand << 1000 << QString::number(4000);
        QByteArray outOfRange = thousand;
        outOfRange.replace("[3,7]", "[40000,7]");  // rows 4, 54, 104, ...
        QTest::newRow("out-of-range rows") << outOfRange << 980 << QStringLiteral("4, 54, 104, 154, 204, …");
        QByteArray edited = thousand;
        edited.replace("[0,7],[1,7]", "[0,7],[\"1\",7]");  // rows 2, 52, ...
        QTest::newRow("a count edited by hand") << edited << 980 << QStringLiteral("2, 52, 102, 152, 202, …");
        QTest::newRow("not a session at all")
            << QByteArray("\x00\x01garbage", 9) << 0 << NumoraLab::tr("No rows could be found in it.");
    }

    void aDamagedSessionKeepsWhatCanBeRead() {
        QFETCH(QByteArray, stored);
        QFETCH(int, rowsKept);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString session = dir.filePath("session.json");
        writeFile(session, stored);
        ClassRows kept;
        QStringList copies;
        {
            Lab lab(100);
            lab.window.keepSessionIn(session);
            QCOMPARE(int(lab.window.classRows().size()), rowsKept);
            kept = lab.window.classRows();
            for (const ClassRow& row : kept) QVERIFY(row.both && *row.both < 50 && row.one == 7);
            QCOMPARE(lab.told.size(), 1);
            QVERIFY2(lab.told[0].contains(said), qPrintable(lab.told[0]));
            QVERIFY2(lab.told[0].contains(QString::number(rowsKept)), qPrintable(lab.told[0]));
            copies = copiesIn(dir);
            QCOMPARE(copies.size(), 1);
            QVERIFY2(lab.told[0].contains(dir.filePath(copies[0])), qPrintable(lab.told[0]));
            QCOMPARE(readFile(dir.filePath(copies[0])), stored);
            if (rowsKept > 0) QVERIFY(lab.model.classTable().isModified());
            // The next write leaves the copy alone, and reads back whole.
            lab.window.saveSession();
            QCOMPARE(readFile(dir.filePath(copies[0])), stored);
        }
        Lab again(100);
        again.window.keepSessionIn(session);
        QVERIFY(again.told.isEmpty());
        QVERIFY(again.window.classRows() == kept);
        QCOMPARE(copiesIn(dir).size(), 1);
    }

    // A session that cannot be written is said in the window with its reason,
    // once until a write succeeds again.
    void aSessionThatCannotBeKeptIsSaid() {
        QTemporaryDir dir;
        writeFile(dir.filePath("not-a-folder"), "x");
        Lab lab(100);
        lab.window.keepSessionIn(dir.filePath("not-a-folder/numora-lab/session.json"));
        lab.window.setClassRows({{1, 2}});
        lab.window.saveSession();
        QCOMPARE(lab.told.size(), 1);
        QVERIFY2(lab.told[0].contains(QCoreApplication::translate("CheckedFile", "a part of the name is not a folder")),
                 qPrintable(lab.told[0]));
        QVERIFY2(lab.told[0].contains(dir.filePath("not-a-folder")), qPrintable(lab.told[0]));
        lab.window.setClassRows({{1, 3}});
        lab.window.saveSession();
        QCOMPARE(lab.told.size(), 1);
    }

    // The race's question names each button by what it does, and each does
    // it: one throws the race away for the new points, the other puts the
    // points back and the race goes on.
    void theRaceQuestionsButtonsSayWhatTheyDo_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("discard");
        QTest::addColumn<QString>("keep");
        QTest::newRow("English") << "en_US"
                                 << "Discard the race"
                                 << "Put the points back";
        QTest::newRow("Japanese") << "ja_JP" << QStringLiteral("競争を捨てる") << QStringLiteral("位置を戻す");
    }

    void theRaceQuestionsButtonsSayWhatTheyDo() {
        QFETCH(QString, locale);
        QFETCH(QString, discard);
        QFETCH(QString, keep);
        const LabLanguage language{QLocale(locale)};
        for (const bool throwAway : {false, true}) {
            Lab lab(100);
            QVERIFY(lab.show({1200, 800}));
            lab.race.setSpeed(Race::Speed::Fastest);
            for (int i = 0; i < 5; ++i) lab.race.advance();
            const long long runs = lab.race.runs();
            QVERIFY(runs > 0);
            QStringList buttons;
            answerNextBox(throwAway ? discard : keep, buttons);
            emit lab.window.findChild<MapWidget*>("Map")->dogChosen({9, 9});
            QCOMPARE(buttons.size(), 2);
            QVERIFY2(buttons.contains(discard) && buttons.contains(keep), qPrintable(buttons.join(" / ")));
            const LatticePoint dog = throwAway ? LatticePoint{9, 9} : LatticePoint{6, 4};
            QCOMPARE(lab.model.dog(), dog);
            QCOMPARE(lab.window.findChild<BoardWidget*>("Board")->dog(), dog);
            QCOMPARE(lab.window.findChild<QSpinBox*>("DogX")->value(), dog.x);
            QCOMPARE(lab.race.runs(), throwAway ? 0 : runs);
        }
    }

    // Quitting with unsaved results asks; each answer does what it says.
    void quittingWithUnsavedResultsAsks() {
        QTemporaryDir dir;
        const struct {
            QMessageBox::StandardButton answer;
            QString savePath;
            bool closes;
        } cases[] = {
            {QMessageBox::Cancel, {}, false},
            {QMessageBox::Save, {}, false},  // the file dialog cancelled
            {QMessageBox::Save, dir.filePath("no/folder/x.csv"), false},
            {QMessageBox::Save, dir.filePath("kept.csv"), true},
            {QMessageBox::Discard, {}, true},
        };
        for (const auto& c : cases) {
            Lab lab(100);
            QVERIFY(lab.show({1000, 700}));
            int asked = 0;
            lab.window.askToSave = [&] { return ++asked, c.answer; };
            lab.window.chooseSavePath = [&] { return c.savePath; };
            lab.window.setClassRows({{8, 5}});
            QCOMPARE(lab.window.close(), c.closes);
            QCOMPARE(asked, 1);
            if (c.answer == QMessageBox::Save && c.closes) QVERIFY(QFileInfo(c.savePath).size() > 0);
            if (!c.closes) QVERIFY(lab.window.classRows() == (ClassRows{{8, 5}}));
        }
        // Nothing unsaved: no question.
        Lab saved(100);
        int asked = 0;
        saved.window.askToSave = [&] { return ++asked, QMessageBox::Cancel; };
        QVERIFY(saved.window.close());
        QCOMPARE(asked, 0);
    }

    // The class's results and the starting points come back after a restart.
    void theSessionSurvivesARestart() {
        QTemporaryDir dir;
        const QString session = dir.filePath("data/session.json");
        {
            Lab lab(100);
            lab.window.keepSessionIn(session);
            lab.model.setPoints({2, 3}, {8, 1});
            lab.window.setClassRows({{6, 4}, {std::nullopt, 9}});
            lab.window.saveSession();
        }
        Lab again(100);
        again.window.keepSessionIn(session);
        QCOMPARE(again.model.momo(), (LatticePoint{2, 3}));
        QCOMPARE(again.model.dog(), (LatticePoint{8, 1}));
        QVERIFY(again.window.classRows() == (ClassRows{{6, 4}, {std::nullopt, 9}}));
        // Still unsaved: quitting asks again.
        QVERIFY(again.model.classTable().isModified());
    }

    // The class's runs with every field come back after a restart, a run
    // counted on purpose still counted and the change since the file's save
    // still unsaved.
    void theRunsSurviveARestart() {
        QTemporaryDir dir;
        const QString session = dir.filePath("data/session.json");
        const QString file = dir.filePath("runs.tsv");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QString::fromStdString(runRecordHeader() + "\n" +
                                           runRecordRow(RunRecord{kOneMoves, {4, 4}, {6, 4}, 3, 60}) + "\n" +
                                           runRecordRow(RunRecord{kBothMove, {4, 4}, {6, 4}, 9, 180}) + "\n")
                        .toUtf8());
        }
        engine::ClassRuns runs;
        {
            Lab lab(100);
            lab.window.keepSessionIn(session);
            QVERIFY(lab.window.openClassFile(file));
            ClassRunsModel& model = lab.model.classRuns();
            QCOMPARE(model.rowCount(), 2);
            QVERIFY(model.setData(model.index(0, ClassRunsModel::Counted), Qt::Checked, Qt::CheckStateRole));
            runs = model.runs();
            lab.window.saveSession();
        }
        Lab again(100);
        again.window.keepSessionIn(session);
        QVERIFY(again.window.showsRuns());
        QVERIFY(again.model.classRuns().runs() == runs);
        QVERIFY(again.model.classRuns().runs()[0].included);
        QVERIFY(!again.model.classRuns().undoStack().isClean());
    }
};

QTEST_MAIN(SessionTest)
#include "session_test.moc"
