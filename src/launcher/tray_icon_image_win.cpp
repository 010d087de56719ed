#include "launcher/tray_icon_image_win.h"

namespace zelk {

bool TrayIconImage::LoadFor(UINT dpi) {
    const int side = GetSystemMetricsForDpi(SM_CXSMICON, dpi);
    if (side <= 0 || (icon_ && side == side_)) return false;
    // The program icon holds an image for each small-icon size from 100 to 300 %, so the system
    // takes the one of this size. (The common controls' scaling loader would bring their library
    // in at start, which Zelk leaves for the first dialog.)
    HICON loaded = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId_), IMAGE_ICON, side, side, 0));
    if (!loaded) return false;
    icon_.Reset(loaded);
    side_ = side;
    return true;
}

UINT NotificationAreaDpi(HWND window) {
    if (HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr)) {
        if (const UINT dpi = GetDpiForWindow(taskbar)) return dpi;
    }
    if (window) {
        if (const UINT dpi = GetDpiForWindow(window)) return dpi;
    }
    return GetDpiForSystem();
}

}  // namespace zelk
