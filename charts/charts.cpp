#include "charts/charts.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "stats/comparison.h"
#include "stats/ticks.h"

namespace numora::charts {
namespace {

// Measured on the painter's own device: a PDF's resolution is not the screen's.
QFontMetricsF metricsOf(const QFont& font, QPainter& p) { return QFontMetricsF(font, p.device()); }

QFont boldOf(QFont f) {
    f.setBold(true);
    return f;
}

// What every chart sets its text with: the style's font and its bold, their
// metrics on this painter, a line's height and a blank's width.
struct ChartText {
    QFont bold;
    QFontMetricsF fm, fb;
    double line, gap;
};

ChartText textOf(const ChartStyle& style, QPainter& p) {
    const QFont bold = boldOf(style.font);
    const QFontMetricsF fm = metricsOf(style.font, p);
    return {bold, fm, metricsOf(bold, p), fm.height(), fm.horizontalAdvance(QLatin1Char(' '))};
}

QString fixed(double v, int decimals) { return QString::number(v, 'f', decimals); }

QString tickText(double v, int decimals) {
    return decimals == 0 ? QString::number(std::llround(v)) : fixed(v, decimals);
}

// A text's box, placed with its anchor (one of Qt's alignments) at point.
QRectF boxAt(const QFontMetricsF& fm, const QString& text, QPointF point, Qt::Alignment align) {
    const QSizeF size(fm.horizontalAdvance(text), fm.height());
    double x = point.x(), y = point.y();
    if (align & Qt::AlignHCenter) x -= size.width() / 2;
    else if (align & Qt::AlignRight) x -= size.width();
    if (align & Qt::AlignVCenter) y -= size.height() / 2;
    else if (align & Qt::AlignBottom) y -= size.height();
    return {QPointF(x, y), size};
}

// The box moved sideways as little as it takes to lie within [left, right].
QRectF keptWithin(QRectF box, double left, double right) {
    if (box.right() > right) box.moveRight(right);
    if (box.left() < left) box.moveLeft(left);
    return box;
}

bool overlapsAny(const QRectF& box, const std::vector<QRectF>& others) {
    return std::any_of(others.begin(), others.end(), [&](const QRectF& o) { return o.intersects(box); });
}

// Draws text in its measured box and records where.
void place(QPainter& p, std::vector<PlacedText>& into, const QRectF& box, const QString& text) {
    p.drawText(box, Qt::AlignCenter | Qt::TextDontClip, text);
    into.push_back({box, text});
}

// Ticks for an axis of length pixels whose labels are extent pixels long in
// its direction: as many as fit with a gap between neighbours. The labels
// are measured, so six-digit counts get fewer ticks, never cut ones.
template <typename Measure>
stats::AxisTicks ticksThatFit(double low, double high, double length, double gap, bool wholeNumbers, Measure extentOf) {
    int most = std::max(1, static_cast<int>(length / std::max(1.0, gap)));
    stats::AxisTicks t = stats::chooseTicks(low, high, most, wholeNumbers);
    while (most > 1) {
        double widest = 0;
        for (double v : t.values) widest = std::max(widest, extentOf(tickText(v, t.decimals)));
        const double spacing = length * t.step / (t.last() - t.first());
        if (spacing >= widest + gap) break;
        most = std::min(most - 1, static_cast<int>(t.values.size()) - 2);
        if (most < 1) break;
        t = stats::chooseTicks(low, high, most, wholeNumbers);
    }
    return t;
}

QColor markColour(int mode) { return (mode == 0 ? kBoth : kWaiting).darker(150); }
// The class's dots: dark enough to stand out on the bars of their own colour.
QColor dotColour(int mode) { return (mode == 0 ? kBoth : kWaiting).darker(220); }

std::optional<double> meanOf(const std::vector<int>& counts) {
    if (counts.empty()) return std::nullopt;
    double sum = 0;
    for (int c : counts) sum += c;
    return sum / static_cast<double>(counts.size());
}

}  // namespace

QString bothName() { return NumoraCharts::tr("both move"); }
QString oneName() { return NumoraCharts::tr("only the dog moves"); }

QColor ratioColour(double ratio, double low, double high) {
    const bool above = ratio >= 1.0;
    const double reach = above ? high - 1.0 : 1.0 - low;
    const double a = reach > 0 ? std::clamp(std::abs(ratio - 1.0) / reach, 0.0, 1.0) : 0.0;
    const QColor end = above ? kBoth : kWaiting;
    const auto mix = [a](double c) { return static_cast<float>(1 + (c - 1) * a); };
    return QColor::fromRgbF(mix(end.redF()), mix(end.greenF()), mix(end.blueF()));
}

// ---------------------------------------------------------------- bars

ChartLayout drawBars(QPainter& p, const QRectF& rect, const BarsData& data, const ChartStyle& style) {
    ChartLayout layout;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const auto [bold, fm, fb, line, gap] = textOf(style, p);
    const QString names[2] = {bothName(), oneName()};
    const std::optional<double> values[2] = {data.both, data.one};
    const double nameWidth = std::max(fm.horizontalAdvance(names[0]), fm.horizontalAdvance(names[1]));

    // Rows: the two bars, then their scale when there is room for it (the
    // values stand at the bars' ends anyway).
    const bool withScale = rect.height() >= line * 5;
    const double axisHeight = withScale ? line * 1.3 : 0;
    const double rowHeight = std::max(0.0, (rect.height() - axisHeight) / 2);
    double top = 0;
    for (const auto& v : values) top = std::max(top, v.value_or(0));
    QStringList valueTexts;
    for (const auto& v : values) valueTexts << (v ? fixed(*v, 2) : NumoraCharts::tr("computing…"));
    double valueWidth = 0;
    for (const QString& t : valueTexts) valueWidth = std::max(valueWidth, fb.horizontalAdvance(t));
    const double left = rect.left() + nameWidth + 2 * gap;
    const double right = rect.right() - valueWidth - 2 * gap;
    const double span = std::max(1.0, right - left);
    const stats::AxisTicks ticks = ticksThatFit(0, top > 0 ? top : 1, span, 3 * gap, false,
                                                [&](const QString& t) { return fm.horizontalAdvance(t); });
    const auto xOf = [&](double v) { return left + span * (v - ticks.first()) / (ticks.last() - ticks.first()); };
    layout.plot = QRectF(left, rect.top(), span, rowHeight * 2);

    for (int i = 0; i < 2; ++i) {
        const double y = rect.top() + i * rowHeight;
        p.setFont(style.font);
        p.setPen(style.text);
        const QRectF nameBox =
            boxAt(fm, names[i], QPointF(left - gap, y + rowHeight / 2), Qt::AlignRight | Qt::AlignVCenter);
        place(p, layout.texts, nameBox, names[i]);
        double end = left;
        if (values[i]) {
            end = xOf(*values[i]);
            p.fillRect(QRectF(left, y + rowHeight * 0.15, end - left, rowHeight * 0.7), i == 0 ? kBoth : kWaiting);
            p.setFont(bold);
        }
        const QRectF valueBox = boxAt(values[i] ? fb : fm, valueTexts[i], QPointF(end + gap, y + rowHeight / 2),
                                      Qt::AlignLeft | Qt::AlignVCenter);
        place(p, layout.markLabels, valueBox, valueTexts[i]);
    }
    // The scale under the bars.
    const double axisY = rect.top() + 2 * rowHeight;
    p.setFont(style.font);
    p.setPen(QPen(style.text, 1));
    p.drawLine(QPointF(left, rect.top()), QPointF(left, axisY));
    if (withScale) p.drawLine(QPointF(left, axisY), QPointF(left + span, axisY));
    for (double v : withScale ? ticks.values : std::vector<double>{}) {
        const double x = xOf(v);
        p.drawLine(QPointF(x, axisY), QPointF(x, axisY + line * 0.2));
        const QString t = tickText(v, ticks.decimals);
        const QRectF box = boxAt(fm, t, QPointF(x, axisY + line * 0.25), Qt::AlignHCenter | Qt::AlignTop);
        place(p, layout.tickLabels, box, t);
    }
    p.restore();
    return layout;
}

QString describeBars(const BarsData& data) {
    if (!data.both || !data.one) return NumoraCharts::tr("Expected meetings in one run: still being computed.");
    const std::optional<double> ratio = stats::meetingRatio(*data.both, *data.one);
    return NumoraCharts::tr("Expected meetings in one run: %1 %2, %3 %4; ratio %5.")
        .arg(bothName(), fixed(*data.both, 2), oneName(), fixed(*data.one, 2),
             ratio ? fixed(*ratio, 2) : QStringLiteral("–"));
}

// ---------------------------------------------------------------- histogram

ChartLayout drawHistogram(QPainter& p, const QRectF& rect, const HistogramData& data, const ChartStyle& style) {
    ChartLayout layout;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const auto [bold, fm, fb, line, gap] = textOf(style, p);
    const std::vector<long long>* runs[2] = {&data.runsBoth, &data.runsOne};
    const std::optional<double> expected[2] = {data.expectedBoth, data.expectedOne};
    const std::vector<int>* classCounts[2] = {&data.classBoth, &data.classOne};
    const std::optional<double> classMean[2] = {meanOf(data.classBoth), meanOf(data.classOne)};
    const bool hasClass = classMean[0] || classMean[1];

    // The legend, in as many rows as the width needs.
    struct Entry {
        QString text;
        int kind;  // 0, 1: a mode's bar; 2: expected value; 3: the class
    };
    std::vector<Entry> entries{{bothName(), 0}, {oneName(), 1}, {NumoraCharts::tr("expected value"), 2}};
    if (hasClass) entries.push_back({NumoraCharts::tr("the class (its mean)"), 3});
    const double key = line * 1.6;
    double x = rect.left(), y = rect.top();
    std::vector<std::pair<QRectF, QRectF>> legend;  // key, text
    for (const Entry& e : entries) {
        const double w = key + gap + fm.horizontalAdvance(e.text);
        if (x > rect.left() && x + w > rect.right()) {
            x = rect.left();
            y += line * 1.2;
        }
        legend.push_back({QRectF(x, y, key, line), QRectF(x + key + gap, y, w - key - gap, line)});
        x += w + 3 * gap;
    }
    const double legendBottom = y + line * 1.4;

    // The y title sits above the counts, level with the highest marks' labels.
    const QString yTitle = NumoraCharts::tr("runs");
    const QString xTitle = NumoraCharts::tr("meetings in one run");
    const double tickLength = line * 0.25;
    double top = 10;
    long long highest = 0;
    for (int m = 0; m < 2; ++m) {
        top = std::max(top, static_cast<double>(runs[m]->size()) - 1);
        for (long long n : *runs[m]) highest = std::max(highest, n);
        if (expected[m]) top = std::max(top, std::ceil(*expected[m]));
        for (int c : *classCounts[m]) top = std::max(top, static_cast<double>(c));
    }

    // Marks over the plot: expected values and the class's means, each in the
    // first row where it meets nothing already placed.
    struct Mark {
        double value;
        int mode;
        bool expected;
        QString text;
    };
    std::vector<Mark> marks;
    for (int m = 0; m < 2; ++m) {
        if (expected[m])
            marks.push_back({*expected[m], m, true, NumoraCharts::tr("expected %1").arg(fixed(*expected[m], 2))});
        if (classMean[m])
            marks.push_back({*classMean[m], m, false, NumoraCharts::tr("class mean %1").arg(fixed(*classMean[m], 2))});
    }

    // The plot's box depends on the widest count label (left) and on how many
    // rows the marks take (top), which depend on each other a little: settle it.
    QRectF plot;
    stats::AxisTicks yTicks, xTicks;
    std::vector<QRectF> markBoxes;
    int rows = 1;
    double leftMargin = fm.horizontalAdvance(QStringLiteral("0")) + tickLength + gap;
    const double bottomSpace = line * 1.2 + line * 1.3;
    const double rightMargin = gap + fm.horizontalAdvance(QStringLiteral("000")) / 2;
    for (int pass = 0; pass < 4; ++pass) {
        const double plotTop = legendBottom + rows * line * 1.15 + line * 0.6;
        plot = QRectF(QPointF(rect.left() + leftMargin, plotTop),
                      QPointF(rect.right() - rightMargin, std::max(plotTop + 1, rect.bottom() - bottomSpace)));
        yTicks = ticksThatFit(0, std::max<long long>(highest, 1), plot.height(), line * 1.4, true,
                              [&](const QString&) { return line; });
        double widest = 0;
        for (double v : yTicks.values) widest = std::max(widest, fm.horizontalAdvance(tickText(v, 0)));
        const double neededLeft = widest + tickLength + gap;
        xTicks = ticksThatFit(0, top, plot.width() * top / (top + 1), 2 * gap, true,
                              [&](const QString& t) { return fm.horizontalAdvance(t); });
        const double slot = plot.width() / (xTicks.last() + 1);
        // Rows for the marks, the y title taking the first row's left end.
        const QRectF titleBox = boxAt(fm, yTitle, QPointF(rect.left(), legendBottom), Qt::AlignLeft | Qt::AlignTop);
        std::vector<std::vector<QRectF>> placed(1, {titleBox});
        markBoxes.clear();
        for (const Mark& mark : marks) {
            const double mx = plot.left() + (mark.value + 0.5) * slot;
            QRectF box = keptWithin(boxAt(fb, mark.text, QPointF(mx, 0), Qt::AlignHCenter | Qt::AlignTop), rect.left(),
                                    rect.right());
            std::size_t row = 0;
            while (
                row < placed.size() &&
                overlapsAny(box.adjusted(-gap, 0, gap, 0).translated(0, legendBottom + row * line * 1.15), placed[row]))
                ++row;
            if (row == placed.size()) placed.emplace_back();
            box.translate(0, legendBottom + static_cast<double>(row) * line * 1.15);
            placed[row].push_back(box);
            markBoxes.push_back(box);
        }
        const int neededRows = static_cast<int>(placed.size());
        if (neededLeft == leftMargin && neededRows == rows) break;
        leftMargin = neededLeft;
        rows = neededRows;
    }
    const double slot = plot.width() / (xTicks.last() + 1);
    const auto xOf = [&](double count) { return plot.left() + (count + 0.5) * slot; };
    const auto yOf = [&](double runsCount) { return plot.bottom() - plot.height() * runsCount / yTicks.last(); };
    layout.plot = plot;

    // Legend.
    p.setFont(style.font);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& [keyBox, textBox] = legend[i];
        const int kind = entries[i].kind;
        if (kind < 2) {
            p.fillRect(keyBox.adjusted(0, line * 0.15, 0, -line * 0.15), kind == 0 ? kBoth : kWaiting);
        } else if (kind == 2) {
            p.setPen(QPen(style.text, std::max(2.0, line / 8), Qt::DashLine));
            p.drawLine(QPointF(keyBox.left(), keyBox.center().y()), QPointF(keyBox.right(), keyBox.center().y()));
        } else {
            p.setPen(QPen(style.text, std::max(1.5, line / 10), Qt::DotLine));
            p.drawLine(QPointF(keyBox.left(), keyBox.center().y()), QPointF(keyBox.right(), keyBox.center().y()));
            p.setPen(QPen(style.background, 1.5));
            p.setBrush(style.text);
            p.drawEllipse(keyBox.center(), line * 0.25, line * 0.25);
            p.setBrush(Qt::NoBrush);
        }
        p.setPen(style.text);
        place(p, layout.texts, textBox, entries[i].text);
    }

