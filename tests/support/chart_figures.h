// Figures for the charts' tests, shared by the description's, the painter's
// and the two renderers' tests so that they draw the same kinds of data.
#pragma once

#include <cmath>
#include <cstddef>

#include "chart_description/describe.h"

namespace numora::chart::figures {

// Counts of runs shaped like a long race: a bell over 0 to lastCount meetings
// for each mode, scaled to its peak, with the exact means 9.44 and 6.14.
inline HistogramFigures bellRace(double scaleBoth, double scaleOne, int lastCount = 24) {
    HistogramFigures h;
    for (int c = 0; c <= lastCount; ++c) {
        h.runsBoth.push_back(static_cast<long long>(scaleBoth * std::exp(-0.5 * std::pow((c - 9.44) / 2.8, 2))));
        h.runsOne.push_back(static_cast<long long>(scaleOne * std::exp(-0.5 * std::pow((c - 6.14) / 2.3, 2))));
    }
    h.expectedBoth = 9.44;
    h.expectedOne = 6.14;
    return h;
}

// A map whose ratio rises evenly from low at the first cell to high at the
// last, with steps that change from cell to cell.
inline MapFigures rampMap(LatticePoint momo, LatticePoint dog, double low, double high) {
    MapFigures m;
    m.momo = momo;
    m.dog = dog;
    for (int i = 0; i < 121; ++i) {
        engine::MapCell& c = m.cells[static_cast<std::size_t>(i)];
        c.one = 6;
        c.both = 6 * (low + (high - low) * i / 120.0);
        c.stepsBoth = 40 + i % 7;
        c.stepsOne = 43;
    }
    return m;
}

}  // namespace numora::chart::figures
