// numora-lab's model and board: the figures for the chosen points against
// figures found without the engine, the charts telling what they draw, stale
// results dropped, and the board, the spin boxes and the map moving one state.
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "lab/board_widget.h"
#include "lab/chart_widgets.h"
#include "lab/lab_model.h"
#include "lab/lab_window.h"
#include "engine/starting_points.h"
#include "resources/japanese_desktop.h"
#include "simulation/headless_run.h"
#include "simulation/random_source.h"
#include "tests/lab/lab_fixture.h"

using namespace numora;
using namespace numora::lab;

class LabModelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installJapaneseFonts(); }

    void figuresAgreeWithPlayedRuns_data() {
        QTest::addColumn<LatticePoint>("momo");
        QTest::addColumn<LatticePoint>("dog");
        QTest::newRow("defaults") << LatticePoint{4, 4} << LatticePoint{6, 4};
        QTest::newRow("corner") << LatticePoint{0, 0} << LatticePoint{10, 10};
        QTest::newRow("equal points") << LatticePoint{3, 3} << LatticePoint{3, 3};
        QTest::newRow("asymmetric") << LatticePoint{3, 7} << LatticePoint{3, 8};
    }

    // The figures the model shows for its points against runs played by the
    // simulation's own run loop: its exact meetings per run, chance of a run
    // without a meeting and mean time of the first meeting lie within five
    // standard errors of the played runs' means, and its map agrees with its
    // answer at the dog's cell.
    void figuresAgreeWithPlayedRuns() {
        QFETCH(LatticePoint, momo);
        QFETCH(LatticePoint, dog);
        LabModel model(200);
        model.setPoints(momo, dog);
        QVERIFY(settle(model));
        const Answer& a = *model.answer();
        QCOMPARE(a.momo, momo);
        QCOMPARE(a.dog, dog);
        const auto cell = static_cast<std::size_t>(dog.y * 11 + dog.x);
        QCOMPARE(model.map()->momo, momo);
        const engine::MapCell& mapped = model.map()->cells[cell];

        constexpr int kRuns = 4000;
        struct Mode {
            std::int16_t mode;
            const engine::ExactFigures& shown;
            double mapped, mappedSteps;
        };
        for (const Mode& m : {Mode{kBothMove, a.both, mapped.both, mapped.stepsBoth},
                              Mode{kOneMoves, a.one, mapped.one, mapped.stepsOne}}) {
            QVERIFY2(std::abs(m.mapped - m.shown.meetingsPerRun) < 1e-9, qPrintable(QString::number(m.mapped)));
            QVERIFY2(std::abs(m.mappedSteps - m.shown.expectedStepsToMeet) < 1e-6,
                     qPrintable(QString::number(m.mappedSteps)));
            MixingRandom random(0x9e3779b97f4a7c15ULL + static_cast<std::uint64_t>(m.mode));
            double meetings = 0, squares = 0, seconds = 0, secondsSquares = 0;
            int without = 0;
            for (int run = 0; run < kRuns; ++run) {
                SimulationState s = placedState(m.mode, momo, dog);
                const RunResult r = playRun(s, random);
                QVERIFY(r.finished);
                meetings += r.meetCount;
                squares += static_cast<double>(r.meetCount) * r.meetCount;
                if (r.firstMeetingInstant == 0) {
                    ++without;
                    continue;
                }
                const double at = 0.2 * r.firstMeetingInstant;
                seconds += at;
                secondsSquares += at * at;
            }
            // Within five standard errors of the played mean, and one run's share.
            const auto near = [](const char* what, double shown, double mean, double spread, int n) {
                const double allowed = 5 * spread / std::sqrt(double(n)) + 1.0 / n;
                return std::abs(shown - mean) <= allowed
                           ? QString()
                           : QStringLiteral("%1: shown %2, played %3 ± %4").arg(what).arg(shown).arg(mean).arg(allowed);
            };
            const auto spreadOf = [](double sum, double sumOfSquares, int n) {
                const double mean = sum / n;
                return std::sqrt(std::max(0.0, sumOfSquares / n - mean * mean));
            };
            const double chance = m.shown.chanceOfNoMeetingInRun;
            QStringList wrong;
            wrong << near("meetings per run", m.shown.meetingsPerRun, meetings / kRuns,
                          spreadOf(meetings, squares, kRuns), kRuns)
                  << near("chance of no meeting", chance, double(without) / kRuns, std::sqrt(chance * (1 - chance)),
                          kRuns);
            if (const int met = kRuns - without; met > 1)
                wrong << near("seconds to the first meeting", m.shown.meanSecondsToMeetInRun, seconds / met,
                              spreadOf(seconds, secondsSquares, met), met);
            wrong.removeAll(QString());
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        }
        QVERIFY(model.share()->oneAsOftenOrMore >= 0 && model.share()->oneAsOftenOrMore <= 1);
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
        // The class's runs are told by their own chart, against the theory: n, means, pairs.
        auto* classRuns = lab.window.findChild<ClassRunsWidget*>("ClassRuns");
        QVERIFY(classRuns && !classRuns->accessibleName().isEmpty());
        const QString told = classRuns->accessibleDescription();
        for (const QString& figure : {QStringLiteral("3 runs of the class, mean 8.33"),
                                      QStringLiteral("2 runs of the class, mean 5.50"), QStringLiteral("2 pairs"), one})
            QVERIFY2(told.contains(figure), qPrintable(figure + " / " + told));
        auto* map = lab.window.findChild<MapWidget*>("Map");
        const engine::MapCell& cell = lab.model.map()->cells[static_cast<std::size_t>(a.dog.y * 11 + a.dog.x)];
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

    // A map nobody will see stops instead of running to its end: when
    // Momotaro moves on while it is computed, and when the model goes. Its
    // maps here end only when asked to stop (or, to fail rather than hang,
    // after a minute), except the one for the last point; that one shows,
    // never a stopped one, and the model goes without waiting for the rest.
    void aMapNobodyWillSeeStops() {
        const LatticePoint last{5, 5};
        std::atomic<int> started{0}, stopped{0};
        const MapComputation untilStopped = [&](LatticePoint momo, const engine::StopCheck& stop) {
            ++started;
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            while (!(momo == last) && std::chrono::steady_clock::now() < giveUp) {
                if (stop()) {
                    ++stopped;
                    return std::optional<std::array<engine::MapCell, 121>>();
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return engine::computeMapUnlessStopped(momo, 1, stop);
        };
        {
            LabModel model(100, nullptr, untilStopped);
            QList<LatticePoint> shown;
            connect(&model, &LabModel::mapReady, this, [&] { shown.append(model.map()->momo); });
            QTRY_COMPARE(started.load(), 1);
            model.setPoints({1, 1}, {9, 9});
            QTRY_COMPARE(started.load(), 2);
            model.setPoints(last, {5, 6});
            QVERIFY(settle(model));
            QCOMPARE(stopped.load(), 2);
            QCOMPARE(shown, QList<LatticePoint>{last});
            const std::array<engine::MapCell, 121> whole = engine::computeMap(last, 1);
            for (std::size_t i = 0; i < whole.size(); ++i)
                QVERIFY(model.map()->cells[i].both == whole[i].both && model.map()->cells[i].one == whole[i].one);
        }
        // The three maps above started; a new model's map is the fourth.
        {
            LabModel model(100, nullptr, untilStopped);
            QTRY_COMPARE(started.load(), 4);
        }
        QCOMPARE(stopped.load(), 3);
    }

    // As the window opens, the model, the board, its coordinate boxes and the
    // race's walkers all stand on the points the answer shows first.
    void everyViewOpensOnTheAnswersFirstPoints() {
        Lab lab(100);
        QVERIFY(lab.show({1200, 800}));
        const auto* board = lab.window.findChild<BoardWidget*>("Board");
        const auto spin = [&](const char* name) { return lab.window.findChild<QSpinBox*>(name)->value(); };
        const LatticePoint momo = engine::kFirstMomo, dog = engine::kFirstDog;
        QCOMPARE(lab.model.momo(), momo);
        QCOMPARE(lab.model.dog(), dog);
        QCOMPARE(board->momo(), momo);
        QCOMPARE(board->dog(), dog);
        QCOMPARE((std::pair{spin("MomoX"), spin("MomoY")}), (std::pair{momo.x, momo.y}));
        QCOMPARE((std::pair{spin("DogX"), spin("DogY")}), (std::pair{dog.x, dog.y}));
        for (int lane = 0; lane < 2; ++lane) {
            QCOMPARE(lab.race.momo(lane), momo);
            QCOMPARE(lab.race.dog(lane), dog);
        }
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
};

QTEST_MAIN(LabModelTest)
#include "model_test.moc"
