/*
 * Measures text, places its boxes and appends shapes and labels to a chart. The histogram and the
 * map build a Measures for a font size, get boxes from boxAt, shift them with keptWithin where
 * they might run off, and pass them to addText. The add functions only append, so the order of
 * calls is the order in the chart's lists.
 */
#include "chart_description/placing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/answer.h"

namespace numora::chart::detail {

Measures::Measures(double fontSize) : size(fontSize), line(lineHeight(fontSize)), gap(textWidth(" ", fontSize)) {}

double Measures::width(const std::string& text, bool bold) const {
    const double w = textWidth(text, size);
    // The allowance for bold is rounded up, 1 at size 16 and 2 at size 17, and is added even to an
    // empty text.
    return bold ? w + std::ceil(size / 16) : w;
}

// The point (x, y) is the edge or centre that across and down name: a text 40 wide set Right at x
// = 100 spans 60 to 100.
Box Measures::boxAt(const std::string& text, double x, double y, Across across, Down down, bool bold) const {
    const double w = width(text, bold);
    if (across == Across::Centre) x -= w / 2;
    else if (across == Across::Right) x -= w;
    if (down == Down::Middle) y -= line / 2;
    else if (down == Down::Bottom) y -= line;
    return {x, y, w, line};
}

Box keptWithin(Box box, double left, double right) {
    // The left edge is checked last and wins: in 0 to 100, a box 120 wide moves to -20, then to 0,
    // and runs over the right.
    if (box.right() > right) box.x = right - box.width;
    if (box.x < left) box.x = left;
    return box;
}

bool overlapsAny(const Box& box, const std::vector<Box>& others) {
    return std::any_of(others.begin(), others.end(), [&](const Box& o) { return o.overlaps(box); });
}

// Without decimals, halves round away from zero: 2.5 reads as 3.
std::string tickText(double v, int decimals) {
    // Whole numbers with a comma between thousands, as the counts beside the
    // chart are written ("150,000").
    return decimals == 0 ? engine::withSeparators(std::llround(v)) : fixed(v, decimals);
}

Chart emptyChart(const Frame& frame, std::string name) {
    Chart chart;
    chart.width = frame.width;
    chart.height = frame.height;
    chart.name = std::move(name);
    return chart;
}

void addText(Chart& chart, const Box& box, std::string text, double size, bool bold, Rgb colour, Role role) {
    chart.labels.push_back({box, std::move(text), size, bold, colour, role});
}

// For a rectangle x2 and y2 hold the width and height, not the opposite corner as a line's do.
void addRect(Chart& chart, const Box& box, std::optional<Rgb> fill, std::optional<Rgb> stroke, double strokeWidth) {
    chart.shapes.push_back({.kind = Shape::Kind::Rect,
                            .x1 = box.x,
                            .y1 = box.y,
                            .x2 = box.width,
                            .y2 = box.height,
                            .fill = fill,
                            .stroke = stroke,
                            .strokeWidth = strokeWidth});
}

void addLine(Chart& chart, double x1, double y1, double x2, double y2, Rgb colour, double width, Dash dash) {
    chart.shapes.push_back({.kind = Shape::Kind::Line,
                            .x1 = x1,
                            .y1 = y1,
                            .x2 = x2,
                            .y2 = y2,
                            .fill = std::nullopt,
                            .stroke = colour,
                            .strokeWidth = width,
                            .dash = dash});
}

// A circle keeps its radius in x2.
void addCircle(Chart& chart, double cx, double cy, double r, Rgb fill, std::optional<Rgb> stroke, double strokeWidth) {
    chart.shapes.push_back({.kind = Shape::Kind::Circle,
                            .x1 = cx,
                            .y1 = cy,
                            .x2 = r,
                            .y2 = 0,
                            .fill = fill,
                            .stroke = stroke,
                            .strokeWidth = strokeWidth});
}

// The factor is a percentage to divide by: 150 takes 200 down to 133, and 100 changes nothing.
// Below 100 it brightens, so the clamp keeps each part within a byte.
Rgb darker(Rgb c, int factor) {
    const auto part = [factor](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(v * 100.0 / factor), 0L, 255L));
    };
    return {part(c.r), part(c.g), part(c.b)};
}

}  // namespace numora::chart::detail
