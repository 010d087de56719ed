/*
 * Reads placements from the current theme but minimum size and spacing from the active theme. With
 * no active theme, the LayoutTheme defaults stay in place: spacing 2 and minimum size 0.
 */
#include "launcher/layout_theme.h"

#include "theme/theme_manager.h"

namespace zelk {
namespace {

// A rect the theme lacks yields nullopt, which the layout treats as the whole window or the whole
// block.
std::optional<Placement> PlacementOf(const Theme& theme, const char* name) {
    const auto found = theme.rects.find(name);
    if (found == theme.rects.end()) return std::nullopt;
    return found->second.placement;
}

}  // namespace

LayoutTheme LayoutThemeOf(ThemeManager& themes) {
    LayoutTheme layout;
    const Theme& current = themes.GetCurrentTheme();
    layout.content = PlacementOf(current, "content");
    layout.cells = PlacementOf(current, "cells");
    if (const Theme* active = themes.GetActiveTheme()) {
        layout.minWidth = active->minWidth;
        layout.minHeight = active->minHeight;
        layout.spacingLeft = active->spacingLeft;
        layout.spacingRight = active->spacingRight;
        layout.spacingTop = active->spacingTop;
        layout.spacingBottom = active->spacingBottom;
    }
    layout.labelLimit = themes.GetLabelStyle("link").limit;
    return layout;
}

LayoutTheme LayoutThemeOf(ThemeManager& themes, DisplayScale scale) {
    return ScaleLayoutTheme(LayoutThemeOf(themes), scale);
}

}  // namespace zelk
