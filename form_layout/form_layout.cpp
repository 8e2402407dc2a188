/*
 * Holds the two windows as constant tables and turns them into lookups, stacking numbers and JSON.
 * Small helpers fill in what controls of one sort share, two arrays list the controls in creation
 * order, and the forms view those arrays without copying them. form1(), form2() and forms() hand
 * out these same objects, so a reference to one stays good for the life of the program.
 * layoutJson() walks the forms and then the result of problemLines(), which replays the problem
 * script to find the colour and size in force at each print.
 */
#include "form_layout/form_layout.h"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "simulation/run_control.h"

namespace numora::layout {
namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
// The values go by position (family, point size, bold, stretch), so a field added to Font ahead of
// these would shift their meaning.
constexpr Font kAxisMarkFont{kGothicFamily, 12, true, 85};
constexpr Font kCountFont{kGothicFamily, 9.75, false};

constexpr Control button(std::string_view name, std::string_view container, int left, int top, int width, int height,
                         int tabIndex, std::string_view caption) {
    return {.name = name,
            .kind = Kind::Button,
            .container = container,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .caption = caption,
            .tabIndex = tabIndex};
}

// Places are twips, not the 11 by 12 units of Picture1's own scale: a left of 6360 is 424 pixels
// from the inside of its border.
constexpr Control axisMark(std::string_view name, int left, int top, int width, int height, int tabIndex,
                           std::string_view text) {
    return {.name = name,
            .kind = Kind::Label,
            .container = "Picture1",
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .caption = text,
            .font = kAxisMarkFont,
            .tabIndex = tabIndex};
}

// Without a textColour the toolkit's own is used, and without a font the empty Font stands for the
// default one.
constexpr Control readout(std::string_view name, int left, int top, int width, int height, int tabIndex,
                          std::optional<Rgb> textColour, Font font = {}) {
    return {.name = name,
            .kind = Kind::Label,
            .container = "Form1",
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .foreground = textColour,
            .background = kWhite,
            .font = font,
            .border = Border::FixedSingle,
            .alignment = Alignment::Centre,
            .tabIndex = tabIndex};
}

constexpr Control line(std::string_view name, std::string_view container, int x1, int y1, int x2, int y2) {
    return {.name = name, .kind = Kind::Line, .container = container, .left = x1, .top = y1, .x2 = x2, .y2 = y2};
}

// Both windows call theirs MMControl1, so the name finds the right one only through its own form.
constexpr Control soundPlayer(std::string_view window, int left, int top, int width, int height, int tabIndex) {
    return {.name = "MMControl1",
            .kind = Kind::SoundPlayer,
            .container = window,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .tabIndex = tabIndex,
            .visible = false};
}

// Place and size stay 0 and the tab index -1, as a timer shows nothing. Both timers share the one
// interval from run_control.h.
constexpr Control timer(std::string_view name) {
    return {.name = name, .kind = Kind::Timer, .container = "Form1", .visible = false, .intervalMs = kTickMilliseconds};
}

// The order is data: z() derives the stacking from it. Among these 26 entries Picture3 has index 3
// and z 23, Picture2 index 4 and z 22, so momotaro lies above the dog where they overlap.
constexpr std::array kForm1Controls{
    button("Command6", "Form1", 960, 0, 975, 375, 20, "問題へ"),
    button("Command5", "Form1", 3000, 0, 1095, 375, 19, "スタート"),
    Control{.name = "Picture1",
            .kind = Kind::PictureBox,
            .container = "Form1",
            .left = 120,
            .top = 480,
            .width = 6975,
            .height = 4455,
            .border = Border::Sunken,
            .tabIndex = 0,
            .scaleWidth = 11,
            .scaleHeight = 12},
    Control{.name = "Picture3",
            .kind = Kind::PictureBox,
            .container = "Picture1",
            .left = 3480,
            .top = 1920,
            .width = 495,
            .height = 540,
            .tabIndex = 11,
            .image = "momotaro"},
    Control{.name = "Picture2",
            .kind = Kind::PictureBox,
            .container = "Picture1",
            .left = 2160,
            .top = 1920,
            .width = 510,
            .height = 510,
            .tabIndex = 10,
            .image = "dog"},
    axisMark("Label11", 240, 3840, 255, 255, 18, "10"),
    axisMark("Label10", 6360, 240, 255, 255, 17, "10"),
    axisMark("Label9", 240, 2040, 135, 255, 16, "5"),
    axisMark("Label8", 3360, 240, 135, 255, 15, "5"),
    axisMark("Label7", 120, 4080, 255, 255, 14, "y"),
    axisMark("Label6", 6720, 0, 135, 255, 13, "x"),
    axisMark("Label5", 240, 240, 255, 255, 12, "0"),
    line("Line3", "Picture1", 6600, 120, 120, 120),
    line("Line2", "Picture1", 120, 120, 120, 4080),
    button("Command4", "Form1", 2040, 0, 855, 375, 9, "中止"),
    button("Command3", "Form1", 5760, 0, 1455, 375, 8, "１人が動くとき"),
    button("Command2", "Form1", 4200, 0, 1455, 375, 7, "２人が動くとき"),
    button("Command1", "Form1", 0, 0, 855, 375, 6, "終了"),
    soundPlayer("Form1", 1320, 3720, 3615, 330, 3),
    timer("Timer2"),
    timer("Timer1"),
    line("Line1", "Form1", 0, 360, 7440, 360),
    readout("Label4", 2040, 5160, 1335, 255, 5, kBlue),
    readout("Label3", 120, 5160, 1815, 255, 4, kRed, kCountFont),
    readout("Label2", 3600, 5160, 1815, 255, 2, std::nullopt),
    readout("Label1", 5520, 5160, 1575, 255, 1, std::nullopt),
};

// The kind is PictureBox, so z() stacks it among the windowed controls, unlike a label. The
// problem text is printed into these two boxes.
constexpr Control textBox(std::string_view name, int left, int top, int width, int height, int tabIndex) {
    return {.name = name,
            .kind = Kind::PictureBox,
            .container = "Form2",
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .background = kWhite,
            .border = Border::Sunken,
            .tabIndex = tabIndex};
}

// Picture2 stands before Picture1 here, so it has z 6 and Picture1 z 2; the order of the names
// plays no part.
constexpr std::array kForm2Controls{
    textBox("Picture2", 120, 5640, 7455, 1715, 4),
    soundPlayer("Form2", 1920, 4680, 3615, 495, 3),
    button("Command2", "Form2", 6120, 0, 1575, 375, 2, "シミュレーション"),
    button("Command1", "Form2", 0, 0, 855, 375, 1, "終了"),
    textBox("Picture1", 120, 600, 7455, 4815, 0),
    line("Line1", "Form2", 0, 360, 7680, 360),
};

const Form kForm1{
    .name = "Form1",
    .caption = "【ヌモラ実験】\u3000待つのと探すの、どちらが早く会える？",
    .clientWidth = 7230,
    .clientHeight = 5625,
    .left = 2385,
    .top = 1245,
    .background = Rgb{192, 192, 192},
    .controls = kForm1Controls,
};

const Form kForm2{
    .name = "Form2",
    .caption = "第４回日本数学コンクール問題(1993.8.22)",
    .clientWidth = 7680,
    .clientHeight = 7515,
    .left = 2025,
    .top = 525,
    .background = std::nullopt,
    .controls = kForm2Controls,
};

constexpr std::array<const Form*, 2> kForms{&kForm1, &kForm2};

constexpr std::array<std::string_view, 3> kJapaneseGothics{"IPAPGothic", "Noto Sans CJK JP", "IPAGothic"};

// Timers count as windowed too, so z() gives them a number above 0 although they are not visible.
bool takesAWindow(Kind kind) { return kind != Kind::Label && kind != Kind::Line; }

}  // namespace

