// The real main window, headless: its layout, its states over a whole run,
// the walker images on the board, the entry, the cues, quitting and the way to
// the problem window and back.
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "main_window/form1.h"
#include "main_window/qt_input_box.h"
#include "main_window/quit_question.h"
#include "problem_window/form2.h"
#include "gui_support.h"
#include "resources/japanese_desktop.h"
#include "resources/walker_images.h"

using namespace numora;

namespace {

// Each state as the buttons and timers show it: Command2 to Command6, Timer1, Timer2.
using Flags = std::array<bool, 7>;
// Just loaded: both entry buttons and the way to the problem window are enabled, start and stop
// are not, and no timer runs.
const Flags kLoaded{true, true, false, false, true, false, false};
// Starting points accepted: of these buttons only start, Command5, is enabled.
const Flags kPlaced{false, false, false, true, false, false, false};
// A run in progress: only stop, Command4, is enabled, and both timers run.
const Flags kRunning{false, false, true, false, false, true, true};
// The same seven values as kLoaded, so flags() cannot tell the two states apart; the names say
// which one a test means.
const Flags kStopped{true, true, false, false, true, false, false};
// Differs from kStopped in one place: after a completed run Command6 is disabled.
const Flags kFinished{true, true, false, false, false, false, false};

}  // namespace

// Drives Form1 without a user: the answers, the quit reply, the cue player and the clock are
// scripted objects handed over by services(). Time moves only when a test adds to clock, and ticks
// are made by calling Timer1_Timer and Timer2_Timer directly, because the timers' own timeouts
// come only while events are processed. Each test function gets a new window from init() and reads
// the result from the widgets, from state() and from the recorded cues.
class Form1Test : public QObject {
    Q_OBJECT

    ScriptedInput input;
    // Two players, so a test can tell which window played a cue.
    RecordingPlayer player;
    RecordingPlayer problemPlayer;
    ScriptedQuit quit;
    // Seconds, as the window's clock function returns them; one tick adds 0.2, the 200 ms of
    // Timer1.
    float clock = 1000.0f;
    std::unique_ptr<Form1> form;
    std::unique_ptr<QSignalSpy> ended;

    // The clock function captures this and not the value, so a later change to clock is seen by a
    // window that already exists.
    WindowServices services(std::uint64_t seed = 1) {
        return {input, player, problemPlayer, quit, [this] { return clock; }, seed};
    }

    // The lookups go by object name through the whole child tree and give null for an unknown
    // name.
    QPushButton* button(const char* name) const { return form->findChild<QPushButton*>(name); }
    QLabel* label(const char* name) const { return form->findChild<QLabel*>(name); }
    QTimer* timer(const char* name) const { return form->findChild<QTimer*>(name); }

    // The order has to stay that of Flags: Command2 to Command6, then Timer1 and Timer2.
    Flags flags() const {
        return {button("Command2")->isEnabled(), button("Command3")->isEnabled(), button("Command4")->isEnabled(),
                button("Command5")->isEnabled(), button("Command6")->isEnabled(), timer("Timer1")->isActive(),
                timer("Timer2")->isActive()};
    }

    // The answers are set first because the whole entry runs inside click(). Clearing asked lets a
    // test count the questions of this entry alone. On a disabled button click() does nothing, so
    // the state has to allow the entry.
    void enter(const char* buttonName, std::vector<std::string> answers) {
        input.answers = std::move(answers);
        input.asked.clear();
        button(buttonName)->click();
    }

    // Tick both timers on the manual clock until both have stopped.
    void runToEnd() {
        // A run of 180 seconds at 0.2 a tick takes about 900 ticks; the limit of 2000 only keeps a
        // run that never ends from hanging the test. Each timer is asked again right before its
        // tick, since a tick may stop it.
        for (int k = 0; k < 2000 && (timer("Timer1")->isActive() || timer("Timer2")->isActive()); ++k) {
            clock += 0.2f;
            if (timer("Timer1")->isActive()) form->Timer1_Timer();
            if (timer("Timer2")->isActive()) form->Timer2_Timer();
        }
    }

    // The window as painted, and the board's inner origin within it.
    QImage paintedWindow() const { return form->grab().toImage(); }
    QPoint boardOrigin() const { return form->findChild<QWidget*>("Picture1Inner")->mapTo(form.get(), QPoint(0, 0)); }

private slots:
    void initTestCase() { installJapaneseFonts(); }

