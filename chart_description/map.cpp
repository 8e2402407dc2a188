#include <algorithm>
#include <cmath>

#include "chart_description/describe.h"
#include "chart_description/placing.h"
#include "engine/comparison.h"

namespace numora::chart {

using namespace detail;

namespace {

// Both ends start at 1 and only move outwards, so low <= 1 <= high holds whatever the cells
// contain. Ratios from 1.2 to 1.8 give 1 to 1.8.
struct MapScale {
    double low = 1, high = 1;  // every ratio of the map, and 1
};

std::optional<double> ratioOf(const engine::MapCell& c) { return engine::meetingRatio(c.both, c.one); }

MapScale scaleOf(const MapFigures& f) {
    MapScale s;
    for (const engine::MapCell& c : f.cells)
        if (const auto r = ratioOf(c)) {
            s.low = std::min(s.low, *r);
            s.high = std::max(s.high, *r);
        }
    return s;
}

std::string letterOf(const engine::MapCell& c, const Words& words) {
    switch (engine::fasterPerStep(c.stepsBoth, c.stepsOne)) {
    case engine::FasterPerStep::Both: return words.letterBoth;
    case engine::FasterPerStep::One: return words.letterOne;
    case engine::FasterPerStep::Equal: break;
    }
    return "=";
}

// One colour channel between white (a = 0) and end (a = 1): an end of 55 at a = 0.5 gives 255 -
// 200 * 0.5 = 155.
double mix(std::uint8_t end, double a) { return 255 + (end - 255) * a; }

}  // namespace

Rgb ratioShade(double ratio, double low, double high) {
    const bool above = ratio >= 1.0;
    const double reach = above ? high - 1.0 : 1.0 - low;
    const double a = reach > 0 ? std::clamp(std::abs(ratio - 1.0) / reach, 0.0, 1.0) : 0.0;
    const Rgb end = above ? kBoth : kOne;
    const auto part = [&](std::uint8_t c) { return static_cast<std::uint8_t>(std::lround(mix(c, a))); };
    return {part(end.r), part(end.g), part(end.b)};
}

namespace {

struct MapTexts {
    std::string barTitle, barSubtitle, equal, legend;
};

// Where the map's pieces go: the grid with the board's coordinates, the
// colour bar beside it with its scale, and the bar's titles and the letters'
// legend either stacked over and under the grid or in a column beside the
// bar, whichever leaves the larger grid.
struct MapPlan {
    Box grid, bar;
    engine::AxisTicks barTicks;
    double barLabelWidth = 0;
    bool beside = false;
    Box column;  // beside: the titles' and the legend's column
    std::vector<std::string> titleLines, subtitleLines, legendLines;
};

// The grid's side and the bar's scale for a room that leaves across - the
// bar's labels by down: the labels' width is known only with the ticks,
// which need the grid's height, so a first guess is settled in a few passes.
void fitGrid(MapPlan& plan, const MapScale& scale, const Measures& m, const std::string& equal, double across,
             double down) {
    plan.barLabelWidth = m.width(equal, true);
    double side = 0;
    for (int pass = 0; pass < 3; ++pass) {
        side = std::max(11.0, std::min(across - plan.barLabelWidth, down));
        plan.barTicks =
            ticksThatFit(scale.low, scale.high, side, m.line * 1.2, false, [&](const std::string&) { return m.line; });
        double widest = m.width(equal, true);
        for (double v : plan.barTicks.values) widest = std::max(widest, m.width(tickText(v, plan.barTicks.decimals)));
        if (widest <= plan.barLabelWidth) break;
        plan.barLabelWidth = widest;
    }
    plan.grid.width = plan.grid.height = side;
}

double yLabelWidth(const Measures& m) { return m.width("10") + m.gap; }

// The block of y labels, grid, bar and its labels (and the column) centred
// across, the grid top at gridTop.
void placeBlock(MapPlan& plan, const Measures& m, double frameWidth, double gridTop, double columnWidth) {
    const double barPart = 2 * m.gap + m.line + m.gap + plan.barLabelWidth;
    const double columnPart = columnWidth > 0 ? 2 * m.gap + columnWidth : 0;
    const double block = yLabelWidth(m) + plan.grid.width + barPart + columnPart;
    const double left = std::max(0.0, (frameWidth - block) / 2);
    plan.grid.x = left + yLabelWidth(m);
    plan.grid.y = gridTop;
    plan.bar = {plan.grid.right() + 2 * m.gap, gridTop, m.line, plan.grid.height};
    plan.column = {plan.bar.right() + m.gap + plan.barLabelWidth + 2 * m.gap, 0, columnWidth, 0};
}

MapPlan stackedPlan(const MapScale& scale, const Frame& frame, const Measures& m, const MapTexts& t) {
    MapPlan plan;
    plan.titleLines = {t.barTitle};
    plan.subtitleLines = {t.barSubtitle};
    plan.legendLines = wrapText(t.legend, m.size, std::max(1.0, frame.width));
    const double titleRows = 2 * m.line * 1.15, xLabelRow = m.line * 1.2;
    const double legendHeight = static_cast<double>(plan.legendLines.size()) * m.line + m.line * 0.8;
    const double across = frame.width - yLabelWidth(m) - 2 * m.gap - m.line - m.gap;
    fitGrid(plan, scale, m, t.equal, across, frame.height - titleRows - xLabelRow - legendHeight);
    placeBlock(plan, m, frame.width, titleRows + xLabelRow, 0);
    return plan;
}

// The column beside the bar as wide as leaves the grid its largest size.
MapPlan besidePlan(const MapScale& scale, const Frame& frame, const Measures& m, const MapTexts& t) {
    MapPlan best;
    const double xLabelRow = m.line * 1.2;
    for (double ems = 7; ems <= 19; ems += 3) {
        MapPlan plan;
        plan.beside = true;
        // Never narrower than a phrase: a mode's name stays on one line.
        const double width =
            std::max({ems * m.size, widestPhrase(t.barSubtitle, m.size), widestPhrase(t.legend, m.size)});
        plan.titleLines = wrapText(t.barTitle, m.size, width - m.width("", true));  // bold: a little wider
        plan.subtitleLines = wrapText(t.barSubtitle, m.size, width);
        plan.legendLines = wrapText(t.legend, m.size, width);
        const double height = static_cast<double>(plan.titleLines.size() + plan.subtitleLines.size()) * m.line * 1.15 +
                              m.line * 0.6 + static_cast<double>(plan.legendLines.size()) * m.line;
        if (xLabelRow + height > frame.height) continue;
        double widest = 0;
        for (const auto* lines : {&plan.titleLines, &plan.subtitleLines, &plan.legendLines})
            for (const std::string& l : *lines) widest = std::max(widest, m.width(l, true));
        const double across = frame.width - yLabelWidth(m) - 2 * m.gap - m.line - m.gap - 2 * m.gap - widest;
        // The bar's lowest label reaches half a line below the grid.
        fitGrid(plan, scale, m, t.equal, across, frame.height - xLabelRow - m.line / 2);
        placeBlock(plan, m, frame.width, xLabelRow, widest);
        plan.column.y = xLabelRow;
        plan.column.height = height;
        // A wider column, in fewer lines, where the grid keeps its size.
        if (plan.grid.width >= best.grid.width) best = std::move(plan);
    }
    return best;
}

// Cells, shaded and lettered; the letters as large as the body text where
// the cells allow; the chosen start outlined.
void drawCells(Chart& chart, const MapFigures& f, const MapPlan& plan, const Measures& m, const Words& words) {
    const Box& grid = plan.grid;
    const double cell = grid.width / 11;
    // A letter's line is its size and two pixels: it keeps inside its cell.
    const double letterSize = std::clamp(std::floor(std::min(cell * 0.85, cell - 2)), 6.0, m.size);
    const Measures letters(letterSize);
    for (int i = 0; i < 121; ++i) {
        const engine::MapCell& c = f.cells[static_cast<std::size_t>(i)];
        const int column = i % 11, row = i / 11;
        const Box r{grid.x + column * cell, grid.y + row * cell, cell, cell};
        const std::optional<double> ratio = ratioOf(c);
        addRect(chart, r, ratio ? ratioShade(*ratio, plan.barTicks.first(), plan.barTicks.last()) : kBoth, kGridGrey,
                1);
        const bool momo = i == f.momo.y * 11 + f.momo.x;
        const std::string letter = momo ? words.letterMomo : letterOf(c, words);
        addText(chart, letters.boxAt(letter, r.centreX(), r.centreY(), Across::Centre, Down::Middle, true), letter,
                letterSize, true, kBlack, Role::Letter);
    }
    if (f.dog)
        addRect(chart, {grid.x + f.dog->x * cell + 1.5, grid.y + f.dog->y * cell + 1.5, cell - 3, cell - 3}, {}, kBlack,
                std::max(2.0, cell / 12));
}

// The board's coordinates, round ticks like every axis.
void drawCoordinates(Chart& chart, const Box& grid, const Measures& m, Rgb colour) {
    const double cell = grid.width / 11;
    const engine::AxisTicks coords = ticksThatFit(0, 10, grid.width * 10 / 11, m.gap, true,
                                                  [&](const std::string& t) { return m.width(t) + m.line; });
    for (double v : coords.values) {
        const std::string t = tickText(v, 0);
        addText(chart, m.boxAt(t, grid.x + (v + 0.5) * cell, grid.y - m.line * 0.1, Across::Centre, Down::Bottom), t,
                m.size, false, colour, Role::Tick);
        addText(chart, m.boxAt(t, grid.x - m.gap / 2, grid.y + (v + 0.5) * cell, Across::Right, Down::Middle), t,
                m.size, false, colour, Role::Tick);
    }
}

// The colour bar: its shades and its scale with 1 (equal) on it.
void drawColourBar(Chart& chart, const MapPlan& plan, const Measures& m, const std::string& equalText, Rgb colour) {
    const Box& bar = plan.bar;
    const double lo = plan.barTicks.first(), hi = plan.barTicks.last();
    const int bands = std::clamp(static_cast<int>(bar.height / 2), 2, 400);
    for (int k = 0; k < bands; ++k) {
        const double r = hi - (hi - lo) * (k + 0.5) / bands;
        addRect(chart, {bar.x, bar.y + bar.height * k / bands, bar.width, bar.height / bands + 0.5},
                ratioShade(r, lo, hi));
    }
    addRect(chart, bar, {}, colour, 1);
    const auto yOf = [&](double r) { return bar.bottom() - bar.height * (r - lo) / (hi - lo); };
    const Box equalBox = m.boxAt(equalText, bar.right() + m.gap, yOf(1.0), Across::Left, Down::Middle, true);
    addLine(chart, bar.x - m.gap / 2, yOf(1.0), bar.right() + m.gap / 2, yOf(1.0), colour, 1);
    addText(chart, equalBox, equalText, m.size, true, colour, Role::Tick);
    for (double v : plan.barTicks.values) {
        const std::string t = tickText(v, plan.barTicks.decimals);
        const Box box = m.boxAt(t, bar.right() + m.gap, yOf(v), Across::Left, Down::Middle);
        if (box.overlaps(equalBox)) continue;  // 1 is labelled already, and nothing may overlap it
        addLine(chart, bar.right(), yOf(v), bar.right() + m.gap / 2, yOf(v), colour, 1);
        addText(chart, box, t, m.size, false, colour, Role::Tick);
    }
}

// The bar's titles and the letters' legend: in the column beside the bar, or
// the titles over the bar (right-aligned to the chart, so that they never run
// off it) and the legend centred under the grid.
void drawTitles(Chart& chart, const MapPlan& plan, const Frame& frame, const Measures& m) {
    const auto line = [&](const std::string& text, double x, double y, Across across, bool bold) {
        addText(chart, keptWithin(m.boxAt(text, x, y, across, Down::Top, bold), 0, frame.width), text, m.size, bold,
                frame.text, Role::Text);
    };
    if (plan.beside) {
        double y = plan.column.y;
        const auto lines = [&](const std::vector<std::string>& texts, bool bold, double pitch) {
            for (const std::string& l : texts) {
                line(l, plan.column.x, y, Across::Left, bold);
                y += pitch;
            }
        };
        lines(plan.titleLines, true, m.line * 1.15);
        lines(plan.subtitleLines, false, m.line * 1.15);
        y += m.line * 0.6;
        lines(plan.legendLines, false, m.line);
        return;
    }
    const double titleRight = std::min(frame.width, plan.bar.right() + m.gap + plan.barLabelWidth);
    line(plan.titleLines.front(), titleRight, 0, Across::Right, true);
    line(plan.subtitleLines.front(), titleRight, m.line * 1.15, Across::Right, false);
    double y = plan.grid.bottom() + m.line * 0.8;
    for (const std::string& l : plan.legendLines) {
        line(l, frame.width / 2, y, Across::Centre, false);
        y += m.line;
    }
}

std::string mapInWords(const MapFigures& f, const MapScale& scale, const Words& words) {
    std::string out = arg(words.mapSay, {std::to_string(f.momo.x), std::to_string(f.momo.y), words.both, words.one,
                                         fixed(scale.low, 2), fixed(scale.high, 2)});
    if (!f.dog) return out;
    const engine::MapCell& c = f.cells[static_cast<std::size_t>(f.dog->y * 11 + f.dog->x)];
    const std::optional<double> r = ratioOf(c);
    const engine::FasterPerStep faster = engine::fasterPerStep(c.stepsBoth, c.stepsOne);
    return out + ' ' +
           arg(words.mapDogSay,
               {std::to_string(f.dog->x), std::to_string(f.dog->y), r ? fixed(*r, 2) : std::string("–"),
                faster == engine::FasterPerStep::Equal  ? words.equalWord
                : faster == engine::FasterPerStep::Both ? words.both
                                                        : words.one});
}

}  // namespace

Chart describeMap(const MapFigures& f, const Frame& frame, const Words& words) {
    Chart chart = emptyChart(frame, words.mapName);
    const Measures m(frame.fontSize);
    const MapScale scale = scaleOf(f);
    const MapTexts texts{words.ratioTitle, arg(words.ratioOf, {words.both, words.one}), words.equal,
                         arg(words.letterLegend, {words.letterBoth, words.letterOne, words.letterMomo})};
    MapPlan plan = stackedPlan(scale, frame, m, texts);
    if (MapPlan beside = besidePlan(scale, frame, m, texts); beside.grid.width > plan.grid.width)
        plan = std::move(beside);
    chart.plot = plan.grid;
    drawCells(chart, f, plan, m, words);
    drawCoordinates(chart, plan.grid, m, frame.text);
    drawColourBar(chart, plan, m, texts.equal, frame.text);
    drawTitles(chart, plan, frame, m);
    chart.description = mapInWords(f, scale, words);
    return chart;
}

// Columns and rows share the cell size taken from the width, as the grid is square. With cells of
// 20, an offset of 45 gives 2; an offset of the full 220 would give 11, which the clamp brings
// back to 10. The width check keeps an empty plot from causing a division by zero.
std::optional<LatticePoint> mapPointAt(const Chart& map, double x, double y) {
    const Box& g = map.plot;
    if (!g.contains(x, y) || g.width <= 0) return std::nullopt;
    const double cell = g.width / 11;
    return LatticePoint{std::clamp(static_cast<int>((x - g.x) / cell), 0, 10),
                        std::clamp(static_cast<int>((y - g.y) / cell), 0, 10)};
}

}  // namespace numora::chart
