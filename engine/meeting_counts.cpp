#include "engine/meeting_counts.h"

#include <algorithm>

namespace numora::engine {

std::vector<double> meetingCountsByRenewal(const RunFirstMeetings& first) {
    const std::size_t ticks = first.dogFirst.size() > 0 ? first.dogFirst.size() - 1 : 0;
    const bool momoWalks = std::any_of(first.momoFirst.begin(), first.momoFirst.end(), [](double c) { return c > 0; });
    // at[p][r + 1]: the chance of k or more meetings in r ticks left, for a
    // walk that begins with the dog (p = 0) or with Momotaro (p = 1); r runs
    // from -1 (a meeting on the run's last tick leaves the restart owed) up.
    // k = 0: certain everywhere.
    const std::size_t width = ticks + 2;
    std::vector<double> before[2] = {std::vector<double>(width, 1.0), std::vector<double>(width, 1.0)};
    std::vector<double> now[2] = {std::vector<double>(width, 0.0), std::vector<double>(width, 0.0)};
    const std::vector<double>* f[2] = {&first.dogFirst, &first.momoFirst};
    std::vector<double> atLeast{1.0};
    // No run has more meetings than ticks; far fewer in practice.
    for (std::size_t k = 1; k <= ticks; ++k) {
        for (int p = 0; p < 2; ++p) {
            std::fill(now[p].begin(), now[p].end(), 0.0);
            if (p == 1 && !momoWalks) continue;
            const double* chance = f[p]->data();
            // Odd t: the walk's first walker met, and the next walk begins with him.
            const double* same = before[p].data();
            const double* other = before[1 - p].data();
            for (std::size_t left = 1; left <= ticks; ++left) {
                double sum = 0.0;
                for (std::size_t t = 1; t <= left; ++t) {
                    const std::size_t rest = left - t;  // r + 1 with r = left - t - 1
                    sum += chance[t] * ((t & 1) != 0 ? same[rest] : other[rest]);
                }
                now[p][left + 1] = sum;
            }
        }
        const double reached = now[0][ticks + 1];
        if (reached < kNegligibleChance) break;
        atLeast.push_back(reached);
        std::swap(before[0], now[0]);
        std::swap(before[1], now[1]);
    }
    std::vector<double> exactly(atLeast.size());
    for (std::size_t k = 0; k < atLeast.size(); ++k)
        exactly[k] = atLeast[k] - (k + 1 < atLeast.size() ? atLeast[k + 1] : 0.0);
    return exactly;
}

std::vector<double> exactMeetingCounts(std::int16_t mode, LatticePoint momo, LatticePoint dog) {
    return meetingCountsByRenewal(runFirstMeetings(mode, momo, dog));
}

double meanCount(const std::vector<double>& chances) {
    double mean = 0.0;
    for (std::size_t k = 0; k < chances.size(); ++k) mean += static_cast<double>(k) * chances[k];
    return mean;
}

ClassModeRuns classModeRuns(const std::vector<int>& counts) {
    ClassModeRuns r;
    r.runs = static_cast<int>(counts.size());
    if (counts.empty()) return r;
    double sum = 0.0;
    for (const int c : counts) {
        const auto k = static_cast<std::size_t>(std::max(0, c));
        if (r.relative.size() <= k) r.relative.resize(k + 1, 0.0);
        r.relative[k] += 1.0;
        sum += c;
    }
    for (double& share : r.relative) share /= static_cast<double>(counts.size());
    r.mean = sum / static_cast<double>(counts.size());
    return r;
}

ClassRuns classRuns(const ClassRows& rows) {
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
    ClassRuns r{classModeRuns(both), classModeRuns(one), pairs, std::nullopt};
    if (pairs > 0) r.oneAsOftenOrMore = static_cast<double>(oneAsOften) / pairs;
    return r;
}

}  // namespace numora::engine

namespace numora::engine {

double oneAsOftenOrMore(const std::vector<double>& both, const std::vector<double>& one) {
    // tail[k]: the chance of k or more meetings waiting.
    std::vector<double> tail(one.size() + 1, 0.0);
    for (std::size_t k = one.size(); k-- > 0;) tail[k] = tail[k + 1] + one[k];
    double share = 0.0;
    for (std::size_t k = 0; k < both.size() && k < tail.size(); ++k) share += both[k] * tail[k];
    return share;
}

}  // namespace numora::engine
