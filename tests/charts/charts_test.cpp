// The charts drawn into images of several sizes in both languages: every
// text lies whole inside the image, no two texts overlap, the axes' ticks are
// round, and the descriptions carry the figures drawn.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "charts/charts.h"
#include "translations/translations.h"
#include "engine/comparison.h"
#include "tests/support/chart_figures.h"

namespace numora::charts {
namespace {

// Pixel sizes keep the text's measure independent of the image's dots per inch, so the sizes in
// kSizes mean the same everywhere. The families are tried in order: the first two hold Japanese
// glyphs, which the _ja runs need, and DejaVu Sans is the last resort.
QFont chartFont(int pixels) {
    QFont f;
    f.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(pixels);
    return f;
}

// A histogram like a long race: six-digit counts around a mean of 6 to 9.
HistogramData bigRace() { return chart::figures::bellRace(474313, 401000); }

// The class's counts, with both expected values close together and one near
// the right end, where a label once ran off the edge.
HistogramData classAndCloseMarks() {
    // The class values reach 13 and the larger expected value is 11.96, both past index 11, the
    // last of runsBoth. The class means, 81/7 = 11.57 and 44/4 = 11.00, are looked for as text in
    // CarryTheFigures, so a change here must be carried there.
    HistogramData d;
    d.runsBoth = {0, 3, 7, 12, 9, 5, 2, 1, 0, 0, 0, 1};
    d.runsOne = {1, 4, 9, 10, 8, 3, 1};
    d.expectedBoth = 11.96;
    d.expectedOne = 11.2;
    d.classBoth = {11, 12, 12, 10, 11, 12, 13};
    d.classOne = {11, 11, 12, 10};
    return d;
}

// The two points stay fixed while the ratios vary: CarryTheFigures looks for "(4, 4)" and "(10,
// 4)" in the description and edits the cell of the second.
MapData mapWith(double lowRatio, double highRatio) {
    return chart::figures::rampMap({4, 4}, {10, 4}, lowRatio, highRatio);
}

using Draw = std::function<ChartLayout(QPainter&, const QRectF&, const ChartStyle&)>;

// The name becomes part of a test name and of a picture's file name, so it must be unique and hold
// only letters, digits and underscores.
struct Chart {
    const char* name;
    Draw draw;
};

// Each lambda binds its own figures, which gives the three drawing functions one signature and
// lets a single test body run them all. Empty braces stand for a chart whose figures are not there
// yet; it must still lay out its axis.
const Chart kCharts[] = {
    {"bars",
     [](QPainter& p, const QRectF& r, const ChartStyle& s) {
         return drawBars(p, r, {9.44, 6.14}, s);
     }},
    {"bars_computing", [](QPainter& p, const QRectF& r, const ChartStyle& s) { return drawBars(p, r, {}, s); }},
    {"histogram_six_digits",
     [](QPainter& p, const QRectF& r, const ChartStyle& s) { return drawHistogram(p, r, bigRace(), s); }},
    {"histogram_class",
     [](QPainter& p, const QRectF& r, const ChartStyle& s) { return drawHistogram(p, r, classAndCloseMarks(), s); }},
    {"histogram_empty", [](QPainter& p, const QRectF& r, const ChartStyle& s) { return drawHistogram(p, r, {}, s); }},
    {"map_above_one",
     [](QPainter& p, const QRectF& r, const ChartStyle& s) { return drawMap(p, r, mapWith(1.02, 1.65), s); }},
    {"map_both_sides",
     [](QPainter& p, const QRectF& r, const ChartStyle& s) { return drawMap(p, r, mapWith(0.45, 2.3), s); }},
    {"map_below_one",
     [](QPainter& p, const QRectF& r, const ChartStyle& s) { return drawMap(p, r, mapWith(0.3, 0.8), s); }},
};

// Widths must differ between entries: a kept picture's file name holds the width but not the
// height, so two equal widths would overwrite each other.
struct Size {
    int width, height, font;
};
// From a corner of the lab's window to the projector plot.
const Size kSizes[] = {{480, 300, 13}, {640, 400, 16}, {800, 500, 20}, {1280, 720, 22}, {760, 700, 20}};

// One list of all three groups, so that a tick label is also compared with a mark label or a
// title, not only with its own kind.
std::vector<PlacedText> allTexts(const ChartLayout& l) {
    std::vector<PlacedText> all = l.tickLabels;
    all.insert(all.end(), l.markLabels.begin(), l.markLabels.end());
    all.insert(all.end(), l.texts.begin(), l.texts.end());
    return all;
}

class ChartsIn : public testing::TestWithParam<std::tuple<Chart, bool>> {
protected:
    // The default locale is set first because QLocale() in the next call reads it. The assertion
    // stops the test body when no translation is installed; otherwise the _ja case would pass on
    // English text.
    void SetUp() override {
        if (std::get<1>(GetParam())) {
            QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
            ASSERT_NE(numora::installTranslation(QLocale(), "numora-charts"), nullptr);
        }
    }
    // Locale and translators belong to the whole process, so what SetUp changed would leak into
    // later tests, and CarryTheFigures expects English words. findChildren returns its own list,
    // so deleting the translators while walking it is sound.
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
};

TEST_P(ChartsIn, EveryTextWholeInsideAndApart) {
    const Chart& chart = std::get<0>(GetParam());
    for (const Size& size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.width << "×" << size.height);
        QImage image(size.width, size.height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        const ChartStyle style{chartFont(size.font), Qt::black, Qt::white};
        const ChartLayout layout = chart.draw(p, QRectF(image.rect()), style);
        p.end();
        const QFontMetricsF fm(style.font, &image);
        const std::vector<PlacedText> all = allTexts(layout);
        // An empty layout would pass the loops below without checking anything.
        ASSERT_FALSE(layout.tickLabels.empty());
        // Half a pixel of slack on each side absorbs rounding in the measured boxes.
        const QRectF inside = QRectF(image.rect()).adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const PlacedText& t : all) {
            EXPECT_TRUE(inside.contains(t.box)) << t.text.toStdString() << " at " << t.box.x() << "," << t.box.y()
                                                << " " << t.box.width() << "×" << t.box.height();
            // A box as wide as its text: the text is measured, not squeezed.
            if (!t.text.contains(QLatin1Char('\n')) && t.box.height() < fm.height() * 1.5) {
                // Only single-line texts are held to this: one with a line break, or in a box of
                // 1.5 line heights or more, may rightly be narrower than its full advance.
                EXPECT_GE(t.box.width() + 0.5, fm.horizontalAdvance(t.text)) << t.text.toStdString();
            }
        }
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                // Boxes that touch or share up to half a pixel count as apart; an overlap must
                // exceed that in both directions. Starting j at i + 1 takes each pair once and
                // never a text with itself.
                const QRectF both = all[i].box.intersected(all[j].box);
                EXPECT_FALSE(both.width() > 0.5 && both.height() > 0.5)
                    << all[i].text.toStdString() << " overlaps " << all[j].text.toStdString();
            }
        EXPECT_TRUE(inside.contains(layout.plot));
        // NUMORA_TEST_PICTURES=dir keeps each chart as a picture to look at.
        if (const char* keep = std::getenv("NUMORA_TEST_PICTURES"))
            image.save(QStringLiteral("%1/numora-chart-%2-%3-%4.png")
                           .arg(QString::fromLocal8Bit(keep), QString::fromLatin1(chart.name),
                                std::get<1>(GetParam()) ? QStringLiteral("ja") : QStringLiteral("en"))
                           .arg(size.width));
    }
}

