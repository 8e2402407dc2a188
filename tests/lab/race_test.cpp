// numora-lab's race: whole runs in both lanes, each lane's clock and meetings,
// the runs those of the simulation's run loop, and the question before a new
// starting point throws the race away.
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include "lab/board_widget.h"
#include "lab/chart_widgets.h"
#include "lab/race_timer.h"
#include "resources/japanese_desktop.h"
#include "engine/exact.h"
#include "tests/lab/lab_fixture.h"

using namespace numora;
using namespace numora::lab;

class LabRaceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installJapaneseFonts(); }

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
        const std::array<std::int16_t, 2> modes{kBothMove, kOneMoves};
        const auto randomOf = [&](int lane, int run) {
            return MixingRandom(engine::runSeed(race.seed(), modes[static_cast<std::size_t>(lane)], run));
        };
        std::array<engine::ModeTally, 2> expected;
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
};

QTEST_MAIN(LabRaceTest)
#include "race_test.moc"