    // Bars, side by side in each count's slot.
    for (int m = 0; m < 2; ++m)
        for (std::size_t c = 0; c < runs[m]->size(); ++c) {
            const double h = plot.bottom() - yOf(static_cast<double>((*runs[m])[c]));
            p.fillRect(
                QRectF(plot.left() + static_cast<double>(c) * slot + m * slot / 2, plot.bottom() - h, slot / 2, h),
                m == 0 ? kBoth : kWaiting);
        }

    // Axes, their ticks and titles.
    p.setPen(QPen(style.text, std::max(1.0, line / 16)));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    for (double v : yTicks.values) {
        const double ty = yOf(v);
        p.drawLine(QPointF(plot.left() - tickLength, ty), QPointF(plot.left(), ty));
        const QString t = tickText(v, 0);
        const QRectF box =
            boxAt(fm, t, QPointF(plot.left() - tickLength - gap / 2, ty), Qt::AlignRight | Qt::AlignVCenter);
        place(p, layout.tickLabels, box, t);
    }
    for (double v : xTicks.values) {
        const double tx = xOf(v);
        p.drawLine(QPointF(tx, plot.bottom()), QPointF(tx, plot.bottom() + tickLength));
        const QString t = tickText(v, 0);
        const QRectF box = boxAt(fm, t, QPointF(tx, plot.bottom() + tickLength), Qt::AlignHCenter | Qt::AlignTop);
        place(p, layout.tickLabels, box, t);
    }
    const QRectF yTitleBox = boxAt(fm, yTitle, QPointF(rect.left(), legendBottom), Qt::AlignLeft | Qt::AlignTop);
    place(p, layout.texts, yTitleBox, yTitle);
    const QRectF xTitleBox =
        keptWithin(boxAt(fm, xTitle, QPointF(plot.center().x(), plot.bottom() + tickLength + line * 1.1),
                         Qt::AlignHCenter | Qt::AlignTop),
                   rect.left(), rect.right());
    place(p, layout.texts, xTitleBox, xTitle);