// Eight charts in two languages make 16 tests, named like "bars_en" and "bars_ja", each going
// through every size.
INSTANTIATE_TEST_SUITE_P(Charts, ChartsIn, testing::Combine(testing::ValuesIn(kCharts), testing::Bool()),
                         [](const auto& test_info) {
                             return std::string(std::get<0>(test_info.param).name) +
                                    (std::get<1>(test_info.param) ? "_ja" : "_en");
                         });

// The numbers of one axis, read back from the labels drawn.
std::vector<double> numbersOf(const std::vector<PlacedText>& labels,
                              const std::function<bool(const PlacedText&)>& take) {
    std::vector<double> out;
    for (const PlacedText& t : labels) {
        // "1 (equal)" on the colour bar is the tick at 1; counts are written
        // with a comma between thousands ("150,000").
        static const QRegularExpression leading(QStringLiteral("^[0-9.,]+"));
        bool ok = false;
        // "150,000" reads as 150000 and "1 (equal)" as 1. A label that does not begin with a
        // digit, point or comma captures nothing, so ok turns false and it is dropped.
        const double v = leading.match(t.text).captured().remove(QLatin1Char(',')).toDouble(&ok);
        if (ok && take(t)) out.push_back(v);
    }
    // Sorted, the result does not depend on drawing order, and callers can take front() and back()
    // as the axis's ends.
    std::sort(out.begin(), out.end());
    return out;
}

