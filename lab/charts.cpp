/*
 * Paints two bars, a histogram and a map directly with QPainter. The setters store the figures and
 * schedule a repaint, and each paint event works out its layout again from the widget's size and
 * the font's height, so no geometry is kept between paints. The two modes keep one order
 * throughout, both searching first and only the dog second, which also fixes their colours. The
 * map's paint and click code share grid(), so a click lands in the cell that is drawn there.
 */
#include "lab/charts.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "lab/lab_text.h"
#include "stats/plot.h"

namespace numora::lab {
namespace {

// Bold is set either way, so a bold base font comes out regular unless bold is asked for.
QFont scaled(const QFont& base, double factor, bool bold = false) {
    QFont f = enlarged(base, factor);
    f.setBold(bold);
    return f;
}

}  // namespace

BarsWidget::BarsWidget(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumHeight(140);
}

void BarsWidget::setValues(std::optional<double> both, std::optional<double> one) {
    both_ = both;
    one_ = one;
    update();
}

void BarsWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF fm(font());
    const double labelWidth = std::max(fm.horizontalAdvance(NumoraLab::tr("both search")),
                                       fm.horizontalAdvance(NumoraLab::tr("only the dog searches"))) + 16;
    const double valueWidth = fm.horizontalAdvance(QStringLiteral("00.00")) + 16;
    // What the names and figures leave over: a width of 420 with 150 for names and 50 for figures
    // gives 220. The floor of 10 keeps the bars from getting a negative length in a narrow widget.
    const double barSpace = std::max(10.0, width() - labelWidth - valueWidth);
    // The larger value fills the whole bar space, so 6 and 3 in a space of 220 become 220 and 110.
    // A missing value counts as 0 here and leaves the other bar at full length.
    const double top = std::max(both_.value_or(0), one_.value_or(0));
    const double rowHeight = height() / 2.0;
    const std::optional<double> values[2] = {both_, one_};
    const QString names[2] = {NumoraLab::tr("both search"), NumoraLab::tr("only the dog searches")};
    for (int i = 0; i < 2; ++i) {
        const QRectF row(0, i * rowHeight, width(), rowHeight);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRectF(row.left(), row.top(), labelWidth - 8, row.height()), Qt::AlignRight | Qt::AlignVCenter, names[i]);
        if (!values[i]) {
            p.drawText(QRectF(labelWidth, row.top(), barSpace, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       NumoraLab::tr("computing…"));
            continue;
        }
        // With both values at 0 the bars get no length, instead of the result of 0 / 0.
        const double length = top > 0 ? barSpace * *values[i] / top : 0.0;
        const QRectF bar(labelWidth, row.top() + row.height() * 0.18, length, row.height() * 0.64);
        p.fillRect(bar, i == 0 ? stats::kBoth : stats::kWaiting);
        p.setFont(scaled(font(), 1.0, true));
        p.drawText(QRectF(bar.right() + 8, row.top(), valueWidth, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   shown(*values[i], 2));
        // Back to the plain font, or the second row's name would be drawn in bold.
        p.setFont(font());
    }
}

HistogramWidget::HistogramWidget(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(180);
}

void HistogramWidget::setRuns(const std::vector<long long>& both, const std::vector<long long>& one) {
    runs_[0] = both;
    runs_[1] = one;
    update();
}

void HistogramWidget::setExactMeans(std::optional<double> both, std::optional<double> one) {
    exact_[0] = both;
    exact_[1] = one;
    update();
}

void HistogramWidget::setClassCounts(const std::vector<int>& both, const std::vector<int>& one) {
    classCounts_[0] = both;
    classCounts_[1] = one;
    update();
}

void HistogramWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF fm(font());
    const double line = fm.height();
    // The margins are in text lines, to grow with the font: 3.2 at the left for the run numbers,
    // 1.4 on top for the labels of the means, 1 at the right, and 2.4 below for the axis numbers
    // and title.
    const QRectF area(line * 3.2, line * 1.4, width() - line * 4.2, height() - line * 3.8);
    // The last count on the axis, at least 10, raised below so that runs, means and class counts
    // all fit. The highest bar starts at 1 so that the heights never divide by zero when there are
    // no runs.
    int top = 10;
    long long highest = 1;
    for (int m = 0; m < 2; ++m) {
        // The size becomes an int before 1 is taken off, so an empty vector gives -1 and not a
        // huge unsigned number.
        top = std::max(top, static_cast<int>(runs_[m].size()) - 1);
        for (long long n : runs_[m]) highest = std::max(highest, n);
        if (exact_[m]) top = std::max(top, static_cast<int>(std::ceil(*exact_[m])));
        for (int c : classCounts_[m]) top = std::max(top, c);
    }
    const double slot = area.width() / (top + 1);
    // The middle of a count's slot. Fractions fall in between: 2.5 lies on the border of slots 2
    // and 3.
    const auto xOf = [&](double count) { return area.left() + (count + 0.5) * slot; };
    const QColor colours[2] = {stats::kBoth, stats::kWaiting};