std::span<const std::string_view> japaneseGothics() { return kJapaneseGothics; }

int borderTwips(Border border) {
    // One pixel is 15 twips, so the borders are one and two pixels wide. There is no default case,
    // which lets a compiler warn when a new Border is not handled.
    switch (border) {
    case Border::FixedSingle: return 15;
    case Border::Sunken: return 30;
    case Border::NoBorder: break;
    }
    return 0;
}

// Searches in creation order. Names such as Picture1 and Command1 occur in both windows, so a name
// means something only together with its form.
const Control& Form::control(std::string_view wanted) const {
    for (const Control& c : controls)
        if (c.name == wanted) return c;
    throw std::out_of_range("no control " + std::string(wanted) + " on " + std::string(name));
}

// c must be the element of this form's controls itself, as control() returns it: its index comes
// from its address, and a copy or another form's control would give a meaningless number.
int Form::z(const Control& c) const {
    if (!takesAWindow(c.kind)) return 0;
    const auto index = static_cast<int>(&c - controls.data());
    // The index is at most size - 1, so the result is at least 1 and stays above the 0 of labels
    // and lines.
    return static_cast<int>(controls.size()) - index;
}

const Form& form1() { return kForm1; }
const Form& form2() { return kForm2; }
std::span<const Form* const> forms() { return kForms; }

Rgb inkColour(Ink ink) {
    switch (ink) {
    case Ink::Red: return kRed;
    case Ink::Blue: return kBlue;
    case Ink::Black: break;
    }
    return {0, 0, 0};
}

const char* boxName(TextBox box) { return box == TextBox::Picture1 ? "Picture1" : "Picture2"; }

