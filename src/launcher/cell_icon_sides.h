// The sides the grid's cells draw entry icons at, as the painter places them: the square within
// the theme's "icon" rectangle at rest and within "iconMO" when raised under the pointer.
#pragma once

#include "catalog/icon_sides.h"
#include "launcher/layout.h"

namespace zelk {

class ThemeManager;

// Every cell of a grid has one size, so the first cell tells them all; none set without cells
// or without an icon rectangle. A theme without a hover rectangle draws nothing larger.
IconSides CellIconSides(ThemeManager& themes, const CategoryItems& items);

}  // namespace zelk
