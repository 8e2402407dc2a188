// The two walker images and the fonts, built into the program.
#pragma once

#include <QImage>

namespace numora {

// The dog seen from the front on grass: 34 × 34 pixels.
QImage dogImage();

// Momotaro with his banner on a yellow ground: 33 × 36 pixels.
QImage momotaroImage();

// Maps "ＭＳ Ｐゴシック" to an installed Japanese proportional gothic (IPA P
// Gothic, then Noto Sans CJK JP) and makes the application's default font
// one that shows Japanese. Call once after the QApplication exists.
void installJapaneseFonts();

// The family name the axis marks and the count read-out ask for.
inline constexpr const char* kGothicFamily = "ＭＳ Ｐゴシック";

}  // namespace numora
