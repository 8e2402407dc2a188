// What a window manager shows of the program, read the way openbox reads it:
// window titles from _NET_WM_NAME, the icon from _NET_WM_ICON, the Japanese
// texts of Qt's own dialog buttons, dialogs wide enough for their titles, and
// the problem text printed when the window appears.
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "main_window/form1.h"
#include "main_window/qt_input_box.h"
#include "main_window/quit_question.h"
#include "problem_window/form2.h"
#include "gui_support.h"
#include "resources/japanese_desktop.h"
#include "problem_window/print_box.h"

using namespace numora;

namespace {

// One property of an X window, as raw items; empty when the window lacks it.
struct Property {
    std::vector<unsigned long> items;  // 32-bit formats come as longs
    QByteArray bytes;                  // 8-bit formats
};

// Reads over an X connection of its own, as another program would. The result stays empty when the
// display cannot be opened, the property is missing or its type is not the one asked for.
Property readProperty(WId window, const char* name, Atom type) {
    Property result;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return result;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Xlib counts the length in 32-bit units, so 1 << 24 asks for up to 64 MiB and a single call
    // is enough for anything smaller.
    if (XGetWindowProperty(display, static_cast<Window>(window), XInternAtom(display, name, False), 0, 1 << 24, False,
                           type, &actualType, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        if (format == 8) result.bytes = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
        if (format == 32) {
            // Xlib returns 32-bit items as unsigned long, which is 8 bytes on 64-bit Linux, so the
            // data must not be read as an array of 32-bit integers.
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            result.items.assign(longs, longs + count);
        }
    }
    // The buffer belongs to the caller whatever its format, so it is released outside the format
    // branches.
    if (data != nullptr) XFree(data);
    XCloseDisplay(display);
    return result;
}

// The title a window manager shows for widget's window.
QString shownTitle(QWidget* widget) {
    Display* display = XOpenDisplay(nullptr);
    // An atom belongs to the X server and not to one connection, so it is still valid in
    // readProperty, which opens another.
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XCloseDisplay(display);
    return QString::fromUtf8(readProperty(widget->winId(), "_NET_WM_NAME", utf8).bytes);
}

// Sorted, so the result does not depend on the order in which the platform lays out or creates the
// buttons. Hidden buttons are left out.
QStringList buttonTexts(QDialog* dialog) {
    QStringList texts;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isVisible()) texts << b->text();
    texts.sort();
    return texts;
}

}  // namespace

// Runs Form1 with the real input box and quit question under a window manager. A dialog blocks the
// call that opens it, so its handler is registered with whenModalIsUp before the button's slot is
// called. Handlers only collect values and close the dialog; the comparisons follow once the call
// has returned, because a failing QCOMPARE in a lambda would leave just the lambda.
class DesktopTest : public QObject {
    Q_OBJECT

    ScriptedInput input{{"4", "4", "6", "4"}};
    RecordingPlayer player;
    RecordingPlayer problemPlayer;
    QtInputBox realInput;
    MessageBoxQuitQuestion realQuit;
    std::unique_ptr<Form1> form;
    std::unique_ptr<QSignalSpy> ended;

private slots:
    void initTestCase() {
        // The window properties exist only under X11. A failure in initTestCase makes Qt Test skip
        // the test functions.
        QVERIFY2(QGuiApplication::platformName() == "xcb", "run under with_openbox.sh");
        installJapaneseDesktop();
    }

    void init() {
        // The clock stands still at 1000 and the seed is fixed, so nothing here depends on real
        // time or chance.
        form = std::make_unique<Form1>(
            WindowServices{realInput, player, problemPlayer, realQuit, [] { return 1000.0f; }, 1});
        ended = std::make_unique<QSignalSpy>(form.get(), &Form1::endProgramRequested);
        form->show();
        // The titles and the icon are read from the X server, so the window has to be on screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() {
        // The spy goes before the window it watches.
        ended.reset();
        form.reset();
    }

    void windowTitlesAreExactlyTheCaptions() {
        QCOMPARE(shownTitle(form.get()), QStringLiteral("【ヌモラ実験】\u3000待つのと探すの、どちらが早く会える？"));
        form->Command6_Click();
        Form2* problem = form->problemWindow();
        QVERIFY(QTest::qWaitForWindowExposed(problem));
        QCOMPARE(shownTitle(problem), QStringLiteral("第４回日本数学コンクール問題(1993.8.22)"));
    }

