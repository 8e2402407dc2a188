// The picture of a report, for a projector: the map of every dog start with
// its colour bar, and the histograms of meeting counts of both modes with the
// expected values marked, drawn by the charts every program shares.
#pragma once

#include <QImage>
#include <QString>

#include <optional>

#include "engine/report.h"

namespace numora::stats {

// The report (the map drawn when it has one); needs a QGuiApplication.
QImage drawPlot(const engine::Report& report);

// Draws the report into a PNG at path, written whole or not at all, and only
// over a regular file or as a new one. Returns why it failed, or nothing.
std::optional<QString> writePlot(const engine::Report& report, const QString& path);

}  // namespace numora::stats
