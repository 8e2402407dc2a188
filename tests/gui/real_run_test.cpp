// One whole run of 180 real seconds in the real window on a real X server:
// the buttons pressed with the mouse, the timers left to tick on their own.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <fstream>

#include "main_window/form1.h"
#include "gui_support.h"
#include "resources/japanese_desktop.h"
#include "sound/qt_cue_player.h"
#include "tests/support/audio_test_main.h"

using namespace numora;

namespace {

// Resident memory of this process, in bytes.
long long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

}  // namespace

class RealRunTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installJapaneseFonts(); }

    void wholeRunInRealTime() {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "needs a real X server (xvfb-run)");
        ScriptedInput input({"4", "4", "6", "4"});
        QtCuePlayer player, problemPlayer;  // the real ones, as the program has them
        ScriptedQuit quit;
        Form1 form({input, player, problemPlayer, quit, [] { return SystemTimeOfDay{}.now(); }, entropySeed()});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        auto* timer1 = form.findChild<QTimer*>("Timer1");
        auto* timer2 = form.findChild<QTimer*>("Timer2");
        int ticks1 = 0, ticks2 = 0;
        long long memoryAfterFirstTick = 0;
        connect(timer1, &QTimer::timeout, this, [&] {
            if (++ticks1 == 1) memoryAfterFirstTick = residentBytes();
        });
        connect(timer2, &QTimer::timeout, this, [&] { ++ticks2; });

        QTest::mouseClick(form.findChild<QPushButton*>("Command2"), Qt::LeftButton);
        QVERIFY(form.findChild<QPushButton*>("Command5")->isEnabled());
        QTest::mouseClick(form.findChild<QPushButton*>("Command5"), Qt::LeftButton);
        QVERIFY(timer1->isActive() && timer2->isActive());

        QTRY_VERIFY_WITH_TIMEOUT(!timer1->isActive() && !timer2->isActive(), 200 * 1000);
        const long long memoryAtEnd = residentBytes();

        qInfo("ticks: %d and %d; resident memory after the first tick %lld KiB, at the end %lld KiB", ticks1, ticks2,
              memoryAfterFirstTick / 1024, memoryAtEnd / 1024);
        QVERIFY(ticks1 >= 880 && ticks1 <= 902);
        QVERIFY(ticks2 >= 880 && ticks2 <= 902);
        QCOMPARE(form.findChild<QLabel*>("Label4")->text(), QStringLiteral(" 180 / 180 秒"));
        for (const char* on : {"Command1", "Command2", "Command3"})
            QVERIFY(form.findChild<QPushButton*>(on)->isEnabled());
        for (const char* off : {"Command4", "Command5", "Command6"})
            QVERIFY(!form.findChild<QPushButton*>(off)->isEnabled());
#if !defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer's quarantine holds freed memory, so only a plain build measures this.
        QVERIFY(memoryAtEnd - memoryAfterFirstTick <= 2 * 1024 * 1024);
#endif
    }
};

NUMORA_AUDIO_TEST_MAIN(RealRunTest)
#include "real_run_test.moc"
