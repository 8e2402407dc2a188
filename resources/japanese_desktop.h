// What makes the program look as designed on a Japanese desktop, whatever the
// locale: Japanese fonts, Qt's own dialog texts in Japanese, the window icon,
// and dialogs wide enough for their titles.
#pragma once

#include <QString>

#include "form_layout/form_layout.h"

class QApplication;
class QDialog;

namespace numora {

// The family name the axis marks and the count read-out ask for.
inline constexpr const char* kGothicFamily = layout::kGothicFamily.data();

// The desktop entry's name without ".desktop"; Wayland compositors find the
// icon through it.
inline constexpr const char* kDesktopFileName = "io.github.numora.Numora";

// Maps "ＭＳ Ｐゴシック" to an installed Japanese proportional gothic (IPA P
// Gothic, then Noto Sans CJK JP) and makes the application's default font
// one that shows Japanese. Call once after the QApplication exists.
void installJapaneseFonts();

// Loads Qt's own Japanese translation (はい, いいえ, キャンセル …) from Qt's
// translations folder into the application. Returns false, and changes
// nothing, when that file is not installed.
bool installQtJapanese();

// The window icon of both programs.
void installWindowIcon();

// The application's name, fonts, Qt's Japanese, the window icon and the
// desktop file name: everything above, for a program's main(). It sets no
// application display name, which Qt would append to every window title.
void installJapaneseDesktop();

// Makes dialog at least as wide as a window frame needs to show its whole
// title (the title in the title-bar font, plus room for the frame's buttons).
// Never makes it narrower.
void widenToTitle(QDialog& dialog);

// The width in pixels that a frame needs for title.
int titleBarWidth(const QString& title);

// Whether a window can be shown: a platform other than X11 or Wayland was
// asked for, or $DISPLAY or $WAYLAND_DISPLAY is set. Call before the
// QApplication exists (Qt would abort with a long message).
bool displayAvailable();

}  // namespace numora
