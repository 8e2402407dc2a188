// The plain colours of shades.h as Qt colours, for the command's plot and the
// lab's charts.
#pragma once

#include <QColor>

#include "stats/shades.h"

namespace numora::stats {

inline QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

inline const QColor kBoth = toQColor(kBothRgb);
inline const QColor kWaiting = toQColor(kWaitingRgb);

inline QColor ratioColour(double ratio, double low, double high) { return toQColor(ratioShade(ratio, low, high)); }

}  // namespace numora::stats