// True for 1, 2 or 5 times a power of ten: 50000 gives 50000 / 10^4 = 5, and 0.2 gives 0.2 / 10^-1
// = 2. The 1e-9 keeps a logarithm that falls just under a whole number from giving 10 instead of
// 1. A step of 0 gives NaN, which fails all three comparisons.
bool round(double step) {
    const double m = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    return std::abs(m - 1) < 1e-6 || std::abs(m - 2) < 1e-6 || std::abs(m - 5) < 1e-6;
}

// Takes ascending values, as numbersOf returns them. A number drawn twice shows up as a step of 0
// or as an uneven one. The tolerance is relative to the step, since decimals such as 1.2 are not
// exact in binary.
void expectRoundAndEven(const std::vector<double>& values) {
    ASSERT_GE(values.size(), 2u);
    const double step = values[1] - values[0];
    EXPECT_TRUE(round(std::abs(step))) << step;
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_NEAR(values[i] - values[i - 1], step, std::abs(step) * 1e-6);
}

TEST(Histogram, SixDigitCountsKeepEveryDigitOnRoundTicks) {
    // The image is never filled, as only the returned layout is read here.
    QImage image(560, 280, QImage::Format_RGB32);
    QPainter p(&image);
    const ChartLayout l = drawHistogram(p, QRectF(image.rect()), bigRace(), {chartFont(14)});
    // Position tells the axes apart: labels wholly left of the plot belong to the counts, those
    // below it to the meetings.
    const std::vector<double> counts =
        numbersOf(l.tickLabels, [&](const PlacedText& t) { return t.box.right() <= l.plot.left(); });
    expectRoundAndEven(counts);
    // A shortened label such as "500k" would read back as 500 and fail here.
    EXPECT_GE(counts.back(), 474313);  // the highest bar is under the top tick, written in full
    EXPECT_EQ(counts.front(), 0);
    const std::vector<double> meetings =
        numbersOf(l.tickLabels, [&](const PlacedText& t) { return t.box.top() >= l.plot.bottom(); });
    expectRoundAndEven(meetings);
    EXPECT_GE(meetings.back(), 24);
}

