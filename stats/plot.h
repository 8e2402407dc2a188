// The picture of a report, for a projector: the map as coloured cells on the
// board's axes with a colour bar, and the histograms of meeting counts of both
// modes with the exact expectations marked.
#pragma once

#include <QImage>
#include <QString>

#include <optional>

#include "stats/colours.h"
#include "stats/report.h"

namespace numora::stats {

// The report (which must have its map) drawn; needs a QGuiApplication.
QImage drawPlot(const Report& report);

// Draws the report into a PNG at path, written whole or not at all, and only
// over a regular file or as a new one. Returns why it failed, or nothing.
std::optional<QString> writePlot(const Report& report, const QString& path);

}  // namespace numora::stats
