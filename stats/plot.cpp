#include "stats/plot.h"

#include <QLinearGradient>
#include <QPainter>
#include <QBuffer>

#include <algorithm>
#include <cmath>

#include "checked_file/checked_file.h"
#include "stats/stats_text.h"

namespace numora::stats {
namespace {


constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr int kCell = 50;

QFont plotFont(int pixels, bool bold = false) {
    QFont f;
    f.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

double ratioOf(const MapCell& c) { return c.one > 0 ? c.both / c.one : 1.0; }

void drawMap(QPainter& p, const Report& r, QPoint origin) {
    double low = ratioOf((*r.map)[0]), high = low;
    for (const MapCell& c : *r.map) {
        low = std::min(low, ratioOf(c));
        high = std::max(high, ratioOf(c));
    }
    p.setPen(Qt::black);
    p.setFont(plotFont(26, true));
    p.drawText(QRect(40, 20, 760, 34), Qt::AlignLeft | Qt::AlignVCenter,
               NumoraStats::tr("Meetings per run: both search ÷ only the dog"));
    p.setFont(plotFont(20));
    p.drawText(QRect(40, 58, 760, 28), Qt::AlignLeft | Qt::AlignVCenter,
               NumoraStats::tr("each cell: the dog's start; 桃: Momotaro at %1,%2; the dog's chosen start outlined")
                   .arg(r.momo.x).arg(r.momo.y));
    p.drawText(QRect(40, 86, 760, 28), Qt::AlignLeft | Qt::AlignVCenter,
               NumoraStats::tr("letter: faster per walker step, %1 both search, %2 waiting").arg(NumoraStats::tr("B"), NumoraStats::tr("W")));

    p.setFont(plotFont(22, true));
    for (int i = 0; i < 121; ++i) {
        const MapCell& c = (*r.map)[static_cast<std::size_t>(i)];
        const QRect cell(origin.x() + (i % 11) * kCell, origin.y() + (i / 11) * kCell, kCell, kCell);
        p.fillRect(cell, ratioColour(ratioOf(c), low, high));
        p.setPen(QColor(160, 160, 160));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        const bool momo = i == r.momo.y * 11 + r.momo.x;
        p.drawText(cell, Qt::AlignCenter, momo ? QStringLiteral("桃") : (c.stepsOne < c.stepsBoth ? NumoraStats::tr("W") : NumoraStats::tr("B")));
    }
    const QRect chosen(origin.x() + r.dog.x * kCell, origin.y() + r.dog.y * kCell, kCell, kCell);
    p.setPen(QPen(Qt::black, 4));
    p.drawRect(chosen.adjusted(2, 2, -2, -2));

    // The board's axes: x across the top, y down the left.
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(origin, origin + QPoint(11 * kCell, 0));
    p.drawLine(origin, origin + QPoint(0, 11 * kCell));
    p.setFont(plotFont(20));
    for (int v = 0; v <= 10; v += 5) {
        p.drawText(QRect(origin.x() + v * kCell, origin.y() - 30, kCell, 26), Qt::AlignCenter, QString::number(v));
        p.drawText(QRect(origin.x() - 40, origin.y() + v * kCell, 34, kCell), Qt::AlignVCenter | Qt::AlignRight,
                   QString::number(v));
    }
    p.drawText(QRect(origin.x() + 11 * kCell + 6, origin.y() - 30, 30, 26), Qt::AlignCenter, "x");
    p.drawText(QRect(origin.x() - 40, origin.y() + 11 * kCell + 4, 34, 26), Qt::AlignRight, "y");

    // The colour bar and its scale.
    const QRect bar(origin.x() + 11 * kCell + 50, origin.y(), 28, 11 * kCell);
    const int steps = 110;
    for (int k = 0; k < steps; ++k) {
        const double ratio = high - (high - low) * k / (steps - 1);
        p.fillRect(QRectF(bar.x(), bar.y() + bar.height() * k / double(steps), bar.width(), bar.height() / double(steps) + 1),
                   ratioColour(ratio, low, high));
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(bar);
    const auto tick = [&](double ratio) {
        const int y = high > low ? bar.bottom() - static_cast<int>((ratio - low) / (high - low) * bar.height()) : bar.top();
        p.drawLine(bar.right(), y, bar.right() + 6, y);
        p.drawText(QRect(bar.right() + 8, y - 14, 80, 28), Qt::AlignLeft | Qt::AlignVCenter, QString::number(ratio, 'f', 2));
    };
    tick(low);
    tick(high);
    if (low < 1.0 && high > 1.0) tick(1.0);
    p.save();
    p.translate(bar.right() + 78, bar.center().y());
    p.rotate(90);
    p.drawText(QRect(-200, -14, 400, 28), Qt::AlignCenter, NumoraStats::tr("ratio both ÷ dog only"));
    p.restore();
}

void drawHistograms(QPainter& p, const Report& r, QRect area) {
    p.setPen(Qt::black);
    p.setFont(plotFont(26, true));
    p.drawText(QRect(area.left() - 60, 20, area.width() + 60, 34), Qt::AlignLeft | Qt::AlignVCenter,
               NumoraStats::tr("Meetings in one 180-second run"));
    p.setFont(plotFont(20));
    p.drawText(QRect(area.left() - 60, 58, area.width() + 60, 56), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               NumoraStats::tr("%1 simulated runs of each mode; Momotaro at %2,%3, the dog at %4,%5")
                   .arg(r.runs).arg(r.momo.x).arg(r.momo.y).arg(r.dog.x).arg(r.dog.y));

    const ModeSummary* modes[2] = {&r.simulated.both, &r.simulated.one};
    const double exact[2] = {r.exactBoth.meetingsPerRun, r.exactOne.meetingsPerRun};
    const QString names[2] = {NumoraStats::tr("both search"), NumoraStats::tr("only the dog searches")};
    int top = static_cast<int>(std::ceil(std::max(exact[0], exact[1])));
    long long highest = 1;
    for (const ModeSummary* s : modes) {
        top = std::max(top, static_cast<int>(s->runsWithCount.size()) - 1);
        for (long long n : s->runsWithCount) highest = std::max(highest, n);
    }
    const double barWidth = static_cast<double>(area.width()) / (top + 1);
    const auto xOf = [&](double count) { return area.left() + (count + 0.5) * barWidth; };

    for (int m = 0; m < 2; ++m) {
        const QColor colour = m == 0 ? kBoth : kWaiting;
        const std::vector<long long>& counts = modes[m]->runsWithCount;
        for (std::size_t c = 0; c < counts.size(); ++c) {
            const double h = area.height() * static_cast<double>(counts[c]) / static_cast<double>(highest);
            p.fillRect(QRectF(area.left() + static_cast<double>(c) * barWidth + m * barWidth / 2, area.bottom() - h, barWidth / 2, h),
                       colour);
        }
        // The exact expectation: a dashed line and its value.
        p.setPen(QPen(colour.darker(140), 3, Qt::DashLine));
        const double x = xOf(exact[m]);
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        p.setPen(colour.darker(160));
        p.setFont(plotFont(20, true));
        p.drawText(QRectF(x + 6, area.top() + 4 + m * 28, 300, 26), Qt::AlignLeft | Qt::AlignVCenter,
                   NumoraStats::tr("exact %1").arg(exact[m], 0, 'f', 2));
        // The legend.
        p.setFont(plotFont(20));
        p.fillRect(QRect(area.left() + m * 300, 124, 20, 20), colour);
        p.setPen(Qt::black);
        p.drawText(QRect(area.left() + 28 + m * 300, 120, 270, 28), Qt::AlignLeft | Qt::AlignVCenter, names[m]);
    }

    // Axes with their scales and titles.
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());
    p.setFont(plotFont(18));
    const int every = std::max(1, (top + 1) / 12);
    for (int c = 0; c <= top; c += every)
        p.drawText(QRectF(xOf(c) - 30, area.bottom() + 4, 60, 24), Qt::AlignCenter, QString::number(c));
    for (int k = 0; k <= 4; ++k) {
        const long long n = highest * k / 4;
        const double y = area.bottom() - area.height() * static_cast<double>(n) / static_cast<double>(highest);
        p.drawLine(QPointF(area.left() - 6, y), QPointF(area.left(), y));
        p.drawText(QRectF(area.left() - 100, y - 12, 90, 24), Qt::AlignRight | Qt::AlignVCenter, QString::number(n));
    }
    p.setFont(plotFont(20));
    p.drawText(QRect(area.left(), area.bottom() + 32, area.width(), 28), Qt::AlignCenter, NumoraStats::tr("meetings in one run"));
    p.save();
    p.translate(area.left() - 110, area.center().y());
    p.rotate(-90);
    p.drawText(QRect(-200, -14, 400, 28), Qt::AlignCenter, NumoraStats::tr("runs"));
    p.restore();
}

}  // namespace

QColor ratioColour(double ratio, double low, double high) {
    const QColor end = ratio >= 1.0 ? kBoth : kWaiting;
    const double spread = high > low ? (ratio - low) / (high - low) : 1.0;
    const double a = 0.25 + 0.75 * (ratio >= 1.0 ? spread : 1.0 - spread);
    return QColor::fromRgbF(static_cast<float>(1 + (end.redF() - 1) * a), static_cast<float>(1 + (end.greenF() - 1) * a),
                            static_cast<float>(1 + (end.blueF() - 1) * a));
}

QImage drawPlot(const Report& r) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (r.map) drawMap(p, r, QPoint(90, 190));
    drawHistograms(p, r, QRect(1010, 190, 550, 550));
    return image;
}

std::optional<QString> writePlot(const Report& r, const QString& path) {
    // Encoded in memory first, so that the file is only ever written whole.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !drawPlot(r).save(&buffer, "PNG"))
        return NumoraStats::tr("cannot write %1: the picture could not be encoded").arg(path);
    return writeFileWhole(path, png);
}

}  // namespace numora::stats
