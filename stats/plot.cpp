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

// White at a ratio of 1, towards blue where searching together meets more
// often per run, towards orange where waiting does.
QColor ratioColour(double ratio) {
    const double t = std::clamp(std::log2(ratio), -1.0, 1.0);
    const QColor end = t >= 0 ? kBoth : kWaiting;
    const double a = std::abs(t);
    return QColor::fromRgbF(static_cast<float>(1 + (end.redF() - 1) * a), static_cast<float>(1 + (end.greenF() - 1) * a),
                            static_cast<float>(1 + (end.blueF() - 1) * a));
}

void drawMap(QPainter& p, const Report& r, QPoint origin) {
    p.setPen(Qt::black);
    p.drawText(QRect(origin.x(), origin.y() - 44, 11 * kCell + 40, 20), Qt::AlignLeft,
               QStringLiteral("Meetings per run, both search ÷ only the dog (Momotaro at %1,%2)").arg(r.momo.x).arg(r.momo.y));
    p.drawText(QRect(origin.x(), origin.y() - 26, 11 * kCell + 40, 20), Qt::AlignLeft,
               QStringLiteral("cell = the dog's start; letter = faster per step (B both, W waiting)"));
    for (int i = 0; i < 121; ++i) {
        const MapCell& c = (*r.map)[static_cast<std::size_t>(i)];
        const QRect cell(origin.x() + (i % 11) * kCell, origin.y() + (i / 11) * kCell, kCell, kCell);
        p.fillRect(cell, ratioColour(c.one > 0 ? c.both / c.one : 1.0));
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
    p.drawText(QRect(area.left(), area.top() - 44, area.width(), 20), Qt::AlignLeft,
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
        if (r.map) drawMap(p, r, QPoint(50, 70));
        drawHistograms(p, r, QRect(460, 70, 410, 330));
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