    // The class's counts as dots on top of the bars, stacked from the axis.
    const double dot = std::clamp(slot * 0.45, 3.0, line * 0.55);
    for (int m = 0; m < 2; ++m) {
        std::vector<int> stacked(static_cast<std::size_t>(xTicks.last()) + 1, 0);
        int tallest = 1;
        for (int c : *classCounts[m]) tallest = std::max(tallest, ++stacked[static_cast<std::size_t>(std::max(0, c))]);
        const double pitch = std::min(dot * 1.1, plot.height() / tallest);
        std::fill(stacked.begin(), stacked.end(), 0);
        p.setPen(QPen(style.background, std::max(1.0, dot / 8)));
        p.setBrush(dotColour(m));
        for (int c : *classCounts[m]) {
            const int k = stacked[static_cast<std::size_t>(std::max(0, c))]++;
            const QPointF centre(plot.left() + (c + 0.25 + 0.5 * m) * slot, plot.bottom() - pitch * (k + 0.5));
            p.drawEllipse(centre, dot / 2, dot / 2);
        }
        p.setBrush(Qt::NoBrush);
    }

    // The marks: expected values dashed over the whole height, the class's
    // means dotted with a dot at the top; their labels above the plot.
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const Mark& mark = marks[i];
        const QColor colour = markColour(mark.mode);
        const double mx = xOf(mark.value);
        if (mark.expected) {
            p.setPen(QPen(colour, std::max(2.0, line / 8), Qt::DashLine, Qt::FlatCap));
            p.drawLine(QPointF(mx, plot.top()), QPointF(mx, plot.bottom()));
        } else {
            p.setPen(QPen(colour, std::max(1.5, line / 10), Qt::DotLine, Qt::FlatCap));
            p.drawLine(QPointF(mx, plot.top() + line * 0.3), QPointF(mx, plot.bottom()));
            p.setPen(QPen(style.background, 1.5));
            p.setBrush(colour);
            p.drawEllipse(QPointF(mx, plot.top() + line * 0.3), line * 0.25, line * 0.25);
            p.setBrush(Qt::NoBrush);
        }
        p.setFont(bold);
        p.setPen(colour);
        place(p, layout.markLabels, markBoxes[i], mark.text);
    }
    p.restore();
    return layout;
}

