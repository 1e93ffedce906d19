#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace kelvara::bench {

using Clock = std::chrono::steady_clock;

// The value a given share of the sorted values lies at or below.
inline double percentile(const std::vector<double>& sorted, double share) {
    const auto index = static_cast<std::size_t>(std::lround(share * (sorted.size() - 1)));
    return sorted.at(index);
}

// One line on the intervals between presents, in the form scripts/bench.sh reads: the median,
// the 1st and 99th percentiles, their spread and the longest.
inline void report_intervals(const std::vector<Clock::time_point>& presents, const char* name) {
    std::vector<double> intervals;
    for (std::size_t index = 1; index < presents.size(); ++index) {
        intervals.push_back(
            std::chrono::duration<double, std::milli>(presents[index] - presents[index - 1])
                .count());
    }
    std::sort(intervals.begin(), intervals.end());
    const double first = percentile(intervals, 0.01);
    const double last = percentile(intervals, 0.99);
    std::printf(
        "%s present intervals over %zu presents: median %.2f ms, 1st percentile %.2f ms, "
        "99th percentile %.2f ms, spread %.2f ms, longest %.2f ms\n",
        name, intervals.size(), percentile(intervals, 0.5), first, last, last - first,
        intervals.back());
    std::fflush(stdout);
}

}  // namespace kelvara::bench