    for (int m = 0; m < 2; ++m) {
        for (std::size_t c = 0; c < runs_[m].size(); ++c) {
            // Both modes are scaled by the same highest number, so their bars can be compared.
            // Each takes half of the slot, the first mode the left half.
            const double h = area.height() * static_cast<double>(runs_[m][c]) / static_cast<double>(highest);
            p.fillRect(QRectF(area.left() + static_cast<double>(c) * slot + m * slot / 2, area.bottom() - h, slot / 2, h),
                       colours[m]);
        }
    }
    // The exact means, dashed, and the class's counts as triangles under the axis with their mean.
    for (int m = 0; m < 2; ++m) {
        const QColor dark = colours[m].darker(150);
        if (exact_[m]) {
            p.setPen(QPen(dark, std::max(2.0, line / 8), Qt::DashLine));
            p.drawLine(QPointF(xOf(*exact_[m]), area.top()), QPointF(xOf(*exact_[m]), area.bottom()));
            p.setPen(dark);
            // Right of its line, or left of it where the right would run off the
            // picture; the two on their own rows, so that they never cross.
            const QString label = NumoraLab::tr("exact %1").arg(shown(*exact_[m], 2));
            const double labelWidth = fm.horizontalAdvance(label) + 4;
            const double x = xOf(*exact_[m]);
            // The first mode's label starts 1.3 lines above the area and the second's 1.1 lines
            // lower.
            const bool left = x + 4 + labelWidth > width();
            p.drawText(QRectF(left ? x - 4 - labelWidth : x + 4, area.top() - line * 1.3 + m * line * 1.1, labelWidth, line),
                       (left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, label);
        }
        if (!classCounts_[m].empty()) {
            p.setPen(Qt::NoPen);
            p.setBrush(dark);
            for (std::size_t i = 0; i < classCounts_[m].size(); ++i) {
                // A quarter slot to either side puts the mark in the middle of its own mode's
                // half, in line with the bars.
                const double x = xOf(classCounts_[m][i]) + (m == 0 ? -slot / 4 : slot / 4);
                // Marks stand just above the axis on four levels in turn, the fifth back on the
                // lowest. The levels are 0.45 lines apart and a mark is 0.4 lines tall, so equal
                // counts next to each other in the list stay apart.
                const double y = area.bottom() - line * 0.25 - static_cast<double>(i % 4) * line * 0.45;
                p.drawPolygon(QPolygonF({QPointF(x, y), QPointF(x - line / 4, y - line / 2.5), QPointF(x + line / 4, y - line / 2.5)}));
            }
            double sum = 0;
            for (int c : classCounts_[m]) sum += c;
            const double mean = sum / static_cast<double>(classCounts_[m].size());
            p.setPen(QPen(dark, std::max(2.0, line / 8), Qt::DotLine));
            // Starts one line below the top, clear of the second mode's label, which ends 0.8
            // lines into the area.
            p.drawLine(QPointF(xOf(mean), area.top() + line), QPointF(xOf(mean), area.bottom()));
            p.setBrush(Qt::NoBrush);
        }
    }
    p.setPen(QPen(palette().color(QPalette::WindowText), 1.5));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());
    // Thins out the axis numbers on a long axis: up to 22 each count is written, while 60 gives 61
    // / 12 = 5 and so 0, 5, 10 and on to 60.
    const int every = std::max(1, (top + 1) / 12);
    for (int c = 0; c <= top; c += every)
        p.drawText(QRectF(xOf(c) - line * 2, area.bottom() + 2, line * 4, line), Qt::AlignCenter, QString::number(c));
    p.drawText(QRectF(area.left(), area.bottom() + line * 1.1, area.width(), line), Qt::AlignCenter,
               NumoraLab::tr("meetings in one run"));
    for (int k = 0; k <= 2; ++k) {
        // Whole-number division, so a highest of 5 gives 0, 2 and 5. The height is then taken from
        // the rounded number, which puts the 2 at 2 and not at 2.5.
        const long long n = highest * k / 2;
        const double y = area.bottom() - area.height() * static_cast<double>(n) / static_cast<double>(highest);
        p.drawText(QRectF(0, y - line / 2, area.left() - 6, line), Qt::AlignRight | Qt::AlignVCenter, QString::number(n));
    }
}

MapWidget::MapWidget(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(240, 200);
    setCursor(Qt::PointingHandCursor);
}

void MapWidget::setMap(const std::optional<MapAnswer>& map) {
    map_ = map;
    update();
}

