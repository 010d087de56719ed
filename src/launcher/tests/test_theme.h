// A small theme built in code for the launcher's tests: every element a solid fill of its own
// colour, so a pixel tells which element covered it.
#pragma once

#include <string>

#include "theme/theme_manager.h"

namespace zelk::test_theme {

inline Placement Declared(int x1, int y1, int x2, int y2) {
    Placement p;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    return p;
}

// Fills `placement` of its parent with `color`.
inline ThemeElement Fill(ColorRef color, const Placement& placement = Declared(0, 0, -1, -1)) {
    ThemeElement element;
    element.fills.push_back(ColorFillPrimitive{placement, color});
    element.steps.push_back(DrawStep{PrimitiveKind::ColorFill, 0});
    return element;
}

inline void AddRect(Theme& theme, const std::string& name, const Placement& placement) {
    theme.rects[name].placement = placement;
}

// Makes `theme` the current and only theme of `themes`.
inline void Install(ThemeManager& themes, Theme theme) {
    themes.themes.clear();
    themes.themes["test"] = std::move(theme);
    themes.currentTitle = "test";
}

}  // namespace zelk::test_theme
