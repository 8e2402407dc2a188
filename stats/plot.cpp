#include "plot.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace numora::stats {
namespace {

constexpr int kCell = 30;
const QColor kBoth(52, 101, 164);    // searching together does better
const QColor kWaiting(230, 126, 34); // waiting does better

// The map's ratios run over a narrow band, so the shade spreads that band
// from light to full: blue where searching together meets more often per
// run than waiting, orange where waiting does.
QColor ratioColour(double ratio, double low, double high) {
    const QColor end = ratio >= 1.0 ? kBoth : kWaiting;
    const double spread = high > low ? (ratio - low) / (high - low) : 1.0;
    const double a = 0.25 + 0.75 * (ratio >= 1.0 ? spread : 1.0 - spread);
    return QColor::fromRgbF(static_cast<float>(1 + (end.redF() - 1) * a), static_cast<float>(1 + (end.greenF() - 1) * a),
                            static_cast<float>(1 + (end.blueF() - 1) * a));
}

double ratioOf(const MapCell& c) { return c.one > 0 ? c.both / c.one : 1.0; }

void drawMap(QPainter& p, const Report& r, QPoint origin) {
    double low = ratioOf((*r.map)[0]);
    double high = low;
    for (const MapCell& c : *r.map) {
        low = std::min(low, ratioOf(c));
        high = std::max(high, ratioOf(c));
    }
    p.setPen(Qt::black);
    p.drawText(QRect(origin.x() - 40, origin.y() - 62, 420, 18), Qt::AlignLeft,
               QStringLiteral("Meetings per run, both search ÷ only the dog; Momotaro at %1,%2 (桃)").arg(r.momo.x).arg(r.momo.y));
    p.drawText(QRect(origin.x() - 40, origin.y() - 44, 420, 18), Qt::AlignLeft,
               QStringLiteral("each cell: the dog's start; ratio %1 (light) to %2 (dark)").arg(low, 0, 'f', 2).arg(high, 0, 'f', 2));
    p.drawText(QRect(origin.x() - 40, origin.y() - 26, 420, 18), Qt::AlignLeft,
               QStringLiteral("letter: faster per walker step, B both search, W waiting"));
    for (int i = 0; i < 121; ++i) {
        const MapCell& c = (*r.map)[static_cast<std::size_t>(i)];
        const QRect cell(origin.x() + (i % 11) * kCell, origin.y() + (i / 11) * kCell, kCell, kCell);
        p.fillRect(cell, ratioColour(ratioOf(c), low, high));
        p.setPen(QColor(160, 160, 160));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        const bool momo = i == r.momo.y * 11 + r.momo.x;
        p.drawText(cell, Qt::AlignCenter, momo ? QStringLiteral("桃") : (c.stepsOne < c.stepsBoth ? "W" : "B"));
    }
    // The board's axes: x across the top, y down the left.
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(origin, origin + QPoint(11 * kCell, 0));
    p.drawLine(origin, origin + QPoint(0, 11 * kCell));
    for (int v : {0, 5, 10}) {
        p.drawText(QRect(origin.x() + v * kCell, origin.y() + 11 * kCell + 2, kCell, 16), Qt::AlignCenter, QString::number(v));
        p.drawText(QRect(origin.x() - 24, origin.y() + v * kCell, 20, kCell), Qt::AlignVCenter | Qt::AlignRight,
                   QString::number(v));
    }
    p.drawText(QRect(origin.x() + 11 * kCell + 4, origin.y() - 8, 16, 16), Qt::AlignCenter, "x");
    p.drawText(QRect(origin.x() - 8, origin.y() + 11 * kCell + 4, 16, 16), Qt::AlignCenter, "y");
}

void drawHistograms(QPainter& p, const Report& r, QRect area) {
    p.setPen(Qt::black);
    p.drawText(QRect(area.left(), area.top() - 62, area.width(), 18), Qt::AlignLeft,
               QStringLiteral("Meetings in one 180-second run, %1 runs each (dog at %2,%3)").arg(r.runs).arg(r.dog.x).arg(r.dog.y));
    int top = 1;
    long long highest = 1;
    for (const ModeSummary* s : {&r.both, &r.one})
        for (const auto& [count, n] : s->countDistribution) {
            top = std::max(top, count);
            highest = std::max(highest, n);
        }
    const double barWidth = static_cast<double>(area.width()) / (top + 1);
    int i = 0;
    for (const ModeSummary* s : {&r.both, &r.one}) {
        const QColor colour = i == 0 ? kBoth : kWaiting;
        for (const auto& [count, n] : s->countDistribution) {
            const double h = static_cast<double>(area.height()) * static_cast<double>(n) / static_cast<double>(highest);
            const QRectF bar(area.left() + count * barWidth + i * barWidth / 2, area.bottom() - h, barWidth / 2, h);
            p.fillRect(bar, colour);
        }
        p.fillRect(QRect(area.left() + 10, area.top() - 20 + 0, 12, 12).translated(i * 170, 0), colour);
        p.drawText(QRect(area.left() + 26 + i * 170, area.top() - 24, 150, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   i == 0 ? QStringLiteral("both search") : QStringLiteral("only the dog searches"));
        ++i;
    }
    p.drawLine(area.bottomLeft(), area.bottomRight());
    for (int c = 0; c <= top; c += std::max(1, top / 10))
        p.drawText(QRectF(area.left() + c * barWidth, area.bottom() + 2, barWidth, 16), Qt::AlignCenter, QString::number(c));
}

}  // namespace

bool writePlot(const Report& r, const QString& path) {
    QImage image(900, 460, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        if (r.map) drawMap(p, r, QPoint(50, 80));
        drawHistograms(p, r, QRect(460, 80, 410, 330));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace numora::stats
