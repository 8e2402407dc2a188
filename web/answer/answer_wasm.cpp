// The answer's engine as the web page's worker sees it: a few extern "C"
// functions over the same plain C++ that numora-stats and numora-lab use.
// Every call leaves its result in the output buffer as one JSON object;
// numbers are written with 17 significant digits, so a double comes back as
// the very same double. Built without threads: the worker is the thread.
//
//   answer_figures(momo, dog)  the exact figures of both modes (the seconds
//                              to the first meeting among them), their
//                              comparison, the conclusion the rule chose
//                              and why it comes out so
//   answer_map(momo)           every dog start: meetings per run, steps,
//                              their ratio and the faster per step
//   answer_race(seed, first, count, momo, dog)
//                              runs first..first+count-1 of both modes, as
//                              counts of runs per number of meetings
//   answer_race_watch(seed, run, speed, now, resumed, momo, dog)
//                              the same runs played at a pace the class can
//                              watch, from run `run` on: the clock steps due
//                              by the page's clock, the runs they finished
//                              (as answer_race counts them) and where every
//                              walker of both lanes stands
//   answer_race_tally()        every run of the race so far, counted as
//                              answer_race counts a slice: the tally that
//                              answer_race and answer_race_watch add their
//                              runs to, afresh for another seed, other points
//                              or a race from run 0
//   answer_paired_share(momo, dog)
//                              of the lab's number of simulated pairs of
//                              runs, the share in which waiting met as often
//                              or more often, and the number of pairs
//   answer_ticks(low, high, maxIntervals, whole)
//                              the axis ticks the charts use
//   answer_chart_sources()     the charts' words in English, an array in the
//                              order answer_chart_words takes them
//   answer_chart_words(size)   the charts' words in the reader's language,
//                              one a line (the input), for every chart after
//   answer_chart_bars(both, one, width, height, fontSize)
//                              the expected values' bars as SVG (NaN: still
//                              being computed); the output is the SVG's text
//   answer_map_keep(momo)      the map answer_map made for this Momotaro
//                              kept as the input holds it: for each cell
//                              (y * 11 + x) meetings per run both, one and
//                              steps both, one as float64, so that a thread
//                              draws the map another computed
//   answer_class_means(count)  the class's mean of each mode over its counts
//                              (rows as for answer_class_file), null with
//                              none, and each mode's counts, for the histogram
//   answer_chart_map(momo, dog, width, height, fontSize)
//                              the map as SVG, from the map answer_map made
//                              for this Momotaro (made now if it was not)
//   answer_chart_histogram(size, width, height, fontSize)
//                              the histogram as SVG; the input holds five
//                              lines of numbers: runs per count of both modes,
//                              of one, the two expected values (NaN: none),
//                              the class's counts of both modes, of one
//   answer_chart_map_point(x, y)
//                              the lattice point under (x, y) of the last map
//                              drawn, as [x, y], or null off its grid
//   answer_class_limits()      the table's limits and the lab's file headers
//   answer_input(size)         room for size bytes of input, for the calls below
//   answer_class_table(size, both, one, header)
//                              the class's rows read from the input's UTF-8
//                              text, or the reason for a refusal; both < 0
//                              finds the count columns by their names; with
//                              the first rows and the likely columns, to
//                              choose from when they are not named
//   answer_class_file_kind(size)
//                              what a file's bytes (the input) are before
//                              they are decoded: text, a workbook, a binary
//   answer_count_cell(size)    one typed cell (the input) read as a count
//   answer_class_file(count)   the lab's own file of count rows, each row two
//                              int32 in the input (-1 for an empty cell); the
//                              output is the file's bytes, not JSON
//   answer_class_paste(count, top, left, size, both, one, header)
//                              cells copied from a spreadsheet pasted into
//                              count rows (as for answer_class_file) from row
//                              top, column left, read as a file is read; the
//                              text's size bytes of UTF-8 follow the rows in
//                              the input; both < 0 places the cells by their
//                              names or as they stand, else in the chosen
//                              columns; with what a chooser shows when the
//                              cells cannot be placed with certainty
//   answer_class_take(count, placed, size)
//                              the experiment's record of runs (the text's
//                              size bytes, after count rows and placed
//                              int32: where the last taking put each run)
//                              taken into the rows, each run once: the rows
//                              after it and where each run is now
//   answer_kept_class(size)    the page's kept store (the input's JSON text:
//                              "rows" and "saved", with "rowCount" and
//                              "savedCount") read as far as it can be: for
//                              each array the rows kept and what was left out
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart_description/describe.h"
#include "chart_description/svg.h"
#include "simulation/headless_run.h"
#include "stats/answer.h"
#include "stats/class_table.h"
#include "stats/comparison.h"
#include "stats/kept_rows.h"
#include "stats/monte_carlo.h"
#include "stats/race.h"
#include "stats/report.h"
#include "stats/taken_runs.h"
#include "stats/ticks.h"

