/*
 * Picks a monitor for a rectangle from plain rectangles alone: the largest overlap wins, and only
 * when nothing overlaps does the smallest squared gap decide; NearestMonitorRect and
 * MonitorIndexOrFirst build on that index.
 */
#include "launcher/monitor_choice.h"

#include <algorithm>
#include <cstdint>

namespace zelk {
namespace {

// Each side is below 2^32, so the product fits 64 unsigned bits.
std::uint64_t OverlapArea(const Rect& a, const Rect& b) {
    // Edges are widened to 64 bits before subtracting, so far-apart coordinates cannot overflow
    // int; a zero or negative extent means no overlap.
    const std::int64_t w = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const std::int64_t h = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    return w > 0 && h > 0 ? static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) : 0;
}

// Squared length of the gap between two rectangles (0 when they touch or overlap).
double GapSquared(const Rect& a, const Rect& b) {
    // dx is the distance between the nearer vertical edges: a spanning 0..100 and b.left at 130
    // give 30; overlapping spans make both candidates negative, so 0 wins.
    const std::int64_t dx = std::max<std::int64_t>({0, std::int64_t{b.left} - a.right, std::int64_t{a.left} - b.right});
    const std::int64_t dy = std::max<std::int64_t>({0, std::int64_t{b.top} - a.bottom, std::int64_t{a.top} - b.bottom});
    return static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
}

}  // namespace

int NearestMonitorIndex(const std::vector<Rect>& monitors, const Rect& r) {
    int best = -1;
    std::uint64_t bestArea = 0;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const std::uint64_t area = OverlapArea(monitors[i], r);
        // Strictly greater, so the first monitor keeps an equal overlap.
        if (area > bestArea) {
            bestArea = area;
            best = static_cast<int>(i);
        }
    }
    // The gap pass below runs only when r overlaps no monitor, which includes an empty r.
    if (best >= 0) return best;
    double bestGap = 0;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const double gap = GapSquared(monitors[i], r);
        // best < 0 seeds the pass with the first monitor; strictly less keeps the earliest on a
        // tie. With no monitors, -1 comes back.
        if (best < 0 || gap < bestGap) {
            bestGap = gap;
            best = static_cast<int>(i);
        }
    }
    return best;
}

Rect NearestMonitorRect(const std::vector<Rect>& monitors, const Rect& r) {
    const int nearest = NearestMonitorIndex(monitors, r);
    return nearest < 0 ? Rect{} : monitors[static_cast<size_t>(nearest)];
}

int MonitorIndexOrFirst(int index, int count) { return index >= 0 && index < count ? index : 0; }

}  // namespace zelk
