// The monitors as Windows reports them, for placing the launcher and the trigger window.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/geometry.h"

namespace zelk {

// The monitor nearest to `r`: its work area when `workArea` is set, else its full rectangle.
// All zero when no monitor is reported.
Rect MonitorRectFor(const Rect& r, bool workArea);
// `r` moved, never resized, onto the full rectangle of its nearest monitor.
Rect FitRectToMonitor(const Rect& r);
// The full rectangles of the monitors, in enumeration order: one look at the system for callers
// that choose among them more than once.
std::vector<Rect> MonitorRects();
// The same, and each monitor's work area beside it.
void MonitorAndWorkRects(std::vector<Rect>& full, std::vector<Rect>& work);

// MonitorRects() asked once and kept until the display changes: the launcher places itself by the
// monitors on every show, and asking costs a fraction of a millisecond under Wine.
class KnownMonitors {
public:
    const std::vector<Rect>& Rects() {
        Ask();
        return rects_;
    }
    // The monitors' work areas, in the order of Rects().
    const std::vector<Rect>& WorkAreas() {
        Ask();
        return workAreas_;
    }
    // For when the display changed (or the taskbar moved).
    void Forget() {
        rects_.clear();
        workAreas_.clear();
    }

private:
    void Ask() {
        // No answer is not kept: the next placement asks again.
        if (rects_.empty()) MonitorAndWorkRects(rects_, workAreas_);
    }

    std::vector<Rect> rects_;
    std::vector<Rect> workAreas_;
};

// Monitors reported by EnumDisplayMonitors over the whole desktop.
int MonitorCount();
// The monitor at enumeration position `index`, the first one for a position at or beyond the
// count; all zero (with cbSize set) when there is none.
MONITORINFO MonitorInfoAt(int index);

Rect ToRect(const RECT& r);
RECT ToRECT(const Rect& r);

}  // namespace zelk
