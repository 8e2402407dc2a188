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

// The legend, in as many rows as the width needs: each entry's key and text.
struct LegendEntry {
    std::string text;
    int kind;  // 0, 1: a mode's bar; 2: expected value; 3: the class
    Box key, box;
};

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
    Chart chart;
    chart.width = frame.width;
    chart.height = frame.height;
    chart.name = words.histogramName;
    const Measures m(frame.fontSize);
    const double line = m.line, gap = m.gap;
    const std::vector<long long>* runs[2] = {&f.runsBoth, &f.runsOne};
    const std::optional<double> expected[2] = {f.expectedBoth, f.expectedOne};
    const std::vector<int>* classCounts[2] = {&f.classBoth, &f.classOne};
    const std::optional<double> means[2] = {classMean(f.classBoth), classMean(f.classOne)};
    const bool hasClass = means[0] || means[1];

    std::vector<LegendEntry> legend{{words.both, 0, {}, {}}, {words.one, 1, {}, {}}, {words.expectedValue, 2, {}, {}}};
    if (hasClass) legend.push_back({words.theClass, 3, {}, {}});
    const double key = line * 1.6;
    double x = 0, y = 0;
    for (LegendEntry& e : legend) {
        const double w = key + gap + m.width(e.text);
        if (x > 0 && x + w > frame.width) {
            x = 0;
            y += line * 1.2;
        }
        e.key = {x, y, key, line};
        e.box = {x + key + gap, y, w - key - gap, line};
        x += w + 3 * gap;
    }
    const double legendBottom = y + line * 1.4;

    const std::string yTitle = words.runs;
    const std::string xTitle = words.meetingsInOneRun;
    const double tickLength = line * 0.25;
    // The count axis reaches 10 at least, and every bar, expected value and class count.
    double top = 10;
    long long highest = 0;
    for (int k = 0; k < 2; ++k) {
        top = std::max(top, static_cast<double>(runs[k]->size()) - 1);
        for (long long n : *runs[k]) highest = std::max(highest, n);
        if (expected[k]) top = std::max(top, std::ceil(*expected[k]));
        for (int c : *classCounts[k]) top = std::max(top, static_cast<double>(c));
    }

    // Marks over the plot: expected values and the class's means, each in the
    // first row where it meets nothing already placed.
    std::vector<Mark> marks;
    for (int k = 0; k < 2; ++k) {
        if (expected[k]) marks.push_back({*expected[k], k, true, arg(words.expectedAt, {fixed(*expected[k], 2)})});
        if (means[k]) marks.push_back({*means[k], k, false, arg(words.classMeanAt, {fixed(*means[k], 2)})});
    }

    // The plot's box depends on the widest count label (left) and on how many
    // rows the marks take (top), which depend on each other a little: settle it.
    Box plot;
    engine::AxisTicks yTicks, xTicks;
    std::vector<Box> markBoxes;
    int rows = 1;
    double leftMargin = m.width("0") + tickLength + gap;
    const double bottomSpace = line * 1.2 + line * 1.3;
    const double rightMargin = gap + m.width("000") / 2;
    const Box yTitleBox = m.boxAt(yTitle, 0, legendBottom, Across::Left, Down::Top);
    for (int pass = 0; pass < 4; ++pass) {
        const double plotTop = legendBottom + rows * line * 1.15 + line * 0.6;
        const double plotBottom = std::max(plotTop + 1, frame.height - bottomSpace);
        plot = {leftMargin, plotTop, std::max(1.0, frame.width - rightMargin - leftMargin), plotBottom - plotTop};
        yTicks = ticksThatFit(0, static_cast<double>(std::max<long long>(highest, 1)), plot.height, line * 1.4, true,
                              [&](const std::string&) { return line; });
        double widest = 0;
        for (double v : yTicks.values) widest = std::max(widest, m.width(tickText(v, 0)));
        const double neededLeft = widest + tickLength + gap;
        xTicks = ticksThatFit(0, top, plot.width * top / (top + 1), 2 * gap, true,
                              [&](const std::string& t) { return m.width(t); });
        const double slot = plot.width / (xTicks.last() + 1);
        std::vector<std::vector<Box>> placed(1, {yTitleBox});
        markBoxes.clear();
        for (const Mark& mark : marks) {
            const double mx = plot.x + (mark.value + 0.5) * slot;
            Box box = keptWithin(m.boxAt(mark.text, mx, 0, Across::Centre, Down::Top, true), 0, frame.width);
            std::size_t row = 0;
            const auto atRow = [&](std::size_t r) {
                Box b{box.x - gap, box.y + legendBottom + static_cast<double>(r) * line * 1.15, box.width + 2 * gap,
                      box.height};
                return b;
            };
            while (row < placed.size() && overlapsAny(atRow(row), placed[row])) ++row;
            if (row == placed.size()) placed.emplace_back();
            box.y += legendBottom + static_cast<double>(row) * line * 1.15;
            placed[row].push_back(box);
            markBoxes.push_back(box);
        }
        const int neededRows = static_cast<int>(placed.size());
        if (neededLeft == leftMargin && neededRows == rows) break;
        leftMargin = neededLeft;
        rows = neededRows;
    }
    const double slot = plot.width / (xTicks.last() + 1);
    const auto xOf = [&](double count) { return plot.x + (count + 0.5) * slot; };
    const auto yOf = [&](double n) { return plot.bottom() - plot.height * n / yTicks.last(); };
    chart.plot = plot;

    // Legend.
    for (const LegendEntry& e : legend) {
        const double cy = e.key.centreY();
        if (e.kind < 2) {
            addRect(chart, {e.key.x, e.key.y + line * 0.15, e.key.width, e.key.height - line * 0.3},
                    modeColour(e.kind));
        } else if (e.kind == 2) {
            addLine(chart, e.key.x, cy, e.key.right(), cy, frame.text, std::max(2.0, line / 8), Dash::Dashed);
        } else {
            addLine(chart, e.key.x, cy, e.key.right(), cy, frame.text, std::max(1.5, line / 10), Dash::Dotted);
            addCircle(chart, e.key.centreX(), cy, line * 0.25, frame.text, frame.background, 1.5);
        }
        addText(chart, e.box, e.text, m.size, false, frame.text, Role::Text);
    }

    // Bars, side by side in each count's slot.
    for (int k = 0; k < 2; ++k)
        for (std::size_t c = 0; c < runs[k]->size(); ++c) {
            const double h = plot.bottom() - yOf(static_cast<double>((*runs[k])[c]));
            if (h > 0)
                addRect(chart, {plot.x + static_cast<double>(c) * slot + k * slot / 2, plot.bottom() - h, slot / 2, h},
                        modeColour(k));
        }

    // Axes, their ticks and titles.
    const double axisWidth = std::max(1.0, line / 16);
    addLine(chart, plot.x, plot.bottom(), plot.right(), plot.bottom(), frame.text, axisWidth);
    addLine(chart, plot.x, plot.bottom(), plot.x, plot.y, frame.text, axisWidth);
    for (double v : yTicks.values) {
        const double ty = yOf(v);
        addLine(chart, plot.x - tickLength, ty, plot.x, ty, frame.text, axisWidth);
        const std::string t = tickText(v, 0);
        addText(chart, m.boxAt(t, plot.x - tickLength - gap / 2, ty, Across::Right, Down::Middle), t, m.size, false,
                frame.text, Role::Tick);
    }
    for (double v : xTicks.values) {
        const double tx = xOf(v);
        addLine(chart, tx, plot.bottom(), tx, plot.bottom() + tickLength, frame.text, axisWidth);
        const std::string t = tickText(v, 0);
        addText(chart, m.boxAt(t, tx, plot.bottom() + tickLength, Across::Centre, Down::Top), t, m.size, false,
                frame.text, Role::Tick);
    }
    addText(chart, yTitleBox, yTitle, m.size, false, frame.text, Role::Text);
    addText(
        chart,
        keptWithin(m.boxAt(xTitle, plot.centreX(), plot.bottom() + tickLength + line * 1.1, Across::Centre, Down::Top),
                   0, frame.width),
        xTitle, m.size, false, frame.text, Role::Text);

    // The class's counts as dots on top of the bars, stacked from the axis.
    const double dot = std::clamp(slot * 0.45, 3.0, line * 0.55);
    for (int k = 0; k < 2; ++k) {
        std::vector<int> stacked(static_cast<std::size_t>(xTicks.last()) + 1, 0);
        const auto at = [&](int c) -> int& {
            return stacked[std::min(stacked.size() - 1, static_cast<std::size_t>(std::max(0, c)))];
        };
        int tallest = 1;
        for (int c : *classCounts[k]) tallest = std::max(tallest, ++at(c));
        const double pitch = std::min(dot * 1.1, plot.height / tallest);
        std::fill(stacked.begin(), stacked.end(), 0);
        for (int c : *classCounts[k]) {
            const int n = at(c)++;
            addCircle(chart, plot.x + (c + 0.25 + 0.5 * k) * slot, plot.bottom() - pitch * (n + 0.5), dot / 2,
                      dotColour(k), frame.background, std::max(1.0, dot / 8));
        }
    }

    // The marks: expected values dashed over the whole height, the class's
    // means dotted with a dot at the top; their labels above the plot.
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const Mark& mark = marks[i];
        const Rgb colour = markColour(mark.mode);
        const double mx = xOf(mark.value);
        if (mark.expected) {
            addLine(chart, mx, plot.y, mx, plot.bottom(), colour, std::max(2.0, line / 8), Dash::Dashed);
        } else {
            addLine(chart, mx, plot.y + line * 0.3, mx, plot.bottom(), colour, std::max(1.5, line / 10), Dash::Dotted);
            addCircle(chart, mx, plot.y + line * 0.3, line * 0.25, colour, frame.background, 1.5);
        }
        addText(chart, markBoxes[i], mark.text, m.size, true, colour, Role::Mark);
    }

    long long total[2] = {0, 0};
    for (long long n : f.runsBoth) total[0] += n;
    for (long long n : f.runsOne) total[1] += n;
    const auto figure = [](const std::optional<double>& v) { return v ? fixed(*v, 2) : std::string("–"); };
    chart.description = arg(words.histogramSay, {words.both, figure(f.expectedBoth), words.one, figure(f.expectedOne)});
    chart.description +=
        ' ' + arg(words.histogramRunsSay, {words.both, std::to_string(total[0]), words.one, std::to_string(total[1])});
    if (hasClass)
        chart.description +=
            ' ' + arg(words.histogramClassSay, {words.both, figure(means[0]), std::to_string(f.classBoth.size()),
                                                words.one, figure(means[1]), std::to_string(f.classOne.size())});
    return chart;
}

}  // namespace numora::chart
