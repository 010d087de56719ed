#include "theme/placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zelk {
namespace {

using Wide = std::int64_t;

constexpr float kPercent = 0.01f;

int Saturate(Wide value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// trunc(value * 0.01f * extent) in double; every product of 32-bit operands fits a double's range
// and its truncation fits 64 bits.
Wide PercentOf(int value, Wide extent) {
    const double product = static_cast<double>(value) * static_cast<double>(kPercent) * static_cast<double>(extent);
    return static_cast<Wide>(std::trunc(product));
}

int ResolveAxis(int value, bool percent, int nearEdge, int farEdge) {
    Wide offset = value;
    if (percent) {
        // The sign of the percentage is dropped: -25 % places like 25 % along a positive extent.
        offset = PercentOf(value, Wide{farEdge} - nearEdge);
        if (value < 0) offset = -offset;
    }
    if (offset < 0) return Saturate(Wide{farEdge} + 1 + offset);
    return Saturate(Wide{nearEdge} + offset);
}

// Centres [low, high) in [parentLow, parentHigh) with the extent `extent`; an odd extent loses one
// pixel because half of it is truncated on both sides.
void CenterAxis(int& low, int& high, int parentLow, int parentHigh, Wide extent) {
    const Wide sign = Wide{high} - low >= 0 ? 1 : -1;
    const Wide half = (Wide{parentHigh} - parentLow) / 2;
    const Wide halfExtent = (extent * sign) / 2;
    low = Saturate(parentLow + half - halfExtent);
    high = Saturate(parentLow + half + halfExtent);
}

}  // namespace

int ResolveX(int value, bool percent, const Rect& parent) {
    return ResolveAxis(value, percent, parent.left, parent.right);
}

int ResolveY(int value, bool percent, const Rect& parent) {
    return ResolveAxis(value, percent, parent.top, parent.bottom);
}

Rect ResolveRect(const Placement& placement, const Rect& parent, std::uint32_t flags,
                 const std::optional<CenteringSize>& size) {
    Rect r{ResolveX(placement.x1, placement.percent.x1, parent), ResolveY(placement.y1, placement.percent.y1, parent),
           ResolveX(placement.x2, placement.percent.x2, parent), ResolveY(placement.y2, placement.percent.y2, parent)};

    // Too wide (tall) for the parent: take the parent's edges. A narrower one stays put even
    // where it sticks out.
    if (Wide{r.right} - r.left > Wide{parent.right} - parent.left) {
        r.left = parent.left;
        r.right = parent.right;
    }
    if (Wide{r.bottom} - r.top > Wide{parent.bottom} - parent.top) {
        r.top = parent.top;
        r.bottom = parent.bottom;
    }

    const Wide width = size ? Wide{size->width} : Wide{r.right} - r.left;
    const Wide height = size ? Wide{size->height} : Wide{r.bottom} - r.top;
    if (flags & kCenterHorizontally) CenterAxis(r.left, r.right, parent.left, parent.right, width);
    if (flags & kCenterVertically) CenterAxis(r.top, r.bottom, parent.top, parent.bottom, height);
    return r;
}

Point ResolvePoint(const PolygonPoint& point, const Rect& parent, std::uint32_t flags,
                   const std::optional<CenteringSize>& size) {
    Point p{ResolveX(point.x, point.xPercent, parent), ResolveY(point.y, point.yPercent, parent)};
    if (size) {
        // The offset is the parent's half extent, not its position: points already carry the
        // parent's left (top) from resolving.
        if (flags & kCenterHorizontally)
            p.x = Saturate((Wide{parent.right} - parent.left) / 2 - Wide{size->width} / 2 + p.x);
        if (flags & kCenterVertically)
            p.y = Saturate((Wide{parent.bottom} - parent.top) / 2 - Wide{size->height} / 2 + p.y);
    }
    return p;
}

int ScaleCoordinate(int value, bool percent, DisplayScale scale) {
    if (percent || scale.IsUnscaled()) return value;
    if (value >= 0) return scale.Scale(value);
    // -n is n - 1 pixels inside the far edge; INT_MIN's distance is computed wide.
    const Wide inside = -Wide{value} - 1;
    return Saturate(-(Wide{scale.Scale(static_cast<int>(std::min<Wide>(inside, std::numeric_limits<int>::max())))} + 1));
}

Placement ScalePlacement(const Placement& placement, DisplayScale scale) {
    if (scale.IsUnscaled()) return placement;
    Placement scaled = placement;
    scaled.x1 = ScaleCoordinate(placement.x1, placement.percent.x1, scale);
    scaled.y1 = ScaleCoordinate(placement.y1, placement.percent.y1, scale);
    scaled.x2 = ScaleCoordinate(placement.x2, placement.percent.x2, scale);
    scaled.y2 = ScaleCoordinate(placement.y2, placement.percent.y2, scale);
    return scaled;
}

PolygonPoint ScalePolygonPoint(const PolygonPoint& point, DisplayScale scale) {
    PolygonPoint scaled = point;
    scaled.x = ScaleCoordinate(point.x, point.xPercent, scale);
    scaled.y = ScaleCoordinate(point.y, point.yPercent, scale);
    return scaled;
}

}  // namespace zelk
