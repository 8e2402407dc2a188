/*
 * Lays out two horizontal bars, one per mode, as shapes, labels and a worded description. Texts
 * are measured first, because the names to the left and the values to the right decide the width
 * left for the bars. The scale is then fitted to that width, and bar ends and ticks go through the
 * same value-to-x mapping, so they agree.
 */
#include <algorithm>

#include "chart_description/describe.h"
#include "chart_description/placing.h"
#include "engine/comparison.h"

namespace numora::chart {

using namespace detail;

Chart describeBars(const BarsFigures& f, const Frame& frame, const Words& words) {
    Chart chart = emptyChart(frame, words.barsName);
    const Measures m(frame.fontSize);
    const std::string names[2] = {words.both, words.one};
    const std::optional<double> values[2] = {f.both, f.one};
    const double nameWidth = std::max(m.width(names[0]), m.width(names[1]));

    // Rows: the two bars, then their scale under them (its ticks, and its
    // labels a line high), kept whenever the two rows keep a line each.
    const bool withScale = frame.height >= m.line * 3.25;
    const double axisHeight = withScale ? m.line * 1.25 : 0;
    // At the threshold, 3.25 lines less 1.25 for the scale leave two rows of exactly one line.
    const double rowHeight = std::max(0.0, (frame.height - axisHeight) / 2);
    double top = 0;
    for (const auto& v : values) top = std::max(top, v.value_or(0));
    std::string valueTexts[2];
    double valueWidth = 0;
    for (int i = 0; i < 2; ++i) {
        valueTexts[i] = values[i] ? fixed(*values[i], 2) : words.computing;
        valueWidth = std::max(valueWidth, m.width(valueTexts[i], true));
    }
    const double left = nameWidth + 2 * m.gap;
    const double right = frame.width - valueWidth - 2 * m.gap;
    // In a frame too narrow for its texts the difference can be negative; the floor keeps bars
    // from running leftwards.
    const double span = std::max(1.0, right - left);
    // With both figures absent or zero the range becomes 0 to 1, since xOf divides by the range's
    // length.
    const engine::AxisTicks ticks =
        ticksThatFit(0, top > 0 ? top : 1, span, 3 * m.gap, false, [&](const std::string& t) { return m.width(t); });
    const auto xOf = [&](double v) { return left + span * (v - ticks.first()) / (ticks.last() - ticks.first()); };
    chart.plot = {left, 0, span, rowHeight * 2};

    for (int i = 0; i < 2; ++i) {
        const double y = i * rowHeight;
        addText(chart, m.boxAt(names[i], left - m.gap, y + rowHeight / 2, Across::Right, Down::Middle), names[i],
                m.size, false, frame.text, Role::Text);
        // Without a figure the end stays at the axis, so the computing text stands where the bar
        // would begin.
        double end = left;
        if (values[i]) {
            end = xOf(*values[i]);
            // A row 40 high gets a bar 28 high, with 6 free above and below.
            addRect(chart, {left, y + rowHeight * 0.15, end - left, rowHeight * 0.7}, i == 0 ? kBoth : kOne);
        }
        const bool bold = values[i].has_value();
        addText(chart, m.boxAt(valueTexts[i], end + m.gap, y + rowHeight / 2, Across::Left, Down::Middle, bold),
                valueTexts[i], m.size, bold, frame.text, Role::Mark);
    }
    const double axisY = 2 * rowHeight;
    addLine(chart, left, 0, left, axisY, frame.text, 1);
    if (withScale) {
        addLine(chart, left, axisY, left + span, axisY, frame.text, 1);
        for (double v : ticks.values) {
            const double x = xOf(v);
            addLine(chart, x, axisY, x, axisY + m.line * 0.2, frame.text, 1);
            const std::string t = tickText(v, ticks.decimals);
            // A label centred on an end tick could stick out of the frame, so it is pushed back
            // inside.
            addText(chart, keptWithin(m.boxAt(t, x, axisY + m.line * 0.25, Across::Centre, Down::Top), 0, frame.width),
                    t, m.size, false, frame.text, Role::Tick);
        }
    }

    if (!f.both || !f.one) {
        chart.description = words.barsComputing;
    } else {
        // The ratio may have no value even with both figures present; a dash then takes its place.
        const std::optional<double> ratio = engine::meetingRatio(*f.both, *f.one);
        chart.description = arg(words.barsSay, {words.both, fixed(*f.both, 2), words.one, fixed(*f.one, 2),
                                                ratio ? fixed(*ratio, 2) : std::string("–")});
    }
    return chart;
}

}  // namespace numora::chart
