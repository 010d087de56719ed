/*
 * Tries the right side of `beside` first and then the left, with the top clamped into the work
 * area. A non-positive size or a height taller than the area gives nothing.
 */
#include "dialogs/dialog_placement.h"

#include <algorithm>

namespace zelk {

std::optional<Point> PlaceBeside(const BesidePlacement& p) {
    if (p.width <= 0 || p.height <= 0 || p.height > p.area.bottom - p.area.top) return std::nullopt;
    // For example, an area from 0 to 1000, a height of 300 and beside.top 800 give a top of 700.
    const int top = std::clamp(p.beside.top, p.area.top, p.area.bottom - p.height);
    const int right = p.beside.right + p.gap;
    if (right + p.width <= p.area.right) return Point{right, top};
    const int left = p.beside.left - p.gap - p.width;
    if (left >= p.area.left) return Point{left, top};
    return std::nullopt;
}

}  // namespace zelk
