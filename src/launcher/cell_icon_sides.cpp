/*
 * Measures the icon squares of the grid's first cell that has any cells: the smaller side of the
 * theme's "icon" rectangle, and of "iconMO" for hovering.
 */
#include "launcher/cell_icon_sides.h"

#include <algorithm>

#include "theme/theme_manager.h"

namespace zelk {
namespace {

int SquareSide(ThemeManager& themes, const char* name, const Rect& cell) {
    Rect r;
    // A rectangle the theme lacks gives 0, and negative sides are clamped to 0.
    if (!themes.GetRect(name, r, cell)) return 0;
    return std::max(0, std::min(r.Width(), r.Height()));
}

}  // namespace

IconSides CellIconSides(ThemeManager& themes, const CategoryItems& items) {
    for (const auto& [index, category] : items) {
        if (category.children.empty()) continue;
        const Rect& cell = category.children.front().rect;
        const int rest = SquareSide(themes, "icon", cell);
        // With no resting icon there are no sides at all, even when a hover rectangle exists.
        if (rest <= 0) return {};
        return IconSides{rest, SquareSide(themes, "iconMO", cell)};
    }
    return {};
}

}  // namespace zelk