namespace numora {
namespace {

std::string& out() {
    static std::string text;
    return text;
}

std::string& in() {
    static std::string bytes;
    return bytes;
}

std::string_view input(std::uint32_t size) { return std::string_view(in()).substr(0, size); }

void number(std::string& s, double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    s += text;
}

void quoted(std::string& s, const std::string& text) {
    s += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') s += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            // A tab or line end inside a refused cell: JSON takes no raw control characters.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            s += escaped;
            continue;
        }
        s += c;
    }
    s += '"';
}

void figures(std::string& s, const stats::ExactFigures& f) {
    s += "{\"meetingsPerRun\":";
    number(s, f.meetingsPerRun);
    s += ",\"expectedTicksToMeet\":";
    number(s, f.expectedTicksToMeet);
    s += ",\"expectedStepsToMeet\":";
    number(s, f.expectedStepsToMeet);
    s += ",\"meetingsPer1000Steps\":";
    number(s, f.meetingsPer1000Steps);
    s += ",\"expectedSecondsToMeet\":";
    number(s, f.expectedSecondsToMeet);
    s += ",\"chanceOfNoMeetingInRun\":";
    number(s, f.chanceOfNoMeetingInRun);
    s += ",\"meanSecondsToMeetInRun\":";
    number(s, f.meanSecondsToMeetInRun);
    s += '}';
}

const char* fasterName(stats::FasterPerStep f) {
    return f == stats::FasterPerStep::Both ? "both" : f == stats::FasterPerStep::Waiting ? "waiting" : "equal";
}

const char* clockCaseName(stats::ClockCase c) {
    using C = stats::ClockCase;
    switch (c) {
    case C::AlmostNever: return "almostNever";
    case C::Even: return "even";
    case C::Together: return "together";
    case C::Waiting: return "waiting";
    case C::AsOftenTogetherSooner: return "asOftenTogetherSooner";
    case C::AsOftenWaitingSooner: return "asOftenWaitingSooner";
    case C::TogetherMoreOftenNotSooner: return "togetherMoreOftenNotSooner";
    case C::WaitingMoreOftenNotSooner: return "waitingMoreOftenNotSooner";
    case C::MeasuresPart: return "measuresPart";
    }
    return "even";
}

const char* sideName(stats::Side side) {
    return side == stats::Side::Date ? "date" : side == stats::Side::Professor ? "professor" : "neither";
}

void counts(std::string& s, const std::vector<long long>& bins) {
    s += '[';
    for (std::size_t i = 0; i < bins.size(); ++i) {
        if (i > 0) s += ',';
        s += std::to_string(bins[i]);
    }
    s += ']';
}

void count(std::string& s, const std::optional<int>& c) { s += c ? std::to_string(*c) : "null"; }

