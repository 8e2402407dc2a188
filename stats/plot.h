// The picture of a report: the map as coloured cells on the board's axes,
// and the histograms of meeting counts of both modes side by side.
#pragma once

#include <QString>

#include "report.h"

namespace numora::stats {

// Draws the report (which must have its map) into a PNG at path, written
// whole or not at all. Needs a QGuiApplication. Returns false on failure.
bool writePlot(const Report& report, const QString& path);

}  // namespace numora::stats
