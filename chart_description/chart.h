// What a chart shows, as a list of shapes and placed texts in the chart's own
// pixels: made once in plain C++ from the engine's figures, then drawn as it
// stands by a QPainter (lab, handout, numora-stats --plot) or written as SVG
// for the browser. Texts are placed by the advance widths of IPA P Gothic, the
// font both front-ends draw them in, so a label fits and keeps apart on each.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numora::chart {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The modes' colours wherever they are drawn.
inline constexpr Rgb kBoth{52, 101, 164};  // both move
inline constexpr Rgb kOne{230, 126, 34};   // only the dog moves, Momotaro waits
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kGridGrey{160, 160, 160};

struct Box {
    double x = 0, y = 0, width = 0, height = 0;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    double centreX() const { return x + width / 2; }
    double centreY() const { return y + height / 2; }
    bool contains(double px, double py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    // Inside other, with slack for rounding.
    bool within(const Box& other, double slack = 0.5) const;
    bool overlaps(const Box& other) const;
};

enum class Dash { Solid, Dashed, Dotted };

struct Shape {
    enum class Kind { Rect, Line, Circle } kind = Kind::Rect;
    // Rect: x1, y1 its corner, x2, y2 its size. Line: from (x1, y1) to
    // (x2, y2). Circle: centre (x1, y1), radius x2.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::optional<Rgb> fill, stroke;
    double strokeWidth = 1;
    Dash dash = Dash::Solid;
};

enum class Role {
    Tick,    // a tick label of an axis or of the colour bar
    Mark,    // an expected value, a class mean or a bar's value
    Text,    // a title or a legend entry
    Letter,  // a map cell's letter
};

struct Label {
    Box box;           // the text's measured extent: its advance and its line
    std::string text;  // UTF-8, one line
    double size = 16;  // pixel size of the font
    bool bold = false;
    Rgb colour = kBlack;
    Role role = Role::Text;
};

struct Chart {
    double width = 0, height = 0;
    std::vector<Shape> shapes;  // drawn first, in order
    std::vector<Label> labels;  // drawn over the shapes
    Box plot;                   // the bars' span, the histogram's axes box, the map's grid
    std::string name;           // short, for assistive technology
    std::string description;    // every figure drawn, in words
};

// The frame a chart is laid out for.
struct Frame {
    double width = 480, height = 300;
    double fontSize = 16;  // pixel size of the body text
    Rgb text = kBlack;
    Rgb background = kWhite;  // what the chart is drawn on (the chart fills nothing)
};

// The width of one line of UTF-8 text in IPA P Gothic at size pixels, and the
// height of its line; characters the font lacks count as one em.
double textWidth(std::string_view utf8, double size);
double lineHeight(double size);

// A text broken into lines no wider than width: after its last whole phrase
// (at a blank, after 、。」 and the like) where that leaves a line, else
// between characters; never inside a word, nor between a number and its
// counter (２人), nor before a closing mark or after an opening one.
std::vector<std::string> wrapText(std::string_view utf8, double size, double width);

// The width of the widest phrase of a text: the narrowest width wrapText
// keeps every phrase whole at.
double widestPhrase(std::string_view utf8, double size);

// "%1".."%9" replaced by args, in one pass (an argument's own % stays).
std::string arg(std::string_view format, const std::vector<std::string>& args);
// v with decimals digits after the point, "−" never: counts and ratios are
// never negative here.
std::string fixed(double v, int decimals);

// The letters of the map are the only texts not of the body size; the chart
// keeps them at least this many pixels tall wherever it can.
inline constexpr double kSmallestLetter = 9;

}  // namespace numora::chart
