// Which monitor a rectangle belongs to, decided from the monitors' rectangles alone.
#pragma once

#include <vector>

#include "framework/geometry.h"

namespace zelk {

// Index of the monitor nearest to `r`: the one it overlaps most, else the one closest to it; the
// first on a tie; -1 when there are no monitors.
int NearestMonitorIndex(const std::vector<Rect>& monitors, const Rect& r);
// The rectangle of that monitor; all zero when there are no monitors.
Rect NearestMonitorRect(const std::vector<Rect>& monitors, const Rect& r);

// The enumeration position a stored monitor choice stands for: positions at or beyond the count
// (a monitor since unplugged) and negative ones select the first monitor.
int MonitorIndexOrFirst(int index, int count);

}  // namespace zelk