// Rows as JSON: [[both, one], …] with null for an empty cell.
void classRows(std::string& s, const stats::ClassRows& rows) {
    s += '[';
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) s += ',';
        s += '[';
        count(s, rows[i].both);
        s += ',';
        count(s, rows[i].one);
        s += ']';
    }
    s += ']';
}

// Rows as the page sends them: two int32 per row, -1 for an empty cell.
stats::ClassRows classRowsOf(std::string_view bytes) {
    stats::ClassRows rows;
    for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
        std::int32_t pair[2];
        std::memcpy(pair, bytes.data() + i, sizeof pair);
        const auto cell = [](std::int32_t v) { return v < 0 ? std::nullopt : std::optional<int>(v); };
        rows.push_back({cell(pair[0]), cell(pair[1])});
    }
    return rows;
}

// Columns as JSON: {"both": …, "one": …, "header": …}.
void columnsJson(std::string& s, const stats::CountColumns& c) {
    s += "{\"both\":" + std::to_string(c.both) + ",\"one\":" + std::to_string(c.one) +
         ",\"header\":" + (c.header ? "true" : "false") + "}";
}

// A table as JSON: the rows or why not, a refused cell as read and as a
// message shows it, and what a chooser shows.
void tableJson(std::string& s, const stats::ClassTable& t) {
    s += "{\"error\":\"";
    s += stats::errorName(t.error);
    s += "\",\"rows\":";
    classRows(s, t.rows);
    s += ",\"line\":" + std::to_string(t.line) + ",\"cell\":";
    quoted(s, t.cell);
    s += ",\"shownCell\":";
    quoted(s, stats::shownCell(t.cell));
    s += ",\"columnCount\":" + std::to_string(t.columnCount) + ",\"preview\":[";
    for (std::size_t r = 0; r < t.preview.size(); ++r) {
        if (r > 0) s += ',';
        s += '[';
        for (std::size_t c = 0; c < t.preview[r].size(); ++c) {
            if (c > 0) s += ',';
            quoted(s, t.preview[r][c]);
        }
        s += ']';
    }
    s += "],\"naming\":\"";
    s += stats::namingName(t.naming);
    s += "\",\"likely\":";
    columnsJson(s, stats::likelyCountColumns(t));
    s += '}';
}

LatticePoint point(int x, int y) { return {x < 0 ? 0 : x > 10 ? 10 : x, y < 0 ? 0 : y > 10 ? 10 : y}; }

std::uint64_t seedOf(std::uint32_t high, std::uint32_t low) { return (static_cast<std::uint64_t>(high) << 32) | low; }

// Counts of runs per number of meetings and the paired comparison, as the
// race's slices hand them out; the first number of s is the number of runs.
void writeRace(std::string& s, const stats::RaceTally& t) {
    s = "{\"runs\":" + std::to_string(t.runs()) + ",\"both\":";
    counts(s, t.modes[0].runsWithCount());
    s += ",\"one\":";
    counts(s, t.modes[1].runsWithCount());
    s += ",\"bothMore\":" + std::to_string(t.bothMore) + ",\"bothFewer\":" + std::to_string(t.bothFewer);
}

// The paces the race can be watched at, as the lab offers them: clock steps
// per 200 ms of the page's clock.
constexpr int kWatchedSpeeds[] = {1, 10, 100};
// At most this many clock steps in one call: a page that was hidden or held
// up takes up the pace again instead of racing through what it missed.
constexpr int kMostStepsPerCall = 1000;

// The race being watched, and its pace.
struct WatchedRace {
    std::optional<stats::RaceLanes> lanes;
    double lastNow = 0;
    double owedMilliseconds = 0;  // of the pace, not yet a whole clock step
};

WatchedRace& watched() {
    static WatchedRace w;
    return w;
}

// Every run of the race so far, whole runs and watched ones alike.
struct KeptRace {
    std::uint64_t seed = 0;
    LatticePoint momo, dog;
    stats::RaceTally tally;
};

