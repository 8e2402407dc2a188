// Window layouts are given in twips: 15 to a pixel at 96 dots per inch. Qt's
// device-independent pixels then scale the same layout on other screens, and
// zoom enlarges it once more by one factor for a projector: every place, size
// and font of a window goes through here.
#pragma once

#include <QPoint>
#include <QRect>

#include "form_layout/form_layout.h"

namespace numora {

inline constexpr double kTwipsPerPixel = layout::kTwipsPerPixel;

inline int twipsToPixels(double twips, double zoom = 1.0) { return qRound(twips * zoom / kTwipsPerPixel); }

// The edges are rounded, not the sizes, so that controls that meet in twips
// meet in pixels at every zoom.
inline QRect twipsRect(int left, int top, int width, int height, double zoom = 1.0) {
    const int x = twipsToPixels(left, zoom);
    const int y = twipsToPixels(top, zoom);
    return {x, y, twipsToPixels(left + width, zoom) - x, twipsToPixels(top + height, zoom) - y};
}

inline QRect twipsRect(const layout::Control& c, double zoom = 1.0) {
    return twipsRect(c.left, c.top, c.width, c.height, zoom);
}

inline QPoint twipsPoint(double x, double y, double zoom = 1.0) {
    return {twipsToPixels(x, zoom), twipsToPixels(y, zoom)};
}

}  // namespace numora
