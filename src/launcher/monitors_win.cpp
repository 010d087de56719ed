/*
 * Asks the system for its monitors through EnumDisplayMonitors and turns the answers into the
 * launcher's Rect. Each function enumerates afresh, so it follows the current display. The monitor
 * is always chosen by NearestMonitorIndex over the full rectangles, and the same position then
 * picks the work area from that same enumeration.
 */
#include "launcher/monitors_win.h"

#include <vector>

#include "launcher/layout.h"
#include "launcher/monitor_choice.h"

namespace zelk {
namespace {

std::vector<MONITORINFO> EnumerateMonitors() {
    std::vector<MONITORINFO> monitors;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof(info);
            // The vector arrives through LPARAM; a monitor whose info cannot be read is left out,
            // and returning TRUE keeps the enumeration going.
            if (GetMonitorInfoA(monitor, &info)) reinterpret_cast<std::vector<MONITORINFO>*>(data)->push_back(info);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

std::vector<Rect> FullRects(const std::vector<MONITORINFO>& monitors) {
    std::vector<Rect> full;
    for (const MONITORINFO& info : monitors) full.push_back(ToRect(info.rcMonitor));
    return full;
}

}  // namespace

Rect ToRect(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }
RECT ToRECT(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

std::vector<Rect> MonitorRects() { return FullRects(EnumerateMonitors()); }

// Both lists come from one enumeration, so position i names the same monitor in each.
void MonitorAndWorkRects(std::vector<Rect>& full, std::vector<Rect>& work) {
    const std::vector<MONITORINFO> monitors = EnumerateMonitors();
    full = FullRects(monitors);
    work.clear();
    for (const MONITORINFO& info : monitors) work.push_back(ToRect(info.rcWork));
}

Rect MonitorRectFor(const Rect& r, bool workArea) {
    const std::vector<MONITORINFO> monitors = EnumerateMonitors();
    const std::vector<Rect> full = FullRects(monitors);
    // The nearest monitor is judged by full rectangles even when its work area is returned.
    const int nearest = NearestMonitorIndex(full, r);
    if (nearest < 0) return Rect{};
    const MONITORINFO& chosen = monitors[static_cast<size_t>(nearest)];
    return ToRect(workArea ? chosen.rcWork : chosen.rcMonitor);
}

Rect FitRectToMonitor(const Rect& r) {
    const Rect monitor = MonitorRectFor(r, false);
    // With no monitor reported, r stays where it is.
    if (monitor.IsEmpty()) return r;
    return FitRectToMonitor(r, monitor);
}

int MonitorCount() { return static_cast<int>(EnumerateMonitors().size()); }

MONITORINFO MonitorInfoAt(int index) {
    const std::vector<MONITORINFO> monitors = EnumerateMonitors();
    if (monitors.empty()) {
        MONITORINFO none{};
        none.cbSize = sizeof(none);
        return none;
    }
    // Positions outside the list fall back to monitor 0.
    return monitors[static_cast<size_t>(MonitorIndexOrFirst(index, static_cast<int>(monitors.size())))];
}

}  // namespace zelk
