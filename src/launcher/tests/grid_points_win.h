// Points on the launcher's grid for tests that send pointer messages to the window.
#pragma once

#include <windows.h>

#include "launcher/tests/scripted_launcher_win.h"

namespace zelk {

// The cell of `entry`, or an empty rectangle when the grid does not show it.
inline Rect CellOf(const ScriptedLauncher& w, int entry) {
    const LayoutItem* cell = FindCellOfEntry(w.Layout(), entry);
    return cell ? cell->rect : Rect{};
}

inline Point Middle(const Rect& r) { return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The lParam of a mouse message at a client point.
inline LPARAM At(Point p) { return MAKELPARAM(p.x, p.y); }

}  // namespace zelk
