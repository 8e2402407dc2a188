// The answer module's map and charts (answer_module.h): the map of every dog
// start, and every chart described by chart_description/ and written as SVG
// in the words the page last gave.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart_description/describe.h"
#include "chart_description/svg.h"
#include "class_data/class_counts.h"
#include "engine/answer_json.h"
#include "engine/report.h"
#include "web/answer_module/answer_module.h"
#include "web/answer_module/module_buffers.h"
#include "web/answer_module/module_inputs.h"

namespace numora {
namespace {

using answer_module::badArguments;
using answer_module::given;
using answer_module::input;
using answer_module::Json;
using answer_module::linesOf;
using answer_module::output;
using answer_module::point;
using answer_module::put;

// The last map made, kept for its chart.
struct KeptMap {
    // Empty until a map is first computed or handed over. An empty optional differs from every
    // point, so the first comparison in mapFor cannot match by accident.
    std::optional<LatticePoint> momo;
    std::array<engine::MapCell, 121> cells{};
};

// Built on the first call and kept from then on, so what one exported call leaves here is what the
// next one finds.
KeptMap& keptMap() {
    static KeptMap m;
    return m;
}

// Computes the map only when momo differs from the kept one; otherwise the kept cells are returned
// as they are. The result is a reference into the single kept map, so a later call for another
// momo overwrites the cells it refers to.
const std::array<engine::MapCell, 121>& mapFor(LatticePoint momo) {
    KeptMap& m = keptMap();
    if (m.momo != momo) {
        m.cells = engine::computeMap(momo, 1);
        m.momo = momo;
    }
    return m.cells;
}

// Starts as the default Words and is replaced as a whole by answer_chart_words. Each chart drawn
// here reads it at the time of drawing, so new words change later charts but not an SVG already
// written.
chart::Words& words() {
    static chart::Words w;
    return w;
}

// Written by answer_chart_map and read by answer_chart_map_point, which looks up positions in the
// chart as it was last laid out. Before any map chart is drawn it is a default Chart.
chart::Chart& lastMapChart() {
    static chart::Chart c;
    return c;
}

// The largest figures a chart draws: a run's meetings, a race's runs.
constexpr double kMostMeetings = engine::kMaxClassCount;
// Below 2^53 (about 9.007e15), so each whole number up to this limit is exact in a double and
// converts to long long without loss.
constexpr double kMostRuns = 1e15;

// A chart's frame on a screen or a page: a few pixels to a poster's size,
// with a font that fits in it.
bool sensibleFrame(double width, double height, double fontSize) {
    // Both ends are allowed: a width of 1 or 100000 passes, 0.5 does not. NaN and infinity fail
    // the finite test.
    const auto within = [](double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; };
    return within(width, 1, 100000) && within(height, 1, 100000) && within(fontSize, 1, 1000);
}

// A figure to draw: NaN for one still being computed, else a finite number
// from 0 to most.
bool drawable(double v, double most) { return v != v || (std::isfinite(v) && v >= 0 && v <= most); }

// Sets only the three sizes; anything else in a Frame keeps its default. The sizes are not checked
// here, that is sensibleFrame's part.
chart::Frame frame(double width, double height, double fontSize) {
    chart::Frame f;
    f.width = width;
    f.height = height;
    f.fontSize = fontSize;
    return f;
}

// A figure of the input's JSON: a number, or none for anything else.
std::optional<double> numberOf(const Json& v) { return v.is_number() ? std::optional(v.get<double>()) : std::nullopt; }

// The class's runs against the theory from the input's JSON: {"theoryBoth",
// "theoryOne": chances per count (below 0 or no number: 0), "theoryExact"
// (missing: true), "expected": [both, one] (null: none), "theoryShare"
// (null: none), "rows": [[both, one]…] (null or no count: an empty cell)}.
chart::ClassRunsFigures classRunsOf(const Json& c) {
    chart::ClassRunsFigures runs;
    // A bad entry becomes 0 instead of being dropped, because an entry's position is its count of
    // meetings. For example [0.2, null, -1, 0.3] becomes 0.2, 0, 0, 0.3, and 0.3 still belongs to
    // count 3. A missing key or a value that is no array gives an empty list.
    const auto chances = [&](const char* key) {
        std::vector<double> v;
        if (c.contains(key) && c[key].is_array())
            for (const Json& x : c[key]) v.push_back(x.is_number() ? std::max(0.0, x.get<double>()) : 0.0);
        return v;
    };
    runs.theoryBoth = chances("theoryBoth");
    runs.theoryOne = chances("theoryOne");
    // Only a literal JSON false turns this off. Null, 0 or a string compare unequal to false and
    // leave it true.
    runs.theoryExact = !c.contains("theoryExact") || c["theoryExact"] != false;
    // A list of any length but two is ignored as a whole. Within a pair, each side is taken on its
    // own, so [4.5, null] sets the first and leaves the second empty.
    if (c.contains("expected") && c["expected"].is_array() && c["expected"].size() == 2) {
        runs.expectedBoth = numberOf(c["expected"][0]);
        runs.expectedOne = numberOf(c["expected"][1]);
    }
    if (c.contains("theoryShare")) runs.theoryOneAsOftenOrMore = numberOf(c["theoryShare"]);
    engine::ClassRows rows;
    if (c.contains("rows") && c["rows"].is_array())
        for (const Json& r : c["rows"])
            if (r.is_array() && r.size() == 2) {
                // Reads the value as long long and checks its range first, so the narrowing to int
                // happens only for a count within the limit. A number written as 3.0 is a
                // floating-point value to the JSON parser and gives an empty cell.
                const auto cell = [](const Json& v) {
                    return v.is_number_integer() && v.get<long long>() >= 0 &&
                                   v.get<long long>() <= engine::kMaxClassCount
                               ? std::optional<int>(v.get<int>())
                               : std::nullopt;
                };
                // A row with one unreadable cell is still kept, with that cell empty. Only an
                // entry that is not a pair is skipped.
                rows.push_back({cell(r[0]), cell(r[1])});
            }
    runs.theClass = engine::classCounts(rows);
    return runs;
}

// The input's JSON object; none for a size beyond the input or other text.
std::optional<Json> inputObject(std::uint32_t size) {
    // Checked before the bytes are viewed, since the size comes from the caller and may be larger
    // than the buffer.
    if (size > answer_module::inputBytes().size()) return std::nullopt;
    // With exceptions turned off, text that does not parse comes back as a discarded value, which
    // the next line turns into none.
    Json j = Json::parse(input(size), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

}  // namespace
}  // namespace numora

using namespace numora;

extern "C" {

// Goes through mapFor, so asking again for the same momo, or drawing its chart afterwards, does
// not compute the map a second time.
void answer_map(int momoX, int momoY) {
    const LatticePoint momo = point(momoX, momoY);
    Json cells = Json::array();
    for (const engine::MapCell& c : mapFor(momo)) cells.push_back(Json(c));
    put({{"momo", engine::pointJson(momo)}, {"cells", cells}});
}

// Fills the kept map from cells that were already computed, so that mapFor finds them and computes
// nothing. The input is raw doubles, four to a cell: 121 × 4 × 8 = 3872 bytes.
void answer_map_keep(int momoX, int momoY) {
    KeptMap& m = keptMap();
    const std::string_view bytes = input(static_cast<std::uint32_t>(m.cells.size() * 4 * sizeof(double)));
    // Too few bytes leave the previous map and its momo as they were. Nothing is written to the
    // output in either case.
    if (bytes.size() < m.cells.size() * 4 * sizeof(double)) return;
    for (std::size_t i = 0; i < m.cells.size(); ++i) {
        double v[4];
        // Copied instead of read through a double pointer, because the input is a buffer of
        // characters with no promise of alignment for doubles. Cell i starts at byte 32 × i.
        std::memcpy(v, bytes.data() + i * sizeof v, sizeof v);
        m.cells[i] = {v[0], v[1], v[2], v[3]};
    }
    // The momo must go with the cells: mapFor trusts this key alone and would otherwise return
    // these cells for the earlier point.
    m.momo = point(momoX, momoY);
}

// Writes the default words in the order of wordFields. That is the same order in which
// answer_chart_words assigns its lines, so line i of a translation answers entry i of this list.
void answer_chart_sources() {
    chart::Words english;
    Json a = Json::array();
    for (const std::string* w : chart::wordFields(english)) a.push_back(*w);
    put(a);
}

// Begins with fresh defaults, not with the words now in use. An empty or missing line therefore
// falls back to the default word, not to the previous language. Lines beyond the last field are
// ignored.
void answer_chart_words(std::uint32_t size) {
    const std::vector<std::string_view> lines = linesOf(input(size));
    chart::Words w;
    // These pointers lead into the local w, so assigning through them fills w, which is then
    // copied into the kept words in one step.
    const std::vector<std::string*> fields = chart::wordFields(w);
    for (std::size_t i = 0; i < fields.size() && i < lines.size(); ++i)
        if (!lines[i].empty()) *fields[i] = std::string(lines[i]);
    words() = w;
}

// NaN is accepted for either figure, as drawable allows it for a value still being computed.
// Infinity, a negative figure or one above the limit is refused before anything is drawn.
void answer_chart_bars(double both, double one, double width, double height, double fontSize) {
    if (!sensibleFrame(width, height, fontSize) || !drawable(both, kMostMeetings) || !drawable(one, kMostMeetings))
        return badArguments();
    output() = chart::toSvg(chart::describeBars({given(both), given(one)}, frame(width, height, fontSize), words()));
}

void answer_chart_map(int momoX, int momoY, int dogX, int dogY, double width, double height, double fontSize) {
    if (!sensibleFrame(width, height, fontSize)) return badArguments();
    chart::MapFigures f;
    f.momo = point(momoX, momoY);
    f.dog = point(dogX, dogY);
    f.cells = mapFor(f.momo);
    // The chart is kept before it is written, so that a position in this SVG can later be traced
    // back to a point by answer_chart_map_point.
    lastMapChart() = chart::describeMap(f, frame(width, height, fontSize), words());
    output() = chart::toSvg(lastMapChart());
}

// Answers for the last map chart drawn, so x and y must be in that chart's frame. Writes null when
// no point of the map is there.
void answer_chart_map_point(double x, double y) {
    const std::optional<LatticePoint> p = chart::mapPointAt(lastMapChart(), x, y);
    put(p ? engine::pointJson(*p) : Json(nullptr));
}

void answer_chart_histogram(std::uint32_t size, double width, double height, double fontSize) {
    const std::optional<Json> j = inputObject(size);
    if (!j || !sensibleFrame(width, height, fontSize)) return badArguments();
    // Counts of runs (whole, at most a race's), per number of meetings (at
    // most a count's), and the class's counts: anything else is refused.
    const auto counts = [&](const char* key, double most,
                            std::size_t longest) -> std::optional<std::vector<long long>> {
        std::vector<long long> v;
        // A missing key is an empty list and not an error; a key holding null is refused by the
        // next check, since null is no array.
        if (!j->contains(key)) return v;
        const Json& a = (*j)[key];
        if (!a.is_array() || a.size() > longest) return std::nullopt;
        for (const Json& x : a) {
            // Anything that is no number becomes -1, so the range test below refuses it along with
            // the negative ones.
            const double d = x.is_number() ? x.get<double>() : -1;
            // Whole numbers are accepted however they are written: 3 and 3.0 pass, 2.5 fails
            // because its floor is 2.
            if (!std::isfinite(d) || d < 0 || d > most || d != std::floor(d)) return std::nullopt;
            v.push_back(static_cast<long long>(d));
        }
        return v;
    };
    // One more than the largest count, because position 0 holds the runs with no meeting at all.
    const std::size_t bins = static_cast<std::size_t>(engine::kMaxClassCount) + 1;
    const auto runsBoth = counts("runsBoth", kMostRuns, bins), runsOne = counts("runsOne", kMostRuns, bins);
    const auto classBoth = counts("classBoth", engine::kMaxClassCount, engine::kMaxClassRows);
    const auto classOne = counts("classOne", engine::kMaxClassCount, engine::kMaxClassRows);
    if (!runsBoth || !runsOne || !classBoth || !classOne) return badArguments();
    chart::HistogramFigures f;
    f.runsBoth = *runsBoth;
    f.runsOne = *runsOne;
    f.classBoth.assign(classBoth->begin(), classBoth->end());
    f.classOne.assign(classOne->begin(), classOne->end());
    // The expected values: none, or a pair of figures to draw (null: still being computed).
    if (j->contains("expected")) {
        const Json& e = (*j)["expected"];
        const auto mark = [](const Json& v) {
            return v.is_null() || (v.is_number() && drawable(v.get<double>(), kMostMeetings));
        };
        if (!e.is_array() || e.size() != 2 || !mark(e[0]) || !mark(e[1])) return badArguments();
        // A null that passed the check becomes an empty optional here, a number becomes the value
        // to mark.
        f.expectedBoth = numberOf(e[0]);
        f.expectedOne = numberOf(e[1]);
    }
    output() = chart::toSvg(chart::describeHistogram(f, frame(width, height, fontSize), words()));
}

// Lenient about the figures, unlike the histogram: classRunsOf empties or skips what it cannot
// read, and only input that is no JSON object is refused.
void answer_chart_class(std::uint32_t size, double width, double height, double fontSize) {
    const std::optional<Json> j = inputObject(size);
    if (!j) return badArguments();
    output() = chart::toSvg(chart::describeClassRuns(classRunsOf(*j), frame(width, height, fontSize), words()));
}

void answer_chart_handout(std::uint32_t size, double width, double height, double fontSize) {
    const Json j = Json::parse(input(size), nullptr, false);
    // One test covers both failures, as the discarded value of a failed parse is not an object
    // either.
    if (!j.is_object()) {
        put({{"error", "the handout's figures are not JSON"}});
        return;
    }
    const auto text = [&](const char* key) {
        return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
    };
    // Entries that are not strings are dropped and the later ones move up, so positions in the
    // result can differ from the input's.
    const auto texts = [&](const char* key) {
        std::vector<std::string> v;
        if (j.contains(key) && j[key].is_array())
            for (const Json& t : j[key])
                if (t.is_string()) v.push_back(t.get<std::string>());
        return v;
    };
    chart::HandoutFigures f;
    f.title = text("title");
    f.classAndDate = text("classAndDate");
    f.nameLabel = text("nameLabel");
    f.points = text("points");
    if (j.contains("bars") && j["bars"].is_array() && j["bars"].size() == 2)
        f.bars = {numberOf(j["bars"][0]), numberOf(j["bars"][1])};
    f.barsTitle = text("barsTitle");
    f.ratio = text("ratio");
    // A row counts only when it is exactly three strings; others are left out and the rest keep
    // their order.
    if (j.contains("table") && j["table"].is_array())
        for (const Json& row : j["table"])
            if (row.is_array() && row.size() == 3 && row[0].is_string() && row[1].is_string() && row[2].is_string())
                f.table.push_back({row[0].get<std::string>(), row[1].get<std::string>(), row[2].get<std::string>()});
    f.conclusionTitle = text("conclusionTitle");
    f.conclusion = text("conclusion");
    f.link = text("link");
    if (j.contains("classRuns") && j["classRuns"].is_object()) {
        const chart::ClassRunsFigures runs = classRunsOf(j["classRuns"]);
        // The class's part is set only when at least one run was counted in either mode. An object
        // with empty rows leaves it as if no class had been given.
        if (runs.theClass.both.runs + runs.theClass.one.runs > 0) f.classRuns = runs;
    }
    f.whyTitle = text("whyTitle");
    f.why = texts("why");
    f.rulesTitle = text("rulesTitle");
    f.rules = texts("rules");
    f.question = text("question");
    output() = chart::toSvg(chart::describeHandout(f, frame(width, height, fontSize), words()));
}

}  // extern "C"
