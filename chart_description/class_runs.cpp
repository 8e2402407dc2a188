#include <algorithm>
#include <cmath>

#include "chart_description/describe.h"
#include "chart_description/placing.h"

namespace numora::chart {

using namespace detail;

namespace {

Rgb modeColour(int mode) { return mode == 0 ? kBoth : kOne; }

const std::vector<double>& theoryOf(const ClassRunsFigures& f, int mode) {
    return mode == 0 ? f.theoryBoth : f.theoryOne;
}
const engine::ModeCounts& classOf(const ClassRunsFigures& f, int mode) {
    return mode == 0 ? f.theClass.both : f.theClass.one;
}

// A chance under a thousandth shows as no bar: the theory's line is drawn
// out to its last count above that, the axis to every class count and 10 at
// least.
constexpr double kVisibleShare = 0.001;

int lastCount(const ClassRunsFigures& f) {
    int top = 10;
    for (int mode = 0; mode < 2; ++mode) {
        const std::vector<double>& t = theoryOf(f, mode);
        for (std::size_t k = 0; k < t.size(); ++k)
            if (t[k] >= kVisibleShare) top = std::max(top, static_cast<int>(k));
        top = std::max(top, static_cast<int>(classOf(f, mode).relative.size()) - 1);
    }
    return top;
}

double highestShare(const ClassRunsFigures& f) {
    double highest = 0;
    for (int mode = 0; mode < 2; ++mode) {
        for (double s : theoryOf(f, mode)) highest = std::max(highest, s);
        for (double s : classOf(f, mode).relative) highest = std::max(highest, s);
    }
    return highest;
}

std::string panelTitle(const ClassRunsFigures& f, int mode, const Words& words) {
    const engine::ModeCounts& c = classOf(f, mode);
    const std::optional<double>& e = mode == 0 ? f.expectedBoth : f.expectedOne;
    const std::string name = mode == 0 ? words.both : words.one;
    const std::string expected = e ? fixed(*e, 2) : std::string("–");
    if (c.runs == 0 || !c.mean) return arg(words.classPanelNone, {name, expected});
    return arg(words.classPanel, {name, std::to_string(c.runs), fixed(*c.mean, 2), expected});
}

std::string pairsLine(const ClassRunsFigures& f, const Words& words) {
    const std::string theory = f.theoryOneAsOftenOrMore ? fixed(100 * *f.theoryOneAsOftenOrMore, 1) : std::string("–");
    const engine::ClassCounts& c = f.theClass;
    if (c.pairs > 0 && c.oneAsOftenOrMore) {
        const long long asOften = std::llround(*c.oneAsOftenOrMore * c.pairs);
        return arg(words.classPairs,
                   {std::to_string(c.pairs), std::to_string(asOften), fixed(100 * *c.oneAsOftenOrMore, 1), theory});
    }
    if (f.theoryOneAsOftenOrMore) return arg(words.classPairsNone, {theory});
    return {};
}

// The vertical axis's name, then the keys, over the panels, in as many rows
// as the width needs; returns their bottom.
double drawKeys(Chart& chart, const ClassRunsFigures& f, const Frame& frame, const Measures& m, const Words& words) {
    const std::string texts[3] = {words.classBarsKey, f.theoryExact ? words.theoryKey : words.raceKey,
                                  words.expectedValue};
    const double key = m.line * 1.6;
    addText(chart, m.boxAt(words.relativeFrequency, 0, 0, Across::Left, Down::Top), words.relativeFrequency, m.size,
            false, frame.text, Role::Text);
    double x = m.width(words.relativeFrequency) + 3 * m.gap, y = 0;
    for (int i = 0; i < 3; ++i) {
        const double w = key + m.gap + m.width(texts[i]);
        if (x > 0 && x + w > frame.width) {
            x = 0;
            y += m.line * 1.2;
        }
        const double cy = y + m.line / 2;
        if (i == 0) {
            addRect(chart, {x, y + m.line * 0.15, key / 2, m.line * 0.7}, kBoth);
            addRect(chart, {x + key / 2, y + m.line * 0.15, key / 2, m.line * 0.7}, kOne);
        } else if (i == 1) {
            addLine(chart, x, cy, x + key, cy, frame.text, std::max(1.5, m.line / 10));
            addCircle(chart, x + key / 2, cy, std::max(2.0, m.line * 0.16), frame.text, frame.background, 1.5);
        } else {
            addLine(chart, x + key / 2, y, x + key / 2, y + m.line, frame.text, std::max(2.0, m.line / 8),
                    Dash::Dashed);
        }
        addText(chart, {x + key + m.gap, y, m.width(texts[i]), m.line}, texts[i], m.size, false, frame.text,
                Role::Text);
        x += w + 3 * m.gap;
    }
    return y + m.line * 1.1;
}

// The width the vertical axis's tick labels take left of a plot.
double leftOf(const engine::AxisTicks& yTicks, const Measures& m) {
    double widest = 0;
    for (double v : yTicks.values) widest = std::max(widest, m.width(tickText(v, yTicks.decimals)));
    return widest + m.line * 0.25 + m.gap;
}

// One mode's panel: its title over its plot, the class's bars, the
// theory's line, the expected value dashed, and its meetings axis (with the
// axis's name when withAxisName).
struct Panel {
    Box plot;
    double titleTop = 0;
    std::vector<std::string> title;
    bool withAxisName = true;
};

void drawPanel(Chart& chart, const ClassRunsFigures& f, int mode, const Panel& panel, const engine::AxisTicks& yTicks,
               const engine::AxisTicks& xTicks, const Frame& frame, const Measures& m, const Words& words) {
    const int top = static_cast<int>(std::lround(xTicks.last()));
    const Box& plot = panel.plot;
    // The title inside the plot's top, which the scale keeps clear of bars and line.
    for (std::size_t i = 0; i < panel.title.size(); ++i)
        addText(chart,
                m.boxAt(panel.title[i], panel.plot.x + m.gap, panel.titleTop + static_cast<double>(i) * m.line * 1.1,
                        Across::Left, Down::Top, true),
                panel.title[i], m.size, true, darker(modeColour(mode), 150), Role::Mark);
    const double axisWidth = std::max(1.0, m.line / 16), tickLength = m.line * 0.25;
    const double slot = plot.width / (top + 1);
    const auto yOf = [&](double share) { return plot.bottom() - plot.height * share / yTicks.last(); };
    const auto xOf = [&](double count) { return plot.x + (count + 0.5) * slot; };
    for (double v : yTicks.values) {
        const double ty = yOf(v);
        if (v > 0) addLine(chart, plot.x, ty, plot.right(), ty, kGridGrey, 1, Dash::Dotted);
        addLine(chart, plot.x - tickLength, ty, plot.x, ty, frame.text, axisWidth);
        const std::string t = tickText(v, yTicks.decimals);
        addText(chart, m.boxAt(t, plot.x - tickLength - m.gap / 2, ty, Across::Right, Down::Middle), t, m.size, false,
                frame.text, Role::Tick);
    }
    const std::vector<double>& shares = classOf(f, mode).relative;
    for (std::size_t k = 0; k < shares.size() && k <= static_cast<std::size_t>(top); ++k)
        if (shares[k] > 0) {
            const double h = plot.bottom() - yOf(shares[k]);
            addRect(chart, {xOf(static_cast<double>(k)) - slot * 0.4, plot.bottom() - h, slot * 0.8, h},
                    modeColour(mode));
        }
    const std::vector<double>& theory = theoryOf(f, mode);
    const std::size_t last = std::min(theory.size(), static_cast<std::size_t>(top) + 1);
    const double lineWidth = std::max(1.5, m.line / 10), dot = std::max(2.0, m.line * 0.16);
    for (std::size_t k = 1; k < last; ++k)
        addLine(chart, xOf(static_cast<double>(k - 1)), yOf(theory[k - 1]), xOf(static_cast<double>(k)), yOf(theory[k]),
                frame.text, lineWidth);
    for (std::size_t k = 0; k < last; ++k)
        addCircle(chart, xOf(static_cast<double>(k)), yOf(theory[k]), dot, frame.text, frame.background, 1.5);
    if (const std::optional<double>& e = mode == 0 ? f.expectedBoth : f.expectedOne)
        addLine(chart, xOf(*e), panel.titleTop + static_cast<double>(panel.title.size()) * m.line * 1.1, xOf(*e),
                plot.bottom(), frame.text, std::max(2.0, m.line / 8), Dash::Dashed);  // under the title
    addLine(chart, plot.x, plot.bottom(), plot.right(), plot.bottom(), frame.text, axisWidth);
    addLine(chart, plot.x, plot.bottom(), plot.x, plot.y, frame.text, axisWidth);
    for (double v : xTicks.values) {
        const double tx = xOf(v);
        addLine(chart, tx, plot.bottom(), tx, plot.bottom() + tickLength, frame.text, axisWidth);
        const std::string t = tickText(v, 0);
        addText(chart, m.boxAt(t, tx, plot.bottom() + tickLength, Across::Centre, Down::Top), t, m.size, false,
                frame.text, Role::Tick);
    }
    if (panel.withAxisName) {
        const Box name = m.boxAt(words.meetingsInOneRun, plot.centreX(), plot.bottom() + tickLength + m.line * 1.05,
                                 Across::Centre, Down::Top);
        addText(chart, keptWithin(name, panel.plot.x - leftOf(yTicks, m), std::max(plot.right(), frame.width)),
                words.meetingsInOneRun, m.size, false, frame.text, Role::Text);
    }
}

}  // namespace

std::vector<double> relativeOf(const std::vector<long long>& runsWithCount) {
    long long total = 0;
    for (long long n : runsWithCount) total += n;
    std::vector<double> shares;
    if (total <= 0) return shares;
    for (long long n : runsWithCount) shares.push_back(static_cast<double>(n) / static_cast<double>(total));
    return shares;
}

Chart describeClassRuns(const ClassRunsFigures& f, const Frame& frame, const Words& words) {
    Chart chart = emptyChart(frame, words.classRunsName);
    const Measures m(frame.fontSize);
    const double keysBottom = drawKeys(chart, f, frame, m, words);
    const std::string pairs = pairsLine(f, words);
    const std::vector<std::string> pairLines =
        pairs.empty() ? std::vector<std::string>{} : wrapText(pairs, m.size, frame.width);
    const double pairsHeight = static_cast<double>(pairLines.size()) * m.line * 1.15;
    const double tickLength = m.line * 0.25;
    const double ticksHeight = tickLength + m.line * 1.02, nameHeight = m.line * 1.1;
    // The panels side by side where the frame is wide (each with its
    // meetings axis), else one over the other.
    const double panelsTop = keysBottom;
    const double panelsBottom = frame.height - pairsHeight;
    const bool beside = frame.width >= 2.2 * (panelsBottom - panelsTop);
    const double columnGap = 3 * m.gap;
    const double columnWidth = beside ? (frame.width - columnGap) / 2 : frame.width;

    Panel panels[2];
    double titleHeight = 0;
    // The widest the vertical axis's labels can be ("0.00"), and the room at
    // the right for half the last count's label.
    const double plotWidth =
        std::max(1.0, columnWidth - m.width("0.00") - m.line * 0.25 - m.gap - m.width("000") * 0.6);
    // The meetings axis from 0 to a round count past the last one drawn.
    const int last = lastCount(f);
    const engine::AxisTicks xTicks = ticksThatFit(0, last, plotWidth * last / (last + 1), 2 * m.gap, true,
                                                  [&](const std::string& t) { return m.width(t); });
    for (int mode = 0; mode < 2; ++mode) {
        panels[mode].title = wrapText(panelTitle(f, mode, words), m.size, plotWidth - 2 * m.gap);
        titleHeight = std::max(titleHeight, static_cast<double>(panels[mode].title.size()) * m.line * 1.1);
    }
    // Each panel: its title, its plot, its ticks; the axis's name under the lower (or both) panels.
    // Over each plot the top tick label's upper half; under it its ticks, and
    // the axis's name under the lower one (or both, side by side).
    const double over = m.line * 0.52, gap = m.line * 0.3;
    const double plotHeight =
        beside ? std::max(1.0, panelsBottom - panelsTop - over - ticksHeight - nameHeight)
               : std::max(1.0, (panelsBottom - panelsTop - 2 * over - 2 * ticksHeight - gap - nameHeight) / 2);
    // The scale reaches high enough that every bar and point stays under the title.
    const double clear = std::max(plotHeight * 0.3, plotHeight - titleHeight - m.line * 0.3);
    const engine::AxisTicks yTicks =
        ticksThatFit(0, std::min(1.0, std::max(highestShare(f), 0.05) * plotHeight / clear), plotHeight, m.line * 1.2,
                     false, [&](const std::string&) { return m.line; });
    const double left = leftOf(yTicks, m);
    for (int mode = 0; mode < 2; ++mode) {
        Panel& p = panels[mode];
        const double x = beside ? mode * (columnWidth + columnGap) : 0;
        const double panelTop = beside || mode == 0 ? panelsTop : panelsTop + over + plotHeight + ticksHeight + gap;
        // Room at the right for half the last count's label.
        p.plot = {x + left, panelTop + over, std::max(1.0, columnWidth - left - m.width("000") * 0.6), plotHeight};
        p.titleTop = p.plot.y + m.line * 0.15;
        p.withAxisName = beside || mode == 1;
        drawPanel(chart, f, mode, p, yTicks, xTicks, frame, m, words);
    }
    // The data area: both plots.
    chart.plot = {panels[0].plot.x, panels[0].plot.y, panels[1].plot.right() - panels[0].plot.x,
                  panels[1].plot.bottom() - panels[0].plot.y};
    if (beside) chart.plot.height = plotHeight;
    else chart.plot.width = panels[0].plot.width;
    double y = panelsBottom;
    for (const std::string& line : pairLines) {
        addText(chart, m.boxAt(line, 0, y, Across::Left, Down::Top), line, m.size, false, frame.text, Role::Text);
        y += m.line * 1.15;
    }
    chart.description = panelTitle(f, 0, words) + ' ' + panelTitle(f, 1, words) + (pairs.empty() ? "" : ' ' + pairs);
    return chart;
}

}  // namespace numora::chart
