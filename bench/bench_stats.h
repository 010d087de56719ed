// Timing helpers shared by Zelk's benchmark programs: a monotonic clock in milliseconds and the
// median of a series of samples.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace zelk::bench {

inline double NowMs() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

inline double Median(std::vector<double> samples) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2.0;
}

// One line per figure: name, median, goal and whether the median meets it.
inline void Report(const char* name, const std::vector<double>& samples, double goal, const char* unit = "ms") {
    const double median = Median(samples);
    std::printf("%-52s median %9.3f %s  (goal <= %g %s, %zu runs)  %s\n", name, median, unit, goal, unit,
                samples.size(), median <= goal ? "ok" : "MISSED");
}

}  // namespace zelk::bench