// Squeezed by its window, the bars keep their names and values inside and
// leave out the scale rather than draw it over what lies below; with room for
// two rows and the scale (as in presentation mode), the scale stays.
TEST(Bars, SqueezedKeepEverythingInside) {
    const struct {
        int height;
        // Whether tick labels are expected at this height; with an 18-pixel font the change lies
        // somewhere between 60 and 90 pixels.
        bool scale;
    } cases[] = {{60, false}, {90, true}, {140, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        QImage image(420, c.height, QImage::Format_RGB32);
        QPainter p(&image);
        const ChartLayout l = drawBars(p, QRectF(image.rect()), {9.44, 6.14}, {chartFont(18)});
        EXPECT_EQ(!l.tickLabels.empty(), c.scale);
        ASSERT_EQ(l.markLabels.size(), 2u);
        for (const std::vector<PlacedText>* texts : {&l.markLabels, &l.texts, &l.tickLabels})
            for (const PlacedText& t : *texts)
                EXPECT_TRUE(QRectF(image.rect()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(t.box))
                    << t.text.toStdString();
    }
}

TEST(Map, ColourBarScaleIsRoundAndHoldsOne) {
    QImage image(640, 420, QImage::Format_RGB32);
    QPainter p(&image);
    // Ranges above, below and across 1. The first two do not contain 1, so there the scale has to
    // reach beyond the figures to show it.
    for (const auto& [low, high] : {std::pair{1.02, 1.65}, std::pair{0.3, 0.8}, std::pair{0.45, 2.3}}) {
        SCOPED_TRACE(testing::Message() << low << ".." << high);
        const ChartLayout l = drawMap(p, QRectF(image.rect()), mapWith(low, high), {chartFont(14)});
        const auto onBar = [&](const PlacedText& t) { return t.box.left() > l.plot.right(); };
        std::vector<double> scale = numbersOf(l.tickLabels, onBar);
        expectRoundAndEven(scale);
        EXPECT_LE(scale.front(), low);
        EXPECT_GE(scale.back(), high);
        // Accepts "1" or "1 (equal)" but not "1.2". "10" would match too, which these ranges,
        // ending at 2.3, give no cause to draw.
        const bool equalMarked = std::any_of(l.tickLabels.begin(), l.tickLabels.end(), [&](const PlacedText& t) {
            return onBar(t) && t.text.startsWith(QLatin1Char('1')) && !t.text.contains(QLatin1Char('.'));
        });
        EXPECT_TRUE(equalMarked);
    }
}

TEST(Map, ClickFindsTheCellDrawn) {
    QImage image(600, 500, QImage::Format_RGB32);
    QPainter p(&image);
    const ChartLayout l = drawMap(p, QRectF(image.rect()), mapWith(0.5, 1.5), {chartFont(14)});
    // The map is 11 square cells each way, so the width gives the height as well. Offsets of 3.5
    // and 7.5 cells hit the middle of column 3, row 7, with rows counted downwards from the top.
    const double cell = l.plot.width() / 11;
    EXPECT_EQ(mapPointAt(l, l.plot.topLeft() + QPointF(cell * 3.5, cell * 7.5)), (LatticePoint{3, 7}));
    EXPECT_EQ(mapPointAt(l, l.plot.bottomRight() - QPointF(1, 1)), (LatticePoint{10, 10}));
    EXPECT_EQ(mapPointAt(l, l.plot.topLeft() - QPointF(2, 2)), std::nullopt);
}

// What a screen reader hears is the figures drawn, by the same rule.
TEST(Descriptions, CarryTheFigures) {
    const QString bars = describeBars({9.44, 6.14});
    // 1.54 is the ratio of the two figures, 9.44 / 6.14 = 1.5375 rounded to two decimals.
    EXPECT_TRUE(bars.contains("9.44") && bars.contains("6.14") && bars.contains("1.54")) << bars.toStdString();
    EXPECT_TRUE(describeBars({}).contains("computed"));
    const QString hist = describeHistogram(classAndCloseMarks());
    EXPECT_TRUE(hist.contains("11.96") && hist.contains("11.20") && hist.contains("11.57") && hist.contains("11.00"))
        << hist.toStdString();
    MapData m = mapWith(0.5, 1.5);
    // Cells are stored row by row, 11 to a row, so index 4 * 11 + 10 = 54 is the point (10, 4),
    // the second one given in mapWith.
    engine::MapCell& dog = m.cells[4 * 11 + 10];
    // With no meetings in one mode there is no ratio to state, and the description must show a
    // dash for it.
    dog.both = 3, dog.one = 0, dog.stepsBoth = 43;  // only searching together meets; equal steps
    const QString map = describeMap(*&m);
    EXPECT_TRUE(map.contains("(4, 4)") && map.contains("(10, 4)") && map.contains("–") && map.contains("equal"))
        << map.toStdString();
}

}  // namespace
}  // namespace numora::charts
