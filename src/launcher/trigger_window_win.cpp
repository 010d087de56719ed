#include "launcher/trigger_window_win.h"

#include "framework/geometry.h"
#include "launcher/layout.h"
#include "launcher/monitor_scale_win.h"
#include "launcher/monitors_win.h"
#include "resources/resource_ids.h"
#include "imaging/paint_surface_win.h"
#include "theme/theme_manager.h"

namespace zelk {

CTriggerWindow::CTriggerWindow(ThemeManager& themes, std::function<void()> toggleLauncher)
    : Dialog(IDD_TRIGGER), themes_(themes), toggleLauncher_(std::move(toggleLauncher)) {}

CTriggerWindow::~CTriggerWindow() { DestroyModeless(); }

bool CTriggerWindow::Create() { return CreateModeless(nullptr); }

bool CTriggerWindow::OnInitDialog() {
    const LONG_PTR exStyle = GetWindowLongPtrA(Hwnd(), GWL_EXSTYLE);
    if (!baseExStyle_) baseExStyle_ = exStyle;
    SetWindowLongPtrA(Hwnd(), GWL_EXSTYLE, *baseExStyle_ | WS_EX_LAYERED);
    return true;
}

void CTriggerWindow::ConfigureTriggerWindow(const TriggerSettings& settings) {
    monitorIndex = settings.monitor;
    corner = settings.corner;
    size = settings.size;
    enabled = settings.enabled;
    alpha = static_cast<std::uint8_t>(settings.alpha & 0xFF);
    Reposition();
}

void CTriggerWindow::Reposition() {
    const int count = MonitorCount();
    if (monitorIndex >= count) monitorIndex = 0;
    if (count == 0 || !Hwnd()) return;
    const Rect monitor = ToRect(MonitorInfoAt(monitorIndex).rcMonitor);
    // A corner outside the four has no place of its own: the square keeps the top left one and
    // shows no element there.
    // The side is a size at 100 %, drawn at the scale of the monitor the square sits on.
    scale_ = MonitorScaleAt(CenterOf(monitor));
    const int side = scale_.Scale(size);
    const Rect square = TriggerRect(monitor, corner, side).value_or(*TriggerRect(monitor, TRIGGER_CORNER_TL, side));

    SetWindowLongPtrA(Hwnd(), GWL_EXSTYLE, baseExStyle_.value_or(0) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(Hwnd(), kKeyColor, alpha, LWA_COLORKEY | LWA_ALPHA);

    if (!enabled) {
        ShowWindow(Hwnd(), SW_HIDE);
        return;
    }
    // Above ordinary windows: a program maximised over the corner would otherwise cover the square.
    SetWindowPos(Hwnd(), HWND_TOPMOST, square.left, square.top, square.Width(), square.Height(), SWP_NOACTIVATE);
    // Shown without taking the focus from whatever the user works in.
    ShowWindow(Hwnd(), SW_SHOWNOACTIVATE);
    RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

bool CTriggerWindow::OnPaint() {
    PaintSurface surface(Hwnd());
    const Rect client{0, 0, surface.Width(), surface.Height()};
    ScopedBrush key(CreateSolidBrush(kKeyColor));
    const RECT fill = ToRECT(client);
    FillRect(surface.Dc(), &fill, key.Get());
    if (const char* element = TriggerElementName(corner)) {
        // The corner images are small and drawn rarely: scaled directly rather than cached.
        const ImageDrawMode previous = themes_.imageDrawMode;
        const DisplayScale launcherScale = themes_.layoutScale;
        themes_.imageDrawMode = ImageDrawMode::Scaled;
        themes_.layoutScale = scale_;
        themes_.DrawElement(element, surface, client, surface.UpdateRect());
        themes_.imageDrawMode = previous;
        themes_.layoutScale = launcherScale;
    }
    return true;
}

bool CTriggerWindow::OnOtherMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != WM_DPICHANGED) return false;
    // Its place is its corner, not the rectangle the system suggests.
    Reposition();
    result = 0;
    return true;
}

bool CTriggerWindow::OnLeftButtonUp(const MouseEvent&) {
    if (toggleLauncher_) toggleLauncher_();
    return true;
}

}  // namespace zelk