void MapWidget::setDog(LatticePoint dog) {
    dog_ = dog;
    update();
}

// A square, at least 10 wide, with room for the axis numbers at the left and top and for the
// colour bar at the right. At 480 x 420 with a line of 16 the side is min(480 - 112, 420 - 24) =
// 368.
QRectF MapWidget::grid() const {
    const double line = QFontMetricsF(font()).height();
    const double side = std::min(width() - line * 7.0, height() - line * 1.5);
    return {line * 1.5, line * 1.2, std::max(10.0, side), std::max(10.0, side)};
}

void MapWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF g = grid();
    const double c = g.width() / 11.0;
    const double line = QFontMetricsF(font()).height();
    if (!map_) {
        p.drawText(rect(), Qt::AlignCenter, NumoraLab::tr("computing the map…"));
        return;
    }
    // Both over one, so 3 against 2 gives 1.5. Where the second is 0 the ratio is taken as 1 to
    // avoid dividing by it.
    const auto ratioOf = [](const stats::MapCell& cell) { return cell.one > 0 ? cell.both / cell.one : 1.0; };
    // Starting from a real cell makes the colour range span exactly the ratios on this map.
    double low = ratioOf(map_->cells[0]), high = low;
    for (const stats::MapCell& cell : map_->cells) {
        low = std::min(low, ratioOf(cell));
        high = std::max(high, ratioOf(cell));
    }
    QFont letters = font();
    letters.setPixelSize(std::max(8, static_cast<int>(c * 0.7)));
    p.setFont(letters);
    for (int i = 0; i < 121; ++i) {
        const stats::MapCell& cell = map_->cells[static_cast<std::size_t>(i)];
        // The cells run row by row, 11 to a row: cell 37 is column 4, row 3.
        const QRectF r(g.left() + (i % 11) * c, g.top() + (i / 11) * c, c, c);
        p.fillRect(r, stats::ratioColour(ratioOf(cell), low, high));
        p.setPen(QColor(160, 160, 160));
        p.drawRect(r);
        p.setPen(Qt::black);
        const bool momo = i == map_->momo.y * 11 + map_->momo.x;
        // Momotaro's own cell shows M instead of a comparison. Elsewhere equal steps give B, since
        // W needs strictly fewer in stepsOne.
        p.drawText(r, Qt::AlignCenter,
                   momo ? NumoraLab::tr("M") : (cell.stepsOne < cell.stepsBoth ? NumoraLab::tr("W") : NumoraLab::tr("B")));
    }
    p.setPen(QPen(Qt::black, std::max(2.0, c / 12)));
    p.setBrush(Qt::NoBrush);
    // Drawn after all cells, or the neighbours' fills would cover parts of the outline.
    p.drawRect(QRectF(g.left() + dog_.x * c, g.top() + dog_.y * c, c, c).adjusted(1.5, 1.5, -1.5, -1.5));
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    for (int v = 0; v <= 10; v += 5) {
        p.drawText(QRectF(g.left() + v * c, g.top() - line * 1.1, c, line), Qt::AlignCenter, QString::number(v));
        p.drawText(QRectF(0, g.top() + v * c, g.left() - 4, c), Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }
    // The colour bar and its scale.
    const QRectF bar(g.right() + line, g.top(), line, g.height());
    for (int k = 0; k < 60; ++k) {
        // Runs from high at the top to exactly low in the last strip, where k / 59 is 1. Each
        // strip is one unit taller than its share, so that no seams show between them.
        const double ratio = high - (high - low) * k / 59.0;
        p.fillRect(QRectF(bar.left(), bar.top() + bar.height() * k / 60.0, bar.width(), bar.height() / 60.0 + 1),
                   stats::ratioColour(ratio, low, high));
    }
    p.drawRect(bar);
    p.drawText(QRectF(bar.right() + 4, bar.top() - line / 2, line * 4, line), Qt::AlignLeft | Qt::AlignVCenter, shown(high, 2));
    p.drawText(QRectF(bar.right() + 4, bar.bottom() - line / 2, line * 4, line), Qt::AlignLeft | Qt::AlignVCenter, shown(low, 2));
}

void MapWidget::mousePressEvent(QMouseEvent* event) {
    const QRectF g = grid();
    if (!g.contains(event->position())) return;
    const double c = g.width() / 11.0;
    // contains() accepts the right and bottom edges too, where the division can give 11; the clamp
    // puts such a click in the last cell.
    const int x = std::clamp(static_cast<int>((event->position().x() - g.left()) / c), 0, 10);
    const int y = std::clamp(static_cast<int>((event->position().y() - g.top()) / c), 0, 10);
    // The stored dog is left as it is; the outline moves when setDog is called.
    emit dogChosen({x, y});
}

}  // namespace numora::lab