    void bothWindowsCarryTheProgramIcon() {
        form->Command6_Click();
        QVERIFY(QTest::qWaitForWindowExposed(form->problemWindow()));
        for (QWidget* w : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(form->problemWindow())}) {
            const Property icon = readProperty(w->winId(), "_NET_WM_ICON", XA_CARDINAL);
            // Width, height, then that many pixels, for each size given.
            QVERIFY2(icon.items.size() > 2, qPrintable(w->objectName()));
            QVERIFY(icon.items[0] > 0 && icon.items[1] > 0);
            // A size of 16 by 16 needs at least 2 + 256 = 258 items. Further sizes may follow,
            // hence "at least".
            QVERIFY(icon.items.size() >= 2 + icon.items[0] * icon.items[1]);
        }
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.numora.Numora"));
    }

    // The four input boxes: exact titles, Japanese buttons, wide enough.
    void inputBoxesOnTheDesktop() {
        QStringList titles, buttons;
        QList<int> shortBy;
        // A std::function, because the handler names itself: it registers itself again until four
        // titles are collected. It is captured by reference and has to live until Command2_Click
        // returns, after the fourth dialog.
        std::function<void(QInputDialog*)> answer = [&](QInputDialog* dialog) {
            titles << shownTitle(dialog);
            buttons << buttonTexts(dialog).join('|');
            // Positive when the dialog is narrower than its title bar needs, so 0 or less passes.
            shortBy << titleBarWidth(dialog->windowTitle()) - dialog->width();
            dialog->accept();  // the default answer
            if (titles.size() < 4) whenModalIsUp(answer);
        };
        whenModalIsUp(answer);
        form->Command2_Click();
        QCOMPARE(titles, (QStringList{"桃太郎の初期位置の設定", "桃太郎の初期位置の設定", "犬の初期位置の設定",
                                      "犬の初期位置の設定"}));
        for (const QString& b : buttons) QCOMPARE(b, QStringLiteral("OK|キャンセル"));
        for (int s : shortBy) QVERIFY2(s <= 0, qPrintable(QString("narrower than its title by %1 px").arg(s)));
        // The dog's x is the third question, and its default answer is 6.
        QCOMPARE(form->state().dogStartX, 6);
    }

    void quitQuestionOnTheDesktop() {
        QString title, texts, defaultText;
        int width = 0;
        whenModalIsUp<QMessageBox>([&](QMessageBox* box) {
            title = shownTitle(box);
            texts = buttonTexts(box).join('|');
            defaultText = box->defaultButton()->text();
            width = box->width();
            // Answering No ends the blocking call below without asking for the program to end.
            box->button(QMessageBox::No)->click();
        });
        form->Command1_Click();
        QCOMPARE(title, QStringLiteral("ヌモラ実験"));
        // The & marks the letter used as the keyboard shortcut and is part of text().
        QCOMPARE(texts, QStringLiteral("いいえ(&N)|はい(&Y)"));
        QCOMPARE(defaultText, QStringLiteral("はい(&Y)"));
        QVERIFY2(width >= titleBarWidth(title), qPrintable(QString("%1 < %2").arg(width).arg(titleBarWidth(title))));
        QCOMPARE(ended->count(), 0);
    }

    // 問題へ leaves the whole text printed and inside its boxes, the first
    // time and after a round trip.
    void problemTextAfterEachShowing() {
        // The same window is shown three times, so text lost or printed twice on a later showing
        // changes the counts below.
        for (int showing = 1; showing <= 3; ++showing) {
            form->Command6_Click();
            Form2* problem = form->problemWindow();
            QVERIFY(QTest::qWaitForWindowExposed(problem));
            QTRY_VERIFY(problem->isActiveWindow());
            QCOMPARE(problem->picture1()->lines().size(), 17);
            QCOMPARE(problem->picture2()->lines().size(), 5);
            const PrintBox* box = problem->picture1();
            // The bottom of the last line is its top plus the height of a 12 point line; it must
            // not pass the lower edge of the box's inner area.
            QVERIFY(box->lines().back().top + box->lineHeight(12) <= box->contentsRect().height());
            problem->Command2_Click();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        }
    }
};

// Creates the QApplication and runs the private slots. The class is declared in a .cpp file, so
// its moc output has to be included after it.
QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
