#include "launcher/monitor_scale_win.h"

#include "framework/handles_win.h"

namespace zelk {
namespace {

// MDT_EFFECTIVE_DPI of shellscalingapi.h: the scale the user chose for the monitor.
constexpr int kEffectiveDpi = 0;
using GetDpiForMonitorCall = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

// Looked up once: shcore comes from the system folder only, and a system without it (before
// Windows 8.1) has one scale for all monitors.
GetDpiForMonitorCall DpiForMonitor() {
    static const GetDpiForMonitorCall call = [] {
        HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return shcore ? reinterpret_cast<GetDpiForMonitorCall>(
                            reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    return call;
}

int ScreenDpi() {
    WindowDC screen(nullptr);
    return screen.Get() ? GetDeviceCaps(screen.Get(), LOGPIXELSX) : DisplayScale::kBaseDpi;
}

}  // namespace

DisplayScale MonitorScaleAt(Point screenPoint) {
    HMONITOR monitor = MonitorFromPoint(POINT{screenPoint.x, screenPoint.y}, MONITOR_DEFAULTTONEAREST);
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (GetDpiForMonitorCall call = DpiForMonitor(); call && monitor && SUCCEEDED(call(monitor, kEffectiveDpi, &dpiX, &dpiY))) {
        return DisplayScale(static_cast<int>(dpiY));
    }
    return DisplayScale(ScreenDpi());
}

}  // namespace zelk
