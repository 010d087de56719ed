// The tray icon's picture, loaded at the notification area's small-icon size for the scale the
// taskbar is drawn at, so it stays sharp at every display scale. Loaded again when that scale
// changes; the shell only shows it.
#pragma once

#include <windows.h>

#include "framework/handles_win.h"

namespace zelk {

class TrayIconImage {
public:
    explicit TrayIconImage(int resourceId) : resourceId_(resourceId) {}

    // Loads the icon at the small-icon size of `dpi` unless it is loaded at that size already;
    // true when the icon changed. An icon that does not load keeps the one loaded before.
    bool LoadFor(UINT dpi);
    HICON Icon() const { return icon_.Get(); }
    // The side the icon was loaded at; 0 before a load.
    int Side() const { return side_; }

private:
    int resourceId_;
    int side_ = 0;
    ScopedIcon icon_;
};

// The scale the notification area is drawn at: the taskbar's own when there is one, else that of
// `window`'s monitor (a hidden window's is the one it was last on), else the system's.
UINT NotificationAreaDpi(HWND window);

}  // namespace zelk
