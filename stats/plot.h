// The picture of a report, for a projector: the map as coloured cells on the
// board's axes with a colour bar, and the histograms of meeting counts of both
// modes with the exact expectations marked.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

#include "stats/report.h"

namespace numora::stats {

// The colours of the two modes wherever they are drawn.
inline const QColor kBoth(52, 101, 164);     // searching together
inline const QColor kWaiting(230, 126, 34);  // only the dog searches, Momotaro waits

// The map's shade of a ratio (both ÷ only the dog) within the map's range
// low..high: towards blue above 1 (searching together meets more often per
// run), towards orange below; the range is spread from light to full.
QColor ratioColour(double ratio, double low, double high);

// The report (which must have its map) drawn; needs a QGuiApplication.
QImage drawPlot(const Report& report);

// Draws the report into a PNG at path, written whole or not at all, and only
// over a regular file or as a new one. Returns why it failed, or nothing.
std::optional<QString> writePlot(const Report& report, const QString& path);

}  // namespace numora::stats