KeptRace& keptRace() {
    static KeptRace k;
    return k;
}

// The kept race's runs with those of a slice of the race of (seed, momo,
// dog) from run first added: a slice of another race, or from run 0, starts
// the tally afresh.
void keepRuns(std::uint64_t seed, LatticePoint momo, LatticePoint dog, long long first, const stats::RaceTally& slice) {
    KeptRace& k = keptRace();
    if (first == 0 || seed != k.seed || momo != k.momo || dog != k.dog) k = KeptRace{seed, momo, dog, {}};
    for (std::size_t m = 0; m < k.tally.modes.size(); ++m) k.tally.modes[m].merge(slice.modes[m]);
    k.tally.bothMore += slice.bothMore;
    k.tally.bothFewer += slice.bothFewer;
}

}  // namespace
// The last map made, kept for its chart.
struct KeptMap {
    std::optional<LatticePoint> momo;
    std::array<stats::MapCell, 121> cells{};
};
KeptMap& keptMap() {
    static KeptMap m;
    return m;
}
const std::array<stats::MapCell, 121>& mapFor(LatticePoint momo) {
    KeptMap& m = keptMap();
    if (m.momo != momo) {
        m.cells = stats::computeMap(momo, 1);
        m.momo = momo;
    }
    return m.cells;
}

chart::Words& words() {
    static chart::Words w;
    return w;
}

chart::Chart& lastMapChart() {
    static chart::Chart c;
    return c;
}

std::optional<double> given(double v) { return v == v ? std::optional<double>(v) : std::nullopt; }

chart::Frame frame(double width, double height, double fontSize) {
    chart::Frame f;
    f.width = width;
    f.height = height;
    f.fontSize = fontSize;
    return f;
}

// The numbers of one line of text, blank-separated; "NaN" reads as NaN.
std::vector<double> numbersOf(std::string_view line) {
    std::vector<double> v;
    std::string word;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ' ') {
            if (!word.empty()) v.push_back(std::strtod(word.c_str(), nullptr));
            word.clear();
        } else {
            word += line[i];
        }
    }
    return v;
}

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (true) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace numora

using namespace numora;

