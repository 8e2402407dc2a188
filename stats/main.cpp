// numora-stats: which search is faster? Many simulated runs under exactly the
// program's rules, and the exact expectation from their Markov chain.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <cstdio>
#include <thread>
#include <unistd.h>

#include "charts/charts.h"
#include "checked_file/checked_file.h"
#include "stats/output.h"
#include "stats/plot.h"
#include "stats/report_text.h"
#include "engine/starting_points.h"
#include "simulation/number_reading.h"
#include "stats/stats_text.h"
#include "translations/translations.h"

namespace {

using namespace numora;
using namespace numora::engine;
using namespace numora::stats;

// The help text promises these two statuses to scripts, so a change here needs a change there.
constexpr int kBadArguments = 2;
constexpr int kCannotWrite = 1;

// Hands the status back so that a caller can report and leave in one return statement.
int fail(const QString& message, int status) {
    std::fprintf(stderr, "numora-stats: %s\n", message.toUtf8().constData());
    return status;
}

// For mistakes on the command line only; the hint at the end is translated apart from the message,
// which arrives already translated.
int badArgument(const QString& message) { return fail(message + " " + NumoraStats::tr("(see --help)"), kBadArguments); }

// Writes text to standard output; a failure is reported and is the exit status.
int writeOut(const QString& text) {
    // A returned value is the description of the problem; an empty optional means that the text
    // was written.
    if (const auto problem = writeToStandardOutput(text.toUtf8()))
        return fail(NumoraStats::tr("cannot write the output: %1").arg(*problem), kCannotWrite);
    return 0;
}

// A progress bar on stderr, only when it is a terminal and the job has run
// for more than a second.
class Progress {
public:
    // The one-second wait counts from here, so the object should be made just before its job
    // starts.
    explicit Progress(QString what) : what_(std::move(what)), start_(std::chrono::steady_clock::now()) {}
    // Goes back to the start of the line and erases it, so that the report does not follow the
    // remains of a bar. When no bar was drawn nothing is sent, which keeps redirected stderr free
    // of escape codes.
    ~Progress() {
        if (shown_) std::fprintf(stderr, "\r\033[K");
    }
    void operator()(long long done, long long total) {
        if (!isatty(STDERR_FILENO)) return;
        if (std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1)) return;
        shown_ = true;
        constexpr int kWidth = 30;
        // Whole-number division rounds down: 2500 of 10000 runs gives 30 * 2500 / 10000 = 7 marks,
        // 23 spaces and 25 %. A total of 0 draws an empty bar instead of dividing by it.
        const int filled = total > 0 ? static_cast<int>(kWidth * done / total) : 0;
        // The carriage return with no newline draws each state over the last one.
        std::fprintf(stderr, "\r%s [%s%s] %3lld %%", what_.toUtf8().constData(), QByteArray(filled, '#').constData(),
                     QByteArray(kWidth - filled, ' ').constData(), total > 0 ? 100 * done / total : 0);
        std::fflush(stderr);
    }

private:
    QString what_;
    // A steady clock, so a change of the system time cannot hide the bar or bring it up early.
    std::chrono::steady_clock::time_point start_;
    // Set once a bar has really been drawn; the destructor relies on it.
    bool shown_ = false;
};

// A value as typed, with full-width digits and commas (from a Japanese input
// method) read as their ASCII twins.
QString folded(const QString& value) { return QString::fromStdString(foldFullWidth(value.toStdString())); }

// A point as --momo and --dog take it: "X,Y".
QString pointText(LatticePoint p) { return QStringLiteral("%1,%2").arg(p.x).arg(p.y); }

std::optional<LatticePoint> readPoint(const QString& value) {
    // Static, so the expression is built once and serves both points. It admits no sign or space,
    // which is why only the upper bound needs a test below: 11,0 matches but is refused by the
    // range, while -1,3 does not match at all.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}),(\\d{1,2})$"));
    const QRegularExpressionMatch m = pattern.match(folded(value));
    if (!m.hasMatch()) return std::nullopt;
    const int x = m.captured(1).toInt(), y = m.captured(2).toInt();
    if (x > 10 || y > 10) return std::nullopt;
    return LatticePoint{x, y};
}

// A whole number from low to high, or nothing.
std::optional<unsigned long long> readWhole(const QString& value, unsigned long long low, unsigned long long high) {
    const QString v = folded(value);
    static const QRegularExpression digits(QStringLiteral("^\\d{1,20}$"));
    // Tested before the conversion because toULongLong by itself also accepts surrounding spaces
    // and a plus sign.
    if (!digits.match(v).hasMatch()) return std::nullopt;
    bool ok = false;
    const unsigned long long n = v.toULongLong(&ok);
    // Twenty digits can exceed 64 bits: 99999999999999999999 passes the pattern, but the
    // conversion then clears ok.
    if (!ok || n < low || n > high) return std::nullopt;
    return n;
}

