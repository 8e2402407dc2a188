// A described chart as an SVG document the browser shows as it stands: the
// same shapes and the same text boxes, the texts set in IPA P Gothic.
#pragma once

#include <string>

#include "chart_description/chart.h"

namespace numora::chart {

// A whole <svg> element, width × height user units, role="img" with the
// chart's name and description for assistive technology. Texts carry a
// data-role (tick, mark, text, letter); the plot's box is on the root as
// data-plot="x y width height", for hit-testing. Escapes every text.
std::string toSvg(const Chart& chart);

}  // namespace numora::chart
