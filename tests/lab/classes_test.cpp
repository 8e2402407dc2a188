// Several named classes in one lab: 新しいクラス starts a second class the
// same day with an empty table and deletes nothing, the chooser on the
// class's page opens either as it was left (typed counts, a device's runs,
// saved or not, its file's name), and the kept session brings them all back
// after a restart, the open one open.
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "class_data/class_run.h"
#include "lab/class_runs_model.h"
#include "lab/class_table_model.h"
#include "simulation/run_record.h"
#include "tests/lab/lab_fixture.h"

using namespace numora;
using namespace numora::lab;

namespace {

constexpr std::optional<int> none = std::nullopt;

QString titleOf(const char* name) {
    return QString::fromStdString(engine::classTitle({name, QDate::currentDate().toString(Qt::ISODate).toStdString()}));
}

// A device's record of two runs, as its copy button gives it.
QString recordOfTwoRuns() {
    RunRecord a{kBothMove, {4, 4}, {6, 4}, 9, 180};
    a.finished = true;
    a.who = "さくら";
    RunRecord b{kOneMoves, {4, 4}, {6, 4}, 3, 60};
    b.finished = false;
    b.who = "けん";
    return QString::fromStdString(runRecordHeader() + "\n" + runRecordRow(a) + "\n" + runRecordRow(b) + "\n");
}

// What a class holds, as compared after it is opened again.
struct Held {
    ClassRows rows;
    int runs = 0;
    bool modified = false;
    friend bool operator==(const Held&, const Held&) = default;
};

Held heldBy(Lab& lab) {
    return {lab.window.classRows(), static_cast<int>(lab.model.classRuns().runs().size()),
            lab.model.classTable().isModified() || !lab.model.classRuns().undoStack().isClean()};
}

}  // namespace

Q_DECLARE_METATYPE(Held)

class ClassesTest : public QObject {
    Q_OBJECT

private slots:
    void classesAreKeptApart_data() {
        QTest::addColumn<QString>("first");  // "typed", "saved", "runs": what the first class holds
        QTest::addColumn<Held>("held");
        QTest::newRow("counts typed and not saved") << "typed" << Held{{{8, 5}, {none, 3}}, 0, true};
        QTest::newRow("counts saved to its file") << "saved" << Held{{{8, 5}, {none, 3}}, 0, false};
        QTest::newRow("a device's runs pasted") << "runs" << Held{{}, 2, true};
    }

    void classesAreKeptApart() {
        QFETCH(QString, first);
        QFETCH(Held, held);
        QTemporaryDir dir;
        const QString session = dir.filePath("session.json");
        const QString file = dir.filePath("2年3組.csv");
        {
            Lab lab(100);
            lab.window.keepSessionIn(session);
            QVERIFY(lab.window.newClass());  // 「2年3組」, today
            if (first == "runs") {
                lab.window.pasteClassRuns(recordOfTwoRuns(), false);
            } else {
                lab.window.setClassRows({{8, 5}, {none, 3}});
                if (first == "saved") QVERIFY(lab.window.saveClassFile(file));
            }
            QCOMPARE(heldBy(lab), held);
            // A second class the same day: an empty table, nothing asked, nothing deleted.
            lab.className = QStringLiteral("2年4組");
            QVERIFY(lab.window.newClass());
            QCOMPARE(lab.askedToSave, 0);
            QCOMPARE(heldBy(lab), Held{});
            QCOMPARE(lab.window.classTitles(), (QStringList{titleOf("2年3組"), titleOf("2年4組")}));
            QCOMPARE(lab.window.proposedSavePath(), titleOf("2年4組") + QStringLiteral(".csv"));
            lab.window.setClassRows({{12, 7}});
            // The chooser names them both and opens the first as it was left.
            auto* chooser = lab.window.findChild<QComboBox*>("ClassChooser");
            QVERIFY(chooser != nullptr);
            QVERIFY(!chooser->isHidden());
            QCOMPARE(chooser->currentText(), titleOf("2年4組"));
            chooser->activated(0);
            QCOMPARE(lab.window.openClassIndex(), 0);
            QCOMPARE(heldBy(lab), held);
            QCOMPARE(lab.window.classInfo().name, std::string("2年3組"));
            QVERIFY2(lab.window.windowTitle().contains(titleOf("2年3組")), qPrintable(lab.window.windowTitle()));
            QCOMPARE(lab.window.proposedSavePath(),
                     first == "saved" ? file : titleOf("2年3組") + QStringLiteral(".csv"));
            QVERIFY(lab.window.openClass(1));
            QVERIFY(lab.window.classRows() == (ClassRows{{12, 7}}));
            QVERIFY(!lab.window.openClass(2));
            lab.window.saveSession();
        }
        // After a restart: both classes, the second open, the first as it was.
        Lab again(100);
        again.window.keepSessionIn(session);
        QCOMPARE(again.told, QStringList{});
        QCOMPARE(again.window.classTitles(), (QStringList{titleOf("2年3組"), titleOf("2年4組")}));
        QCOMPARE(again.window.openClassIndex(), 1);
        QVERIFY(again.window.classRows() == (ClassRows{{12, 7}}));
        QVERIFY(again.window.openClass(0));
        QCOMPARE(heldBy(again), held);
        QCOMPARE(again.window.classInfo().name, std::string("2年3組"));
    }

    // One class is no choice: the chooser stays hidden and the title shows.
    void oneClassShowsItsTitle() {
        Lab lab(100);
        QVERIFY(lab.show({1200, 800}));
        QVERIFY(lab.window.findChild<QComboBox*>("ClassChooser")->isHidden());
        QCOMPARE(lab.window.classTitles().size(), 1);
    }
};

QTEST_MAIN(ClassesTest)
#include "classes_test.moc"
