// numora-stats: which search is faster? Many simulated runs under exactly the
// program's rules, and the exact expectation from their Markov chain.
#include <CLI/CLI.hpp>
#include <QGuiApplication>
#include <QSaveFile>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>
#include <unistd.h>

#include "plot.h"
#include "report.h"
#include "run_control.h"

namespace {

using namespace numora;
using namespace numora::stats;

int fail(const std::string& message) {
    std::fprintf(stderr, "numora-stats: %s\n", message.c_str());
    return 2;
}

// A progress bar on stderr, only when it is a terminal and the job has run
// for more than a second.
class Progress {
public:
    explicit Progress(std::string what) : what_(std::move(what)), start_(std::chrono::steady_clock::now()) {}
    ~Progress() {
        if (shown_) std::fprintf(stderr, "\r\033[K");
    }
    void operator()(long long done, long long total) {
        if (!isatty(STDERR_FILENO)) return;
        if (std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1)) return;
        shown_ = true;
        const int width = 30;
        const int filled = total > 0 ? static_cast<int>(width * done / total) : 0;
        std::fprintf(stderr, "\r%s [%s%s] %3lld %%", what_.c_str(), std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     std::string(static_cast<std::size_t>(width - filled), ' ').c_str(), total > 0 ? 100 * done / total : 0);
        std::fflush(stderr);
    }

private:
    std::string what_;
    std::chrono::steady_clock::time_point start_;
    bool shown_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Which search is faster? Compares the two modes of the meeting experiment ヌモラ実験: both walkers "
        "search (２人が動くとき) or only the dog searches while Momotaro waits (１人が動くとき). It plays many "
        "180-second runs under exactly the program's rules (both timers every 200 ms, the dog's first; the "
        "restart tick after a meeting; the edge rule) and computes the exact expected meetings per run from "
        "the Markov chain of those rules.",
        "numora-stats"};
    std::vector<int> momo{4, 4};
    std::vector<int> dog{6, 4};
    long long runs = 10000;
    std::uint64_t seed = 1;
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bool perStep = false;
    bool map = false;
    std::string plot;
    std::string format = "table";
    app.add_option("--momo", momo, "Momotaro's starting point X,Y (0 to 10)")
        ->expected(2)->delimiter(',')->check(CLI::Range(0, 10))->capture_default_str();
    app.add_option("--dog", dog, "the dog's starting point X,Y (0 to 10)")
        ->expected(2)->delimiter(',')->check(CLI::Range(0, 10))->capture_default_str();
    app.add_option("--runs", runs, "simulated runs of each mode (1 to 10000000)")
        ->check(CLI::Range(1LL, 10'000'000LL))->capture_default_str();
    app.add_option("--seed", seed, "seed of the simulation (0 or more); the same seed gives the same figures")
        ->check(CLI::NonNegativeNumber)->capture_default_str();
    app.add_option("--threads", threads, "threads for the simulation and the map (1 to 256)")
        ->check(CLI::Range(1, 256))->capture_default_str();
    app.add_flag("--per-step", perStep,
                 "also compare the modes at an equal number of walker steps: expected steps to the first meeting "
                 "and meetings per 1000 steps");
    app.add_flag("--map", map,
                 "also print, for Momotaro's start, an 11 x 11 table over every start of the dog: exact meetings "
                 "per run of each mode, their ratio, and the faster per step");
    app.add_option("--plot", plot, "draw the map and the histograms of counts into this PNG file (implies --map)");
    app.add_option("--format", format, "output: table, csv or json")
        ->check(CLI::IsMember({"table", "csv", "json"}))->capture_default_str();
    app.set_version_flag("--version", std::string("numora-stats ") + NUMORA_VERSION);
    app.footer(
        "Figures: 'exact' are expectations from the chain; 'simulated' are means of the runs with a 95 % "
        "confidence interval. Times are seconds from Start. Exit status: 0 on success, 2 on bad arguments or "
        "an unwritable plot file.");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        std::replace(what.begin(), what.end(), '\n', ' ');
        return fail(what + " (see --help)");
    }
    if (momo.size() != 2 || dog.size() != 2) return fail("a starting point is X,Y (see --help)");

    // The plot needs a painter and fonts, but no window.
    std::unique_ptr<QGuiApplication> gui;
    if (!plot.empty()) {
        // Qt only paints here; its notes about the session would clutter stderr.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtFatalMsg) std::fprintf(stderr, "numora-stats: %s\n", qPrintable(message));
        });
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int guiArgc = 1;
        gui = std::make_unique<QGuiApplication>(guiArgc, argv);
        QSaveFile probe(QString::fromStdString(plot));
        if (!probe.open(QIODevice::WriteOnly)) return fail("cannot write " + plot);
        probe.cancelWriting();
        map = true;
    }

    Report report;
    report.momo = {momo[0], momo[1]};
    report.dog = {dog[0], dog[1]};
    report.runs = runs;
    report.seed = seed;
    report.perStep = perStep;
    report.exactBoth = exactFigures(kBothMove, report.momo, report.dog);
    report.exactOne = exactFigures(kDogMoves, report.momo, report.dog);
    {
        Progress progress("simulating");
        const auto both = playRuns(kBothMove, report.momo, report.dog, runs, seed, threads,
                                   [&](long long done) { progress(done, 2 * runs); });
        const auto one = playRuns(kDogMoves, report.momo, report.dog, runs, seed, threads,
                                  [&](long long done) { progress(runs + done, 2 * runs); });
        report.both = summarize(both);
        report.one = summarize(one);
        report.paired = compare(both, one);
    }
    if (map) {
        Progress progress("computing the map");
        report.map = computeMap(report.momo, threads, [&](long long done, long long total) { progress(done, total); });
    }

    write(std::cout, report, format == "csv" ? Format::Csv : format == "json" ? Format::Json : Format::Table);
    if (!plot.empty() && !writePlot(report, QString::fromStdString(plot))) return fail("cannot write " + plot);
    return 0;
}
