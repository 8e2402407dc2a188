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
const engine::ClassModeRuns& classOf(const ClassRunsFigures& f, int mode) {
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
    const engine::ClassModeRuns& c = classOf(f, mode);
    const std::optional<double>& e = mode == 0 ? f.expectedBoth : f.expectedOne;
    const std::string name = mode == 0 ? words.both : words.one;
    const std::string expected = e ? fixed(*e, 2) : std::string("–");
    if (c.runs == 0 || !c.mean) return arg(words.classPanelNone, {name, expected});
    return arg(words.classPanel, {name, std::to_string(c.runs), fixed(*c.mean, 2), expected});
}

std::string pairsLine(const ClassRunsFigures& f, const Words& words) {
    const std::string theory = f.theoryOneAsOftenOrMore ? fixed(100 * *f.theoryOneAsOftenOrMore, 1) : std::string("–");
    const engine::ClassRuns& c = f.theClass;
    if (c.pairs > 0 && c.oneAsOftenOrMore) {
        const long long asOften = std::llround(*c.oneAsOftenOrMore * c.pairs);
        return arg(words.classPairs,
                   {std::to_string(c.pairs), std::to_string(asOften), fixed(100 * *c.oneAsOftenOrMore, 1), theory});
    }
    if (f.theoryOneAsOftenOrMore) return arg(words.classPairsNone, {theory});
    return {};
}

// The keys over the panels, in as many rows as the width needs; returns
// their bottom.
double drawKeys(Chart& chart, const ClassRunsFigures& f, const Frame& frame, const Measures& m, const Words& words) {
    const std::string texts[3] = {words.classBarsKey, f.theoryExact ? words.theoryKey : words.raceKey,
                                  words.expectedValue};
    const double key = m.line * 1.6;
    double x = 0, y = 0;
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
    return y + m.line * 1.3;
}

// One mode's panel: its title over its plot, the class's bars, the
// theory's line, the expected value dashed.
void drawPanel(Chart& chart, const ClassRunsFigures& f, int mode, const Box& plot,
               const std::vector<std::string>& title, double titleTop, const engine::AxisTicks& yTicks, int top,
               const Frame& frame, const Measures& m) {
    for (std::size_t i = 0; i < title.size(); ++i)
        addText(chart,
                m.boxAt(title[i], 0, titleTop + static_cast<double>(i) * m.line * 1.1, Across::Left, Down::Top, true),
                title[i], m.size, true, darker(modeColour(mode), 150), Role::Mark);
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
        addLine(chart, xOf(*e), plot.y, xOf(*e), plot.bottom(), frame.text, std::max(2.0, m.line / 8), Dash::Dashed);
    addLine(chart, plot.x, plot.bottom(), plot.right(), plot.bottom(), frame.text, axisWidth);
    addLine(chart, plot.x, plot.bottom(), plot.x, plot.y, frame.text, axisWidth);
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
    const int top = lastCount(f);
    const double keysBottom = drawKeys(chart, f, frame, m, words);
    // The vertical axis's name, over its ticks.
    addText(chart, m.boxAt(words.relativeFrequency, 0, keysBottom, Across::Left, Down::Top), words.relativeFrequency,
            m.size, false, frame.text, Role::Text);
    const double panelsTop = keysBottom + m.line * 1.2;

    const std::string pairs = pairsLine(f, words);
    const std::vector<std::string> pairLines =
        pairs.empty() ? std::vector<std::string>{} : wrapText(pairs, m.size, frame.width);
    const double pairsHeight = static_cast<double>(pairLines.size()) * m.line * 1.15;
    const double tickLength = m.line * 0.25;
    const double axisHeight = tickLength + m.line * 1.1 + m.line * 1.3;
    const double panelHeight = std::max(1.0, (frame.height - pairsHeight - axisHeight - panelsTop) / 2);

    std::vector<std::string> titles[2];
    double titleHeight = 0;
    for (int mode = 0; mode < 2; ++mode) {
        titles[mode] = wrapText(panelTitle(f, mode, words), m.size, frame.width);
        titleHeight = std::max(titleHeight, static_cast<double>(titles[mode].size()) * m.line * 1.1);
    }
    // Under each plot half a line of its lowest tick label, and a gap.
    const double plotHeight = std::max(1.0, panelHeight - titleHeight - m.line * 1.1);
    const engine::AxisTicks yTicks = ticksThatFit(0, std::max(highestShare(f), 0.05), plotHeight, m.line * 1.2, false,
                                                  [&](const std::string&) { return m.line; });
    double left = 0;
    for (double v : yTicks.values) left = std::max(left, m.width(tickText(v, yTicks.decimals)));
    left += tickLength + m.gap;
    const double right = frame.width - m.width("00") / 2;
    Box plot{left, 0, std::max(1.0, right - left), plotHeight};
    for (int mode = 0; mode < 2; ++mode) {
        const double titleTop = panelsTop + mode * panelHeight;
        plot.y = titleTop + titleHeight + m.line * 0.3;
        drawPanel(chart, f, mode, plot, titles[mode], titleTop, yTicks, top, frame, m);
        if (mode == 0) chart.plot = plot;
    }
    // The meetings axis under the lower panel, for both.
    const double slot = plot.width / (top + 1);
    const engine::AxisTicks xTicks = ticksThatFit(0, top, plot.width * top / (top + 1), 2 * m.gap, true,
                                                  [&](const std::string& t) { return m.width(t); });
    for (double v : xTicks.values) {
        const double tx = plot.x + (v + 0.5) * slot;
        addLine(chart, tx, plot.bottom(), tx, plot.bottom() + tickLength, frame.text, std::max(1.0, m.line / 16));
        const std::string t = tickText(v, 0);
        addText(chart, m.boxAt(t, tx, plot.bottom() + tickLength, Across::Centre, Down::Top), t, m.size, false,
                frame.text, Role::Tick);
    }
    const Box xTitle = keptWithin(m.boxAt(words.meetingsInOneRun, plot.centreX(),
                                          plot.bottom() + tickLength + m.line * 1.1, Across::Centre, Down::Top),
                                  0, frame.width);
    addText(chart, xTitle, words.meetingsInOneRun, m.size, false, frame.text, Role::Text);
    double y = plot.bottom() + axisHeight;
    for (const std::string& line : pairLines) {
        addText(chart, m.boxAt(line, 0, y, Across::Left, Down::Top), line, m.size, false, frame.text, Role::Text);
        y += m.line * 1.15;
    }
    chart.description = panelTitle(f, 0, words) + ' ' + panelTitle(f, 1, words) + (pairs.empty() ? "" : ' ' + pairs);
    return chart;
}

}  // namespace numora::chart
