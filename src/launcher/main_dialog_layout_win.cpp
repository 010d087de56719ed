// Where the launcher window sits and how large it is: the grid is laid out afresh and the window
// centred on a point, then moved onto that point's monitor.
#include "platform/settings.h"
#include "catalog/app_list.h"
#include "launcher/layout_theme.h"
#include "launcher/main_dialog_win.h"
#include "launcher/monitor_choice.h"
#include "launcher/monitors_win.h"

namespace zelk {

LayoutRequest CMainDlg::StoredLayoutRequest(int size, int aspect, int numx) const {
    Settings& settings = context_.settings;
    if (size == kStoredSize) size = settings.GetInt("size");
    if (numx == kStoredNumx) numx = settings.GetInt("numx");
    if (aspect == kStoredAspect) aspect = settings.GetInt("aspect");
    return LayoutRequest{size, aspect, numx};
}

PlannedWindow CMainDlg::PlanWindow(Point center, int width, int contentHeight, const LayoutTheme& theme) {
    const std::vector<Rect>& monitors = knownMonitors.Rects();
    const Rect centered = CenteredWindowRect(center, width, contentHeight, theme.minWidth, theme.minHeight);
    const Rect home = NearestMonitorRect(monitors, centered);
    const Rect fitted = home.IsEmpty() ? centered : FitRectToMonitor(centered, home);
    // A launcher taller (or wider) than its monitor keeps only the part the monitor shows.
    PlannedWindow plan;
    plan.placed = CutToMonitor(fitted, NearestMonitorRect(monitors, fitted));
    const Point shift = plan.placed.shift;
    plan.layoutArea = Rect{shift.x, shift.y, shift.x + fitted.Width(), shift.y + fitted.Height()};
    return plan;
}

void CMainDlg::PlaceWindow(Point center, int size, int aspect, int numx) {
    const LayoutRequest request = StoredLayoutRequest(size, aspect, numx);
    const LayoutTheme theme = LayoutThemeOf(themes_);
    const int height = BuildGrid(theme, request);
    const PlannedWindow plan = PlanWindow(center, request.size, height, theme);
    const WindowWithinLimits& placed = plan.placed;
    MoveLayout(categoryItems, placed.shift);
    layoutArea = plan.layoutArea;
    // Moving a window to where it is costs the system as much as a real move.
    RECT current{};
    GetWindowRect(Hwnd(), &current);
    if (ToRect(current) != placed.window) {
        SetWindowPos(Hwnd(), nullptr, placed.window.left, placed.window.top, placed.window.Width(),
                     placed.window.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    // Every cell may have moved: nothing of the old picture is kept. The frame key sees the new
    // grid, so a frame painted ahead for it is still shown.
    InvalidateRect(Hwnd(), nullptr, FALSE);
}

int CMainDlg::CallUpWidth(const LayoutTheme& theme) const {
    const int size = context_.settings.GetInt("size");
    return size > theme.minWidth ? size : theme.minWidth;
}

void CMainDlg::LayoutAtCursor() {
    POINT cursor{};
    GetCursorPos(&cursor);
    PlaceWindow(Point{cursor.x, cursor.y}, CallUpWidth(LayoutThemeOf(themes_)), kStoredAspect, kStoredNumx);
}

Rect CMainDlg::WholeWindowRect() const {
    RECT window{};
    GetWindowRect(Hwnd(), &window);
    if (layoutArea.IsEmpty()) return ToRect(window);
    return Rect{window.left + layoutArea.left, window.top + layoutArea.top, window.left + layoutArea.right,
                window.top + layoutArea.bottom};
}

void CMainDlg::RelayoutCentered() {
    PlaceWindow(CenterOf(WholeWindowRect()), kStoredSize, kStoredAspect, kStoredNumx);
    NoteUnseenChange();
}

bool CMainDlg::OnMouseWheel(int delta, const MouseEvent& /*event*/) {
    const int newSize = WheelSize(context_.settings.GetInt("size"), delta, LayoutThemeOf(themes_).minWidth);
    PlaceWindow(CenterOf(WholeWindowRect()), newSize, kStoredAspect, kStoredNumx);
    // Reaches the configuration with its next save.
    context_.settings.SetInt("size", newSize);
    return true;
}

}  // namespace zelk
