// Window layouts are given in twips: 15 to a pixel at 96 dots per inch. Qt's
// device-independent pixels then scale the same layout on other screens.
#pragma once

#include <QPoint>
#include <QRect>

namespace numora {

inline constexpr double kTwipsPerPixel = 15.0;

inline int twipsToPixels(int twips) { return qRound(twips / kTwipsPerPixel); }

inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

inline QPoint twipsPoint(int x, int y) { return {twipsToPixels(x), twipsToPixels(y)}; }

}  // namespace numora