extern "C" {

const char* answer_out() { return out().data(); }
std::uint32_t answer_out_size() { return static_cast<std::uint32_t>(out().size()); }

// Points outside 0..10 are taken at the nearest edge.
void answer_figures(int momoX, int momoY, int dogX, int dogY) {
    const stats::Answer a = stats::exactAnswer(point(momoX, momoY), point(dogX, dogY));
    const stats::SentenceChoice c = stats::sentenceFor(a);
    std::string& s = out();
    s = "{\"momo\":[" + std::to_string(a.momo.x) + "," + std::to_string(a.momo.y) + "],\"dog\":[" +
        std::to_string(a.dog.x) + "," + std::to_string(a.dog.y) + "],\"both\":";
    figures(s, a.both);
    s += ",\"one\":";
    figures(s, a.one);
    s += ",\"ratio\":";
    if (const auto r = stats::meetingRatio(a.both.meetingsPerRun, a.one.meetingsPerRun)) number(s, *r);
    else s += "null";
    s += ",\"sentence\":{\"clockCase\":\"";
    s += clockCaseName(c.clockCase);
    s += "\",\"side\":\"";
    s += sideName(c.side);
    s += "\",\"fewerSteps\":\"";
    s += fasterName(c.fewerSteps);
    s += '"';
    for (const auto& [name, text] :
         {std::pair{"secondsBoth", c.secondsBoth}, std::pair{"secondsOne", c.secondsOne},
          std::pair{"stepsBoth", c.stepsBoth}, std::pair{"stepsOne", c.stepsOne},
          std::pair{"clock", std::string(c.clock)}, std::pair{"effort", std::string(c.effort)},
          std::pair{"place", std::string(c.place)}, std::pair{"join", std::string(c.join)}}) {
        s += ",\"";
        s += name;
        s += "\":";
        quoted(s, text);
    }
    s += "},\"whyTitle\":";
    quoted(s, stats::kWhyTitle);
    s += ",\"why\":[";
    for (const stats::WhyPoint& w : stats::kWhy) {
        if (&w != stats::kWhy) s += ',';
        s += '[';
        quoted(s, w.heading);
        s += ',';
        quoted(s, w.body);
        s += ']';
    }
    s += "]}";
}

void answer_map(int momoX, int momoY) {
    const LatticePoint momo = point(momoX, momoY);
    const auto& map = mapFor(momo);
    std::string& s = out();
    s = "{\"momo\":[" + std::to_string(momo.x) + "," + std::to_string(momo.y) + "],\"cells\":[";
    for (std::size_t i = 0; i < map.size(); ++i) {
        if (i > 0) s += ',';
        s += '[';
        number(s, map[i].both);
        s += ',';
        number(s, map[i].one);
        s += ',';
        number(s, map[i].stepsBoth);
        s += ',';
        number(s, map[i].stepsOne);
        s += ',';
        if (const auto r = stats::meetingRatio(map[i].both, map[i].one)) number(s, *r);
        else s += "null";
        s += ",\"";
        s += fasterName(stats::fasterPerStep(map[i].stepsBoth, map[i].stepsOne));
        s += "\"]";
    }
    s += "]}";
}

// Run i of each mode draws from the stream of (seed, mode, i), as in
// numora-stats, so a race played in slices of any size counts the same runs.
void answer_race(std::uint32_t seedHigh, std::uint32_t seedLow, std::uint32_t first, std::uint32_t count, int momoX,
                 int momoY, int dogX, int dogY) {
    stats::RaceLanes lanes(seedOf(seedHigh, seedLow), point(momoX, momoY), point(dogX, dogY));
    lanes.startAt(first);
    stats::RaceTally race;
    lanes.playWhole(count, race);
    keepRuns(lanes.seed(), lanes.startingMomo(), lanes.startingDog(), first, race);
    writeRace(out(), race);
    out() += '}';
}

// now: the page's clock in milliseconds (any origin, never going back);
// speed: 0, 1 or 2 for one, ten or a hundred clock steps per 200 ms.
// resumed: the race was paused (or played whole runs) since the last call,
// so the time in between owes no steps. Another seed, other points or a run
// other than the one under way starts that run afresh. The runs finished in
// this call are counted as answer_race counts them, then "lanes": for each
// mode [momo x, momo y, dog x, dog y, seconds into the run, meetings so far],
// and "run": the run now under way.
void answer_race_watch(std::uint32_t seedHigh, std::uint32_t seedLow, std::uint32_t run, int speed, double now,
                       int resumed, int momoX, int momoY, int dogX, int dogY) {
    WatchedRace& w = watched();
    const std::uint64_t seed = seedOf(seedHigh, seedLow);
    const LatticePoint momo = point(momoX, momoY), dog = point(dogX, dogY);
    if (!w.lanes || seed != w.lanes->seed() || momo != w.lanes->startingMomo() || dog != w.lanes->startingDog() ||
        run != w.lanes->run()) {
        w.lanes.emplace(seed, momo, dog);
        w.lanes->startAt(run);
        resumed = 1;
    }
    if (resumed) {
        w.lastNow = now;
        w.owedMilliseconds = 0;
    }
    const int pace = kWatchedSpeeds[speed < 0 ? 0 : speed > 2 ? 2 : speed];
    w.owedMilliseconds += (now > w.lastNow ? now - w.lastNow : 0) * pace;
    w.lastNow = now;
    long long steps = static_cast<long long>(w.owedMilliseconds / kTickMilliseconds);
    w.owedMilliseconds -= static_cast<double>(steps) * kTickMilliseconds;
    if (steps > kMostStepsPerCall) {
        steps = kMostStepsPerCall;
        w.owedMilliseconds = 0;
    }
    stats::RaceTally race;
    for (long long k = 0; k < steps; ++k) w.lanes->step(race);
    keepRuns(seed, momo, dog, run, race);
    std::string& s = out();
    writeRace(s, race);
    s += ",\"lanes\":[";
    for (int l = 0; l < 2; ++l) {
        if (l > 0) s += ',';
        const LatticePoint m = w.lanes->momo(l), d = w.lanes->dog(l);
        s += '[' + std::to_string(m.x) + ',' + std::to_string(m.y) + ',' + std::to_string(d.x) + ',' +
             std::to_string(d.y) + ',';
        number(s, w.lanes->elapsedSeconds(l));
        s += ',' + std::to_string(w.lanes->meetCount(l)) + ']';
    }
    s += "],\"run\":" + std::to_string(w.lanes->run()) + '}';
}

void answer_race_tally() {
    writeRace(out(), keptRace().tally);
    out() += '}';
}

void answer_paired_share(int momoX, int momoY, int dogX, int dogY) {
    const stats::Simulation sim =
        stats::simulate(point(momoX, momoY), point(dogX, dogY), stats::kPairedShareRuns, 1, 1);
    std::string& s = out();
    s = "{\"waitingAsOftenOrMore\":";
    number(s, sim.paired.waitingAsOftenOrMore());
    s += ",\"pairs\":" + std::to_string(stats::kPairedShareRuns) + '}';
}

void answer_ticks(double low, double high, int maxIntervals, int wholeNumbers) {
    const stats::AxisTicks t = stats::chooseTicks(low, high, maxIntervals, wholeNumbers != 0);
    std::string& s = out();
    s = "{\"step\":";
    number(s, t.step);
    s += ",\"decimals\":" + std::to_string(t.decimals) + ",\"values\":[";
    for (std::size_t i = 0; i < t.values.size(); ++i) {
        if (i > 0) s += ',';
        number(s, t.values[i]);
    }
    s += "]}";
}

void answer_chart_sources() {
    chart::Words english;
    std::string& s = out();
    s = "[";
    for (const std::string* w : chart::wordFields(english)) {
        if (s.size() > 1) s += ',';
        quoted(s, *w);
    }
    s += ']';
}

void answer_chart_words(std::uint32_t size) {
    const std::vector<std::string_view> lines = linesOf(input(size));
    chart::Words w;
    const std::vector<std::string*> fields = chart::wordFields(w);
    for (std::size_t i = 0; i < fields.size() && i < lines.size(); ++i)
        if (!lines[i].empty()) *fields[i] = std::string(lines[i]);
    words() = w;
}

void answer_chart_bars(double both, double one, double width, double height, double fontSize) {
    out() = chart::toSvg(chart::describeBars({given(both), given(one)}, frame(width, height, fontSize), words()));
}

void answer_map_keep(int momoX, int momoY) {
    KeptMap& m = keptMap();
    const std::string_view bytes = input(static_cast<std::uint32_t>(m.cells.size() * 4 * sizeof(double)));
    if (bytes.size() < m.cells.size() * 4 * sizeof(double)) return;
    for (std::size_t i = 0; i < m.cells.size(); ++i) {
        double v[4];
        std::memcpy(v, bytes.data() + i * sizeof v, sizeof v);
        m.cells[i] = {v[0], v[1], v[2], v[3]};
    }
    m.momo = point(momoX, momoY);
}

void answer_class_means(std::uint32_t rowCount) {
    std::vector<int> counts[2];
    for (const stats::ClassRow& r : classRowsOf(input(rowCount * 8))) {
        if (r.both) counts[0].push_back(*r.both);
        if (r.one) counts[1].push_back(*r.one);
    }
    std::string& s = out();
    s = "{";
    for (int m = 0; m < 2; ++m) {
        s += m == 0 ? "\"both\":" : ",\"one\":";
        if (const auto mean = chart::classMean(counts[m])) number(s, *mean);
        else s += "null";
        s += m == 0 ? ",\"bothCounts\":" : ",\"oneCounts\":";
        s += '[';
        for (std::size_t i = 0; i < counts[m].size(); ++i) s += (i ? "," : "") + std::to_string(counts[m][i]);
        s += ']';
    }
    s += '}';
}

void answer_chart_map(int momoX, int momoY, int dogX, int dogY, double width, double height, double fontSize) {
    chart::MapFigures f;
    f.momo = point(momoX, momoY);
    f.dog = point(dogX, dogY);
    f.cells = mapFor(f.momo);
    lastMapChart() = chart::describeMap(f, frame(width, height, fontSize), words());
    out() = chart::toSvg(lastMapChart());
}

void answer_chart_map_point(double x, double y) {
    const std::optional<LatticePoint> p = chart::mapPointAt(lastMapChart(), x, y);
    out() = p ? "[" + std::to_string(p->x) + "," + std::to_string(p->y) + "]" : std::string("null");
}

void answer_chart_histogram(std::uint32_t size, double width, double height, double fontSize) {
    const std::vector<std::string_view> lines = linesOf(input(size));
    const auto line = [&](std::size_t i) { return i < lines.size() ? numbersOf(lines[i]) : std::vector<double>{}; };
    chart::HistogramFigures f;
    for (double v : line(0)) f.runsBoth.push_back(static_cast<long long>(v));
    for (double v : line(1)) f.runsOne.push_back(static_cast<long long>(v));
    const std::vector<double> expected = line(2);
    if (expected.size() == 2) {
        f.expectedBoth = given(expected[0]);
        f.expectedOne = given(expected[1]);
    }
    for (double v : line(3)) f.classBoth.push_back(static_cast<int>(v));
    for (double v : line(4)) f.classOne.push_back(static_cast<int>(v));
    out() = chart::toSvg(chart::describeHistogram(f, frame(width, height, fontSize), words()));
}

void answer_class_limits() {
    std::string& s = out();
    s = "{\"maxRows\":" + std::to_string(stats::kMaxClassRows) +
        ",\"maxCount\":" + std::to_string(stats::kMaxClassCount) +
        ",\"maxFileBytes\":" + std::to_string(stats::kMaxClassFileBytes) +
        ",\"maxColumns\":" + std::to_string(stats::kMaxChoosableColumns) + ",\"headers\":[";
    quoted(s, std::string(stats::kBothHeader));
    s += ',';
    quoted(s, std::string(stats::kOneHeader));
    s += "]}";
}

// The input's bytes stay until the next answer_input.
char* answer_input(std::uint32_t size) {
    in().assign(size, '\0');
    return in().data();
}

void answer_class_table(std::uint32_t size, int both, int one, int header) {
    std::optional<stats::CountColumns> chosen;
    if (both >= 0) chosen = stats::CountColumns{both, one, header != 0};
    std::string& s = out();
    s.clear();
    tableJson(s, stats::readClassTable(input(size), chosen));
}

void answer_class_file_kind(std::uint32_t size) {
    const stats::ClassFileKind k = stats::classFileKind(input(size));
    out() = k == stats::ClassFileKind::Workbook ? "{\"kind\":\"workbook\"}"
            : k == stats::ClassFileKind::Binary ? "{\"kind\":\"binary\"}"
                                                : "{\"kind\":\"text\"}";
}

void answer_count_cell(std::uint32_t size) {
    const stats::CellValue v = stats::readCountCell(input(size));
    using K = stats::CellValue::Kind;
    std::string& s = out();
    s = "{\"kind\":\"";
    s += v.kind == K::Count ? "count" : v.kind == K::Empty ? "empty" : "refused";
    s += "\",\"count\":" + std::to_string(v.count) + ",\"shown\":";
    const std::string_view text = input(size);
    quoted(s, v.kind == K::Refused ? stats::shownCell(text.substr(0, 4096)) : std::string());
    s += '}';
}

void answer_class_file(std::uint32_t rowCount) { out() = stats::formatClassTable(classRowsOf(input(rowCount * 8))); }

void answer_class_paste(std::uint32_t rowCount, int top, int left, std::uint32_t textSize, int both, int one,
                        int header) {
    const std::string_view bytes = input(rowCount * 8 + textSize);
    std::optional<stats::CountColumns> chosen;
    if (both >= 0) chosen = stats::CountColumns{both, one, header != 0};
    const stats::PastedRows p =
        stats::pasteIntoClassRows(classRowsOf(bytes.substr(0, rowCount * 8)), top, left,
                                  bytes.substr(std::min<std::size_t>(bytes.size(), rowCount * 8)), chosen);
    std::string& s = out();
    s = "{\"outcome\":\"";
    s += stats::outcomeName(p.outcome);
    s += "\",\"rows\":";
    classRows(s, p.rows);
    s += ",\"cell\":";
    quoted(s, p.cell);
    s += ",\"shownCell\":";
    quoted(s, stats::shownCell(p.cell));
    s += ",\"line\":" + std::to_string(p.line) + ",\"table\":";
    tableJson(s, p.table);
    s += '}';
}

void answer_class_take(std::uint32_t rowCount, std::uint32_t placedCount, std::uint32_t textSize) {
    const std::string_view bytes = input(rowCount * 8 + placedCount * 4 + textSize);
    const std::size_t rowBytes = std::min<std::size_t>(bytes.size(), rowCount * 8);
    const std::size_t placedBytes = std::min<std::size_t>(bytes.size() - rowBytes, placedCount * 4);
    std::vector<int> earlier(placedBytes / 4);
    if (!earlier.empty()) std::memcpy(earlier.data(), bytes.data() + rowBytes, earlier.size() * 4);
    const stats::TakenRuns t =
        stats::takeRecordedRuns(classRowsOf(bytes.substr(0, rowBytes)), bytes.substr(rowBytes + placedBytes), earlier);
    std::string& s = out();
    s = "{\"outcome\":\"";
    s += stats::outcomeName(t.outcome);
    s += "\",\"rows\":";
    classRows(s, t.rows);
    s += ",\"placed\":[";
    for (std::size_t i = 0; i < t.placed.size(); ++i) s += (i ? "," : "") + std::to_string(t.placed[i]);
    s += "],\"added\":" + std::to_string(t.added) + '}';
}

void answer_kept_class(std::uint32_t size) {
    const std::string_view text = input(size);
    std::string& s = out();
    s = "{";
    for (const auto& [name, countName] : {std::pair{"rows", "rowCount"}, std::pair{"saved", "savedCount"}}) {
        const stats::KeptRows k = stats::readKeptRows(text, name, countName);
        if (s.size() > 1) s += ',';
        s += '"';
        s += name;
        s += "\":{\"rows\":";
        classRows(s, k.rows);
        s += ",\"unreadable\":" + std::to_string(k.unreadable) + ",\"unreadableAt\":[";
        for (std::size_t i = 0; i < k.unreadableAt.size(); ++i) s += (i ? "," : "") + std::to_string(k.unreadableAt[i]);
        s += "],\"overLimit\":" + std::to_string(k.overLimit) + ",\"entries\":" + std::to_string(k.entries()) +
             ",\"statedCount\":" + (k.statedCount ? std::to_string(*k.statedCount) : "null") +
             ",\"found\":" + (k.found ? "true" : "false") + ",\"cut\":" + (k.cut ? "true" : "false") +
             ",\"broken\":" + (k.broken ? "true" : "false") + ",\"blank\":" + (k.blank ? "true" : "false") +
             ",\"damaged\":" + (k.damaged() ? "true" : "false") + '}';
    }
    s += '}';
}

}  // extern "C"