// Replays the script with one pen for each box. A colour or size step changes the pen and so
// affects the later prints into that box, up to the next such step; a print copies the pen as it
// stands.
std::vector<PrintedLine> problemLines() {
    // Each box's size and colour as the script leaves them, unknown until set.
    struct Pen {
        std::optional<Rgb> colour;
        double pointSize = 0;
    };
    std::array<Pen, 2> pens{};
    std::vector<PrintedLine> lines;
    for (const PrintStep& step : problemScript()) {
        // The boxes do not share a pen: red set for Picture1 leaves a line printed into Picture2
        // without a colour if none was set there.
        Pen& pen = pens[step.box == TextBox::Picture1 ? 0 : 1];
        switch (step.kind) {
        // Clearing adds no line and leaves the pen alone, so colour and size carry on past it.
        case PrintStep::Kind::Clear: break;
        case PrintStep::Kind::FontSize: pen.pointSize = step.pointSize; break;
        case PrintStep::Kind::Colour: pen.colour = inkColour(step.ink); break;
        case PrintStep::Kind::Print: lines.push_back({step.box, step.text, pen.colour, pen.pointSize}); break;
        }
    }
    return lines;
}

namespace {

using Json = nlohmann::ordered_json;

Json rgbJson(const std::optional<Rgb>& c) {
    return c ? Json::array({int{c->red}, int{c->green}, int{c->blue}}) : Json(nullptr);
}

// A figure, or null for none (0, the default's).
Json sizeJson(double pointSize) { return pointSize == 0 ? Json(nullptr) : Json(pointSize); }

// These strings are what readers of the JSON compare with, so renaming one changes the format.
const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Button: return "button";
    case Kind::PictureBox: return "pictureBox";
    case Kind::Label: return "label";
    case Kind::Line: return "line";
    case Kind::Timer: return "timer";
    case Kind::SoundPlayer: return "soundPlayer";
    }
    return "";
}

const char* borderName(Border border) {
    switch (border) {
    case Border::FixedSingle: return "fixedSingle";
    case Border::Sunken: return "sunken";
    case Border::NoBorder: break;
    }
    return "none";
}

// ordered_json keeps the keys in the order written here. Fields that do not apply to a kind are
// written all the same, as null, 0 or an empty string, and c must belong to form for z() to work.
Json controlJson(const Form& form, const Control& c) {
    return {{"name", c.name},
            {"kind", kindName(c.kind)},
            {"container", c.container},
            {"left", c.left},
            {"top", c.top},
            {"width", c.width},
            {"height", c.height},
            {"x2", c.x2},
            {"y2", c.y2},
            {"caption", c.caption},
            {"foreground", rgbJson(c.foreground)},
            {"background", rgbJson(c.background)},
            {"font",
             {{"family", c.font.family.empty() ? Json(nullptr) : Json(c.font.family)},
              {"pointSize", sizeJson(c.font.pointSize)},
              {"bold", c.font.bold},
              {"stretch", c.font.stretch}}},
            {"border", borderName(c.border)},
            {"borderTwips", borderTwips(c.border)},
            {"alignment", c.alignment == Alignment::Centre ? "centre" : "left"},
            {"tabIndex", c.tabIndex < 0 ? Json(nullptr) : Json(c.tabIndex)},
            {"visible", c.visible},
            {"image", c.image.empty() ? Json(nullptr) : Json(c.image)},
            {"scaleWidth", c.scaleWidth},
            {"scaleHeight", c.scaleHeight},
            {"intervalMs", c.intervalMs},
            {"z", form.z(c)}};
}

Json formJson(const Form& form) {
    Json controls = Json::array();
    // Taken by reference because z() needs the address inside the table; a copy would break it.
    for (const Control& c : form.controls) controls.push_back(controlJson(form, c));
    return {{"name", form.name},
            {"caption", form.caption},
            {"clientWidth", form.clientWidth},
            {"clientHeight", form.clientHeight},
            {"left", form.left},
            {"top", form.top},
            {"background", rgbJson(form.background)},
            {"controls", controls}};
}

}  // namespace

std::string layoutJson() {
    // japaneseGothics() views one static array, so the begin and end of two separate calls belong
    // together.
    const std::vector<std::string_view> gothics(japaneseGothics().begin(), japaneseGothics().end());
    Json forms = Json::array();
    // The local forms hides the function of that name, hence layout::.
    for (const Form* form : layout::forms()) forms.push_back(formJson(*form));
    Json problemText = Json::array();
    for (const PrintedLine& l : problemLines())
        problemText.push_back({{"box", boxName(l.box)},
                               {"text", l.text},
                               {"colour", rgbJson(l.colour)},
                               {"pointSize", sizeJson(l.pointSize)}});
    // A braced list whose entries are all pairs starting with a string becomes an object, so the
    // double braces after substitutes make an object with the one key kGothicFamily.
    const Json j = {{"twipsPerPixel", kTwipsPerPixel},
                    {"defaultFont", {{"families", gothics}, {"pointSize", kDefaultPointSize}}},
                    {"substitutes", {{kGothicFamily, gothics}}},
                    {"forms", forms},
                    {"problemText", problemText}};
    // Indents by one space and writes the Japanese text as UTF-8, unescaped; dump throws if a
    // string is not valid UTF-8.
    return j.dump(1) + "\n";
}

}  // namespace numora::layout
