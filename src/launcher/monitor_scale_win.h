// The display scale of a monitor, as the system reports it to a per-monitor aware program. The
// launcher asks once per call-up (so a change of the system's scale takes effect at the next one)
// and passes the answer into layout and painting; nothing else asks.
#pragma once

#include <windows.h>

#include "framework/display_scale.h"
#include "framework/geometry.h"

namespace zelk {

// The scale of the monitor nearest `screenPoint`: GetDpiForMonitor (shcore, Windows 8.1 and
// later, looked up at run time); before that, the screen's own pixels per inch.
DisplayScale MonitorScaleAt(Point screenPoint);

// The scale the launcher lays itself out at, and the DPI the system reported for it last.
class LauncherScale {
public:
    DisplayScale Current() const { return current_; }
    // Takes the scale of the monitor at `screenPoint`; true when it differs from the last.
    bool FollowMonitorAt(Point screenPoint) { return Take(MonitorScaleAt(screenPoint)); }
    // WM_DPICHANGED's new DPI; true when it differs from the last.
    bool Take(DisplayScale scale) {
        const bool changed = scale != current_;
        current_ = scale;
        return changed;
    }

    // While the launcher places its window: a WM_DPICHANGED that the move itself brings is not
    // followed, or a window between two monitors of different scales would be laid out back and
    // forth. Not copyable; lives on the stack around the move.
    class Placing {
    public:
        explicit Placing(LauncherScale& scale) : scale_(scale) { ++scale_.placing_; }
        ~Placing() { --scale_.placing_; }
        Placing(const Placing&) = delete;
        Placing& operator=(const Placing&) = delete;

    private:
        LauncherScale& scale_;
    };
    bool IsPlacing() const { return placing_ > 0; }

private:
    DisplayScale current_;
    int placing_ = 0;
};

}  // namespace zelk
