// The lab's table of the class's runs: every field of a run as the teacher
// reads it (empty where an older file did not know it), a flagged run's
// reasons in words with a box to count it on purpose, a typed count, each
// change undone, and the sentence saying what the figures hold. The checks
// stand in for the class data's, so that what is shown of them is tested
// alone.
#include <QColor>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "class_data/class_run.h"
#include "lab/class_runs_model.h"
#include "lab/lab_text.h"
#include "simulation/run_record.h"
#include "tests/lab/lab_fixture.h"

using namespace numora;
using namespace numora::lab;
using engine::ClassRun;
using engine::ClassRuns;

namespace {

constexpr std::optional<int> none = std::nullopt;

RunRecord record(std::int16_t mode, int meetings, int seconds, bool finished, const char* who) {
    RunRecord r{mode, {4, 4}, {6, 4}, meetings, seconds};
    r.finished = finished;
    r.who = who;
    return r;
}

// A stopped run is flagged with its seconds; the reason's own "%2" stays.
engine::RunCheck checkOf(const ClassRun& run) {
    engine::RunCheck c;
    if (run.finished == false)
        c.flags.push_back(
            {engine::RunFlag::Stopped, "Stopped after %1 s (%2).", {std::to_string(run.seconds.value_or(0)), "%2"}});
    c.counted = c.flags.empty() || run.included;
    return c;
}

const ClassRuns kRuns = [] {
    ClassRuns runs{engine::classRunOf(record(kBothMove, 12, 180, true, "さくら")),
                   engine::classRunOf(record(kOneMoves, 3, 60, false, "けん"))};
    for (const ClassRun& r : engine::runsOfRows({{9, none}})) runs.push_back(r);
    return runs;
}();

}  // namespace