QString describeHistogram(const HistogramData& data) {
    long long total[2] = {0, 0};
    for (long long n : data.runsBoth) total[0] += n;
    for (long long n : data.runsOne) total[1] += n;
    const auto figure = [](const std::optional<double>& v) { return v ? fixed(*v, 2) : QStringLiteral("–"); };
    QString text = NumoraCharts::tr("Meetings in one run. Expected value: %1 %2, %3 %4.")
                       .arg(bothName(), figure(data.expectedBoth), oneName(), figure(data.expectedOne));
    text +=
        QLatin1Char(' ') +
        NumoraCharts::tr("Simulated runs: %1 %2, %3 %4.").arg(bothName()).arg(total[0]).arg(oneName()).arg(total[1]);
    if (!data.classBoth.empty() || !data.classOne.empty())
        text += QLatin1Char(' ') + NumoraCharts::tr("The class's mean: %1 %2 (%3 runs), %4 %5 (%6 runs).")
                                       .arg(bothName(), figure(meanOf(data.classBoth)))
                                       .arg(data.classBoth.size())
                                       .arg(oneName(), figure(meanOf(data.classOne)))
                                       .arg(data.classOne.size());
    return text;
}

// ---------------------------------------------------------------- map

namespace {

struct MapScale {
    double low = 1, high = 1;  // every ratio of the map, and 1
    std::optional<double> ratio(const stats::MapCell& c) const { return stats::meetingRatio(c.both, c.one); }
};

MapScale scaleOf(const MapData& data) {
    MapScale s;
    for (const stats::MapCell& c : data.cells)
        if (const auto r = s.ratio(c)) {
            s.low = std::min(s.low, *r);
            s.high = std::max(s.high, *r);
        }
    return s;
}

QString letterOf(const stats::MapCell& c) {
    switch (stats::fasterPerStep(c.stepsBoth, c.stepsOne)) {
    case stats::FasterPerStep::Both: return NumoraCharts::tr("B");
    case stats::FasterPerStep::Waiting: return NumoraCharts::tr("W");
    case stats::FasterPerStep::Equal: break;
    }
    return QStringLiteral("=");
}

}  // namespace

