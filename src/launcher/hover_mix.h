// Where a cell's icon and caption sit, and which colour its caption has, as the pointer's
// proximity `v` (0..1) moves them from the normal towards the mouse-over look.
#pragma once

#include "framework/geometry.h"

namespace zelk {

// Each edge trunc((mouseOver - normal) * v + normal).
Rect MixRect(const Rect& normal, const Rect& mouseOver, float v);
// Each of red, green and blue trunc((mouseOver - normal) * v + normal).
ColorRef MixColor(ColorRef normal, ColorRef mouseOver, float v);

}  // namespace zelk
