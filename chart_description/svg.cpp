/*
 * Writes a placed Chart out as one SVG string. toSvg opens the root element with the size, name
 * and plot box, then adds the shapes in their stored order and the labels after them, so texts lie
 * over the shapes. Numbers, colours and texts pass through number, colour and escaped on their way
 * into the string, and paint adds the attributes that all kinds of shape share.
 */
#include "chart_description/svg.h"

#include <cstdio>

namespace numora::chart {
namespace {

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    // The two decimals guarantee a point, which stops the stripping of zeros: "100.00" ends as
    // "100" and "12.50" as "12.5".
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative such as -0.001 prints as "-0.00" and would be left as "-0".
    if (s == "-0") s = "0";
    return s;
}

std::string colour(Rgb c) {
    // Room for the hash sign, six digits and the closing null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// One pass over the source characters, so the ampersands it inserts are not escaped again. The
// apostrophe can stay because the attributes here are written in double quotes.
std::string escaped(const std::string& text) {
    std::string s;
    for (char c : text) {
        switch (c) {
        case '&': s += "&amp;"; break;
        case '<': s += "&lt;"; break;
        case '>': s += "&gt;"; break;
        case '"': s += "&quot;"; break;
        default: s += c;
        }
    }
    return s;
}

const char* roleName(Role r) {
    switch (r) {
    case Role::Tick: return "tick";
    case Role::Mark: return "mark";
    case Role::Letter: return "letter";
    case Role::Text: break;
    }
    return "text";
}

// Expects s to end inside an open tag and leaves it open for the caller to close. A missing fill
// must be written as "none", since SVG fills with black by default.
void paint(std::string& s, const Shape& shape) {
    s += " fill=\"" + (shape.fill ? colour(*shape.fill) : std::string("none")) + '"';
    if (shape.stroke) {
        s += " stroke=\"" + colour(*shape.stroke) + "\" stroke-width=\"" + number(shape.strokeWidth) + '"';
        // Dashes scale with the stroke: at width 2, dashed gives "8 4" and dotted "2 4". They are
        // skipped along with a missing stroke.
        if (shape.dash == Dash::Dashed)
            s += " stroke-dasharray=\"" + number(shape.strokeWidth * 4) + ' ' + number(shape.strokeWidth * 2) + '"';
        else if (shape.dash == Dash::Dotted)
            s += " stroke-dasharray=\"" + number(shape.strokeWidth) + ' ' + number(shape.strokeWidth * 2) + '"';
    }
}

}  // namespace

std::string toSvg(const Chart& chart) {
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(chart.width) + "\" height=\"" +
                    number(chart.height) + "\" viewBox=\"0 0 " + number(chart.width) + ' ' + number(chart.height) +
                    "\" role=\"img\" aria-label=\"" + escaped(chart.name) + "\" data-plot=\"" + number(chart.plot.x) +
                    ' ' + number(chart.plot.y) + ' ' + number(chart.plot.width) + ' ' + number(chart.plot.height) +
                    "\" font-family=\"IPAPGothic, 'IPA Pゴシック', sans-serif\">";
    s += "<desc>" + escaped(chart.description) + "</desc>";
    for (const Shape& shape : chart.shapes) {
        switch (shape.kind) {
        case Shape::Kind::Rect:
            s += "<rect x=\"" + number(shape.x1) + "\" y=\"" + number(shape.y1) + "\" width=\"" + number(shape.x2) +
                 "\" height=\"" + number(shape.y2) + '"';
            break;
        case Shape::Kind::Line:
            s += "<line x1=\"" + number(shape.x1) + "\" y1=\"" + number(shape.y1) + "\" x2=\"" + number(shape.x2) +
                 "\" y2=\"" + number(shape.y2) + '"';
            break;
        case Shape::Kind::Circle:
            s +=
                "<circle cx=\"" + number(shape.x1) + "\" cy=\"" + number(shape.y1) + "\" r=\"" + number(shape.x2) + '"';
            break;
        }
        paint(s, shape);
        s += "/>";
    }
    // Each text starts at its box's left edge on the box's middle, so that it
    // lands where it was measured whatever the browser's baseline.
    for (const Label& l : chart.labels) {
        s += "<text x=\"" + number(l.box.x) + "\" y=\"" + number(l.box.centreY()) +
             "\" dominant-baseline=\"central\" font-size=\"" + number(l.size) + "\" fill=\"" + colour(l.colour) +
             "\" data-role=\"" + roleName(l.role) + '"';
        if (l.bold) s += " font-weight=\"bold\"";
        // textLength makes the browser fit the glyphs to the measured width, so a substitute font
        // still fills the box and no more.
        s += " textLength=\"" + number(l.box.width) + "\" lengthAdjust=\"spacingAndGlyphs\">" + escaped(l.text) +
             "</text>";
    }
    s += "</svg>";
    return s;
}

}  // namespace numora::chart