ChartLayout drawMap(QPainter& p, const QRectF& rect, const MapData& data, const ChartStyle& style) {
    ChartLayout layout;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const auto [bold, fm, fb, line, gap] = textOf(style, p);
    const MapScale scale = scaleOf(data);
    const QString barTitle = NumoraCharts::tr("ratio of meetings per run");
    const QString barSubtitle = NumoraCharts::tr("%1 ÷ %2").arg(bothName(), oneName());
    const QString equalText = NumoraCharts::tr("1 (equal)");
    const QString legendText =
        NumoraCharts::tr("letter: fewer steps to meet — %1 both move, %2 waiting, = equal; %3 Momotaro")
            .arg(NumoraCharts::tr("B"), NumoraCharts::tr("W"), NumoraCharts::tr("M"));

    // Across: y labels, the grid, the colour bar, its labels. Down: the bar's
    // titles, x labels, the grid, the letters' legend.
    const double yLabelWidth = fm.horizontalAdvance(QStringLiteral("10")) + gap;
    const double barWidth = line;
    // The bar's labels are known only with its ticks, which need its height: a
    // first guess from the full height is close, the width is settled after.
    const double titleRows = 2 * line * 1.15;
    const double xLabelRow = line * 1.2;
    const QRectF legendMeasure = fm.boundingRect(QRectF(0, 0, std::max(1.0, rect.width()), 1e6),
                                                 Qt::AlignHCenter | Qt::TextWordWrap, legendText);
    // Below the grid: the half of the colour bar's lowest label that hangs under it, then the legend.
    const double legendHeight = legendMeasure.height() + line * 0.8;
    double gridSide = 0;
    stats::AxisTicks barTicks;
    double barLabelWidth = fm.horizontalAdvance(equalText);
    for (int pass = 0; pass < 3; ++pass) {
        const double across = rect.width() - yLabelWidth - 2 * gap - barWidth - gap - barLabelWidth;
        const double down = rect.height() - titleRows - xLabelRow - legendHeight;
        gridSide = std::max(11.0, std::min(across, down));
        barTicks =
            ticksThatFit(scale.low, scale.high, gridSide, line * 1.2, false, [&](const QString&) { return line; });
        double widest = fb.horizontalAdvance(equalText);
        for (double v : barTicks.values)
            widest = std::max(widest, fm.horizontalAdvance(tickText(v, barTicks.decimals)));
        if (widest <= barLabelWidth) break;
        barLabelWidth = widest;
    }
    const double blockWidth = yLabelWidth + gridSide + 2 * gap + barWidth + gap + barLabelWidth;
    const double left = rect.left() + std::max(0.0, (rect.width() - blockWidth) / 2);
    const QRectF grid(left + yLabelWidth, rect.top() + titleRows + xLabelRow, gridSide, gridSide);
    const QRectF bar(grid.right() + 2 * gap, grid.top(), barWidth, gridSide);
    const double cell = gridSide / 11;
    layout.plot = grid;

    // Cells, shaded and lettered.
    QFont letters = bold;
    letters.setPixelSize(std::max(6, static_cast<int>(cell * 0.55)));
    for (int i = 0; i < 121; ++i) {
        const stats::MapCell& c = data.cells[static_cast<std::size_t>(i)];
        const QRectF r(grid.left() + (i % 11) * cell, grid.top() + (i / 11) * cell, cell, cell);
        const std::optional<double> ratio = scale.ratio(c);
        p.fillRect(r, ratio ? ratioColour(*ratio, barTicks.first(), barTicks.last()) : kBoth);
        p.setPen(QPen(QColor(160, 160, 160), 1));
        p.drawRect(r);
        p.setPen(Qt::black);
        p.setFont(letters);
        const bool momo = i == data.momo.y * 11 + data.momo.x;
        p.drawText(r, Qt::AlignCenter, momo ? NumoraCharts::tr("M") : letterOf(c));
    }
    if (data.dog) {
        p.setPen(QPen(Qt::black, std::max(2.0, cell / 12)));
        p.drawRect(QRectF(grid.left() + data.dog->x * cell, grid.top() + data.dog->y * cell, cell, cell)
                       .adjusted(1.5, 1.5, -1.5, -1.5));
    }

    // The board's coordinates, round ticks like every axis.
    p.setFont(style.font);
    p.setPen(style.text);
    const stats::AxisTicks coords = ticksThatFit(0, 10, gridSide * 10 / 11, gap, true,
                                                 [&](const QString& t) { return fm.horizontalAdvance(t) + line; });
    for (double v : coords.values) {
        const QString t = tickText(v, 0);
        const QRectF xBox = boxAt(fm, t, QPointF(grid.left() + (v + 0.5) * cell, grid.top() - line * 0.1),
                                  Qt::AlignHCenter | Qt::AlignBottom);
        const QRectF yBox = boxAt(fm, t, QPointF(grid.left() - gap / 2, grid.top() + (v + 0.5) * cell),
                                  Qt::AlignRight | Qt::AlignVCenter);
        place(p, layout.tickLabels, xBox, t);
        place(p, layout.tickLabels, yBox, t);
    }

    // The colour bar: its shades, titles and scale with 1 (equal) on it.
    const double lo = barTicks.first(), hi = barTicks.last();
    const int bands = std::max(2, static_cast<int>(bar.height() / 2));
    for (int k = 0; k < bands; ++k) {
        const double r = hi - (hi - lo) * (k + 0.5) / bands;
        p.fillRect(QRectF(bar.left(), bar.top() + bar.height() * k / bands, bar.width(), bar.height() / bands + 1),
                   ratioColour(r, lo, hi));
    }
    p.setPen(QPen(style.text, 1));
    p.drawRect(bar);
    const auto yOf = [&](double r) { return bar.bottom() - bar.height() * (r - lo) / (hi - lo); };
    const QRectF equalBox =
        boxAt(fb, equalText, QPointF(bar.right() + gap, yOf(1.0)), Qt::AlignLeft | Qt::AlignVCenter);
    p.drawLine(QPointF(bar.left() - gap / 2, yOf(1.0)), QPointF(bar.right() + gap / 2, yOf(1.0)));
    p.setFont(bold);
    place(p, layout.tickLabels, equalBox, equalText);
    p.setFont(style.font);
    for (double v : barTicks.values) {
        const QString t = tickText(v, barTicks.decimals);
        const QRectF box = boxAt(fm, t, QPointF(bar.right() + gap, yOf(v)), Qt::AlignLeft | Qt::AlignVCenter);
        if (box.intersects(equalBox)) continue;  // 1 is labelled already, and nothing may overlap it
        p.drawLine(QPointF(bar.right(), yOf(v)), QPointF(bar.right() + gap / 2, yOf(v)));
        place(p, layout.tickLabels, box, t);
    }
    // The titles over the bar, right-aligned to the chart so that they never
    // run off it, however narrow the bar's column.
    const double titleRight = std::min(rect.right(), bar.right() + gap + barLabelWidth);
    const QRectF titleBox = keptWithin(
        boxAt(fb, barTitle, QPointF(titleRight, rect.top()), Qt::AlignRight | Qt::AlignTop), rect.left(), rect.right());
    const QRectF subtitleBox =
        keptWithin(boxAt(fm, barSubtitle, QPointF(titleRight, rect.top() + line * 1.15), Qt::AlignRight | Qt::AlignTop),
                   rect.left(), rect.right());
    p.setFont(bold);
    place(p, layout.texts, titleBox, barTitle);
    p.setFont(style.font);
    place(p, layout.texts, subtitleBox, barSubtitle);

    // What the letters say, under the grid.
    const QRectF legendBox(rect.left(), grid.bottom() + line * 0.8, rect.width(), legendMeasure.height());
    p.drawText(legendBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, legendText);
    layout.texts.push_back(
        {fm.boundingRect(legendBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, legendText), legendText});
    p.restore();
    return layout;
}

