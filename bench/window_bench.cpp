// One tick of the real main window, from the timer's handler to the painted
// board, on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QWindow>

#include "main_window/form1.h"
#include "main_window/quit_question.h"
#include "resources/japanese_desktop.h"
#include "tests/support/scripted_input.h"

namespace {

struct Silent final : numora::CuePlayer {
    void play(std::string_view) override {}
};

void BM_TickToPaintedWindow(benchmark::State& bench) {
    numora::ScriptedInput input({"4", "4", "6", "4"});
    Silent silent;
    numora::MessageBoxQuitQuestion quit;
    float clock = 1000.0f;
    numora::Form1 form({input, silent, silent, quit, [&] { return clock; }, 1});
    form.show();
    while (!form.windowHandle()->isExposed()) QApplication::processEvents();
    form.Command2_Click();
    form.Command5_Click();
    // Count the board's paints, to show that every tick is really painted.
    struct PaintCounter final : QObject {
        long long* paints;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++*paints;
            return false;
        }
    };
    long long paints = 0;
    PaintCounter counter;
    counter.paints = &paints;
    form.findChild<QWidget*>("Picture1Inner")->installEventFilter(&counter);
    bool dog = true;
    for (auto _ : bench) {
        clock += 0.1f;
        if (clock > 1170.0f) clock = 1000.0f;  // stay inside one run
        if (dog) form.Timer1_Timer();
        else form.Timer2_Timer();
        dog = !dog;
        // Paint what the tick changed and put it on the (offscreen) screen,
        // as the event loop does right after the tick.
        QApplication::processEvents();
        benchmark::DoNotOptimize(paints);
    }
    bench.counters["paints/tick"] = benchmark::Counter(static_cast<double>(paints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TickToPaintedWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    numora::installJapaneseFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
