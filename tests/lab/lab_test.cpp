// numora-lab: its figures against the statistics core, the board and the spin
// boxes moving the same state, stale results dropped, the race, the class's
// CSV files good and bad, the sentence, the handout, and the window on a
// desktop.
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "lab/board_widget.h"
#include "lab/charts.h"
#include "lab/class_csv.h"
#include "lab/lab_model.h"
#include "lab/lab_text.h"
#include "lab/lab_window.h"
#include "lab/race.h"
#include "resources/japanese_desktop.h"
#include "stats/exact.h"
#include "stats/plot.h"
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

stats::ExactFigures figures(double perRun, double steps, double rate) {
    stats::ExactFigures f;
    f.meetingsPerRun = perRun;
    f.expectedStepsToMeet = steps;
    f.meetingsPer1000Steps = rate;
    return f;
}

// A lab window with its model and race, its messages to the teacher recorded.
struct Lab {
    explicit Lab(long long pairedRuns, std::uint64_t seed = 1) : model(pairedRuns), race(seed), window(model, race) {
        window.tellUser = [this](const QString& m) { told << m; };
    }
    // Shown at size and exposed.
    bool show(QSize size) {
        window.resize(size);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    LabModel model;
    Race race;
    LabWindow window;
    QStringList told;
};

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
        QMouseEvent move(QEvent::MouseMove, QPointF(to), board->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton, {});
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
        QVERIFY2(one->text().contains(QStringLiteral("%1 meetings").arg(lab.race.meetCount(1))), qPrintable(one->text()));
        // As fast as possible no lane plays a run to watch.
        lab.window.findChild<QComboBox*>("Speed")->setCurrentIndex(3);
        QVERIFY(!both->text().contains(" s,"));
    }

    // The race steps its lanes instant by instant through the simulation's
    // run loop: run for run, each lane's tally is what the headless playRun
    // gives from the lane's random source.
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
        race.setSpeed(Race::Speed::RealTime);  // one instant an event
        const std::array<std::int16_t, 2> modes{kBothMove, kDogMoves};
        std::array<MixingRandom, 2> randoms{MixingRandom(splitmix64(seed)), MixingRandom(splitmix64(seed + 1))};
        std::array<stats::ModeTally, 2> expected;
        for (int run = 1; run <= 4; ++run) {
            for (int lane = 0; lane < 2; ++lane) {
                SimulationState s = placedState(modes[static_cast<std::size_t>(lane)], momo, dog);
                const RunResult r = playRun(s, randoms[static_cast<std::size_t>(lane)]);
                QVERIFY(r.finished);
                expected[static_cast<std::size_t>(lane)].add(r.meetCount, r.firstMeetingInstant);
            }
            for (int events = 0; race.runs() < run && events < 2000; ++events) race.advance();
            QCOMPARE(race.runs(), run);
            QCOMPARE(race.elapsedSeconds(0), 0.0);  // the next run has not started ticking
            for (int lane = 0; lane < 2; ++lane) {
                QCOMPARE(race.tally(lane).runsWithCount(), expected[static_cast<std::size_t>(lane)].runsWithCount());
                QCOMPARE(race.tally(lane).runsFirstMeetingAt(), expected[static_cast<std::size_t>(lane)].runsFirstMeetingAt());
            }
        }
        // Part of a run: the lane's clock and count as the run loop leaves them.
        for (int k = 0; k < 10; ++k) race.advance();
        SimulationState s = placedState(kBothMove, momo, dog);
        TimerFlags timers;
        RunInProgress run = startRun(s, timers, RunOptions{}, [](const Operation&) {});
        for (int k = 0; k < 10; ++k) playInstant(run, s, timers, randoms[0], [](const Operation&) {});
        QCOMPARE(race.elapsedSeconds(0), 2.0);
        QCOMPARE(race.meetCount(0), int{s.meetCount});
        QCOMPARE(race.momo(0), (LatticePoint{s.momoX, s.momoY}));
        QCOMPARE(race.dog(0), (LatticePoint{s.dogX, s.dogY}));
    }

    void sentenceFollowsTheFigures_data() {
        QTest::addColumn<double>("both");
        QTest::addColumn<double>("one");
        QTest::addColumn<double>("stepsBoth");
        QTest::addColumn<double>("stepsOne");
        QTest::addColumn<QString>("says");
        QTest::newRow("together per run, waiting per step")
            << 9.44 << 6.14 << 194.5 << 150.8
            << "“when both move” meets 1.54 times as often on average. But counted per step walked, “when one moves” meets sooner";
        QTest::newRow("together both ways") << 8.0 << 2.0 << 250.0 << 471.0
                                            << "4.00 times as often on average. Counted per step walked too, “when both move”";
        QTest::newRow("waiting per run") << 3.0 << 6.0 << 300.0 << 120.0
                                         << "“when one moves” meets 2.00 times as often on average. Counted per step walked too, “when one moves”";
        QTest::newRow("about as often") << 5.001 << 5.0 << 200.0 << 100.0 << "both modes meet about as often";
    }

    void sentenceFollowsTheFigures() {
        QFETCH(double, both);
        QFETCH(double, one);
        QFETCH(double, stepsBoth);
        QFETCH(double, stepsOne);
        QFETCH(QString, says);
        const Answer a{{4, 4}, {6, 4}, figures(both, stepsBoth, 1), figures(one, stepsOne, 1)};
        const QString sentence = answerSentence(a);
        QVERIFY2(sentence.contains(says), qPrintable(sentence));
    }

    void classCsvRoundTrip() {
        const ClassRows rows{{3, 5}, {std::nullopt, 0}, {12, std::nullopt}, {32767, 1}};
        const auto parsed = parseClassCsv(formatClassCsv(rows));
        QVERIFY(std::holds_alternative<ClassRows>(parsed));
        QVERIFY(std::get<ClassRows>(parsed) == rows);
        // Byte-order mark, Windows line ends and full-width digits, as a spreadsheet writes them.
        const auto excel = parseClassCsv(QByteArray("\xEF\xBB\xBF" "both,dog_only\r\n\xEF\xBC\x97,8\r\n"));
        QVERIFY(std::holds_alternative<ClassRows>(excel));
        QVERIFY(std::get<ClassRows>(excel) == (ClassRows{{7, 8}}));
    }

    void badClassFilesChangeNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        QTest::newRow("empty") << QByteArray() << "empty";
        QTest::newRow("wrong columns") << QByteArray("runs,count\n1,2\n") << "column names";
        QTest::newRow("three cells") << QByteArray("both,dog_only\n1,2,3\n") << "two columns";
        QTest::newRow("negative count") << QByteArray("both,dog_only\n-1,2\n") << "not a count";
        QTest::newRow("count too large") << QByteArray("both,dog_only\n40000,2\n") << "not a count";
        QTest::newRow("not a number") << QByteArray("both,dog_only\nmany,2\n") << "not a count";
        QTest::newRow("not UTF-8") << QByteArray("both,dog_only\n\xff\xfe\x80,1\n") << "UTF-8";
        QByteArray huge("both,dog_only\n");
        while (huge.size() <= kMaxClassFileBytes) huge += "1,1\n";
        QTest::newRow("huge") << huge << "too large";
        QByteArray manyRows("both,dog_only\n");
        for (int i = 0; i <= kMaxClassRows; ++i) manyRows += "1,1\n";
        QTest::newRow("too many rows") << manyRows << "rows";
    }

    void badClassFilesChangeNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const QString path = dir.filePath("class.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        Lab lab(100);
        LabWindow& window = lab.window;
        const QStringList& told = lab.told;
        const ClassRows before{{4, 6}, {9, std::nullopt}};
        window.setClassRows(before);
        QVERIFY(!window.openClassFile(path));
        QVERIFY(window.classRows() == before);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(says), qPrintable(told.first()));
    }

    void classFileSavedAndOpened() {
        QTemporaryDir dir;
        Lab lab(100);
        LabWindow& window = lab.window;
        const QStringList& told = lab.told;
        window.setClassRows({{5, 7}, {std::nullopt, 3}});
        QVERIFY(window.saveClassFile(dir.filePath("a.csv")));
        window.setClassRows({});
        QVERIFY(window.openClassFile(dir.filePath("a.csv")));
        QVERIFY(window.classRows() == (ClassRows{{5, 7}, {std::nullopt, 3}}));
        QVERIFY(!window.saveClassFile(dir.filePath("no/such/folder/a.csv")));
        QCOMPARE(told.size(), 1);
        // A cell typed by hand that is not a count is refused on the spot.
        auto* table = window.findChild<QTableWidget*>("ClassTable");
        table->item(0, 0)->setText("abc");
        QCOMPARE(told.size(), 2);
        QVERIFY(!window.classRows()[0].both.has_value());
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
        QVERIFY2(words.contains("mean 9.50"), qPrintable(words));
        QProcess render;
        render.start("pdftoppm", {"-png", "-r", "40", "-singlefile", pdf, dir.filePath("page")});
        QVERIFY(render.waitForFinished(30000));
        QCOMPARE(render.exitCode(), 0);
        const QImage page(dir.filePath("page.png"));
        QVERIFY(!page.isNull());
    }

    // The lab's texts and Qt's dialogs follow the desktop's language.
    void dialogsSpeakTheDesktopsLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("race");
        QTest::newRow("English") << "en_US" << "Cancel" << "The race";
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
        settleWindow(window);
        if (!window.isFullScreen()) problems << QStringLiteral("the presentation mode is not full screen");
        const double fortieth = window.screen()->geometry().height() / 40.0;
        everyTab(QStringLiteral("presentation"), {fortieth});
        // The boards' numbers too, painted rather than in a label.
        for (const BoardWidget* board : window.findChildren<BoardWidget*>())
            if (board->numberPixelSize() < fortieth)
                problems << QStringLiteral("presentation: %1's numbers are %2 px high").arg(board->objectName()).arg(board->numberPixelSize());
        if (window.geometry() != window.screen()->geometry())
            problems << QStringLiteral("the presentation mode at %1 does not fill the screen %2")
                            .arg(test::layout_detail::rectText(window.geometry()),
                                 test::layout_detail::rectText(window.screen()->geometry()));
        QTest::keyClick(&window, Qt::Key_Escape);
        // The window manager puts the frame back a moment after full screen.
        (void)QTest::qWaitFor([&] { return window.screen()->availableGeometry().contains(window.frameGeometry()); }, 3000);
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
        QVERIFY(countColour(shot, stats::kBoth) > 500);     // the bar and the race's bars
        QVERIFY(countColour(shot, stats::kWaiting) > 500);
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
        shot.save(QDir::temp().filePath("numora-lab-test.png"));
    }
};

QTEST_MAIN(LabTest)
#include "lab_test.moc"
