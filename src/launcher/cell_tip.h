// What a cell's tip says and where it shows: the entry's whole name (the cell may show it cut) and
// what a click starts, placed below the cell, above it when the monitor has no room below. Pure
// text and arithmetic; the window shows the tip.
#pragma once

#include <string>

#include "framework/geometry.h"

namespace zelk {

// The name, then on a second line `startsFormat` ("Starts: %s") with the path and, after a blank,
// the command line. A path alone when there is no name; a special link's name alone.
std::string CellTipText(const std::string& name, const std::string& path, const std::string& cmdline,
                        const std::string& startsFormat);

// The tip's rectangle for a tip `width` x `height` at the cell `cell` (screen coordinates): just
// below it, its left edge at the cell's, moved onto `monitor` (left and top win when it is larger).
Rect CellTipRect(const Rect& cell, int width, int height, const Rect& monitor);

}  // namespace zelk
