// numora-lab: its figures against the statistics core, the board and the spin
// boxes moving the same state, stale results dropped, the race, the class's
// CSV files good and bad, the sentence, the handout, and the window on a
// desktop.
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <cstdlib>

#include "lab/board_widget.h"
#include "lab/charts.h"
#include "lab/class_file.h"
#include "lab/class_table_model.h"
#include "lab/column_chooser.h"
#include "lab/lab_model.h"
#include "lab/lab_text.h"
#include "lab/lab_window.h"
#include "lab/race.h"
#include "resources/japanese_desktop.h"
#include "stats/answer.h"
#include "stats/exact.h"

#include <sys/stat.h>
#include "stats/plot.h"
#include "tests/lab/lab_fixture.h"
#include "tests/support/layout_check.h"

using namespace numora;
using namespace numora::lab;

Q_DECLARE_METATYPE(numora::LatticePoint)

namespace {

// Waits until the model has answered for its current points.
bool settle(LabModel& model, int milliseconds = 20000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!model.busy() && model.answer() && model.share() && model.map()) return true;
    }
    return false;
}

stats::ExactFigures figures(double perRun, double steps, double rate, double seconds = 0) {
    stats::ExactFigures f;
    f.meetingsPerRun = perRun;
    f.expectedStepsToMeet = steps;
    f.meetingsPer1000Steps = rate;
    f.expectedSecondsToMeet = seconds;
    return f;
}

// The text of a PDF as pdftotext reads it, on one line.
QString pdfText(const QString& pdf) {
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    text.waitForFinished(30000);
    return QString::fromUtf8(text.readAllStandardOutput()).simplified();
}

// text committed by an input method (as typed with Japanese input on).
void typeWithInputMethod(QWidget* widget, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

// text as Excel saves it on a Japanese Windows, made by iconv.
QByteArray cp932(const QString& text) {
    QProcess iconv;
    iconv.start("iconv", {"-f", "UTF-8", "-t", "CP932"});
    iconv.write(text.toUtf8());
    iconv.closeWriteChannel();
    iconv.waitForFinished(10000);
    return iconv.readAllStandardOutput();
}

// Lets the window settle after a change of size, state or tab.
void settleWindow(QWidget& window) {
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QTest::qWait(30);
    }
    (void)window;
}

// Problems of window, each line prefixed with where it was seen.
QStringList problemsIn(const QString& view, const QWidget& window, const test::LayoutRules& rules = {}) {
    QStringList out;
    for (const QString& problem : test::layoutProblems(window, rules)) out << view + QStringLiteral(": ") + problem;
    return out;
}

int countColour(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) n += image.pixelColor(x, y) == colour;
    return n;
}

}  // namespace

class LabTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installJapaneseFonts(); }

    void figuresAreTheStatisticsCore_data() {
        QTest::addColumn<LatticePoint>("momo");
        QTest::addColumn<LatticePoint>("dog");
        QTest::newRow("defaults") << LatticePoint{4, 4} << LatticePoint{6, 4};
        QTest::newRow("corner") << LatticePoint{0, 0} << LatticePoint{10, 10};
        QTest::newRow("equal points") << LatticePoint{3, 3} << LatticePoint{3, 3};
        QTest::newRow("asymmetric") << LatticePoint{3, 7} << LatticePoint{3, 8};
    }

    void figuresAreTheStatisticsCore() {
        QFETCH(LatticePoint, momo);
        QFETCH(LatticePoint, dog);
        LabModel model(200);
        model.setPoints(momo, dog);
        QVERIFY(settle(model));
        const Answer& a = *model.answer();
        QCOMPARE(a.momo, momo);
        QCOMPARE(a.dog, dog);
        const stats::ExactFigures both = stats::exactFigures(kBothMove, momo, dog);
        const stats::ExactFigures one = stats::exactFigures(kDogMoves, momo, dog);
        QCOMPARE(a.both.meetingsPerRun, both.meetingsPerRun);
        QCOMPARE(a.one.meetingsPerRun, one.meetingsPerRun);
        QCOMPARE(a.both.expectedStepsToMeet, both.expectedStepsToMeet);
        QCOMPARE(a.one.meetingsPer1000Steps, one.meetingsPer1000Steps);
        const auto map = stats::computeMap(momo, 1);
        QCOMPARE(model.map()->momo, momo);
        const auto cell = static_cast<std::size_t>(dog.y * 11 + dog.x);
        QCOMPARE(model.map()->cells[cell].both, map[cell].both);
        QCOMPARE(model.map()->cells[cell].stepsOne, map[cell].stepsOne);
        QVERIFY(model.share()->waitingAsOftenOrMore >= 0 && model.share()->waitingAsOftenOrMore <= 1);
    }

    // The charts tell assistive technology the figures they draw: the model's
    // expected values and their ratio, the class's mean, the dog's cell.
    void chartsTellTheirFigures() {
        Lab lab(200);
        QVERIFY(settle(lab.model));
        const Answer& a = *lab.model.answer();
        const QString both = QString::number(a.both.meetingsPerRun, 'f', 2),
                      one = QString::number(a.one.meetingsPerRun, 'f', 2);
        const QString ratio = QString::number(a.both.meetingsPerRun / a.one.meetingsPerRun, 'f', 2);
        auto* bars = lab.window.findChild<BarsWidget*>("Bars");
        QVERIFY(!bars->accessibleName().isEmpty());
        for (const QString& figure : {both, one, ratio})
            QVERIFY2(bars->accessibleDescription().contains(figure), qPrintable(figure));
        auto* histogram = lab.window.findChild<HistogramWidget*>("Histogram");
        QVERIFY(!histogram->accessibleName().isEmpty());
        for (const QString& figure : {both, one})
            QVERIFY2(histogram->accessibleDescription().contains(figure), qPrintable(figure));
        lab.window.setClassRows({{7, 5}, {10, 6}, {8, std::nullopt}});
        QVERIFY2(
            histogram->accessibleDescription().contains("8.33") && histogram->accessibleDescription().contains("5.50"),
            qPrintable(histogram->accessibleDescription()));
        auto* map = lab.window.findChild<MapWidget*>("Map");
        const stats::MapCell& cell = lab.model.map()->cells[static_cast<std::size_t>(a.dog.y * 11 + a.dog.x)];
        const QString cellRatio = QString::number(cell.both / cell.one, 'f', 2);
        QVERIFY2(map->accessibleDescription().contains(cellRatio), qPrintable(map->accessibleDescription()));
        QVERIFY(map->accessibleDescription().contains(QStringLiteral("(%1, %2)").arg(a.dog.x).arg(a.dog.y)));
    }

    // A choice changed while the figures of the one before are computed: the
    // older figures never show, the newer ones do.
    void aStaleResultIsDropped() {
        LabModel model(2000);
        QVERIFY(settle(model));
        QList<std::pair<LatticePoint, LatticePoint>> shown;
        connect(&model, &LabModel::answerReady, this, [&] {
            QVERIFY(model.answer()->momo == model.momo() && model.answer()->dog == model.dog());
            shown.append({model.answer()->momo, model.answer()->dog});
        });
        model.setPoints({1, 1}, {9, 9});
        model.setPoints({2, 2}, {8, 8});  // while {1,1}/{9,9} is being computed
        model.setPoints({5, 5}, {5, 6});
        QVERIFY(settle(model));
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().first, (LatticePoint{5, 5}));
        QCOMPARE(shown.last().second, (LatticePoint{5, 6}));
        QCOMPARE(model.answer()->momo, (LatticePoint{5, 5}));
        QCOMPARE(model.share()->dog, (LatticePoint{5, 6}));
    }

    // The board (drag, and the point menu's signal), the spin boxes and the
    // map all move the one choice of the model, and every view follows.
    void boardSpinBoxesAndMapMoveTheSameState() {
        Lab lab(100);
        QVERIFY(lab.show({1200, 800}));
        LabModel& model = lab.model;
        LabWindow& window = lab.window;
        auto* board = window.findChild<BoardWidget*>("Board");
        const auto spin = [&](const char* name) { return window.findChild<QSpinBox*>(name)->value(); };

        // Drag Momotaro from 4,4 to 7,2.
        const QPoint from = board->centreOf({4, 4}).toPoint(), to = board->centreOf({7, 2}).toPoint();
        QTest::mousePress(board, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), board->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(board, &move);
        QTest::mouseRelease(board, Qt::LeftButton, {}, to);
        QCOMPARE(model.momo(), (LatticePoint{7, 2}));
        QCOMPARE((std::pair{spin("MomoX"), spin("MomoY")}), (std::pair{7, 2}));
        QCOMPARE(board->momo(), (LatticePoint{7, 2}));

        // The spin boxes move the dog on the board.
        window.findChild<QSpinBox*>("DogX")->setValue(1);
        window.findChild<QSpinBox*>("DogY")->setValue(9);
        QCOMPARE(model.dog(), (LatticePoint{1, 9}));
        QCOMPARE(board->dog(), (LatticePoint{1, 9}));

        // The point menu and the map say the same through their signals.
        emit board->walkerPlaced(Walker::Dog, {3, 3});
        QCOMPARE((std::pair{spin("DogX"), spin("DogY")}), (std::pair{3, 3}));
        emit window.findChild<MapWidget*>("Map")->dogChosen({10, 0});
        QCOMPARE(model.dog(), (LatticePoint{10, 0}));
        QCOMPARE((std::pair{spin("DogX"), spin("DogY")}), (std::pair{10, 0}));

        QVERIFY(settle(model));
        QCOMPARE(model.answer()->dog, (LatticePoint{10, 0}));
        QVERIFY(!window.findChild<QLabel*>("Sentence")->text().isEmpty());
    }

    void raceCountsWholeRunsInBothLanes() {
        Race race(7);
        race.setPoints({4, 4}, {6, 4});
        // At the experiment's pace one event is one instant: a run is 901.
        race.setSpeed(Race::Speed::RealTime);
        for (int i = 0; i < 900; ++i) race.advance();
        QCOMPARE(race.runs(), 0);
        race.advance();
        QCOMPARE(race.runs(), 1);
        QCOMPARE(race.tally(1).runs(), 1);
        QCOMPARE(race.momo(0), (LatticePoint{4, 4}));  // the next run starts from the starting points

        // As fast as possible: whole runs in slices (their length is the
        // lab benchmark's to measure), both lanes alike.
        race.setSpeed(Race::Speed::Fastest);
        for (int i = 0; i < 20; ++i) race.advance();
        QVERIFY(race.runs() > 20);
        QCOMPARE(race.tally(0).runs(), race.tally(1).runs());
        long long counted = 0;
        for (long long n : race.tally(0).runsWithCount()) counted += n;
        QCOMPARE(counted, race.runs());
        race.reset();
        QCOMPARE(race.runs(), 0);
    }

    // At the experiment's pace each lane shows its run's clock and meetings,
    // so something visibly happens during the 180 seconds.
    void raceLanesShowTheirClockAndMeetings() {
        Lab lab(100, 11);
        lab.race.setPoints({5, 5}, {5, 6});
        for (int i = 0; i < 50; ++i) lab.race.advance();  // ten seconds
        QCOMPARE(lab.race.elapsedSeconds(0), 10.0);
        auto* both = lab.window.findChild<QLabel*>("LaneStatusBoth");
        auto* one = lab.window.findChild<QLabel*>("LaneStatusOne");
        QVERIFY2(both->text().contains("10.0 s"), qPrintable(both->text()));
        QVERIFY2(one->text().contains(QStringLiteral("%1 meetings").arg(lab.race.meetCount(1))),
                 qPrintable(one->text()));
        // As fast as possible no lane plays a run to watch.
        lab.window.findChild<QComboBox*>("Speed")->setCurrentIndex(3);
        QVERIFY(!both->text().contains(" s,"));
    }

    // The race steps its lanes instant by instant through the simulation's
    // run loop: run for run, each lane's tally is what the headless playRun
    // gives from that run's own random source, as the browser's race and the
    // paired simulation play it. A reset races new runs.
    void raceRunsAreThoseOfPlayRun_data() {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<LatticePoint>("momo");
        QTest::addColumn<LatticePoint>("dog");
        QTest::newRow("seed 0") << quint64{0} << LatticePoint{4, 4} << LatticePoint{6, 4};
        QTest::newRow("seed 7, neighbours") << quint64{7} << LatticePoint{5, 5} << LatticePoint{6, 6};
        QTest::newRow("seed 2^63, corners") << (quint64{1} << 63) << LatticePoint{0, 0} << LatticePoint{10, 10};
        QTest::newRow("seed all ones, edge") << ~quint64{0} << LatticePoint{0, 5} << LatticePoint{1, 5};
    }
    void raceRunsAreThoseOfPlayRun() {
        QFETCH(quint64, seed);
        QFETCH(LatticePoint, momo);
        QFETCH(LatticePoint, dog);
        Race race(seed);
        race.setPoints(momo, dog);
        QVERIFY(race.seed() != seed);          // new starting points, new runs
        race.setSpeed(Race::Speed::RealTime);  // one instant an event
        const std::array<std::int16_t, 2> modes{kBothMove, kDogMoves};
        const auto randomOf = [&](int lane, int run) {
            return MixingRandom(stats::runSeed(race.seed(), modes[static_cast<std::size_t>(lane)], run));
        };
        std::array<stats::ModeTally, 2> expected;
        for (int run = 1; run <= 4; ++run) {
            for (int lane = 0; lane < 2; ++lane) {
                SimulationState s = placedState(modes[static_cast<std::size_t>(lane)], momo, dog);
                MixingRandom random = randomOf(lane, run - 1);
                const RunResult r = playRun(s, random);
                QVERIFY(r.finished);
                expected[static_cast<std::size_t>(lane)].add(r.meetCount, r.firstMeetingInstant);
            }
            for (int events = 0; race.runs() < run && events < 2000; ++events) race.advance();
            QCOMPARE(race.runs(), run);
            QCOMPARE(race.elapsedSeconds(0), 0.0);  // the next run has not started ticking
            for (int lane = 0; lane < 2; ++lane) {
                QCOMPARE(race.tally(lane).runsWithCount(), expected[static_cast<std::size_t>(lane)].runsWithCount());
                QCOMPARE(race.tally(lane).runsFirstMeetingAt(),
                         expected[static_cast<std::size_t>(lane)].runsFirstMeetingAt());
            }
        }
        // Part of a run: the lane's clock and count as the run loop leaves them.
        for (int k = 0; k < 10; ++k) race.advance();
        SimulationState s = placedState(kBothMove, momo, dog);
        TimerFlags timers;
        MixingRandom random = randomOf(0, 4);
        RunInProgress run = startRun(s, timers, RunOptions{}, [](const Operation&) {});
        for (int k = 0; k < 10; ++k) playInstant(run, s, timers, random, [](const Operation&) {});
        QCOMPARE(race.elapsedSeconds(0), 2.0);
        QCOMPARE(race.meetCount(0), int{s.meetCount});
        QCOMPARE(race.momo(0), (LatticePoint{s.momoX, s.momoY}));
        QCOMPARE(race.dog(0), (LatticePoint{s.dogX, s.dogY}));
        const std::uint64_t before = race.seed();
        race.reset();
        QCOMPARE(race.runs(), 0);
        QVERIFY(race.seed() != before);
        QCOMPARE(race.elapsedSeconds(0), 0.0);
        QCOMPARE(race.momo(0), momo);
    }

    void sentenceFollowsTheFigures_data() {
        QTest::addColumn<double>("both");
        QTest::addColumn<double>("one");
        QTest::addColumn<double>("stepsBoth");
        QTest::addColumn<double>("stepsOne");
        QTest::addColumn<double>("secondsBoth");
        QTest::addColumn<double>("secondsOne");
        QTest::addColumn<QString>("says");
        const QString place = " Which way needs fewer steps depends on where the one who waits stands";
        QTest::newRow("together by the clock, waiting by effort")
            << 9.44 << 6.14 << 194.53 << 150.8 << 19.501 << 30.16
            << "By the clock, searching together meets sooner: more meetings in one 180-second run, and the first "
               "meeting after 19.5 s on average instead of 30.2 s, so the figures take the date's side. By effort, "
               "counting the steps of both walkers together, waiting needs fewer from these points, 150.8 against "
               "194.5 on average: there the professor has a point." +
                   place;
        QTest::newRow("together on both counts")
            << 8.0 << 2.0 << 250.0 << 471.0 << 25.0 << 94.2
            << "the first meeting after 25.0 s on average instead of 94.2 s, so the figures take the date's side. By "
               "effort, counting the steps of both walkers together, searching together needs fewer from these "
               "points, 250.0 against 471.0 on average." +
                   place;
        QTest::newRow("waiting on both counts")
            << 3.0 << 6.0 << 300.0 << 120.0 << 40.0 << 24.0
            << "waiting meets sooner here: more meetings in one 180-second run, and the first meeting after 24.0 s on "
               "average instead of 40.0 s, so the figures take the professor's side.";
        QTest::newRow("a tie") << 5.001 << 5.0 << 200.0 << 200.0 << 20.0 << 20.0
                               << "By the clock the two ways are even here: about as many meetings in one 180-second "
                                  "run, and the first meeting after 20.0 s and 20.0 s on average, so the clock takes "
                                  "neither side. By effort, counting the steps of both walkers together, both ways "
                                  "need about as many from these points, 200.0 and 200.0 on average.";
        QTest::newRow("almost never") << 0.0 << 0.5 << 5000.0 << 2000.0 << 500.0 << 400.0
                                      << "By the clock the figures take neither side: in one 180-second run they "
                                         "almost never meet, whichever way they search. By effort";
    }

    void sentenceFollowsTheFigures() {
        QFETCH(double, both);
        QFETCH(double, one);
        QFETCH(double, stepsBoth);
        QFETCH(double, stepsOne);
        QFETCH(double, secondsBoth);
        QFETCH(double, secondsOne);
        QFETCH(QString, says);
        const Answer a{{4, 4}, {6, 4}, figures(both, stepsBoth, 1, secondsBoth), figures(one, stepsOne, 1, secondsOne)};
        const QString sentence = answerSentence(a);
        QVERIFY2(sentence.contains(says), qPrintable(sentence));
        QVERIFY2(!sentence.contains('%'), qPrintable(sentence));
    }

    // Every kind of class file a teacher brings, and the bad ones: the rows
    // each yields, or its one message with the table as it was.
    void classFilesOfEveryKind_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("choose");      // the column chooser answers columns 2 and 3 with names
        QTest::addColumn<QList<int>>("rows");  // both, one, ...; -1 for an empty cell
        QTest::addColumn<QString>("says");
        const QString japanese = QStringLiteral("班,２人が動くとき,１人が動くとき\r\n1,７,5\r\n2,9,\r\n");
        QTest::newRow("the lab's export")
            << formatClassFile({{3, 5}, {std::nullopt, 0}}) << false << QList<int>{3, 5, -1, 0} << "";
        QTest::newRow("the old export") << QByteArray("both,dog_only\n4,6\n") << false << QList<int>{4, 6} << "";
        QTest::newRow("Japanese headers, UTF-8") << japanese.toUtf8() << false << QList<int>{7, 5, 9, -1} << "";
        QTest::newRow("Japanese headers, Excel's CP932") << cp932(japanese) << false << QList<int>{7, 5, 9, -1} << "";
        QTest::newRow("Google Forms")
            << QStringLiteral(
                   "タイムスタンプ,名前,２人が動くときのヌモラ回数,１人が動くときのヌモラ回数\n"
                   "2026/12/01 10:00:00,\"山田, 太郎\",8,6\n")
                   .toUtf8()
            << false << QList<int>{8, 6} << "";
        QTest::newRow("tab-separated") << QByteArray("both\tdog_only\n3\t4\n") << false << QList<int>{3, 4} << "";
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
        QTest::newRow("blank inside a count")
            << QByteArray("both,dog_only\n1 2,2\n") << false << QList<int>{} << "\"1 2\" is not";
        QTest::newRow("a placeholder in a cell") << QByteArray("both,dog_only\n%1,2\n") << false << QList<int>{}
                                                 << "Line 2: \"%1\" is not a number of meetings";
        QTest::newRow("not text") << QByteArray("both,dog_only\n\xff\xfe\x80,1\n") << false << QList<int>{}
                                  << "UTF-8 or Shift_JIS";
        QTest::newRow("a sheet with averages beside the counts")
            << QStringLiteral("班,２人が動くとき（回）,１人が動くとき（回）,２人の平均,１人の平均\n1,9,6,9.5,6.5\n")
                   .toUtf8()
            << false << QList<int>{9, 6} << "";
        QTest::newRow("an Excel workbook")
            << QByteArray("PK\x03\x04\x14\0\x06\0[Content_Types].xml", 27) << false << QList<int>{} << "CSV UTF-8";
        QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << false << QList<int>{}
                                   << "not a table of text";
        QTest::newRow("a program that decodes as Shift_JIS") << QByteArray(
                                                                    "\x7F"
                                                                    "ELF\x02\x01,\x01\n",
                                                                    10)
                                                             << false << QList<int>{} << "not a table of text";
        QTest::newRow("unclosed quote") << QByteArray("both,dog_only\n\"1,2\n") << false << QList<int>{} << "Line 2";
        QByteArray huge("both,dog_only\n");
        while (huge.size() <= static_cast<qsizetype>(stats::kMaxClassFileBytes)) huge += "1,1\n";
        QTest::newRow("huge") << huge << false << QList<int>{} << "too large";
        QByteArray manyRows("both,dog_only\n");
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
        file.close();

        Lab lab(100);
        LabWindow& window = lab.window;
        int asked = 0;
        window.chooseColumns = [&](const stats::ClassTable& t) -> std::optional<stats::CountColumns> {
            if (t.preview.empty()) return std::nullopt;
            ++asked;
            if (!choose) return std::nullopt;
            return stats::CountColumns{1, 2, true};
        };
        const ClassRows before{{4, 6}, {9, std::nullopt}};
        window.setClassRows(before);
        const bool read = window.openClassFile(path);
        if (says.isEmpty() && !rows.isEmpty()) {
            QVERIFY2(read, qPrintable(lab.told.join('\n')));
            ClassRows expected;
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
        QVERIFY2(lab.told.first().contains("othing on screen changed"), qPrintable(lab.told.first()));
    }

    // Special files are refused at once: a FIFO never freezes the window.
    void specialFilesAreNotOpened() {
        QTemporaryDir dir;
        const QString fifo = dir.filePath("fifo.csv");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        Lab lab(100);
        lab.window.setClassRows({{1, 2}});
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
        window.setClassRows({});
        QVERIFY(window.openClassFile(dir.filePath("a.csv")));
        QVERIFY(window.classRows() == (ClassRows{{5, 7}, {std::nullopt, 3}}));
        QVERIFY(!window.saveClassFile(dir.filePath("no/such/folder/a.csv")));
        QCOMPARE(lab.told.size(), 1);
        // A full table saves and opens again: the same limit both ways.
        ClassTableModel& table = lab.model.classTable();
        window.setClassRows(ClassRows(kMaxClassRows - 1, ClassRow{1, 1}));
        QVERIFY(table.appendRow());
        QVERIFY(!table.appendRow());
        QCOMPARE(table.rowCount(), kMaxClassRows);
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
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("kind");  // "fifo", "device link", or an old regular file
        QTest::addColumn<QString>("says");
        QTest::newRow("FIFO") << QString() << "fifo"
                              << "not a regular file";
        QTest::newRow("link to a device") << QString() << "device link"
                                          << "not a regular file";
        QTest::newRow("folder") << QString() << "folder"
                                << "not a regular file";
        QTest::newRow("file nobody may write") << QString() << "read-only"
                                               << "protected against writing";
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
                QCOMPARE(chmod(native.constData(), 0444), 0);
            }
            struct stat before {};
            QCOMPARE(lstat(native.constData(), &before), 0);
            QFile old(path);
            const bool regular = kind == "file" || kind == "read-only";
            const QByteArray oldBytes = regular && old.open(QIODevice::ReadOnly) ? old.readAll() : QByteArray();
            old.close();
            const QStringList listing = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

            lab.told.clear();
            QVERIFY(name == QLatin1String("class.csv") ? !lab.window.saveClassFile(path)
                                                       : !lab.window.writeHandout(path));
            QCOMPARE(lab.told.size(), 1);
            QVERIFY2(lab.told.first().contains(says) && lab.told.first().contains(path), qPrintable(lab.told.first()));
            struct stat after {};
            QCOMPARE(lstat(native.constData(), &after), 0);
            QCOMPARE(after.st_mode, before.st_mode);
            QCOMPARE(after.st_ino, before.st_ino);
            if (regular) {
                QVERIFY(old.open(QIODevice::ReadOnly));
                QCOMPARE(old.readAll(), oldBytes);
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
        window.findChild<QTabWidget*>("Tabs")->setCurrentIndex(2);
        QVERIFY(table.appendRow());
        // Full-width digits typed into the cell's editor.
        view->setFocus();
        view->setCurrentIndex(table.index(0, 0));
        view->edit(table.index(0, 0));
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
        view->setCurrentIndex(table.index(0, 0));
        QTest::keySequence(view, QKeySequence::Paste);
        QVERIFY(window.classRows() == (ClassRows{{3, 4}, {5, std::nullopt}, {7, 8}}));
        // Delete empties the selected cells.
        view->selectionModel()->select(QItemSelection(table.index(1, 0), table.index(2, 1)),
                                       QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(view, Qt::Key_Delete);
        QVERIFY(window.classRows() == (ClassRows{{3, 4}, {std::nullopt, std::nullopt}, {std::nullopt, std::nullopt}}));
        // A paste with a cell that is no count changes nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("1\tmany\n"));
        view->setCurrentIndex(table.index(0, 0));
        QTest::keySequence(view, QKeySequence::Paste);
        QCOMPARE(lab.told.size(), 2);
        QVERIFY(window.classRows()[0] == (ClassRow{3, 4}));
        // Nor does one longer than the table may grow, and it says so.
        QGuiApplication::clipboard()->setText(QString(QStringLiteral("1\t2\n")).repeated(kMaxClassRows + 1));
        view->setCurrentIndex(table.index(0, 0));
        QTest::keySequence(view, QKeySequence::Paste);
        QCOMPARE(lab.told.size(), 3);
        QVERIFY2(lab.told.last().contains(QString::number(kMaxClassRows)), qPrintable(lab.told.last()));
        QCOMPARE(window.classRows().size(), std::size_t{3});

        // Undo walks back through the clear, the paste and the typing; redo forward.
        QTest::keySequence(&window, QKeySequence::Undo);
        QVERIFY(window.classRows() == (ClassRows{{3, 4}, {5, std::nullopt}, {7, 8}}));
        QTest::keySequence(&window, QKeySequence::Undo);
        QVERIFY(window.classRows() == (ClassRows{{12, std::nullopt}}));
        QTest::keySequence(&window, QKeySequence::Undo);
        QTest::keySequence(&window, QKeySequence::Undo);
        QVERIFY(window.classRows().empty());
        QVERIFY(!table.isModified());
        QTest::keySequence(&window, QKeySequence::Redo);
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
        QTest::newRow("into an empty table") << "3\t4\n5\t6\n" << 0 << false << 0 << QList<int>{3, 4, 5, 6};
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
        lab.window.chooseColumns = [&](const stats::ClassTable& t) -> std::optional<stats::CountColumns> {
            ++chooserAsked;
            if (t.naming != stats::ColumnNaming::Wide || !choose) return std::nullopt;
            return stats::CountColumns{1, 2, false};
        };
        auto* view = lab.window.findChild<QTableView*>("ClassTable");
        view->setFocus();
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
        LabModel model(100);
        Race race(1);
        LabWindow window(model, race);  // its own message boxes, not a recorder
        window.setClassRows({{1, 2}});
        QTemporaryDir dir;
        const QString markupName = dir.filePath("<font size=7 color=red>OK.csv");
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
            Qt::TextFormat format = Qt::RichText;
            QTimer poll;
            poll.setInterval(10);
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
        file.write("２人,２人が動くとき,１人\n1,5,6\n");
        file.close();

        Lab lab(100);
        bool exposedWhenAsked = false;
        int asked = 0;
        lab.window.chooseColumns = [&](const stats::ClassTable& t) {
            ++asked;
            exposedWhenAsked = lab.window.windowHandle() && lab.window.windowHandle()->isExposed();
            return chooseCountColumns(&lab.window, t);
        };
        lab.window.openClassFileOnceShown(path);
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
            if (turns++ == 0) {
                intro = dialog->findChild<QLabel*>("Intro")->text();
                QTest::keyClick(dialog, Qt::Key_Return);
                return;
            }
            stayedAfterReturn = dialog->isVisible();
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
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

    // The board's coordinate boxes take full-width digits too.
    void coordinateBoxesTakeFullWidthDigits() {
        Lab lab(100);
        QVERIFY(lab.show({1200, 800}));
        auto* box = lab.window.findChild<QSpinBox*>("DogX");
        box->setFocus();
        box->selectAll();
        typeWithInputMethod(box->findChild<QLineEdit*>(), QStringLiteral("９"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->value(), 9);
        QCOMPARE(lab.model.dog().x, 9);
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

    // A new starting point while the race has runs asks first; kept, the race
    // and its points stay; discarded, the race starts over from the new ones.
    void aPositionChangeDuringARaceAsks() {
        Lab lab(100);
        QVERIFY(lab.show({1200, 800}));
        Race& race = lab.race;
        race.setSpeed(Race::Speed::Fastest);
        for (int i = 0; i < 5; ++i) race.advance();
        const long long runs = race.runs();
        QVERIFY(runs > 0);
        long long askedWith = 0;
        bool discard = false;
        lab.window.askDiscardRace = [&](long long n) {
            askedWith = n;
            return discard;
        };
        auto* map = lab.window.findChild<MapWidget*>("Map");
        emit map->dogChosen({9, 9});
        QCOMPARE(askedWith, runs);
        QCOMPARE(race.runs(), runs);
        QCOMPARE(lab.model.dog(), (LatticePoint{6, 4}));
        QCOMPARE(lab.window.findChild<BoardWidget*>("Board")->dog(), (LatticePoint{6, 4}));
        QCOMPARE(lab.window.findChild<QSpinBox*>("DogX")->value(), 6);
        discard = true;
        emit map->dogChosen({9, 9});
        QCOMPARE(lab.model.dog(), (LatticePoint{9, 9}));
        QCOMPARE(race.runs(), 0);
    }

    // The handout printed right after a move is for the new points, whole.
    void handoutAfterAPositionChange() {
        Lab lab(200);
        QVERIFY(settle(lab.model));
        emit lab.window.findChild<BoardWidget*>("Board")->walkerPlaced(Walker::Dog, {9, 2});
        QTemporaryDir dir;
        const QString pdf = dir.filePath("handout.pdf");
        QVERIFY(lab.window.writeHandout(pdf));
        const QString words = pdfText(pdf);
        const Answer now = exactAnswer({4, 4}, {9, 2});
        QVERIFY2(words.contains("the dog (9, 2)"), qPrintable(words));
        QVERIFY2(words.contains(QStringLiteral("meets %1 times as often per run").arg(shown(now.ratio(), 2))),
                 qPrintable(words));
        const QString firstWords = answerSentence(now).simplified().left(40);
        QVERIFY2(words.contains(firstWords), qPrintable(words + " / " + firstWords));
        // Without class results, no class section.
        QVERIFY2(!words.contains("The class's results"), qPrintable(words));
        // A4.
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(30000));
        const QString pages = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(pages.contains("(A4)"), qPrintable(pages));
    }

    // In Japanese, for the defaults and a corner: the window and its one-page
    // handout give the starting points as numbers, both times in seconds, the
    // conclusion and why.
    void answerReadsBackInWindowAndHandout_data() {
        QTest::addColumn<LatticePoint>("momo");
        QTest::addColumn<LatticePoint>("dog");
        QTest::newRow("defaults") << LatticePoint{4, 4} << LatticePoint{6, 4};
        QTest::newRow("corners") << LatticePoint{0, 0} << LatticePoint{10, 10};
    }

    void answerReadsBackInWindowAndHandout() {
        QFETCH(LatticePoint, momo);
        QFETCH(LatticePoint, dog);
        const QList<QTranslator*> installed = installLabLanguage(QLocale(QLocale::Japanese, QLocale::Japan));
        const auto remove = qScopeGuard([&] {
            for (QTranslator* t : installed) QCoreApplication::removeTranslator(t);
        });
        Lab lab(200);
        auto* board = lab.window.findChild<BoardWidget*>("Board");
        emit board->walkerPlaced(Walker::Momotaro, momo);
        emit board->walkerPlaced(Walker::Dog, dog);
        QVERIFY(settle(lab.model));
        const Answer a = exactAnswer(momo, dog);
        const QStringList seconds{shown(a.both.expectedSecondsToMeet, 1), shown(a.one.expectedSecondsToMeet, 1)};
        const QString points =
            QStringLiteral("桃太郎 (%1, %2)、犬 (%3, %4)").arg(momo.x).arg(momo.y).arg(dog.x).arg(dog.y);

        const QString said = lab.window.findChild<QLabel*>("Sentence")->text();
        QVERIFY2(said.contains(QStringLiteral("彼女の言うとおり")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("２人の歩数の合計")), qPrintable(said));
        for (const QString& s : seconds) QVERIFY2(said.contains(s + QStringLiteral(" 秒")), qPrintable(said));
        const QString figures = lab.window.findChild<QLabel*>("Figures")->text();
        QVERIFY2(figures.contains(QStringLiteral("最初に会うまでの時間")), qPrintable(figures));
        for (const QString& s : seconds) QVERIFY2(figures.contains(s), qPrintable(figures));
        const QString why = lab.window.findChild<QLabel*>("Why")->text();
        QVERIFY2(why.contains(QStringLiteral("なぜそうなるのか")), qPrintable(why));

        QTemporaryDir dir;
        const QString pdf = dir.filePath("handout.pdf");
        QVERIFY(lab.window.writeHandout(pdf));
        const auto squeezed = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
        const QString words = squeezed(pdfText(pdf));
        for (const QString& want : QStringList{points, said} + seconds + whyParagraphs())
            QVERIFY2(words.contains(squeezed(want).remove(QStringLiteral("•"))), qPrintable(want + " / " + words));
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(30000));
        const QString pages = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(pages.contains("(A4)") && pages.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(pages));
    }

    // The handout is a PDF that a viewer opens and that says the answer.
    void handoutOpensAndShowsTheAnswer() {
        Lab lab(200);
        QVERIFY(lab.show({1200, 800}));
        QVERIFY(settle(lab.model));
        LabWindow& window = lab.window;
        window.setClassRows({{8, 5}, {11, 7}});
        QTemporaryDir dir;
        const QString pdf = dir.filePath("handout.pdf");
        QVERIFY(window.writeHandout(pdf));
        QProcess text;
        text.start("pdftotext", {pdf, "-"});
        QVERIFY(text.waitForFinished(30000));
        const QString words = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        QVERIFY2(words.contains("1.54 times as often"), qPrintable(words));
        QVERIFY2(words.contains("The class's results"), qPrintable(words));
        QVERIFY2(words.contains("mean 9.50"), qPrintable(words));
        QProcess render;
        render.start("pdftoppm", {"-png", "-r", "60", "-singlefile", pdf, dir.filePath("page")});
        QVERIFY(render.waitForFinished(30000));
        QCOMPARE(render.exitCode(), 0);
        const QImage page(dir.filePath("page.png"));
        QVERIFY(!page.isNull());
        if (const char* keep = std::getenv("NUMORA_TEST_PICTURES"))  // to look at
            page.save(QDir(QString::fromLocal8Bit(keep)).filePath("numora-lab-handout.png"));
    }

    // The lab's texts and Qt's dialogs follow the desktop's language.
    void dialogsSpeakTheDesktopsLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("race");
        QTest::newRow("English") << "en_US"
                                 << "Cancel"
                                 << "The race";
        QTest::newRow("Japanese") << "ja_JP" << QStringLiteral("キャンセル") << QStringLiteral("競争");
    }

    void dialogsSpeakTheDesktopsLanguage() {
        QFETCH(QString, locale);
        QFETCH(QString, cancel);
        QFETCH(QString, race);
        const QList<QTranslator*> installed = installLabLanguage(QLocale(locale));
        const auto remove = qScopeGuard([&] {
            for (QTranslator* t : installed) QCoreApplication::removeTranslator(t);
        });
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
        QCOMPARE(NumoraLab::tr("The race"), race);
    }

    // The question before a change of points discards the race writes its
    // count as the race's status line does, grouped by thousands.
    void discardQuestionGroupsTheCount() {
        Lab lab(100);
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        QString asked;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = box->text();
                box->reject();
            }
        });
        QVERIFY(!lab.window.askDiscardRace(3002862));
        QVERIFY2(asked.contains("3,002,862"), qPrintable(asked));
    }

    // The guide says why in the very words of the window, the page and the
    // handouts, and quotes the defaults' conclusion as the window says it.
    void guideSaysWhatTheAnswerSays() {
        const QList<QTranslator*> installed = installLabLanguage(QLocale(QLocale::Japanese, QLocale::Japan));
        const auto remove = qScopeGuard([&] {
            for (QTranslator* t : installed) QCoreApplication::removeTranslator(t);
        });
        QFile file(LabWindow::guidePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString guide = QString::fromUtf8(file.readAll());
        const auto ja = [](const char* source) { return QCoreApplication::translate(stats::kAnswerContext, source); };
        QVERIFY(guide.contains(QStringLiteral("### ") + ja(stats::kWhyTitle)));
        for (const stats::WhyPoint& w : stats::kWhy) {
            const QString point = QStringLiteral("- **%1** %2\n").arg(ja(w.heading), ja(w.body));
            QVERIFY2(guide.contains(point), qPrintable(point));
        }
        const QString conclusion = QStringLiteral("> ") + answerSentence(exactAnswer({4, 4}, {6, 4})) + "\n";
        QVERIFY2(guide.contains(conclusion), qPrintable(conclusion));
    }

    // The Help menu's guide: the Markdown with its pictures, in its own window.
    void guideOpensWithItsPictures() {
        Lab lab(100);
        QWidget* guide = lab.window.openGuide();
        QVERIFY(guide != nullptr);
        auto* browser = qobject_cast<QTextBrowser*>(guide);
        QVERIFY(browser != nullptr);
        QVERIFY(browser->toPlainText().contains(QStringLiteral("先生のための手引き")));
        // Every picture the guide shows is found beside it.
        const QString html = browser->toHtml();
        QVERIFY(html.contains("screenshots/lab.png"));
        const QDir dir = QFileInfo(LabWindow::guidePath()).dir();
        for (const char* picture : {"screenshots/main-window.png", "screenshots/lab.png", "which-search.ja.png"})
            QVERIFY2(QFileInfo(dir.filePath(picture)).isFile(), qPrintable(picture));
        guide->close();
    }

    // On the screen the desktop test runs on (any size, any scale): every
    // window of the lab inside the screen, nothing on top of anything else,
    // no text cut, on every tab and in the presentation mode, whose text is
    // at least a fortieth of the screen's height.
    void everyWindowFitsTheScreen() {
        if (QGuiApplication::platformName() != "xcb") QSKIP("needs a real X server with a window manager");
        // In the language the run asks for (LANG), as the program would be.
        const QList<QTranslator*> language = installLabLanguage(QLocale());
        const auto removeLanguage = qScopeGuard([&] {
            for (QTranslator* t : language) QCoreApplication::removeTranslator(t);
        });
        Lab lab(300, 5);
        LabWindow& window = lab.window;
        window.showForClass();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(settle(lab.model));
        window.setClassRows({{8, 5}, {11, 7}, {std::nullopt, 6}});
        lab.race.setSpeed(Race::Speed::Fastest);
        for (int i = 0; i < 3; ++i) lab.race.advance();
        auto* tabs = window.findChild<QTabWidget*>("Tabs");
        QVERIFY(tabs != nullptr);
        QStringList problems;
        const auto everyTab = [&](const QString& view, const test::LayoutRules& rules) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                settleWindow(window);
                problems << problemsIn(view + QStringLiteral(", tab ") + tabs->tabText(tab), window, rules);
            }
        };
        everyTab(QStringLiteral("window"), {});

        QWidget* guide = window.openGuide();
        QVERIFY(guide != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(guide));
        settleWindow(*guide);
        problems << problemsIn(QStringLiteral("guide"), *guide);
        guide->close();

        window.setPresentation(true);
        // On a busy machine the window manager answers the full-screen
        // request some time later; the test waits for it, not for a guess.
        (void)QTest::qWaitFor([&] { return window.isFullScreen() && window.geometry() == window.screen()->geometry(); },
                              5000);
        settleWindow(window);
        if (!window.isFullScreen()) problems << QStringLiteral("the presentation mode is not full screen");
        const double fortieth = window.screen()->geometry().height() / 40.0;
        everyTab(QStringLiteral("presentation"), {fortieth});
        // The boards' numbers too, painted rather than in a label.
        for (const BoardWidget* board : window.findChildren<BoardWidget*>())
            if (board->numberPixelSize() < fortieth)
                problems << QStringLiteral("presentation: %1's numbers are %2 px high")
                                .arg(board->objectName())
                                .arg(board->numberPixelSize());
        if (window.geometry() != window.screen()->geometry())
            problems << QStringLiteral("the presentation mode at %1 does not fill the screen %2")
                            .arg(test::layout_detail::rectText(window.geometry()),
                                 test::layout_detail::rectText(window.screen()->geometry()));
        QTest::keyClick(&window, Qt::Key_Escape);
        // The window manager puts the frame back a moment after full screen.
        (void)QTest::qWaitFor([&] { return window.screen()->availableGeometry().contains(window.frameGeometry()); },
                              3000);
        settleWindow(window);
        if (window.isFullScreen()) problems << QStringLiteral("Esc does not leave the presentation mode");
        problems << problemsIn(QStringLiteral("after the presentation"), window);
        for (const QString& problem : problems) qWarning("%s", qPrintable(problem));
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 layout problems").arg(problems.size())));
    }

    // On a real desktop (run under Xvfb with openbox): the title, and the
    // window as painted holds both bars, the histogram's bars and the map.
    void onTheDesktop() {
        if (QGuiApplication::platformName() != "xcb") QSKIP("needs a real X server with a window manager");
        Lab lab(500, 3);
        QVERIFY(lab.show({1280, 720}));
        QVERIFY(settle(lab.model));
        Race& race = lab.race;
        LabWindow& window = lab.window;
        race.setSpeed(Race::Speed::Fastest);
        for (int i = 0; i < 5; ++i) race.advance();
        QApplication::processEvents();
        const QImage shot = window.grab().toImage();
        QVERIFY(countColour(shot, charts::kBoth) > 500);  // the bar and the race's bars
        QVERIFY(countColour(shot, charts::kWaiting) > 500);
        auto* tabs = window.findChild<QTabWidget*>("Tabs");
        tabs->setCurrentIndex(1);
        QApplication::processEvents();
        const QImage map = window.findChild<MapWidget*>("Map")->grab().toImage();
        // Shaded cells: many colours that are neither white nor grey.
        QSet<QRgb> shades;
        for (int y = 0; y < map.height(); y += 3)
            for (int x = 0; x < map.width(); x += 3) {
                const QColor c = map.pixelColor(x, y);
                if (c.saturation() > 40) shades.insert(c.rgb());
            }
        QVERIFY(shades.size() > 20);
        if (const char* keep = std::getenv("NUMORA_TEST_PICTURES"))
            shot.save(QDir(QString::fromLocal8Bit(keep)).filePath("numora-lab-test.png"));
    }
};

QTEST_MAIN(LabTest)
#include "lab_test.moc"