    // Runs before each test function and each data row. The scripted objects outlive the window,
    // so what the last test left in them is cleared before the new window is built.
    void init() {
        player.played.clear();
        problemPlayer.played.clear();
        quit = ScriptedQuit{};
        clock = 1000.0f;
        form = std::make_unique<Form1>(services());
        ended = std::make_unique<QSignalSpy>(form.get(), &Form1::endProgramRequested);
        form->show();
    }

    // The spy goes before the window it watches.
    void cleanup() {
        ended.reset();
        form.reset();
    }

    // The layout as a user sees it: every control inside its container, the
    // window's controls clear of each other, the buttons one row along the top in their
    // order, the read-outs one row along the bottom, the axis marks in order
    // along their axes.
    void layoutHoldsTogether() {
        // An unknown name gives an empty rectangle instead of a null access.
        const auto rect = [this](const char* name) {
            auto* w = form->findChild<QWidget*>(name);
            return w ? w->geometry() : QRect();
        };
        // geometry() is relative to the parent, so only children of the same container can be
        // compared; the form and the board's inner area are therefore checked in turn. Widgets
        // without an object name and separate windows are skipped.
        for (QWidget* container : {static_cast<QWidget*>(form.get()), form->findChild<QWidget*>("Picture1Inner")}) {
            QVERIFY(container != nullptr);
            QList<QWidget*> children;
            for (QObject* o : container->children())
                if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->objectName().isEmpty())
                    children << w;
            // On the board the walkers move over the marks, and the boxes of
            // the marks "y" and "10" touch as designed; the window's own
            // controls keep clear of each other.
            const bool board = container != form.get();
            for (QWidget* w : children) {
                QVERIFY2(container->rect().contains(w->geometry()), qPrintable(w->objectName() + " sticks out"));
                for (QWidget* other : children)
                    if (other != w && !board)
                        QVERIFY2(!w->geometry().intersects(other->geometry()),
                                 qPrintable(w->objectName() + " overlaps " + other->objectName()));
            }
        }
        // Left to right on the screen, which is not the order of the names.
        const QStringList buttonRow{"Command1", "Command6", "Command4", "Command5", "Command2", "Command3"};
        for (int i = 0; i + 1 < buttonRow.size(); ++i) {
            const QRect a = rect(qPrintable(buttonRow[i])), b = rect(qPrintable(buttonRow[i + 1]));
            QCOMPARE(a.top(), 0);
            // QRect::right() is the last column inside, left + width - 1. A button at 0 with width
            // 10 ends at 9, so a neighbour starting at 10 passes and one starting at 9 fails.
            QVERIFY2(a.right() < b.left(), qPrintable(buttonRow[i] + " is not left of " + buttonRow[i + 1]));
        }
        const QRect picture = rect("Picture1");
        QVERIFY(rect("Command1").bottom() < picture.top());
        const QStringList readoutRow{"Label3", "Label4", "Label2", "Label1"};
        for (int i = 0; i < readoutRow.size(); ++i) {
            const QRect a = rect(qPrintable(readoutRow[i]));
            QVERIFY(a.top() > picture.bottom());
            if (i + 1 < readoutRow.size()) QVERIFY(a.right() < rect(qPrintable(readoutRow[i + 1])).left());
        }
        // 0 at the origin, 5 and 10 along x (rightwards) and along y (downwards).
        QVERIFY(rect("Label5").right() < rect("Label8").left() && rect("Label8").right() < rect("Label10").left());
        QVERIFY(rect("Label5").bottom() < rect("Label9").top() && rect("Label9").bottom() < rect("Label11").top());
        // Label6 and Label7 stand beyond the marks for 10, at the far ends of the x and y axes.
        QVERIFY(rect("Label6").left() > rect("Label10").left());
        QVERIFY(rect("Label7").top() > rect("Label11").top());
    }

    void windowAndControls() {
        QCOMPARE(form->size(), QSize(482, 375));
        QCOMPARE(form->minimumSize(), form->size());  // never smaller than designed
        QVERIFY(form->windowTitle().startsWith(QStringLiteral("【ヌモラ実験】\u3000")));
        // The opening checked above is 8 characters long, so more than 8 means that text follows
        // it.
        QVERIFY(form->windowTitle().size() > 8);
        QCOMPARE(form->palette().color(QPalette::Window), QColor(192, 192, 192));
        const QStringList captions{"終了", "２人が動くとき", "１人が動くとき", "中止", "スタート", "問題へ"};
        const QStringList names{"Command1", "Command2", "Command3", "Command4", "Command5", "Command6"};
        for (int i = 0; i < names.size(); ++i) QCOMPARE(button(qPrintable(names[i]))->text(), captions[i]);
        // Tab order among the buttons: Command1 to Command6.
        for (int i = 0; i + 1 < names.size(); ++i) {
            // The focus chain also holds widgets the Tab key passes over, so those are skipped to
            // find the button Tab would reach.
            QWidget* next = button(qPrintable(names[i]))->nextInFocusChain();
            while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
            QCOMPARE(next->objectName(), names[i + 1]);
        }
        // Read-outs: white, centred; the count red in the gothic at 9.75 pt, the time blue.
        for (const char* n : {"Label1", "Label2", "Label3", "Label4"}) {
            QCOMPARE(label(n)->palette().color(QPalette::Window), QColor(Qt::white));
            QCOMPARE(label(n)->alignment(), Qt::AlignCenter);
        }
        QCOMPARE(label("Label3")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(label("Label4")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(label("Label3")->font().pointSizeF(), 9.75);
        // QFontInfo reports the font really used after matching, whereas font() would repeat the
        // requested name even if that font were not installed.
        QCOMPARE(QFontInfo(label("Label3")->font()).family(), QStringLiteral("IPAPGothic"));
        QCOMPARE(QFontInfo(label("Label10")->font()).family(), QStringLiteral("IPAPGothic"));
        QVERIFY(label("Label10")->font().bold());
        QCOMPARE(label("Label10")->font().pointSizeF(), 12.0);
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("IPAPGothic"));
        // "10" fits its mark uncut.
        QVERIFY(QFontMetrics(label("Label10")->font()).horizontalAdvance("10") <= label("Label10")->width());
        QCOMPARE(timer("Timer1")->interval(), 200);
        // Qt lets a coarse timer, the default, stray by up to 5 percent, which is 10 ms here.
        QCOMPARE(timer("Timer1")->timerType(), Qt::PreciseTimer);
    }

    void startsLoaded() {
        QCOMPARE(flags(), kLoaded);
        QVERIFY(button("Command1")->isEnabled());
        // The walkers stay hidden until an entry is accepted.
        QVERIFY(!form->findChild<QWidget*>("Picture2")->isVisible());
        QVERIFY(!form->findChild<QWidget*>("Picture3")->isVisible());
        for (const char* n : {"Label1", "Label2", "Label3", "Label4"}) QCOMPARE(label(n)->text(), QString());
    }

    void statesOverWholeRuns() {
        enter("Command3", {"11"});  // refused
        QCOMPARE(flags(), kLoaded);
        // The answers go Momotaro x, Momotaro y, dog x, dog y; 4, 4, 6, 4 therefore puts the dog
        // at 6, 4, as the read-outs below confirm.
        enter("Command2", {"4", "4", "6", "4"});
        QCOMPARE(flags(), kPlaced);
        QCOMPARE(label("Label3")->text(), QStringLiteral("ヌモラ回数＝ 0"));
        QCOMPARE(label("Label1")->text(), QStringLiteral("犬: x= 6  y= 4"));
        QCOMPARE(label("Label2")->text(), QStringLiteral("桃太郎: x= 4  y= 4"));
        button("Command5")->click();
        QCOMPARE(flags(), kRunning);
        // After 0.2 seconds no full second has passed, so the time still reads 0.
        clock += 0.2f;
        form->Timer1_Timer();
        QCOMPARE(label("Label4")->text(), QStringLiteral(" 0 / 180 秒"));
        button("Command4")->click();
        QCOMPARE(flags(), kStopped);
        QCOMPARE(label("Label4")->text(), QStringLiteral(" 0 / 180 秒"));  // kept after Stop
        enter("Command3", {"4", "4", "6", "4"});
        QCOMPARE(form->state().walkMode, kOneMoves);
        button("Command5")->click();
        runToEnd();
        QCOMPARE(flags(), kFinished);
        QCOMPARE(label("Label4")->text(), QStringLiteral(" 180 / 180 秒"));
        // A space goes before the number: a count of 3 reads "ヌモラ回数＝ 3".
        QCOMPARE(label("Label3")->text(), QStringLiteral("ヌモラ回数＝") + QString(" %1").arg(form->state().meetCount));
        enter("Command2", {""});  // refused from Finished: Stopped
        // Against kFinished this brings Command6 back, so a refused entry does change the state
        // here.
        QCOMPARE(flags(), kStopped);
    }

    void rejectedAnswerAtEachQuestion_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("answer");
        QTest::newRow("momotaro x, too large") << 0 << "11";
        QTest::newRow("momotaro y, negative") << 1 << "-1";
        QTest::newRow("dog x, empty") << 2 << "";
        // The limit applies to the value as typed: 10.4 would round to 10 and is still refused.
        QTest::newRow("dog y, above 10 after rounding") << 3 << "10.4";
    }

    void rejectedAnswerAtEachQuestion() {
        QFETCH(int, question);
        QFETCH(QString, answer);
        // The other three answers are valid, so only the question under test can refuse the entry.
        std::vector<std::string> answers{"1", "2", "3", "5"};
        answers[static_cast<std::size_t>(question)] = answer.toStdString();
        enter("Command2", answers);
        // The entry stops at the first refused answer. A bad answer to question 2, the dog's x,
        // means questions 0, 1 and 2 were asked, three in all.
        QCOMPARE(static_cast<int>(input.asked.size()), question + 1);
        QCOMPARE(flags(), kLoaded);
        QCOMPARE(form->state().walkMode, kNoMode);
        QVERIFY(!form->findChild<QWidget*>("Picture2")->isVisible());
        QCOMPARE(label("Label3")->text(), QString());
        // The cue is played once, for the button, even though the entry fails.
        QCOMPARE(player.played, QStringList{"pinpon.wav"});
    }

    void walkersStandOnTheirLatticePoints_data() {
        QTest::addColumn<int>("momoX");
        QTest::addColumn<int>("momoY");
        QTest::addColumn<int>("dogX");
        QTest::addColumn<int>("dogY");
        QTest::newRow("defaults") << 4 << 4 << 6 << 4;
        // 0 and 10 are the ends of the allowed range. The corner and edge rows put each walker at
        // extreme points, where a picture could stick out of the board.
        QTest::newRow("corners") << 0 << 0 << 10 << 10;
        QTest::newRow("far corners") << 10 << 10 << 0 << 0;
        QTest::newRow("edges") << 0 << 10 << 10 << 0;
    }

    void walkersStandOnTheirLatticePoints() {
        QFETCH(int, momoX);
        QFETCH(int, momoY);
        QFETCH(int, dogX);
        QFETCH(int, dogY);
        enter("Command2", {std::to_string(momoX), std::to_string(momoY), std::to_string(dogX), std::to_string(dogY)});
        // At every scale (the suite runs at 1 and 2) the pictures are the art
        // enlarged pixel for pixel, never smoothed.
        const QImage window = paintedWindow();
        const QImage dog = dogImage();
        const QImage momo = momotaroImage();
        // boardPoint() counts from the board's inner origin, so that origin is added to get window
        // coordinates of the picture's top left corner.
        const QPoint dogAt = boardOrigin() + Form1::boardPoint(dogX, dogY);
        const QPoint momoAt = boardOrigin() + Form1::boardPoint(momoX, momoY);
        // Compared pixel for pixel in the resolution of the screen; the device pixel ratio says
        // how far the art has to be enlarged first.
        QCOMPARE(region(window, QRect(dogAt, dog.size())), crispOnScreen(dog, window.devicePixelRatio()));
        QCOMPARE(region(window, QRect(momoAt, momo.size())), crispOnScreen(momo, window.devicePixelRatio()));
        // Smoothing would blend neighbouring pixels into new colours, so an equal number of
        // colours shows that none were added.
        QCOMPARE(colourCount(region(window, QRect(momoAt, momo.size()))), colourCount(momo));
        // Wholly inside the board's inner area, even on the last row and column.
        const QRect inner(boardOrigin(), QSize(461, 293));
        QVERIFY(inner.contains(QRect(dogAt, dog.size())));
        QVERIFY(inner.contains(QRect(momoAt, momo.size())));
    }

    void momotaroCoversTheDogOnASharedPoint() {
        // Both walkers start at 5, 5, so their pictures have the same top left corner.
        enter("Command3", {"5", "5", "5", "5"});
        const QImage window = paintedWindow();
        const qreal dpr = window.devicePixelRatio();
        const QPoint at = boardOrigin() + Form1::boardPoint(5, 5);
        const QImage momo = momotaroImage();
        QCOMPARE(region(window, QRect(at, momo.size())), crispOnScreen(momo, dpr));
        // Where the dog's picture reaches past Momotaro's (one column), the dog shows.
        const QImage dog = dogImage();
        // Column 33, counted from 0, is the one column of the dog's picture to the right of
        // Momotaro's; 34 is the height compared.
        QCOMPARE(region(window, QRect(at + QPoint(33, 0), QSize(1, 34))), crispOnScreen(dog.copy(33, 0, 1, 34), dpr));
    }

    void eachButtonPlaysItsCue() {
        enter("Command2", {"4", "4", "6", "4"});
        button("Command5")->click();
        button("Command4")->click();
        // An empty answer is refused, yet the button still plays its cue. The refusal also leaves
        // Command6 enabled, which the last step of this test needs.
        enter("Command3", {""});
        button("Command1")->click();
        // Five presses give five cues in order, and only Command1 has a different one.
        QCOMPARE(player.played, (QStringList{"pinpon.wav", "pinpon.wav", "pinpon.wav", "pinpon.wav", "endpinpon.wav"}));
        player.played.clear();
        button("Command6")->click();
        QCOMPARE(player.played, QStringList{"pinpon.wav"});
    }

    void startTakesTheTimeBeforeItsCue() {
        enter("Command2", {"4", "4", "6", "4"});
        // Reads the window's start time at the moment a cue is played, which shows whether Start
        // had already stored it. A later cue overwrites the value, so the one compared below
        // belongs to the last press.
        struct ClockReadingPlayer final : CuePlayer {
            const Form1* form = nullptr;
            float startTimeSeenAtCue = -1;
            void play(std::string_view) override {
                if (form != nullptr) startTimeSeenAtCue = form->state().runStartTime;
            }
        } probe;
        Form1 window({input, probe, problemPlayer, quit, [this] { return clock; }, 1});
        // The window needs the player when it is built, so the player learns of the window only
        // afterwards; until then play() does nothing.
        probe.form = &window;
        input.answers = {"4", "4", "6", "4"};
        input.asked.clear();
        window.Command2_Click();
        // The clock jumps between the entry and the start, so 4321.5 can only have been taken when
        // Command5 was pressed. A start time stored after the cue would show an older value.
        clock = 4321.5f;
        window.findChild<QPushButton*>("Command5")->click();
        QCOMPARE(probe.startTimeSeenAtCue, 4321.5f);
    }

    void restartPlaysLogoff() {
        // Both walkers start in the corner at 0, 0, and in this mode only one of them moves.
        enter("Command3", {"0", "0", "0", "0"});
        button("Command5")->click();
        // Drops the cues of the entry and the start, so the first one left has to come from a
        // tick.
        player.played.clear();
        // The dog in the corner meets Momotaro whenever the edge holds it
        // there (three directions in eight); with the window's fixed seed the
        // first meeting comes within a few ticks.
        for (int i = 0; i < 100 && !player.played.contains("logoff.wav"); ++i) {
            clock += 0.2f;
            form->Timer1_Timer();
            form->Timer2_Timer();
        }
        QVERIFY(form->state().meetCount >= 1);
        QCOMPARE(player.played.first(), QStringLiteral("logoff.wav"));
    }

    void quitNoKeepsEverythingYesEnds() {
        enter("Command2", {"4", "4", "6", "4"});
        button("Command5")->click();
        clock += 0.2f;
        form->Timer1_Timer();
        // A copy, so it can be compared with the state after the question.
        const SimulationState before = form->state();
        const Flags flagsBefore = flags();
        const QString count = label("Label3")->text();
        player.played.clear();

        // With No the cue is played and the question asked, but the state, the buttons, the timers
        // and the count have to stay as they were in the middle of the run.
        quit.answer = false;
        button("Command1")->click();
        QCOMPARE(player.played, QStringList{"endpinpon.wav"});
        QCOMPARE(quit.asked, 1);
        QCOMPARE(ended->count(), 0);
        QVERIFY(form->state() == before);
        QCOMPARE(flags(), flagsBefore);
        QCOMPARE(label("Label3")->text(), count);
        QVERIFY(form->isVisible());

        quit.answer = true;
        button("Command1")->click();
        // The spy counts from the start of the test, so 1 also confirms that the No before it sent
        // nothing.
        QCOMPARE(ended->count(), 1);
    }

    void realQuitQuestionHasNoIconAndYesAsDefault() {
        MessageBoxQuitQuestion real;
        Form1 window({input, player, problemPlayer, real, [this] { return clock; }, 1});
        // The member spy watches the window made by init(), so this separate window needs its own.
        QSignalSpy endedHere(&window, &Form1::endProgramRequested);
        window.show();
        QString text, title;
        bool noIcon = false, yesDefault = false, twoButtons = false;
        // Registered first, because Command1_Click does not return until the box is answered. The
        // values are copied out here and compared later, since the box may be gone by then.
        whenModalIsUp<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            title = box->windowTitle();
            noIcon = box->icon() == QMessageBox::NoIcon;
            yesDefault = box->defaultButton() == box->button(QMessageBox::Yes);
            twoButtons = box->buttons().size() == 2 && box->button(QMessageBox::No) != nullptr;
            // Without this answer the call below would never return.
            box->button(QMessageBox::No)->click();
        });
        window.Command1_Click();
        QCOMPARE(text, QStringLiteral("終了していいですか？"));
        QCOMPARE(title, QStringLiteral("ヌモラ実験"));
        QVERIFY(noIcon);
        QVERIFY(yesDefault);
        QVERIFY(twoButtons);
        QCOMPARE(endedHere.count(), 0);
    }

    void realInputBoxAsksWithPromptTitleAndDefault() {
        QtInputBox real;
        Form1 window({real, player, problemPlayer, quit, [this] { return clock; }, 1});
        window.show();
        QStringList seen;
        // Confirm the first box's default, type 11 into the second: refused.
        whenModalIsUp<QInputDialog>([&](QInputDialog* dialog) {
            seen << dialog->windowTitle() << dialog->labelText() << dialog->textValue();
            dialog->accept();
            // Registered only after the first box is accepted; the second opens once the first has
            // returned to the entry.
            whenModalIsUp<QInputDialog>([&](QInputDialog* second) {
                seen << second->windowTitle();
                second->setTextValue("11");
                second->accept();
            });
        });
        window.Command2_Click();
        // Three texts from the first box and one from the second; a different number means a box
        // did not appear or a handler did not run.
        QCOMPARE(seen.size(), 4);
        QCOMPARE(seen[0], QStringLiteral("桃太郎の初期位置の設定"));
        QCOMPARE(seen[1], QStringLiteral("桃太郎の初期位置のｘ座標を０以上、１０以下の自然数で入力してください．．．"));
        QCOMPARE(seen[2], QStringLiteral("4"));
        QCOMPARE(seen[3], QStringLiteral("桃太郎の初期位置の設定"));
        // The first answer was accepted and stays stored although the second ends the entry; only
        // the mode shows that no starting position is complete.
        QCOMPARE(window.state().momoStartX, 4);
        QCOMPARE(window.state().walkMode, kNoMode);
        QVERIFY(window.findChild<QPushButton*>("Command6")->isEnabled());
    }

    // Where the keyboard focus stands after each step taken from the focused
    // button, as the web page's focus test expects it: a button disabled
    // while it has the focus hands it on at that very operation.
    void focusAfterEachStep() {
        // focusWidget() is null while no window of the program is active, so the window has to be
        // active before the steps begin.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        struct Step {
            const char* pressed;
            std::vector<std::string> answers;
            const char* focused;
        };
        // The steps build on each other: each leaves the state in which the next button is
        // enabled, so their order matters. In the refused entry Command3 stays enabled and keeps
        // the focus.
        const Step steps[] = {
            {"Command2", {"4", "4", "6", "4"}, "Command1"},  // an accepted entry
            {"Command5", {}, "Command1"},                    // スタート
            {"Command4", {}, "Command1"},                    // 中止
            {"Command3", {"11"}, "Command3"},                // a refused entry
            {"Command3", {"1", "2", "3", "4"}, "Command1"},
        };
        for (const Step& step : steps) {
            // click() from code does not move the focus, so it is set by hand. The check after it
            // catches a disabled button, which would not accept the focus.
            button(step.pressed)->setFocus();
            QCOMPARE(QApplication::focusWidget(), button(step.pressed));
            enter(step.pressed, step.answers);
            QVERIFY(QApplication::focusWidget() != nullptr);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(step.focused));
        }
    }

    void roundTripThroughTheProblemWindowKeepsARunningRun() {
        enter("Command2", {"4", "4", "6", "4"});
        button("Command5")->click();
        // Ten ticks are 2 seconds of the run, enough to give the state and the time read-out
        // something to keep.
        for (int i = 0; i < 10; ++i) {
            clock += 0.2f;
            form->Timer1_Timer();
            form->Timer2_Timer();
        }
        button("Command4")->click();  // "問題へ" is enabled only when no run is in progress
        const SimulationState before = form->state();
        const QString elapsed = label("Label4")->text();

        button("Command6")->click();
        // The two windows take turns: one is hidden while the other is shown.
        QVERIFY(!form->isVisible());
        Form2* problem = form->problemWindow();
        QVERIFY(problem != nullptr);
        QVERIFY(problem->isVisible());
        problem->findChild<QPushButton*>("Command2")->click();
        // The cue for the way back goes to the problem window's own player.
        QCOMPARE(problemPlayer.played, QStringList{"pinpon.wav"});
        QVERIFY(!problem->isVisible());
        QVERIFY(form->isVisible());
        QVERIFY(form->state() == before);
        QCOMPARE(label("Label4")->text(), elapsed);
        QCOMPARE(flags(), kStopped);

        // The second time, the same window comes back.
        button("Command6")->click();
        // The window is kept and shown again, not built anew, so pointers to it stay valid between
        // visits.
        QCOMPARE(form->problemWindow(), problem);
    }

    void aRunStillFinishingSurvivesTheRoundTrip() {
        // Between the two timers' finishing ticks the mode buttons are back; a
        // refused entry then enables "問題へ" while Timer2 still runs.
        enter("Command2", {"4", "4", "6", "4"});
        button("Command5")->click();
        // Timer2 is left out on the tick that stops Timer1, so its own finishing tick is still to
        // come when the loop ends.
        while (timer("Timer1")->isActive()) {
            clock += 0.2f;
            form->Timer1_Timer();
            if (timer("Timer1")->isActive()) form->Timer2_Timer();
        }
        // Two answers are enough, because the entry has to end at the second at the latest: -5 is
        // below 0.
        enter("Command3", {"x", "-5"});
        QVERIFY(button("Command6")->isEnabled());
        QVERIFY(timer("Timer2")->isActive());

        button("Command6")->click();
        clock += 0.2f;
        form->Timer2_Timer();  // its finishing tick, while the window is away
        form->problemWindow()->findChild<QPushButton*>("Command2")->click();
        QVERIFY(form->isVisible());
        QVERIFY(!timer("Timer2")->isActive());
        // The last tick came while the window was hidden, and its result has to be on the label
        // when the window returns.
        QCOMPARE(label("Label4")->text(), QStringLiteral(" 180 / 180 秒"));
        QCOMPARE(flags(), kStopped);
    }

    void quitFromTheProblemWindowEndsTheProgram() {
        button("Command6")->click();
        Form2* problem = form->problemWindow();
        // Both windows share one quit question, so the same object answers here and counts the
        // call, while the cue goes to the problem window's player.
        quit.answer = false;
        problem->findChild<QPushButton*>("Command1")->click();
        QCOMPARE(problemPlayer.played, QStringList{"endpinpon.wav"});
        QCOMPARE(quit.asked, 1);
        QCOMPARE(ended->count(), 0);
        QVERIFY(problem->isVisible());
        quit.answer = true;
        problem->findChild<QPushButton*>("Command1")->click();
        // The request to end reaches the spy on Form1 even though the button is in the problem
        // window.
        QCOMPARE(ended->count(), 1);
    }

    void closingEitherWindowEndsTheProgram() {
        form->close();
        QCOMPARE(ended->count(), 1);
        // close() hid the window, so it is shown again before the way to the problem window is
        // tried. The spy keeps adding up, which is why the second close is expected as 2.
        form->show();
        button("Command6")->click();
        form->problemWindow()->close();
        QCOMPARE(ended->count(), 2);
    }
};

// Creates the QApplication and runs the private slots in the order declared; the moc output of
// this class is included below because the class lives in a .cpp file.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
