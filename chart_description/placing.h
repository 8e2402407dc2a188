// What the three descriptions share in placing their texts and ticks.
#pragma once

#include <string>
#include <vector>

#include "chart_description/chart.h"
#include "engine/ticks.h"

namespace numora::chart::detail {

enum class Across { Left, Centre, Right };
enum class Down { Top, Middle, Bottom };

// The body size's measures: a line's height and a blank's width.
struct Measures {
    double size, line, gap;
    explicit Measures(double fontSize);
    // Bold texts are drawn with a synthesised bold, a little wider.
    double width(const std::string& text, bool bold = false) const;
    // A text's box with its anchor at (x, y).
    Box boxAt(const std::string& text, double x, double y, Across across, Down down, bool bold = false) const;
};

// The box moved sideways as little as it takes to lie within [left, right].
Box keptWithin(Box box, double left, double right);
bool overlapsAny(const Box& box, const std::vector<Box>& others);

std::string tickText(double v, int decimals);

// Ticks for an axis of length pixels whose labels are extentOf(text) long in
// its direction: as many as fit with gap between neighbours, so that
// six-digit counts get fewer ticks, never cut ones.
template <typename Measure>
engine::AxisTicks ticksThatFit(double low, double high, double length, double gap, bool wholeNumbers,
                               Measure extentOf) {
    int most = std::max(1, static_cast<int>(length / std::max(1.0, gap)));
    engine::AxisTicks t = engine::chooseTicks(low, high, most, wholeNumbers);
    while (most > 1) {
        double widest = 0;
        for (double v : t.values) widest = std::max(widest, extentOf(tickText(v, t.decimals)));
        const double spacing = length * t.step / (t.last() - t.first());
        if (spacing >= widest + gap) break;
        most = std::min(most - 1, static_cast<int>(t.values.size()) - 2);
        if (most < 1) break;
        t = engine::chooseTicks(low, high, most, wholeNumbers);
    }
    return t;
}

// A chart with nothing on it yet, the frame's size, named for assistive
// technology.
Chart emptyChart(const Frame& frame, std::string name);
void addText(Chart& chart, const Box& box, std::string text, double size, bool bold, Rgb colour, Role role);
void addRect(Chart& chart, const Box& box, std::optional<Rgb> fill, std::optional<Rgb> stroke = {},
             double strokeWidth = 1);
void addLine(Chart& chart, double x1, double y1, double x2, double y2, Rgb colour, double width,
             Dash dash = Dash::Solid);
void addCircle(Chart& chart, double cx, double cy, double r, Rgb fill, std::optional<Rgb> stroke, double strokeWidth);

// A colour darkened as a painter's "darker(factor)": value divided by factor/100.
Rgb darker(Rgb c, int factor);

}  // namespace numora::chart::detail
