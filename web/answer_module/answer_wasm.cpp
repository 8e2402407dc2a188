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

#include <nlohmann/json.hpp>

#include "chart_description/describe.h"
#include "chart_description/svg.h"
#include "simulation/headless_run.h"
#include "engine/answer.h"
#include "class_data/class_json.h"
#include "class_data/class_table.h"
#include "engine/comparison.h"
#include "class_data/kept_rows.h"
#include "engine/monte_carlo.h"
#include "engine/race.h"
#include "engine/report.h"
#include "class_data/taken_runs.h"
#include "engine/ticks.h"
#include "web/answer_module/module_buffers.h"

namespace numora {

namespace answer_module {

std::string& output() {
    static std::string text;
    return text;
}

std::string& inputBytes() {
    static std::string bytes;
    return bytes;
}

std::string_view input(std::uint32_t size) { return std::string_view(inputBytes()).substr(0, size); }

}  // namespace answer_module

namespace {

std::string& out() { return answer_module::output(); }
std::string& in() { return answer_module::inputBytes(); }
std::string_view input(std::uint32_t size) { return answer_module::input(size); }

using Json = nlohmann::ordered_json;

// The answer as text: a refused cell from a file in another encoding may hold
// bytes that are not UTF-8, which the page is shown as U+FFFD.
void put(const Json& j) { out() = j.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json pointJson(LatticePoint p) { return Json::array({p.x, p.y}); }

Json figuresJson(const engine::ExactFigures& f) {
    return {{"meetingsPerRun", f.meetingsPerRun},
            {"expectedTicksToMeet", f.expectedTicksToMeet},
            {"expectedStepsToMeet", f.expectedStepsToMeet},
            {"meetingsPer1000Steps", f.meetingsPer1000Steps},
            {"expectedSecondsToMeet", f.expectedSecondsToMeet},
            {"chanceOfNoMeetingInRun", f.chanceOfNoMeetingInRun},
            {"meanSecondsToMeetInRun", f.meanSecondsToMeetInRun}};
}

Json ratioJson(double both, double one) {
    const std::optional<double> r = engine::meetingRatio(both, one);
    return r ? Json(*r) : Json(nullptr);
}

const char* fasterName(engine::FasterPerStep f) {
    return f == engine::FasterPerStep::Both ? "both" : f == engine::FasterPerStep::One ? "one" : "equal";
}

const char* clockCaseName(engine::ClockCase c) {
    using C = engine::ClockCase;
    switch (c) {
    case C::AlmostNever: return "almostNever";
    case C::Even: return "even";
    case C::Both: return "both";
    case C::One: return "one";
    case C::AsOftenBothSooner: return "asOftenBothSooner";
    case C::AsOftenOneSooner: return "asOftenOneSooner";
    case C::BothMoreOftenNotSooner: return "bothMoreOftenNotSooner";
    case C::OneMoreOftenNotSooner: return "oneMoreOftenNotSooner";
    case C::MeasuresPart: return "measuresPart";
    }
    return "even";
}

const char* sideName(engine::Side side) {
    return side == engine::Side::Date ? "date" : side == engine::Side::Professor ? "professor" : "neither";
}

// Rows as the page sends them: two int32 per row, -1 for an empty cell.
engine::ClassRows classRowsOf(std::string_view bytes) {
    engine::ClassRows rows;
    for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
        std::int32_t pair[2];
        std::memcpy(pair, bytes.data() + i, sizeof pair);
        const auto cell = [](std::int32_t v) { return v < 0 ? std::nullopt : std::optional<int>(v); };
        rows.push_back({cell(pair[0]), cell(pair[1])});
    }
    return rows;
}

Json tableJson(const engine::ClassTable& t) { return engine::classTableJson(t); }

LatticePoint point(int x, int y) { return {x < 0 ? 0 : x > 10 ? 10 : x, y < 0 ? 0 : y > 10 ? 10 : y}; }

std::uint64_t seedOf(std::uint32_t high, std::uint32_t low) { return (static_cast<std::uint64_t>(high) << 32) | low; }

// Counts of runs per number of meetings and the paired comparison, as the
// race's slices hand them out.
Json raceJson(const engine::RaceTally& t) {
    return {{"runs", t.runs()},
            {"both", t.modes[0].runsWithCount()},
            {"one", t.modes[1].runsWithCount()},
            {"bothMore", t.bothMore},
            {"bothFewer", t.bothFewer}};
}

// The paces the race can be watched at, as the lab offers them: clock steps
// per 200 ms of the page's clock.
constexpr int kWatchedSpeeds[] = {1, 10, 100};
// At most this many clock steps in one call: a page that was hidden or held
// up takes up the pace again instead of racing through what it missed.
constexpr int kMostStepsPerCall = 1000;

// The race being watched, and its pace.
struct WatchedRace {
    std::optional<engine::RaceLanes> lanes;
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
    engine::RaceTally tally;
};

KeptRace& keptRace() {
    static KeptRace k;
    return k;
}

// The kept race's runs with those of a slice of the race of (seed, momo,
// dog) from run first added: a slice of another race, or from run 0, starts
// the tally afresh.
void keepRuns(std::uint64_t seed, LatticePoint momo, LatticePoint dog, long long first,
              const engine::RaceTally& slice) {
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
    std::array<engine::MapCell, 121> cells{};
};
KeptMap& keptMap() {
    static KeptMap m;
    return m;
}
const std::array<engine::MapCell, 121>& mapFor(LatticePoint momo) {
    KeptMap& m = keptMap();
    if (m.momo != momo) {
        m.cells = engine::computeMap(momo, 1);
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
    const engine::Answer a = engine::exactAnswer(point(momoX, momoY), point(dogX, dogY));
    const engine::SentenceChoice c = engine::sentenceFor(a);
    Json why = Json::array();
    for (const engine::WhyPoint& w : engine::kWhy) why.push_back({w.heading, w.body});
    put({{"momo", pointJson(a.momo)},
         {"dog", pointJson(a.dog)},
         {"both", figuresJson(a.both)},
         {"one", figuresJson(a.one)},
         {"ratio", ratioJson(a.both.meetingsPerRun, a.one.meetingsPerRun)},
         {"sentence",
          {{"clockCase", clockCaseName(c.clockCase)},
           {"side", sideName(c.side)},
           {"fewerSteps", fasterName(c.fewerSteps)},
           {"secondsBoth", c.secondsBoth},
           {"secondsOne", c.secondsOne},
           {"stepsBoth", c.stepsBoth},
           {"stepsOne", c.stepsOne},
           {"clock", c.clock},
           {"effort", c.effort},
           {"place", c.place},
           {"join", c.join}}},
         {"whyTitle", engine::kWhyTitle},
         {"why", why}});
}

void answer_map(int momoX, int momoY) {
    const LatticePoint momo = point(momoX, momoY);
    Json cells = Json::array();
    for (const engine::MapCell& c : mapFor(momo))
        cells.push_back({c.both, c.one, c.stepsBoth, c.stepsOne, ratioJson(c.both, c.one),
                         fasterName(engine::fasterPerStep(c.stepsBoth, c.stepsOne))});
    put({{"momo", pointJson(momo)}, {"cells", cells}});
}

// Run i of each mode draws from the stream of (seed, mode, i), as in
// numora-stats, so a race played in slices of any size counts the same runs.
void answer_race(std::uint32_t seedHigh, std::uint32_t seedLow, std::uint32_t first, std::uint32_t count, int momoX,
                 int momoY, int dogX, int dogY) {
    engine::RaceLanes lanes(seedOf(seedHigh, seedLow), point(momoX, momoY), point(dogX, dogY));
    lanes.startAt(first);
    engine::RaceTally race;
    lanes.playWhole(count, race);
    keepRuns(lanes.seed(), lanes.startingMomo(), lanes.startingDog(), first, race);
    put(raceJson(race));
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
    engine::RaceTally race;
    for (long long k = 0; k < steps; ++k) w.lanes->step(race);
    keepRuns(seed, momo, dog, run, race);
    Json j = raceJson(race);
    Json& lanes = j["lanes"] = Json::array();
    for (int l = 0; l < 2; ++l) {
        const LatticePoint m = w.lanes->momo(l), d = w.lanes->dog(l);
        lanes.push_back({m.x, m.y, d.x, d.y, w.lanes->elapsedSeconds(l), w.lanes->meetCount(l)});
    }
    j["run"] = w.lanes->run();
    put(j);
}

void answer_race_tally() { put(raceJson(keptRace().tally)); }

void answer_paired_share(int momoX, int momoY, int dogX, int dogY) {
    const engine::Simulation sim =
        engine::simulate(point(momoX, momoY), point(dogX, dogY), engine::kPairedShareRuns, 1, 1);
    put({{"oneAsOftenOrMore", sim.paired.oneAsOftenOrMore()}, {"pairs", engine::kPairedShareRuns}});
}

void answer_ticks(double low, double high, int maxIntervals, int wholeNumbers) {
    const engine::AxisTicks t = engine::chooseTicks(low, high, maxIntervals, wholeNumbers != 0);
    put({{"step", t.step}, {"decimals", t.decimals}, {"values", t.values}});
}

void answer_chart_sources() {
    chart::Words english;
    Json a = Json::array();
    for (const std::string* w : chart::wordFields(english)) a.push_back(*w);
    put(a);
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
    for (const engine::ClassRow& r : classRowsOf(input(rowCount * 8))) {
        if (r.both) counts[0].push_back(*r.both);
        if (r.one) counts[1].push_back(*r.one);
    }
    const auto mean = [](const std::vector<int>& c) {
        const std::optional<double> m = chart::classMean(c);
        return m ? Json(*m) : Json(nullptr);
    };
    put({{"both", mean(counts[0])}, {"bothCounts", counts[0]}, {"one", mean(counts[1])}, {"oneCounts", counts[1]}});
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
    put(p ? pointJson(*p) : Json(nullptr));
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
    put({{"maxRows", engine::kMaxClassRows},
         {"maxCount", engine::kMaxClassCount},
         {"maxFileBytes", engine::kMaxClassFileBytes},
         {"maxColumns", engine::kMaxChoosableColumns},
         {"headers", {engine::kBothHeader, engine::kOneHeader}}});
}

// The input's bytes stay until the next answer_input.
// Null, with the input emptied, for more than kMaxInputBytes.
char* answer_input(std::uint32_t size) {
    if (size > answer_module::kMaxInputBytes) {
        in().clear();
        return nullptr;
    }
    in().assign(size, '\0');
    return in().data();
}

void answer_class_table(std::uint32_t size, int both, int one, int header) {
    std::optional<engine::CountColumns> chosen;
    if (both >= 0) chosen = engine::CountColumns{both, one, header != 0};
    put(tableJson(engine::readClassTable(input(size), chosen)));
}

void answer_class_file_kind(std::uint32_t size) {
    const engine::ClassFileKind k = engine::classFileKind(input(size));
    put({{"kind", k == engine::ClassFileKind::Workbook ? "workbook"
                  : k == engine::ClassFileKind::Binary ? "binary"
                                                       : "text"}});
}

void answer_count_cell(std::uint32_t size) {
    const engine::CellValue v = engine::readCountCell(input(size));
    using K = engine::CellValue::Kind;
    const std::string_view text = input(size);
    put({{"kind", v.kind == K::Count   ? "count"
                  : v.kind == K::Empty ? "empty"
                                       : "refused"},
         {"count", v.count},
         {"shown", v.kind == K::Refused ? engine::shownCell(text.substr(0, 4096)) : std::string()}});
}

void answer_class_file(std::uint32_t rowCount) { out() = engine::formatClassTable(classRowsOf(input(rowCount * 8))); }

void answer_class_paste(std::uint32_t rowCount, int top, int left, std::uint32_t textSize, int both, int one,
                        int header) {
    const std::string_view bytes = input(rowCount * 8 + textSize);
    std::optional<engine::CountColumns> chosen;
    if (both >= 0) chosen = engine::CountColumns{both, one, header != 0};
    const engine::PastedRows p =
        engine::pasteIntoClassRows(classRowsOf(bytes.substr(0, rowCount * 8)), top, left,
                                   bytes.substr(std::min<std::size_t>(bytes.size(), rowCount * 8)), chosen);
    put({{"outcome", engine::outcomeName(p.outcome)},
         {"rows", engine::classRowsJson(p.rows)},
         {"cell", p.cell},
         {"shownCell", engine::shownCell(p.cell)},
         {"line", p.line},
         {"table", tableJson(p.table)}});
}

void answer_class_take(std::uint32_t rowCount, std::uint32_t placedCount, std::uint32_t textSize) {
    const std::string_view bytes = input(rowCount * 8 + placedCount * 4 + textSize);
    const std::size_t rowBytes = std::min<std::size_t>(bytes.size(), rowCount * 8);
    const std::size_t placedBytes = std::min<std::size_t>(bytes.size() - rowBytes, placedCount * 4);
    std::vector<int> earlier(placedBytes / 4);
    if (!earlier.empty()) std::memcpy(earlier.data(), bytes.data() + rowBytes, earlier.size() * 4);
    const engine::TakenRuns t =
        engine::takeRecordedRuns(classRowsOf(bytes.substr(0, rowBytes)), bytes.substr(rowBytes + placedBytes), earlier);
    put({{"outcome", engine::outcomeName(t.outcome)},
         {"rows", engine::classRowsJson(t.rows)},
         {"placed", t.placed},
         {"added", t.added}});
}

void answer_kept_class(std::uint32_t size) {
    const std::string_view text = input(size);
    Json j = Json::object();
    for (const auto& [name, countName] : {std::pair{"rows", "rowCount"}, std::pair{"saved", "savedCount"}}) {
        const engine::KeptRows k = engine::readKeptRows(text, name, countName);
        j[name] = {{"rows", engine::classRowsJson(k.rows)},
                   {"unreadable", k.unreadable},
                   {"unreadableAt", k.unreadableAt},
                   {"overLimit", k.overLimit},
                   {"entries", k.entries()},
                   {"statedCount", k.statedCount ? Json(*k.statedCount) : Json(nullptr)},
                   {"found", k.found},
                   {"cut", k.cut},
                   {"broken", k.broken},
                   {"blank", k.blank},
                   {"damaged", k.damaged()}};
    }
    put(j);
}

}  // extern "C"
