// The two windows as designed, in one table that every front-end reads: each
// control's kind, caption, place and size in twips, colours, font, border,
// alignment, container and stacking; each window's caption, client size and
// background; the default font. The Qt windows build their controls from it
// at run time; the web build reads it as JSON (layoutJson below, written by
// the tool layout-json) at build time. Plain data: no toolkit.
//
// Twips are 1/1440 inch, 15 to a pixel at 96 dots per inch. A control's
// (left, top) is its top-left corner measured from the top-left corner of its
// container's inner area: the window's client area, or a picture box's area
// inside its border.
//
// The JSON that layoutJson() returns (UTF-8, every key always present):
//   {
//     "twipsPerPixel": 15,
//     "defaultFont": {"families": ["IPAPGothic", ...], "pointSize": 9},
//     "substitutes": {"ＭＳ Ｐゴシック": ["IPAPGothic", ...]},
//     "forms": [{
//       "name": "Form1", "caption": "...",
//       "clientWidth": 7230, "clientHeight": 5625,   // twips
//       "left": 2385, "top": 1245,                    // client area on the screen, twips
//       "background": [192, 192, 192] | null,         // null: the toolkit's default
//       "controls": [{                                // in creation order
//         "name": "Command6",
//         "kind": "button" | "pictureBox" | "label" | "line" | "timer" | "soundPlayer",
//         "container": "Form1" | "Picture1",
//         "left": 960, "top": 0, "width": 975, "height": 375,  // twips; 0 for timers
//         "x2": 0, "y2": 0,          // lines: from (left, top) to (x2, y2); width and height 0
//         "caption": "問題へ",       // a button's caption, a label's text as created, or ""
//         "foreground": [r, g, b] | null, "background": [r, g, b] | null,
//         "font": {"family": "ＭＳ Ｐゴシック" | null, "pointSize": 12 | null,
//                  "bold": true, "stretch": 85},   // null: the default font's
//         "border": "none" | "fixedSingle" | "sunken", "borderTwips": 0 | 15 | 30,
//         "alignment": "left" | "centre",
//         "tabIndex": 20 | null, "visible": true,
//         "image": "dog" | "momotaro" | null,     // a built-in picture that fills the box
//         "scaleWidth": 11, "scaleHeight": 12,    // a picture box's own units; 0: plain twips
//         "intervalMs": 200,                      // timers; 0 otherwise
//         "z": 3                                  // higher lies above, among one container's controls
//       }, ...]
//     }, ...],
//     "problemText": [{                            // the 25 lines Form2 prints, in order
//       "box": "Picture1" | "Picture2", "text": "...",
//       "colour": [r, g, b] | null,                // null: whatever the box's colour is
//       "pointSize": 12 | null                     // null: the box's size as it stands
//     }, ...]
//   }
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "form_layout/problem_text.h"

namespace numora::layout {

inline constexpr int kTwipsPerPixel = 15;

// The face the axis marks and the count read-out ask for, and what stands in
// for it where it is not installed (and for the default font): Japanese
// proportional gothics, the first installed one wins.
inline constexpr std::string_view kGothicFamily = "ＭＳ Ｐゴシック";
std::span<const std::string_view> japaneseGothics();
// The default font's size, which also fixes the height of the problem
// window's first empty line on its first showing.
inline constexpr double kDefaultPointSize = 9;

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

enum class Kind { Button, PictureBox, Label, Line, Timer, SoundPlayer };
// Not "None": X11 headers define that word as a macro.
enum class Border { NoBorder, FixedSingle, Sunken };
enum class Alignment { Left, Centre };

// Twips taken by each kind of border on every side.
int borderTwips(Border border);

struct Font {
    std::string_view family{};  // empty: the default font's
    double pointSize = 0;       // 0: the default font's
    bool bold = false;
    // Per cent of the face's normal width. The Japanese gothics on Linux set
    // digits wider than the face the axis marks were laid out for; narrowed
    // slightly, "10" fits its box uncut.
    int stretch = 100;
};

struct Control {
    std::string_view name{};
    Kind kind = Kind::Label;
    std::string_view container{};
    int left = 0, top = 0, width = 0, height = 0;  // twips
    int x2 = 0, y2 = 0;                            // lines: the far end; they start at (left, top)
    std::string_view caption{};
    std::optional<Rgb> foreground{};  // none: the toolkit's default
    std::optional<Rgb> background{};
    Font font{};
    Border border = Border::NoBorder;
    Alignment alignment = Alignment::Left;
    int tabIndex = -1;  // -1: takes no focus
    bool visible = true;
    std::string_view image{};             // "dog" or "momotaro": a built-in picture
    int scaleWidth = 0, scaleHeight = 0;  // a picture box's own coordinate units
    int intervalMs = 0;
};

struct Form {
    std::string_view name{};
    std::string_view caption{};
    int clientWidth = 0, clientHeight = 0;  // twips
    int left = 0, top = 0;                  // the client area's place on the screen, twips
    std::optional<Rgb> background{};        // none: the toolkit's default
    std::span<const Control> controls{};    // in creation order

    // The control called name; throws std::out_of_range when there is none.
    const Control& control(std::string_view name) const;
    // Where c lies among the controls of its container: higher lies above.
    // Picture boxes, buttons and sound players stack in creation order, an
    // earlier one above a later one; labels and lines are drawn on the
    // container's own surface, below all of them.
    int z(const Control& c) const;
};

const Form& form1();
const Form& form2();
// Both windows, Form1 first.
std::span<const Form* const> forms();

// The classic palette's black (0), red (12) and blue (9).
Rgb inkColour(Ink ink);

// One line of the problem text as Form2 prints it.
struct PrintedLine {
    TextBox box;
    std::string_view text{};      // UTF-8; empty lines only move down
    std::optional<Rgb> colour{};  // none: the box's colour as it stands
    double pointSize = 0;         // 0: the box's size as it stands
};
// The 25 lines of problemScript(), each with the colour and size it is
// printed in: 19 into Picture1, 6 into Picture2.
std::vector<PrintedLine> problemLines();

const char* boxName(TextBox box);

// The whole table as the JSON described at the top of this file.
std::string layoutJson();

}  // namespace numora::layout
