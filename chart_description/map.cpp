/*
 * Turns the ratio of meetings at each start of the dog into a shaded, lettered 11 by 11 grid with
 * a colour bar, and turns a pointer position back into a grid point. The ratios first give a scale
 * that holds 1; the bar's ticks are fitted to that scale, and the ends of those ticks then set the
 * shades of both the cells and the bar, so a colour means the same in either. The size of the grid
 * and the width of the bar's labels depend on each other and are settled before anything is drawn.
 * The grid's box is kept in the chart's plot, which is all that the way back from a position
 * relies on, so a chart must be described before it can be asked.
 */
#include <algorithm>
#include <cmath>

#include "chart_description/describe.h"
#include "chart_description/placing.h"
#include "stats/comparison.h"

namespace numora::chart {

using namespace detail;

namespace {

// Both ends start at 1 and only move outwards, so low <= 1 <= high holds whatever the cells
// contain. Ratios from 1.2 to 1.8 give 1 to 1.8.
struct MapScale {
    double low = 1, high = 1;  // every ratio of the map, and 1
};

std::optional<double> ratioOf(const stats::MapCell& c) { return stats::meetingRatio(c.both, c.one); }

// Cells without a ratio are passed over and leave the scale as it is; if no cell has one, both
// ends stay at 1.
MapScale scaleOf(const MapFigures& f) {
    MapScale s;
    for (const stats::MapCell& c : f.cells)
        if (const auto r = ratioOf(c)) {
            s.low = std::min(s.low, *r);
            s.high = std::max(s.high, *r);
        }
    return s;
}

// Equal leaves the switch and gets the sign below it. That sign is fixed here and not taken from
// words, so a translated letterLegend has to explain the same "=".
std::string letterOf(const stats::MapCell& c, const Words& words) {
    switch (stats::fasterPerStep(c.stepsBoth, c.stepsOne)) {
    case stats::FasterPerStep::Both: return words.letterBoth;
    case stats::FasterPerStep::Waiting: return words.letterWaiting;
    case stats::FasterPerStep::Equal: break;
    }
    return "=";
}

// One colour channel between white (a = 0) and end (a = 1): an end of 55 at a = 0.5 gives 255 -
// 200 * 0.5 = 155.
double mix(std::uint8_t end, double a) { return 255 + (end - 255) * a; }

}  // namespace

// Each side of 1 is stretched over its own reach, so equal depth of colour does not mean equal
// distance from 1. With low 0.8 and high 2, both 0.9 and 1.5 come out half shaded. Ratios beyond
// an end take the full colour, and a side with no reach stays white, which also avoids a division
// by zero.
Rgb ratioShade(double ratio, double low, double high) {
    const bool above = ratio >= 1.0;
    const double reach = above ? high - 1.0 : 1.0 - low;
    const double a = reach > 0 ? std::clamp(std::abs(ratio - 1.0) / reach, 0.0, 1.0) : 0.0;
    const Rgb end = above ? kBoth : kWaiting;
    const auto part = [&](std::uint8_t c) { return static_cast<std::uint8_t>(std::lround(mix(c, a))); };
    return {part(end.r), part(end.g), part(end.b)};
}

Chart describeMap(const MapFigures& f, const Frame& frame, const Words& words) {
    Chart chart;
    chart.width = frame.width;
    chart.height = frame.height;
    chart.name = words.mapName;
    const Measures m(frame.fontSize);
    const double line = m.line, gap = m.gap;
    const MapScale scale = scaleOf(f);
    const std::string barTitle = words.ratioTitle;
    const std::string barSubtitle = arg(words.ratioOf, {words.both, words.one});
    const std::string equalText = words.equal;
    const std::string legendText = arg(words.letterLegend, {words.letterBoth, words.letterWaiting, words.letterMomo});

    // Across: y labels, the grid, the colour bar, its labels. Down: the bar's
    // titles, x labels, the grid, the letters' legend.
    const double yLabelWidth = m.width("10") + gap;
    const double barWidth = line;
    const double titleRows = 2 * line * 1.15;
    const double xLabelRow = line * 1.2;
    // Wrapped before the grid is sized, because the number of lines decides how much height is
    // left for it. The extra 0.8 of a line is the space kept between the grid and this legend.
    const std::vector<std::string> legendLines = wrapText(legendText, m.size, std::max(1.0, frame.width));
    const double legendHeight = static_cast<double>(legendLines.size()) * line + line * 0.8;
    // The bar's labels are known only with its ticks, which need its height:
    // a first guess from the full height is close, the width is settled after.
    double gridSide = 0;
    stats::AxisTicks barTicks;
    double barLabelWidth = m.width(equalText, true);
    // Wider labels shrink the grid, and a smaller grid may get other ticks, hence the repeat. The
    // label width only ever grows, so the passes cannot swing back and forth; they stop once the
    // widest label fits.
    for (int pass = 0; pass < 3; ++pass) {
        const double across = frame.width - yLabelWidth - 2 * gap - barWidth - gap - barLabelWidth;
        const double down = frame.height - titleRows - xLabelRow - legendHeight;
        // The grid is square, limited by the tighter direction, and keeps at least one unit per
        // cell in a tiny frame so that cell sizes stay positive.
        gridSide = std::max(11.0, std::min(across, down));
        barTicks =
            ticksThatFit(scale.low, scale.high, gridSide, line * 1.2, false, [&](const std::string&) { return line; });
        double widest = m.width(equalText, true);
        for (double v : barTicks.values) widest = std::max(widest, m.width(tickText(v, barTicks.decimals)));
        if (widest <= barLabelWidth) break;
        barLabelWidth = widest;
    }
    const double blockWidth = yLabelWidth + gridSide + 2 * gap + barWidth + gap + barLabelWidth;
    const double left = std::max(0.0, (frame.width - blockWidth) / 2);
    const Box grid{left + yLabelWidth, titleRows + xLabelRow, gridSide, gridSide};
    const Box bar{grid.right() + 2 * gap, grid.y, barWidth, gridSide};
    const double cell = gridSide / 11;
    // mapPointAt reads the grid back from here, so this must remain the bare grid without labels
    // or bar.
    chart.plot = grid;

    // Cells, shaded and lettered; the letters as large as the body text where
    // the cells allow.
    const double letterSize = std::clamp(std::floor(cell * 0.8), 6.0, m.size);
    const Measures letters(letterSize);
    for (int i = 0; i < 121; ++i) {
        const stats::MapCell& c = f.cells[static_cast<std::size_t>(i)];
        // Cells run row by row with y growing downwards: index 25 is column 3, row 2.
        const Box r{grid.x + (i % 11) * cell, grid.y + (i / 11) * cell, cell, cell};
        const std::optional<double> ratio = ratioOf(c);
        // Shaded by the ends of the ticks, not of the scale, to match the bar below. A cell
        // without a ratio takes the full kBoth colour.
        addRect(chart, r, ratio ? ratioShade(*ratio, barTicks.first(), barTicks.last()) : kBoth, kGridGrey, 1);
        const bool momo = i == f.momo.y * 11 + f.momo.x;
        const std::string letter = momo ? words.letterMomo : letterOf(c, words);
        addText(chart, letters.boxAt(letter, r.centreX(), r.centreY(), Across::Centre, Down::Middle, true), letter,
                letterSize, true, kBlack, Role::Letter);
    }
    if (f.dog)
        addRect(chart, {grid.x + f.dog->x * cell + 1.5, grid.y + f.dog->y * cell + 1.5, cell - 3, cell - 3}, {}, kBlack,
                std::max(2.0, cell / 12));

    // The board's coordinates, round ticks like every axis.
    const stats::AxisTicks coords =
        ticksThatFit(0, 10, gridSide * 10 / 11, gap, true, [&](const std::string& t) { return m.width(t) + line; });
    // One set of ticks serves both axes since the grid is square. Labels sit at cell centres,
    // hence the half: with cells of 20, coordinate 10 is at 210.
    for (double v : coords.values) {
        const std::string t = tickText(v, 0);
        addText(chart, m.boxAt(t, grid.x + (v + 0.5) * cell, grid.y - line * 0.1, Across::Centre, Down::Bottom), t,
                m.size, false, frame.text, Role::Tick);
        addText(chart, m.boxAt(t, grid.x - gap / 2, grid.y + (v + 0.5) * cell, Across::Right, Down::Middle), t, m.size,
                false, frame.text, Role::Tick);
    }

    // The colour bar: its shades, titles and scale with 1 (equal) on it.
    const double lo = barTicks.first(), hi = barTicks.last();
    const int bands = std::clamp(static_cast<int>(bar.height / 2), 2, 400);
    // From the top down, each band takes the ratio at its middle; the extra 0.5 of height overlaps
    // the next band so that no seam shows between them.
    for (int k = 0; k < bands; ++k) {
        const double r = hi - (hi - lo) * (k + 0.5) / bands;
        addRect(chart, {bar.x, bar.y + bar.height * k / bands, bar.width, bar.height / bands + 0.5},
                ratioShade(r, lo, hi));
    }
    addRect(chart, bar, {}, frame.text, 1);
    // Larger ratios lie higher: on a bar 300 tall from 0.5 to 2, the 1 is 100 above the bottom.
    const auto yOf = [&](double r) { return bar.bottom() - bar.height * (r - lo) / (hi - lo); };
    const Box equalBox = m.boxAt(equalText, bar.right() + gap, yOf(1.0), Across::Left, Down::Middle, true);
    addLine(chart, bar.x - gap / 2, yOf(1.0), bar.right() + gap / 2, yOf(1.0), frame.text, 1);
    addText(chart, equalBox, equalText, m.size, true, frame.text, Role::Tick);
    for (double v : barTicks.values) {
        const std::string t = tickText(v, barTicks.decimals);
        const Box box = m.boxAt(t, bar.right() + gap, yOf(v), Across::Left, Down::Middle);
        if (box.overlaps(equalBox)) continue;  // 1 is labelled already, and nothing may overlap it
        addLine(chart, bar.right(), yOf(v), bar.right() + gap / 2, yOf(v), frame.text, 1);
        addText(chart, box, t, m.size, false, frame.text, Role::Tick);
    }
    // The titles over the bar, right-aligned to the chart so that they never
    // run off it, however narrow the bar's column.
    const double titleRight = std::min(frame.width, bar.right() + gap + barLabelWidth);
    addText(chart, keptWithin(m.boxAt(barTitle, titleRight, 0, Across::Right, Down::Top, true), 0, frame.width),
            barTitle, m.size, true, frame.text, Role::Text);
    addText(chart, keptWithin(m.boxAt(barSubtitle, titleRight, line * 1.15, Across::Right, Down::Top), 0, frame.width),
            barSubtitle, m.size, false, frame.text, Role::Text);

    // What the letters say, under the grid.
    double y = grid.bottom() + line * 0.8;
    for (const std::string& l : legendLines) {
        addText(chart, m.boxAt(l, frame.width / 2, y, Across::Centre, Down::Top), l, m.size, false, frame.text,
                Role::Text);
        y += line;
    }

    chart.description = arg(words.mapSay, {std::to_string(f.momo.x), std::to_string(f.momo.y), words.both, words.one,
                                           fixed(scale.low, 2), fixed(scale.high, 2)});
    // The dog's place indexes the cells directly, so both coordinates must be within 0 to 10. A
    // missing ratio is written as a dash.
    if (f.dog) {
        const stats::MapCell& c = f.cells[static_cast<std::size_t>(f.dog->y * 11 + f.dog->x)];
        const std::optional<double> r = ratioOf(c);
        const stats::FasterPerStep faster = stats::fasterPerStep(c.stepsBoth, c.stepsOne);
        chart.description += ' ' + arg(words.mapDogSay, {std::to_string(f.dog->x), std::to_string(f.dog->y),
                                                         r ? fixed(*r, 2) : std::string("–"),
                                                         faster == stats::FasterPerStep::Equal  ? words.equalWord
                                                         : faster == stats::FasterPerStep::Both ? words.both
                                                                                                : words.one});
    }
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
