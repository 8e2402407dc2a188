/*
 * Draws a chart in steps: the rectangle and style become a Frame, the description is made for that
 * Frame, then it is painted and turned into a ChartLayout. The description knows only the
 * rectangle's size, so painting and layout are both shifted by its top left corner, and the
 * returned boxes lie where the texts were painted. The descriptions in words come from the same
 * describing functions, without a painter. mapPointAt goes the other way, from a point in a layout
 * back to a lattice point.
 */
#include "charts/charts.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace numora::charts {
namespace {

// Where the description put its texts, moved to the painter's coordinates.
ChartLayout layoutOf(const chart::Chart& c, QPointF origin) {
    ChartLayout layout;
    const auto rect = [&](const chart::Box& b) { return QRectF(b.x, b.y, b.width, b.height).translated(origin); };
    layout.plot = rect(c.plot);
    for (const chart::Label& l : c.labels) {
        const PlacedText t{rect(l.box), QString::fromStdString(l.text)};
        switch (l.role) {
        case chart::Role::Tick: layout.tickLabels.push_back(t); break;
        case chart::Role::Mark: layout.markLabels.push_back(t); break;
        case chart::Role::Text: layout.texts.push_back(t); break;
        case chart::Role::Letter: break;  // inside their cells, found by the grid
        }
    }
    return layout;
}

// Alpha is dropped; QColor gives each channel as 0 to 255, so the casts lose nothing.
chart::Rgb rgbOf(const QColor& c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

// describe runs once, before this returns, so the callers' lambdas can capture their arguments by
// reference.
template <typename Describe>
ChartLayout drawDescribed(QPainter& p, const QRectF& rect, const ChartStyle& style, Describe describe) {
    const chart::Chart c = describe(frameOf(p, rect, style));
    paintChart(p, c, rect.topLeft());
    return layoutOf(c, rect.topLeft());
}

}  // namespace

chart::Frame frameOf(QPainter& p, const QRectF& rect, const ChartStyle& style) {
    double pixels = style.font.pixelSize();
    // A font sized in points has a pixelSize of -1. Its size is then converted with the device's
    // resolution: 12 pt at 96 dpi gives 12 * 96 / 72 = 16 pixels.
    if (pixels <= 0) {
        const int dpi = p.device() ? p.device()->logicalDpiY() : 96;
        pixels = std::round(style.font.pointSizeF() * dpi / 72.0);
    }
    return {rect.width(), rect.height(), std::max(1.0, pixels), rgbOf(style.text), rgbOf(style.background)};
}

QColor ratioColour(double ratio, double low, double high) {
    const chart::Rgb c = chart::ratioShade(ratio, low, high);
    return QColor(c.r, c.g, c.b);
}

ChartLayout drawBars(QPainter& p, const QRectF& rect, const BarsData& data, const ChartStyle& style) {
    return drawDescribed(p, rect, style,
                         [&](const chart::Frame& f) { return chart::describeBars(data, f, chartWords()); });
}

ChartLayout drawHistogram(QPainter& p, const QRectF& rect, const HistogramData& data, const ChartStyle& style) {
    return drawDescribed(p, rect, style,
                         [&](const chart::Frame& f) { return chart::describeHistogram(data, f, chartWords()); });
}

ChartLayout drawMap(QPainter& p, const QRectF& rect, const MapData& data, const ChartStyle& style) {
    return drawDescribed(p, rect, style,
                         [&](const chart::Frame& f) { return chart::describeMap(data, f, chartWords()); });
}

ChartLayout drawClassRuns(QPainter& p, const QRectF& rect, const ClassRunsData& data, const ChartStyle& style) {
    return drawDescribed(p, rect, style,
                         [&](const chart::Frame& f) { return chart::describeClassRuns(data, f, chartWords()); });
}

QString describeClassRuns(const ClassRunsData& data) {
    // Only the description text is kept, so an empty Frame stands in for the painter's and nothing
    // is drawn.
    return QString::fromStdString(chart::describeClassRuns(data, {}, chartWords()).description);
}

QString describeBars(const BarsData& data) {
    return QString::fromStdString(chart::describeBars(data, {}, chartWords()).description);
}

QString describeHistogram(const HistogramData& data) {
    return QString::fromStdString(chart::describeHistogram(data, {}, chartWords()).description);
}

QString describeMap(const MapData& data) {
    return QString::fromStdString(chart::describeMap(data, {}, chartWords()).description);
}

// at must be in the coordinates of the painter that layout was drawn with, since plot already
// includes the origin.
std::optional<LatticePoint> mapPointAt(const ChartLayout& layout, QPointF at) {
    const QRectF& g = layout.plot;
    // contains also accepts points in a rectangle of negative width, so the width is checked
    // before it is divided.
    if (!g.contains(at) || g.width() <= 0) return std::nullopt;
    const double cell = g.width() / 11;
    // The cells are taken as square, so the width serves both directions, and y counts down from
    // the top. With a width of 220 a cell is 20, and 45 from the left gives 2. The right edge
    // counts as inside and would give 11, which the clamp brings back to 10.
    return LatticePoint{std::clamp(static_cast<int>((at.x() - g.left()) / cell), 0, 10),
                        std::clamp(static_cast<int>((at.y() - g.top()) / cell), 0, 10)};
}

}  // namespace numora::charts