// Needs the application object to exist, and must run before the first text is looked up, since a
// text already fetched stays in its source language.
void loadTranslations() {
    // Our own texts, the charts' and the files', and Qt's for the parts of
    // the help that Qt writes.
    for (const char* name : {"numora-stats", "numora-charts", "numora-files"})
        installTranslation(QLocale(), QString::fromLatin1(name));
    installQtTranslation(QLocale());
}

}  // namespace

int main(int argc, char** argv) {
    // The plot needs a painter and fonts, but no window; Qt's notes about the
    // session would only clutter stderr.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg) std::fprintf(stderr, "numora-stats: %s\n", message.toUtf8().constData());
    });
    // With standard output closed, the first file the program opens would
    // take its place and receive the report: hold the place, and refuse.
    const bool outputClosed = fcntl(STDOUT_FILENO, F_GETFD) == -1;
    if (outputClosed) open("/dev/null", O_WRONLY);  // the lowest free descriptor: 1
    // Only the plot paints: without it the answer needs no platform plugin
    // and no fonts, which cost more than the exact figures themselves.
    const bool paints = std::any_of(argv + 1, argv + argc, [](const char* arg) {
        const std::string_view a(arg);
        return a == "--plot" || a.starts_with("--plot=");
    });
    const std::unique_ptr<QCoreApplication> app =
        paints ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("numora-stats"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NUMORA_VERSION));
    loadTranslations();

    if (outputClosed)
        return fail(NumoraStats::tr("cannot write the output: %1").arg(QString::fromLocal8Bit(std::strerror(EBADF))),
                    kCannotWrite);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        NumoraStats::tr(
            "Which search is faster? Compares the two modes of the meeting experiment ヌモラ実験: both walkers "
            "move (２人が動くとき) or only the dog moves while Momotaro waits (１人が動くとき). It plays many "
            "180-second runs under exactly the program's rules (both timers every 200 ms, the dog's first; the "
            "restart tick after a meeting; the edge rule) and computes the exact expected meetings per run from "
            "the Markov chain of those rules.") +
        "\n\n" +
        NumoraStats::tr(
            "Figures: 'exact' are expectations from the chain; 'simulated' are means of the runs with a 95 % "
            "confidence interval. Times are seconds from Start. Exit status: 0 on success, 1 when the output or "
            "the plot cannot be written, 2 on bad arguments."));
    // Qt's own help and version options carry texts that its Japanese
    // translation lacks; these say the same in both languages.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  NumoraStats::tr("show this help and exit"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     NumoraStats::tr("show the version and exit"));
    parser.addOption(help);
    parser.addOption(version);
    const QCommandLineOption momoOption(QStringLiteral("momo"),
                                        NumoraStats::tr("Momotaro's starting point X,Y (0 to 10; default 4,4)"),
                                        QStringLiteral("X,Y"), pointText(engine::kFirstMomo));
    const QCommandLineOption dogOption(QStringLiteral("dog"),
                                       NumoraStats::tr("the dog's starting point X,Y (0 to 10; default 6,4)"),
                                       QStringLiteral("X,Y"), pointText(engine::kFirstDog));
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        NumoraStats::tr("simulated runs of each mode (1 to 10000000; default 10000)"),
                                        QStringLiteral("N"), QStringLiteral("10000"));
    const QCommandLineOption seedOption(
        QStringLiteral("seed"),
        NumoraStats::tr(
            "seed of the simulation (0 to 18446744073709551615; default 1); the same seed gives the same figures"),
        QStringLiteral("N"), QStringLiteral("1"));
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const QCommandLineOption threadsOption(
        QStringLiteral("threads"),
        NumoraStats::tr("threads for the simulation and the map (1 to 256; default %1)").arg(cores),
        QStringLiteral("N"), QString::number(cores));
    const QCommandLineOption perStepOption(
        QStringLiteral("per-step"),
        NumoraStats::tr("also compare the modes at an equal number of walker steps: expected "
                        "steps to the first meeting and meetings per 1000 steps in the long run"));
    const QCommandLineOption mapOption(
        QStringLiteral("map"),
        NumoraStats::tr("also give, for Momotaro's start, an 11 x 11 table over every start of the "
                        "dog: exact meetings per run of each mode, their ratio, and the faster per "
                        "step (in CSV, the map's table instead of the figures)"));
    const QCommandLineOption plotOption(
        QStringLiteral("plot"),
        NumoraStats::tr("draw the map and the histograms of counts into this PNG file, a new one "
                        "or a regular file (implies --map)"),
        NumoraStats::tr("FILE"));
    const QCommandLineOption formatOption(QStringLiteral("format"),
                                          NumoraStats::tr("output: table, csv or json (default table)"),
                                          QStringLiteral("FORMAT"), QStringLiteral("table"));
    parser.addOptions({momoOption, dogOption, runsOption, seedOption, threadsOption, perStepOption, mapOption,
                       plotOption, formatOption});

    if (!parser.parse(QCoreApplication::arguments())) return badArgument(parser.errorText());
    // The usage line names the command, not the path it was started by.
    if (parser.isSet(help))
        return writeOut(
            parser.helpText().replace(QCoreApplication::arguments().constFirst(), QStringLiteral("numora-stats")));
    if (parser.isSet(version))
        return writeOut(QStringLiteral("numora-stats %1\n").arg(QCoreApplication::applicationVersion()));
    if (!parser.positionalArguments().isEmpty())
        return badArgument(NumoraStats::tr("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()));
    for (const QCommandLineOption& o :
         {momoOption, dogOption, runsOption, seedOption, threadsOption, plotOption, formatOption})
        if (parser.values(o).size() > 1)
            return badArgument(NumoraStats::tr("--%1 is given more than once").arg(o.names().constFirst()));

    Report report;
    // Each option's value as it must be; the first that is not is told.
    QString refused;
    const auto point = [&](const QCommandLineOption& o) {
        const auto p = readPoint(parser.value(o));
        if (!p && refused.isEmpty())
            refused = NumoraStats::tr("--%1: '%2' is not a point X,Y with X and Y from 0 to 10")
                          .arg(o.names().constFirst(), parser.value(o));
        return p.value_or(LatticePoint{});
    };
    const auto whole = [&](const QCommandLineOption& o, unsigned long long low, unsigned long long high) {
        const auto n = readWhole(parser.value(o), low, high);
        if (!n && refused.isEmpty())
            refused = NumoraStats::tr("--%1: '%2' is not a whole number from %3 to %4")
                          .arg(o.names().constFirst(), parser.value(o), QString::number(low), QString::number(high));
        return n.value_or(0);
    };
    const LatticePoint momo = point(momoOption), dog = point(dogOption);
    const unsigned long long runs = whole(runsOption, 1, 10'000'000),
                             seed = whole(seedOption, 0, std::numeric_limits<std::uint64_t>::max()),
                             threads = whole(threadsOption, 1, 256);
    if (!refused.isEmpty()) return badArgument(refused);
    const QString formatName = parser.value(formatOption);
    if (formatName != "table" && formatName != "csv" && formatName != "json")
        return badArgument(NumoraStats::tr("--format: '%1' is not table, csv or json").arg(formatName));
    const Format format = formatName == "csv" ? Format::Csv : formatName == "json" ? Format::Json : Format::Table;

    // The plot's file is checked before any work, and nothing on disk changes
    // when it is refused.
    const bool plot = parser.isSet(plotOption);
    const QString plotPath = parser.value(plotOption);
    if (plot) {
        if (plotPath.isEmpty()) return badArgument(NumoraStats::tr("--plot needs a file name"));
        if (const auto problem = writeTargetProblem(plotPath)) return fail(*problem, kCannotWrite);
    }

    report.momo = momo;
    report.dog = dog;
    report.runs = static_cast<long long>(runs);
    report.seed = seed;
    report.perStep = parser.isSet(perStepOption);
    report.exactBoth = exactFigures(kBothMove, report.momo, report.dog);
    report.exactOne = exactFigures(kOneMoves, report.momo, report.dog);
    {
        Progress progress(NumoraStats::tr("simulating"));
        report.simulated = simulate(report.momo, report.dog, report.runs, report.seed, static_cast<int>(threads),
                                    [&](long long done) { progress(done, report.runs); });
    }
    if (plot || parser.isSet(mapOption)) {
        Progress progress(NumoraStats::tr("computing the map"));
        report.map = computeMap(report.momo, static_cast<int>(threads),
                                [&](long long done, long long total) { progress(done, total); });
    }

    if (const int status = writeOut(formatReport(report, format))) return status;
    if (plot) {
        if (const auto problem = writePlot(report, plotPath)) return fail(*problem, kCannotWrite);
    }
    return 0;
}
