// Timing helpers shared by Zelk's benchmark programs: a monotonic clock in milliseconds, the
// spread of a series of samples, and the report lines (absolute, or against a baseline measured
// in the same run).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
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

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
    size_t runs = 0;
};

inline Spread SpreadOf(const std::vector<double>& samples) {
    Spread s;
    if (samples.empty()) return s;
    s.min = *std::min_element(samples.begin(), samples.end());
    s.max = *std::max_element(samples.begin(), samples.end());
    s.median = Median(samples);
    s.runs = samples.size();
    return s;
}

inline std::string Format(const Spread& s) {
    char text[96];
    std::snprintf(text, sizeof(text), "%8.2f /%8.2f /%8.2f", s.min, s.median, s.max);
    return text;
}

// One line per figure: min / median / max and whether the median meets `goal`.
inline void Report(const char* name, const std::vector<double>& samples, double goal, const char* unit = "ms") {
    const Spread s = SpreadOf(samples);
    std::printf("%-44s %s %s  (%zu runs)  goal <= %g %s  %s\n", name, Format(s).c_str(), unit, s.runs, goal, unit,
                !samples.empty() && s.median <= goal ? "ok" : "MISSED");
}

// A line without a goal: a part of a figure, shown to tell where the time goes.
inline void Inform(const char* name, const std::vector<double>& samples, const char* unit = "ms") {
    const Spread s = SpreadOf(samples);
    std::printf("%-44s %s %s  (%zu runs)\n", name, Format(s).c_str(), unit, s.runs);
}

// Zelk's figure beside the baseline's: both spreads, the difference and ratio of the medians, and
// whether the difference stays within `allowance`.
inline void ReportAgainst(const char* name, const std::vector<double>& samples, const std::vector<double>& baseline,
                          double allowance, const char* unit = "ms") {
    const Spread s = SpreadOf(samples);
    const Spread b = SpreadOf(baseline);
    const double difference = s.median - b.median;
    const double ratio = b.median > 0 ? s.median / b.median : 0.0;
    std::printf("%-44s %s %s  (%zu runs)\n", name, Format(s).c_str(), unit, s.runs);
    std::printf("%-44s %s %s  (%zu runs)\n", "    baseline", Format(b).c_str(), unit, b.runs);
    std::printf("%-44s %+8.2f %s, ratio %.2f  goal <= baseline + %g %s  %s\n", "    difference of the medians",
                difference, unit, ratio, allowance, unit,
                !samples.empty() && !baseline.empty() && difference <= allowance ? "ok" : "MISSED");
}

}  // namespace zelk::bench