class RunsModelTest : public QObject {
    Q_OBJECT

private slots:
    void everyFieldIsShown_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("cells");  // Who … Counted
        QTest::addColumn<bool>("box");           // a box to count it on purpose
        QTest::addColumn<bool>("greyed");        // left out of the figures
        QTest::newRow("a whole run from a device") << 0
                                                   << QStringList{QStringLiteral("さくら"),
                                                                  lab::modeName(kBothMove),
                                                                  "Momotaro (4, 4), the dog (6, 4)",
                                                                  "12",
                                                                  "180 s",
                                                                  QStringLiteral("最後まで"),
                                                                  ""}
                                                   << false << false;
        QTest::newRow("a run stopped at 60 s") << 1 << QStringList{QStringLiteral("けん"),
                                                                   lab::modeName(kOneMoves),
                                                                   "Momotaro (4, 4), the dog (6, 4)",
                                                                   "3",
                                                                   "60 s",
                                                                   QStringLiteral("中止"),
                                                                   "Stopped after 60 s (%2)."}
                                               << true << true;
        QTest::newRow("a count from an older file")
            << 2 << QStringList{"", lab::modeName(kBothMove), "", "9", "", "", ""} << false << false;
    }

    void everyFieldIsShown() {
        QFETCH(int, row);
        QFETCH(QStringList, cells);
        QFETCH(bool, box);
        QFETCH(bool, greyed);
        ClassRunsModel model(checkOf);
        model.replaceRuns(kRuns, "read");
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), static_cast<int>(ClassRunsModel::ColumnCount));
        for (int c = 0; c < model.columnCount(); ++c) {
            QCOMPARE(model.data(model.index(row, c), Qt::DisplayRole).toString(), cells[c]);
            QVERIFY(!model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty());
        }
        const QModelIndex counted = model.index(row, ClassRunsModel::Counted);
        QCOMPARE(model.data(counted, Qt::CheckStateRole).isValid(), box);
        QCOMPARE(bool(model.flags(counted) & Qt::ItemIsUserCheckable), box);
        QCOMPARE(model.data(model.index(row, 0), Qt::ForegroundRole).isValid(), greyed);
    }

    // The teacher counts a flagged run on purpose and changes a count; each
    // is undone; a run without flags has no box to tick.
    void theTeacherCorrectsTheRuns() {
        ClassRunsModel model(checkOf);
        model.replaceRuns(kRuns, "read");
        QSignalSpy refused(&model, &ClassRunsModel::refused);
        const QModelIndex box = model.index(1, ClassRunsModel::Counted);
        QVERIFY(model.setData(box, Qt::Checked, Qt::CheckStateRole));
        QVERIFY(model.runs()[1].included);
        QVERIFY(model.checks()[1].counted);
        QCOMPARE(model.data(box, Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
        QVERIFY(!model.data(model.index(1, 0), Qt::ForegroundRole).isValid());
        QVERIFY(!model.setData(model.index(0, ClassRunsModel::Counted), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(model.setData(model.index(2, ClassRunsModel::Meetings), QStringLiteral("１５"), Qt::EditRole));
        QCOMPARE(model.runs()[2].meetings, 15);
        QVERIFY(!model.setData(model.index(2, ClassRunsModel::Meetings), QStringLiteral("many"), Qt::EditRole));
        QCOMPARE(refused.size(), 1);
        QVERIFY(!model.setData(model.index(2, ClassRunsModel::Who), QStringLiteral("x"), Qt::EditRole));
        model.undoStack().undo();
        QCOMPARE(model.runs()[2].meetings, 9);
        model.undoStack().undo();
        QVERIFY(model.runs() == kRuns);
        QVERIFY(!model.checks()[1].counted);
    }

    // What the figures hold, said in a sentence.
    void theFiguresSayWhatTheyHold_data() {
        QTest::addColumn<int>("both");
        QTest::addColumn<int>("one");
        QTest::addColumn<int>("leftOut");
        QTest::addColumn<int>("included");
        QTest::addColumn<QStringList>("says");
        QTest::newRow("every run counted") << 30 << 29 << 0 << 0 << QStringList{"30 runs", "29 runs"};
        QTest::newRow("three left out, one counted on purpose")
            << 29 << 27 << 3 << 1
            << QStringList{"29 runs", "27 runs", "3 flagged run(s) are left out",
                           "1 flagged run(s) are counted on purpose"};
    }

    void theFiguresSayWhatTheyHold() {
        QFETCH(int, both);
        QFETCH(int, one);
        QFETCH(int, leftOut);
        QFETCH(int, included);
        QFETCH(QStringList, says);
        engine::ClassFigures f;
        f.both.counted = both;
        f.one.counted = one;
        f.one.leftOut = leftOut;
        f.included = included;
        const QString text = runsFiguresText(f);
        for (const QString& part : says) QVERIFY2(text.contains(part), qPrintable(text));
        QCOMPARE(text.contains("left out"), leftOut > 0);
    }

    // The class's own mean time to the first meeting beside the exact ones,
    // said to be over the runs that met, the exact one with the walk beyond
    // 180 s; nothing where no run kept its first meeting.
    void theFirstMeetingStandsBesideTheExactOnes() {
        const LabLanguage language{QLocale(QLocale::Japanese, QLocale::Japan)};
        const Answer a = exactAnswer({4, 4}, {6, 4});
        engine::ClassFigures f;
        QVERIFY(firstMeetingText(f, a.both, a.one).isEmpty());
        f.both.firstMeetings = 28;
        f.both.meanSecondsToFirstMeeting = 18.26;
        const QString text = firstMeetingText(f, a.both, a.one);
        for (const QString& want :
             {QStringLiteral("18.3 秒（28 回）"), QStringLiteral("「１人が動くとき」– 秒（0 回）"),
              QStringLiteral("180 秒を過ぎても会うまで歩き続けたときの平均が %1 秒と %2 秒")
                  .arg(shown(a.both.expectedSecondsToMeet, 1), shown(a.one.expectedSecondsToMeet, 1)),
              QStringLiteral("会った実験について"), shown(a.both.meanSecondsToMeetInRun, 1)})
            QVERIFY2(text.contains(want), qPrintable(want + " / " + text));
        QVERIFY2(!text.contains(QRegularExpression("[A-Za-z]{2,}")), qPrintable(text));
    }

    // The window's summary of the class's counts says how many runs each
    // mean holds.
    void theWindowSaysHowManyRunsItsMeansHold() {
        Lab lab(100);
        lab.window.setClassRows({{7, 5}, {10, none}, {8, 6}, {none, none}});
        // The mode names are kept whole (word joiners, no-break spaces).
        const QString summary = lab.window.findChild<QLabel*>("ClassSummary")
                                    ->text()
                                    .remove(QChar(0x2060))
                                    .replace(QChar(0x00A0), QLatin1Char(' '));
        QVERIFY2(summary.contains(lab::modeName(kBothMove) + " 8.33") &&
                     summary.contains(lab::modeName(kOneMoves) + " 5.50 (of 3 and 2 runs)"),
                 qPrintable(summary));
    }
};

QTEST_MAIN(RunsModelTest)
#include "runs_model_test.moc"
