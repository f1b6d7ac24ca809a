/*
 * Sorts a copy of the collected durations to pick nearest-rank percentiles, and prints two of them
 * as a report line.
 */
#include "window/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace window {

double FrameTimes::percentile(double fraction) const {
    if (samples_.empty())
        return 0.0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // Ranks count from 1: with 10 samples, 0.5 gives rank 5 (index 4) and 0.99 gives rank 10.
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * double(sorted.size()));
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

std::string describe(const std::string& name, const FrameTimes& times) {
    char line[160];
    std::snprintf(line, sizeof line, "%s median %.3f ms p99 %.3f ms", name.c_str(), times.median(),
                  times.percentile(0.99));
    return line;
}

} // namespace window
