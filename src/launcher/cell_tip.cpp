/*
 * Builds a cell tip's text from the entry's name and the command it starts, and places the tip
 * below the cell, moving it above when there is no room below and then clamping it onto the
 * monitor.
 */
#include "launcher/cell_tip.h"

#include <algorithm>

#include "framework/text.h"

namespace zelk {

std::string CellTipText(const std::string& name, const std::string& path, const std::string& cmdline,
                        const std::string& startsFormat) {
    // A special link ("#shutdown") is said by its name alone: its key means nothing to the user.
    if (!path.empty() && path.front() == '#' && !name.empty()) return name;
    std::string command = path;
    if (!cmdline.empty()) command += (command.empty() ? "" : " ") + cmdline;
    // With neither a path nor a command line, the name alone is returned, which may be empty.
    if (command.empty()) return name;
    const std::string starts = FormatText(startsFormat, command);
    return name.empty() ? starts : name + "\n" + starts;
}

Rect CellTipRect(const Rect& cell, int width, int height, const Rect& monitor) {
    constexpr int kGap = 2;
    // Starts 2 pixels below the cell, with its left edge lined up with the cell's.
    Rect tip{cell.left, cell.bottom + kGap, cell.left + width, cell.bottom + kGap + height};
    // No room below: above the cell.
    if (tip.bottom > monitor.bottom && cell.top - kGap - height >= monitor.top) {
        tip.top = cell.top - kGap - height;
        tip.bottom = tip.top + height;
    }
    if (tip.right > monitor.right) {
        tip.left = monitor.right - width;
        tip.right = monitor.right;
    }
    // This runs after the right-edge clamp, so the left edge wins: on a monitor 100 wide, a tip
    // 120 wide first gets left -20 and then ends at 0 to 120.
    if (tip.left < monitor.left) {
        tip.left = monitor.left;
        tip.right = monitor.left + width;
    }
    if (tip.bottom > monitor.bottom) {
        tip.top = monitor.bottom - height;
        tip.bottom = monitor.bottom;
    }
    // This runs last, so the top edge wins when the tip is taller than the monitor.
    if (tip.top < monitor.top) {
        tip.top = monitor.top;
        tip.bottom = monitor.top + height;
    }
    return tip;
}

}  // namespace zelk
