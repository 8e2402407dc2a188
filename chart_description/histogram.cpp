#include <algorithm>
#include <cmath>

#include "chart_description/describe.h"
#include "chart_description/placing.h"

namespace numora::chart {

using namespace detail;

namespace {

Rgb modeColour(int mode) { return mode == 0 ? kBoth : kOne; }
Rgb markColour(int mode) { return darker(modeColour(mode), 150); }
// The class's dots: dark enough to stand out on the bars of their own colour.
Rgb dotColour(int mode) { return darker(modeColour(mode), 220); }

struct Mark {
    double value;
    int mode;
    bool expected;
    std::string text;
};

// A legend entry: its key and its text.
struct LegendEntry {
    enum class Key { Bar, Expected, Class, Mean } key;
    int mode;  // the colour of a bar's, an expected value's or a mean's key
    std::string text;
    bool bold = false;
    Box keyBox{}, box{};
};

// What the histogram shows, gathered once from its figures.
struct Contents {
    const std::vector<long long>* runs[2];
    std::optional<double> expected[2];
    const std::vector<int>* classCounts[2];
    std::optional<double> means[2];
    std::vector<Mark> marks;
    double top = 10;  // the meetings axis reaches it
    long long highest = 0;
};

Contents contentsOf(const HistogramFigures& f, const Words& words) {
    Contents c{{&f.runsBoth, &f.runsOne},
               {f.expectedBoth, f.expectedOne},
               {&f.classBoth, &f.classOne},
               {classMean(f.classBoth), classMean(f.classOne)},
               {},
               10,
               0};
    // The meetings axis reaches 10 at least, and every bar, expected value and class count.
    for (int k = 0; k < 2; ++k) {
        c.top = std::max(c.top, static_cast<double>(c.runs[k]->size()) - 1);
        for (long long n : *c.runs[k]) c.highest = std::max(c.highest, n);
        if (c.expected[k]) c.top = std::max(c.top, std::ceil(*c.expected[k]));
        for (int n : *c.classCounts[k]) c.top = std::max(c.top, static_cast<double>(n));
    }
    for (int k = 0; k < 2; ++k) {
        if (c.expected[k])
            c.marks.push_back({*c.expected[k], k, true, arg(words.expectedAt, {fixed(*c.expected[k], 2)})});
        if (c.means[k]) c.marks.push_back({*c.means[k], k, false, arg(words.classMeanAt, {fixed(*c.means[k], 2)})});
    }
    return c;
}

bool hasClass(const Contents& c) { return c.means[0] || c.means[1]; }

// Where the pieces go: the legend over the plot with the marks' labels in
// rows between them, or, where that leaves the plot too flat, the legend
// with the marks' figures in a column beside the plot.
struct Plan {
    bool beside = false;
    std::vector<LegendEntry> legend;
    Box plot, yTitle;
    engine::AxisTicks yTicks, xTicks;
    std::vector<Box> markBoxes;  // over the plot; none beside it
};

// The legend in as many rows as the width needs; returns its bottom.
double legendInRows(std::vector<LegendEntry>& legend, double width, const Measures& m) {
    const double key = m.line * 1.6;
    double x = 0, y = 0;
    for (LegendEntry& e : legend) {
        const double w = key + m.gap + m.width(e.text, e.bold);
        if (x > 0 && x + w > width) {
            x = 0;
            y += m.line * 1.2;
        }
        e.keyBox = {x, y, key, m.line};
        e.box = {x + key + m.gap, y, w - key - m.gap, m.line};
        x += w + 3 * m.gap;
    }
    return y + m.line * 1.4;
}

// The legend one entry a line from (x, y); returns its width.
double legendInColumn(std::vector<LegendEntry>& legend, double x, double y, const Measures& m) {
    const double key = m.line * 1.6;
    double widest = 0;
    for (LegendEntry& e : legend) {
        const double w = m.width(e.text, e.bold);
        e.keyBox = {x, y, key, m.line};
        e.box = {x + key + m.gap, y, w, m.line};
        widest = std::max(widest, key + m.gap + w);
        y += m.line * 1.2;
    }
    return widest;
}

// Ticks of both axes for a plot box.
void fitTicks(Plan& plan, const Contents& c, const Measures& m) {
    plan.yTicks = ticksThatFit(0, static_cast<double>(std::max<long long>(c.highest, 1)), plan.plot.height,
                               m.line * 1.4, true, [&](const std::string&) { return m.line; });
    plan.xTicks = ticksThatFit(0, c.top, plan.plot.width * c.top / (c.top + 1), 2 * m.gap, true,
                               [&](const std::string& t) { return m.width(t); });
}

double countLabelsWidth(const Plan& plan, const Measures& m) {
    double widest = 0;
    for (double v : plan.yTicks.values) widest = std::max(widest, m.width(tickText(v, 0)));
    return widest + m.line * 0.25 + m.gap;
}

double bottomSpace(const Measures& m) { return m.line * 1.2 + m.line * 1.3; }

// The marks' labels over the plot, each in the first row from top where it
// meets nothing already placed; returns the rows taken.
int placeMarks(Plan& plan, const Contents& c, const Measures& m, double width, double top) {
    const double slot = plan.plot.width / (plan.xTicks.last() + 1);
    std::vector<std::vector<Box>> placed(1, {plan.yTitle});
    plan.markBoxes.clear();
    for (const Mark& mark : c.marks) {
        const double mx = plan.plot.x + (mark.value + 0.5) * slot;
        Box box = keptWithin(m.boxAt(mark.text, mx, 0, Across::Centre, Down::Top, true), 0, width);
        const auto atRow = [&](std::size_t r) {
            return Box{box.x - m.gap, box.y + top + static_cast<double>(r) * m.line * 1.15, box.width + 2 * m.gap,
                       box.height};
        };
        std::size_t row = 0;
        while (row < placed.size() && overlapsAny(atRow(row), placed[row])) ++row;
        if (row == placed.size()) placed.emplace_back();
        box.y += top + static_cast<double>(row) * m.line * 1.15;
        placed[row].push_back(box);
        plan.markBoxes.push_back(box);
    }
    return static_cast<int>(placed.size());
}

std::vector<LegendEntry> legendOver(const Contents& c, const Words& words) {
    std::vector<LegendEntry> legend{{LegendEntry::Key::Bar, 0, words.both},
                                    {LegendEntry::Key::Bar, 1, words.one},
                                    {LegendEntry::Key::Expected, -1, words.expectedValue}};
    if (hasClass(c)) legend.push_back({LegendEntry::Key::Class, -1, words.theClass});
    return legend;
}

// The legend over the plot and the marks' labels in rows between: the plot's
// box depends on the widest count label (left) and on how many rows the marks
// take (top), which depend on each other a little: settled in a few passes.
Plan planOver(const Contents& c, const Frame& frame, const Measures& m, const Words& words) {
    Plan plan;
    plan.legend = legendOver(c, words);
    const double legendBottom = legendInRows(plan.legend, frame.width, m);
    plan.yTitle = m.boxAt(words.runs, 0, legendBottom, Across::Left, Down::Top);
    int rows = 1;
    double left = m.width("0") + m.line * 0.25 + m.gap;
    const double right = m.gap + m.width("000") / 2;
    for (int pass = 0; pass < 4; ++pass) {
        const double plotTop = legendBottom + rows * m.line * 1.15 + m.line * 0.6;
        const double plotBottom = std::max(plotTop + 1, frame.height - bottomSpace(m));
        plan.plot = {left, plotTop, std::max(1.0, frame.width - right - left), plotBottom - plotTop};
        fitTicks(plan, c, m);
        const double neededLeft = countLabelsWidth(plan, m);
        const int neededRows = placeMarks(plan, c, m, frame.width, legendBottom);
        if (neededLeft == left && neededRows == rows) break;
        left = neededLeft;
        rows = neededRows;
    }
    return plan;
}

// Beside the plot: the modes' bars, then each mark with its figure, in the
// mark's own colour and line.
std::vector<LegendEntry> legendBeside(const Contents& c, const Words& words) {
    std::vector<LegendEntry> legend{{LegendEntry::Key::Bar, 0, words.both}, {LegendEntry::Key::Bar, 1, words.one}};
    for (const Mark& mark : c.marks)
        legend.push_back(
            {mark.expected ? LegendEntry::Key::Expected : LegendEntry::Key::Mean, mark.mode, mark.text, true});
    if (hasClass(c)) legend.push_back({LegendEntry::Key::Class, -1, words.theClass});
    return legend;
}

Plan planBeside(const Contents& c, const Frame& frame, const Measures& m, const Words& words) {
    Plan plan;
    plan.beside = true;
    plan.legend = legendBeside(c, words);
    plan.yTitle = m.boxAt(words.runs, 0, 0, Across::Left, Down::Top);
    const double plotTop = m.line * 1.4 + m.line * 0.3;
    const double plotBottom = std::max(plotTop + 1, frame.height - bottomSpace(m));
    const double legendWidth = legendInColumn(plan.legend, 0, 0, m);
    const double right = frame.width - legendWidth - 2 * m.gap;
    double left = m.width("0") + m.line * 0.25 + m.gap;
    for (int pass = 0; pass < 3; ++pass) {
        plan.plot = {left, plotTop, std::max(1.0, right - m.width("000") / 2 - left), plotBottom - plotTop};
        fitTicks(plan, c, m);
        const double neededLeft = countLabelsWidth(plan, m);
        if (neededLeft == left) break;
        left = neededLeft;
    }
    legendInColumn(plan.legend, right + m.gap, plotTop, m);
    return plan;
}

// The layout that keeps the plot tall enough to read, wide enough for the
// meetings: the legend goes beside the plot when that makes the plot a fifth
// taller and leaves it more than half the width.
Plan planFor(const Contents& c, const Frame& frame, const Measures& m, const Words& words) {
    Plan over = planOver(c, frame, m, words);
    Plan beside = planBeside(c, frame, m, words);
    const double legendHeight = static_cast<double>(beside.legend.size()) * m.line * 1.2;
    const bool fits = legendHeight <= frame.height - beside.plot.y && beside.plot.width > frame.width / 2;
    return fits && beside.plot.height > over.plot.height * 1.2 ? beside : over;
}

void drawLegend(Chart& chart, const Plan& plan, const Frame& frame, const Measures& m) {
    for (const LegendEntry& e : plan.legend) {
        const Box& k = e.keyBox;
        const double cy = k.centreY();
        const Rgb ink = e.mode >= 0 ? markColour(e.mode) : frame.text;
        switch (e.key) {
        case LegendEntry::Key::Bar:
            addRect(chart, {k.x, k.y + m.line * 0.15, k.width, k.height - m.line * 0.3}, modeColour(e.mode));
            break;
        case LegendEntry::Key::Expected:
            addLine(chart, k.x, cy, k.right(), cy, ink, std::max(2.0, m.line / 8), Dash::Dashed);
            break;
        case LegendEntry::Key::Mean:
            addLine(chart, k.x, cy, k.right(), cy, ink, std::max(1.5, m.line / 10), Dash::Dotted);
            break;
        case LegendEntry::Key::Class:
            addLine(chart, k.x, cy, k.right(), cy, frame.text, std::max(1.5, m.line / 10), Dash::Dotted);
            addCircle(chart, k.centreX(), cy, m.line * 0.25, frame.text, frame.background, 1.5);
            break;
        }
        const bool mark = e.key == LegendEntry::Key::Expected || e.key == LegendEntry::Key::Mean;
        addText(chart, e.box, e.text, m.size, e.bold, e.bold ? ink : frame.text,
                mark && e.bold ? Role::Mark : Role::Text);
    }
}

// The runs as bars, side by side in each count's slot.
void drawBars(Chart& chart, const Plan& plan, const Contents& c) {
    const Box& plot = plan.plot;
    const double slot = plot.width / (plan.xTicks.last() + 1);
    for (int k = 0; k < 2; ++k)
        for (std::size_t n = 0; n < c.runs[k]->size(); ++n) {
            const double h = plot.height * static_cast<double>((*c.runs[k])[n]) / plan.yTicks.last();
            if (h > 0)
                addRect(chart, {plot.x + static_cast<double>(n) * slot + k * slot / 2, plot.bottom() - h, slot / 2, h},
                        modeColour(k));
        }
}

void drawAxes(Chart& chart, const Plan& plan, const Frame& frame, const Measures& m, const Words& words) {
    const Box& plot = plan.plot;
    const double tickLength = m.line * 0.25, axisWidth = std::max(1.0, m.line / 16);
    const double slot = plot.width / (plan.xTicks.last() + 1);
    addLine(chart, plot.x, plot.bottom(), plot.right(), plot.bottom(), frame.text, axisWidth);
    addLine(chart, plot.x, plot.bottom(), plot.x, plot.y, frame.text, axisWidth);
    for (double v : plan.yTicks.values) {
        const double ty = plot.bottom() - plot.height * v / plan.yTicks.last();
        addLine(chart, plot.x - tickLength, ty, plot.x, ty, frame.text, axisWidth);
        const std::string t = tickText(v, 0);
        addText(chart, m.boxAt(t, plot.x - tickLength - m.gap / 2, ty, Across::Right, Down::Middle), t, m.size, false,
                frame.text, Role::Tick);
    }
    for (double v : plan.xTicks.values) {
        const double tx = plot.x + (v + 0.5) * slot;
        addLine(chart, tx, plot.bottom(), tx, plot.bottom() + tickLength, frame.text, axisWidth);
        const std::string t = tickText(v, 0);
        addText(chart, m.boxAt(t, tx, plot.bottom() + tickLength, Across::Centre, Down::Top), t, m.size, false,
                frame.text, Role::Tick);
    }
    addText(chart, plan.yTitle, words.runs, m.size, false, frame.text, Role::Text);
    const Box xTitle = m.boxAt(words.meetingsInOneRun, plot.centreX(), plot.bottom() + tickLength + m.line * 1.1,
                               Across::Centre, Down::Top);
    addText(chart, keptWithin(xTitle, 0, frame.width), words.meetingsInOneRun, m.size, false, frame.text, Role::Text);
}

// The class's counts as dots on top of the bars, stacked from the axis.
void drawClassDots(Chart& chart, const Plan& plan, const Contents& c, const Frame& frame, const Measures& m) {
    const Box& plot = plan.plot;
    const double slot = plot.width / (plan.xTicks.last() + 1);
    const double dot = std::clamp(slot * 0.45, 3.0, m.line * 0.55);
    for (int k = 0; k < 2; ++k) {
        std::vector<int> stacked(static_cast<std::size_t>(plan.xTicks.last()) + 1, 0);
        const auto at = [&](int n) -> int& {
            return stacked[std::min(stacked.size() - 1, static_cast<std::size_t>(std::max(0, n)))];
        };
        int tallest = 1;
        for (int n : *c.classCounts[k]) tallest = std::max(tallest, ++at(n));
        const double pitch = std::min(dot * 1.1, plot.height / tallest);
        std::fill(stacked.begin(), stacked.end(), 0);
        for (int n : *c.classCounts[k]) {
            const int below = at(n)++;
            addCircle(chart, plot.x + (n + 0.25 + 0.5 * k) * slot, plot.bottom() - pitch * (below + 0.5), dot / 2,
                      dotColour(k), frame.background, std::max(1.0, dot / 8));
        }
    }
}

// The marks: expected values dashed over the whole height, the class's means
// dotted with a dot at the top; their labels over the plot unless the legend
// beside it carries their figures.
void drawMarks(Chart& chart, const Plan& plan, const Contents& c, const Frame& frame, const Measures& m) {
    const Box& plot = plan.plot;
    const double slot = plot.width / (plan.xTicks.last() + 1);
    for (std::size_t i = 0; i < c.marks.size(); ++i) {
        const Mark& mark = c.marks[i];
        const Rgb colour = markColour(mark.mode);
        const double mx = plot.x + (mark.value + 0.5) * slot;
        if (mark.expected) {
            addLine(chart, mx, plot.y, mx, plot.bottom(), colour, std::max(2.0, m.line / 8), Dash::Dashed);
        } else {
            addLine(chart, mx, plot.y + m.line * 0.3, mx, plot.bottom(), colour, std::max(1.5, m.line / 10),
                    Dash::Dotted);
            addCircle(chart, mx, plot.y + m.line * 0.3, m.line * 0.25, colour, frame.background, 1.5);
        }
        if (!plan.beside) addText(chart, plan.markBoxes[i], mark.text, m.size, true, colour, Role::Mark);
    }
}

std::string histogramInWords(const HistogramFigures& f, const Contents& c, const Words& words) {
    long long total[2] = {0, 0};
    for (long long n : f.runsBoth) total[0] += n;
    for (long long n : f.runsOne) total[1] += n;
    const auto figure = [](const std::optional<double>& v) { return v ? fixed(*v, 2) : std::string("–"); };
    std::string out = arg(words.histogramSay, {words.both, figure(f.expectedBoth), words.one, figure(f.expectedOne)});
    out +=
        ' ' + arg(words.histogramRunsSay, {words.both, std::to_string(total[0]), words.one, std::to_string(total[1])});
    if (hasClass(c))
        out += ' ' + arg(words.histogramClassSay, {words.both, figure(c.means[0]), std::to_string(f.classBoth.size()),
                                                   words.one, figure(c.means[1]), std::to_string(f.classOne.size())});
    return out;
}

}  // namespace

std::optional<double> classMean(const std::vector<int>& counts) {
    if (counts.empty()) return std::nullopt;
    double sum = 0;
    for (int c : counts) sum += c;
    return sum / static_cast<double>(counts.size());
}

long long runsHeld(const HistogramFigures& f) {
    long long total[2] = {0, 0};
    for (long long n : f.runsBoth) total[0] += n;
    for (long long n : f.runsOne) total[1] += n;
    return std::max(total[0], total[1]);
}

Chart describeHistogram(const HistogramFigures& f, const Frame& frame, const Words& words) {
    Chart chart = emptyChart(frame, words.histogramName);
    const Measures m(frame.fontSize);
    const Contents c = contentsOf(f, words);
    const Plan plan = planFor(c, frame, m, words);
    chart.plot = plan.plot;
    drawLegend(chart, plan, frame, m);
    drawBars(chart, plan, c);
    drawAxes(chart, plan, frame, m, words);
    drawClassDots(chart, plan, c, frame, m);
    drawMarks(chart, plan, c, frame, m);
    chart.description = histogramInWords(f, c, words);
    return chart;
}

}  // namespace numora::chart
