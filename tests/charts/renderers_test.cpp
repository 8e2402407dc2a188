// One description drawn by both renderers: the QPainter of the lab, the
// handout and numora-stats --plot, and the SVG the web page shows (read here
// with Qt SVG). For the same figures both show the same shade at every map
// cell (white at a ratio of 1), the same class dots, and the same texts in
// the same places.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cmath>
#include <functional>

#include "chart_description/svg.h"
#include "charts/charts.h"
#include "tests/support/chart_figures.h"

namespace numora::charts {
namespace {

chart::MapFigures mapOf(double low, double high) {
    chart::MapFigures m = chart::figures::rampMap({4, 4}, {9, 2}, low, high);
    // Equal figures at one cell: white there on both.
    m.cells[3 * 11 + 7].both = m.cells[3 * 11 + 7].one;
    return m;
}

chart::HistogramFigures raceWithClass() {
    chart::HistogramFigures h = chart::figures::bellRace(60000, 52000, 20);
    h.classBoth = {8, 9, 9, 12, 10};
    h.classOne = {5, 6, 6, 7};
    return h;
}

struct Case {
    const char* name;
    std::function<chart::Chart(const chart::Frame&)> describe;
};

const Case kCases[] = {
    {"map_both_sides", [](const chart::Frame& f) { return chart::describeMap(mapOf(0.5, 1.8), f); }},
    {"map_above_one", [](const chart::Frame& f) { return chart::describeMap(mapOf(1.0, 1.4), f); }},
    {"histogram_class", [](const chart::Frame& f) { return chart::describeHistogram(raceWithClass(), f); }},
    {"bars",
     [](const chart::Frame& f) {
         return chart::describeBars({9.44, 6.14}, f);
     }},
};

const chart::Frame kFrames[] = {{640, 480, 16}, {900, 700, 22}, {390, 420, 13}};

QImage painted(const chart::Chart& c) {
    QImage image(static_cast<int>(c.width), static_cast<int>(c.height), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    paintChart(p, c, {0, 0});
    return image;
}

QImage fromSvg(const std::string& svg, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    EXPECT_TRUE(renderer.isValid());
    QPainter p(&image);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// Far enough from an edge to be inside the shape on both, whatever the antialiasing.
bool sampleable(const chart::Shape& s) {
    if (s.kind == chart::Shape::Kind::Rect) return s.fill && s.x2 >= 8 && s.y2 >= 8;
    if (s.kind == chart::Shape::Kind::Circle) return s.fill && s.x2 >= 4;
    return false;
}

QPoint sampleOf(const chart::Shape& s) {
    // A rectangle's corner area, away from a cell's letter in its middle.
    if (s.kind == chart::Shape::Kind::Rect)
        return QPoint(static_cast<int>(s.x1 + std::min(4.0, s.x2 / 4)),
                      static_cast<int>(s.y1 + std::min(4.0, s.y2 / 4)));
    return QPoint(static_cast<int>(std::lround(s.x1)), static_cast<int>(std::lround(s.y1)));
}

class BothRenderers : public testing::TestWithParam<Case> {};

TEST_P(BothRenderers, ShowTheSameShadesAndTexts) {
    for (const chart::Frame& frame : kFrames) {
        SCOPED_TRACE(testing::Message() << frame.width << "×" << frame.height);
        const chart::Chart c = GetParam().describe(frame);
        const std::string svg = chart::toSvg(c);
        const QImage qt = painted(c), web = fromSvg(svg, qt.size());
        // Every filled shape big enough to sample, unless a later shape or a text covers the spot.
        int compared = 0;
        for (std::size_t i = 0; i < c.shapes.size(); ++i) {
            const chart::Shape& s = c.shapes[i];
            if (!sampleable(s)) continue;
            const QPoint at = sampleOf(s);
            bool covered = false;
            for (std::size_t j = i + 1; j < c.shapes.size() && !covered; ++j) {
                const chart::Shape& t = c.shapes[j];
                const double pad = t.strokeWidth + 2;
                const double x0 = t.kind == chart::Shape::Kind::Circle
                                      ? t.x1 - t.x2
                                      : std::min(t.x1, t.kind == chart::Shape::Kind::Line ? t.x2 : t.x1);
                const double y0 = t.kind == chart::Shape::Kind::Circle
                                      ? t.y1 - t.x2
                                      : std::min(t.y1, t.kind == chart::Shape::Kind::Line ? t.y2 : t.y1);
                const double x1 = t.kind == chart::Shape::Kind::Circle ? t.x1 + t.x2
                                  : t.kind == chart::Shape::Kind::Line ? std::max(t.x1, t.x2)
                                                                       : t.x1 + t.x2;
                const double y1 = t.kind == chart::Shape::Kind::Circle ? t.y1 + t.x2
                                  : t.kind == chart::Shape::Kind::Line ? std::max(t.y1, t.y2)
                                                                       : t.y1 + t.y2;
                // A later filled shape that holds the spot, or a stroke passing near it.
                const bool inside =
                    at.x() >= x0 - pad && at.x() <= x1 + pad && at.y() >= y0 - pad && at.y() <= y1 + pad;
                if (!inside) continue;
                if (t.kind != chart::Shape::Kind::Rect || t.fill) covered = true;
                else if (std::abs(at.x() - t.x1) < pad || std::abs(at.x() - (t.x1 + t.x2)) < pad ||
                         std::abs(at.y() - t.y1) < pad || std::abs(at.y() - (t.y1 + t.y2)) < pad)
                    covered = true;
            }
            for (const chart::Label& l : c.labels)
                if (l.box.contains(at.x(), at.y())) covered = true;
            if (covered) continue;
            const QColor want(s.fill->r, s.fill->g, s.fill->b), a = qt.pixelColor(at), b = web.pixelColor(at);
            const auto near = [](QColor x, QColor y) {
                return std::abs(x.red() - y.red()) <= 3 && std::abs(x.green() - y.green()) <= 3 &&
                       std::abs(x.blue() - y.blue()) <= 3;
            };
            EXPECT_TRUE(near(a, want)) << "painter at " << at.x() << "," << at.y() << ": " << a.name().toStdString()
                                       << " not " << want.name().toStdString();
            EXPECT_TRUE(near(b, want)) << "SVG at " << at.x() << "," << at.y() << ": " << b.name().toStdString()
                                       << " not " << want.name().toStdString();
            ++compared;
        }
        EXPECT_GT(compared, 0);

        // The SVG's texts are the description's, in order, each at its box.
        static const QRegularExpression text(
            QStringLiteral("<text x=\"([0-9.]+)\" y=\"([0-9.]+)\"[^>]*data-role=\"([a-z]+)\"[^>]*>([^<]*)</text>"));
        auto it = text.globalMatch(QString::fromStdString(svg));
        std::size_t k = 0;
        while (it.hasNext()) {
            const auto m = it.next();
            ASSERT_LT(k, c.labels.size());
            const chart::Label& l = c.labels[k++];
            EXPECT_EQ(m.captured(4).toStdString(), l.text);
            EXPECT_NEAR(m.captured(1).toDouble(), l.box.x, 0.01);
            EXPECT_NEAR(m.captured(2).toDouble(), l.box.centreY(), 0.01);
        }
        EXPECT_EQ(k, c.labels.size());
    }
}

// The map's shade where the figures are equal is white on both renderers,
// and the chosen cell's outline is drawn on both.
TEST(BothRenderersMap, WhiteAtOne) {
    const chart::Chart c = chart::describeMap(mapOf(0.5, 1.8), {640, 480, 16});
    const QImage qt = painted(c), web = fromSvg(chart::toSvg(c), qt.size());
    const double cell = c.plot.width / 11;
    const QPoint at(static_cast<int>(c.plot.x + 7 * cell + 4), static_cast<int>(c.plot.y + 3 * cell + 4));
    EXPECT_EQ(qt.pixelColor(at), QColor(Qt::white));
    EXPECT_EQ(web.pixelColor(at), QColor(Qt::white));
    const QPoint outline(static_cast<int>(c.plot.x + 9 * cell + cell / 2), static_cast<int>(c.plot.y + 2 * cell + 2.5));
    EXPECT_LT(qt.pixelColor(outline).lightness(), 80);
    EXPECT_LT(web.pixelColor(outline).lightness(), 80);
}

INSTANTIATE_TEST_SUITE_P(Charts, BothRenderers, testing::ValuesIn(kCases),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
}  // namespace numora::charts
