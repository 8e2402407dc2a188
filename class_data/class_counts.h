// The class's own runs counted as the exact distribution is (engine/
// meeting_counts.h): for each mode the relative frequency of each count
// (相対度数), n and the mean, and the class's own pairs. Plain C++.
#pragma once

#include <optional>
#include <vector>

#include "class_data/class_table.h"

namespace numora::engine {

// One mode's runs of the class.
struct ModeCounts {
    int runs = 0;                  // n
    std::vector<double> relative;  // [k]: the share of the runs that met k times (相対度数); empty with none
    std::optional<double> mean;    // none without runs
};

// The class's runs of both modes, and its own pairs: the rows with a count of
// each mode, one student's two runs.
struct ClassCounts {
    ModeCounts both, one;
    int pairs = 0;
    // The share of the pairs in which waiting met as often or more often; none without pairs.
    std::optional<double> oneAsOftenOrMore;
};
ClassCounts classCounts(const ClassRows& rows);
ModeCounts modeCounts(const std::vector<int>& counts);

}  // namespace numora::engine
