/*
 * Turns lists of meeting counts into relative frequencies and means, and compares the two cells of
 * a row where both are known. classCounts splits the rows into one list per mode and hands each
 * list to modeCounts.
 */
#include "class_data/class_counts.h"

#include <algorithm>

namespace numora::engine {

ModeCounts modeCounts(const std::vector<int>& counts) {
    ModeCounts r;
    r.runs = static_cast<int>(counts.size());
    if (counts.empty()) return r;
    double sum = 0.0;
    for (const int c : counts) {
        const auto k = static_cast<std::size_t>(std::max(0, c));
        // The table grows to the largest count seen, with zeros in the gaps: counts 0, 2, 2 end as
        // {1/3, 0, 2/3}.
        if (r.relative.size() <= k) r.relative.resize(k + 1, 0.0);
        r.relative[k] += 1.0;
        sum += c;
    }
    for (double& share : r.relative) share /= static_cast<double>(counts.size());
    r.mean = sum / static_cast<double>(counts.size());
    return r;
}

ClassCounts classCounts(const ClassRows& rows) {
    std::vector<int> both, one;
    int pairs = 0, oneAsOften = 0;
    for (const ClassRow& row : rows) {
        if (row.both) both.push_back(*row.both);
        if (row.one) one.push_back(*row.one);
        if (row.both && row.one) {
            ++pairs;
            if (*row.one >= *row.both) ++oneAsOften;
        }
    }
    ClassCounts r{modeCounts(both), modeCounts(one), pairs, std::nullopt};
    if (pairs > 0) r.oneAsOftenOrMore = static_cast<double>(oneAsOften) / pairs;
    return r;
}

}  // namespace numora::engine
