// Turns declared placements into pixel rectangles against a parent rectangle.
//
// Percentages use k = 0.01f (0.0099999998) with the product in double and truncation toward
// zero, so a percentage whose exact result is whole comes out one pixel smaller: 50 % of 400 is
// 199. Negative values count from the far edge: -1 is the right (bottom) edge itself. The
// arithmetic is carried out wide and saturated to 32 bits, so absurd coordinates cannot overflow;
// sane input gives exactly the 32-bit results.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/display_scale.h"
#include "framework/geometry.h"
#include "theme/theme_model.h"

namespace zelk {

// The size of something to centre in a parent (an image, a polygon's extent).
struct CenteringSize {
    int width = 0;
    int height = 0;
};

int ResolveX(int value, bool percent, const Rect& parent);
int ResolveY(int value, bool percent, const Rect& parent);

// Resolves the four coordinates, widens a rectangle wider (taller) than the parent to the parent's
// edges, then centres horizontally (flags bit 0) and vertically (bit 1), using `size` when given
// instead of the rectangle's own extent. `flags` is usually the placement's own flags.
Rect ResolveRect(const Placement& placement, const Rect& parent, std::uint32_t flags,
                 const std::optional<CenteringSize>& size = std::nullopt);

// Resolves a polygon point; the centring flags only take effect when a size is given.
Point ResolvePoint(const PolygonPoint& point, const Rect& parent, std::uint32_t flags,
                   const std::optional<CenteringSize>& size = std::nullopt);

// Theme coordinates are written for 100 %. A coordinate in pixels at `scale`: a distance from the
// near edge scales as it is; one from the far edge (-1 is the edge itself, -n lies n - 1 pixels
// inside it) keeps its edge and scales its distance. Percentages are of the parent and stay.
int ScaleCoordinate(int value, bool percent, DisplayScale scale);
Placement ScalePlacement(const Placement& placement, DisplayScale scale);
PolygonPoint ScalePolygonPoint(const PolygonPoint& point, DisplayScale scale);

}  // namespace zelk