QString describeMap(const MapData& data) {
    const MapScale scale = scaleOf(data);
    QString text =
        NumoraCharts::tr(
            "Map of the dog's starts, Momotaro at (%1, %2). Ratio of meetings per run, %3 ÷ %4: from %5 to %6.")
            .arg(data.momo.x)
            .arg(data.momo.y)
            .arg(bothName(), oneName(), fixed(scale.low, 2), fixed(scale.high, 2));
    if (data.dog) {
        const stats::MapCell& c = data.cells[static_cast<std::size_t>(data.dog->y * 11 + data.dog->x)];
        const std::optional<double> r = scale.ratio(c);
        text += QLatin1Char(' ') +
                NumoraCharts::tr("The dog at (%1, %2): ratio %3, fewer steps to meet: %4.")
                    .arg(data.dog->x)
                    .arg(data.dog->y)
                    .arg(r ? fixed(*r, 2) : QStringLiteral("–"))
                    .arg(stats::fasterPerStep(c.stepsBoth, c.stepsOne) == stats::FasterPerStep::Equal
                             ? NumoraCharts::tr("equal")
                         : stats::fasterPerStep(c.stepsBoth, c.stepsOne) == stats::FasterPerStep::Both ? bothName()
                                                                                                       : oneName());
    }
    return text;
}

std::optional<LatticePoint> mapPointAt(const ChartLayout& layout, QPointF at) {
    const QRectF& g = layout.plot;
    if (!g.contains(at) || g.width() <= 0) return std::nullopt;
    const double cell = g.width() / 11;
    return LatticePoint{std::clamp(static_cast<int>((at.x() - g.left()) / cell), 0, 10),
                        std::clamp(static_cast<int>((at.y() - g.top()) / cell), 0, 10)};
}

}  // namespace numora::charts
