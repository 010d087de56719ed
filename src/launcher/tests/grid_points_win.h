// Points on the launcher's grid for tests that send pointer messages to the window.
#pragma once

#include <windows.h>

#include "launcher/tests/scripted_launcher_win.h"

namespace zelk {

inline Point Middle(const Rect& r) { return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The lParam of a mouse message at a client point.
inline LPARAM At(Point p) { return MAKELPARAM(p.x, p.y); }

}  // namespace zelk
