/*
 * Paints a report as one picture of two columns and saves it as a PNG. drawPlot puts the map on
 * the left and the histogram on the right, each under a heading whose measured height decides
 * where the chart begins. writePlot calls it, encodes the image in memory and hands the finished
 * bytes to writeFileWhole.
 */
#include "stats/plot.h"

#include <QBuffer>
#include <QPainter>

#include "charts/charts.h"
#include "checked_file/checked_file.h"
#include "stats/stats_text.h"

namespace numora::stats {

using namespace engine;
namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr int kMargin = 40;

// Sizes are in pixels rather than points, so the text keeps its proportion to the fixed image
// whatever the screen's resolution. The families are listed in order of preference.
QFont plotFont(int pixels, bool bold = false) {
    QFont f;
    f.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A heading and the line under it, at the top of a column; returns where the chart may start.
double drawHeading(QPainter& p, const QRectF& column, const QString& title, const QString& subtitle) {
    p.setPen(Qt::black);
    p.setFont(plotFont(26, true));
    // Measured with the same font and flags as the drawing, so the box grows with each wrapped
    // line and the subtitle starts below the last one.
    const QRectF titleBox = p.boundingRect(column, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);
    p.drawText(titleBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);
    p.setFont(plotFont(20));
    const QRectF rest(column.left(), titleBox.bottom() + 6, column.width(), column.height());
    const QRectF subBox = p.boundingRect(rest, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, subtitle);
    p.drawText(subBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, subtitle);
    return subBox.bottom() + 24;
}

}  // namespace

QImage drawPlot(const Report& r) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const charts::ChartStyle style{plotFont(20), Qt::black, Qt::white};
    // Three margins, left, middle and right, come off the width: (1600 - 120) / 2 = 740. The
    // columns then span x 40 to 780 and 820 to 1560, and y 20 to 860.
    const double half = (kWidth - 3 * kMargin) / 2.0;
    const QRectF left(kMargin, kMargin / 2.0, half, kHeight - kMargin * 1.5);
    const QRectF right(2 * kMargin + half, kMargin / 2.0, half, kHeight - kMargin * 1.5);
    // Without a map the left column stays blank; the histogram does not move or widen.
    if (r.map) {
        const double top = drawHeading(
            p, left, NumoraStats::tr("Meetings per run for every start of the dog"),
            NumoraStats::tr("Momotaro at %1,%2; the dog's chosen start outlined").arg(r.momo.x).arg(r.momo.y));
        charts::drawMap(p, QRectF(left.left(), top, left.width(), left.bottom() - top), {r.momo, r.dog, *r.map}, style);
    }
    const double top =
        drawHeading(p, right, NumoraStats::tr("Meetings in one 180-second run"),
                    NumoraStats::tr("%1 simulated runs of each mode; Momotaro at %2,%3, the dog at %4,%5")
                        .arg(r.runs)
                        .arg(r.momo.x)
                        .arg(r.momo.y)
                        .arg(r.dog.x)
                        .arg(r.dog.y));
    // The counts come from the simulated runs, the expected values from the exact calculation, so
    // the picture shows one against the other.
    charts::HistogramData h;
    h.runsBoth = r.simulated.both.runsWithCount;
    h.runsOne = r.simulated.one.runsWithCount;
    h.expectedBoth = r.exactBoth.meetingsPerRun;
    h.expectedOne = r.exactOne.meetingsPerRun;
    charts::drawHistogram(p, QRectF(right.left(), top, right.width(), right.bottom() - top), h, style);
    return image;
}

std::optional<QString> writePlot(const Report& r, const QString& path) {
    // Encoded in memory first, so that the file is only ever written whole.
    QByteArray png;
    QBuffer buffer(&png);
    // An image is drawn only once the buffer is open, and a failure returns before path is
    // touched.
    if (!buffer.open(QIODevice::WriteOnly) || !drawPlot(r).save(&buffer, "PNG"))
        return NumoraStats::tr("cannot write %1: the picture could not be encoded").arg(path);
    return writeFileWhole(path, png);
}

}  // namespace numora::stats
