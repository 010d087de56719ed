// Where the launcher window sits and how large it is: the grid is laid out afresh and the window
// centred on a point, then moved onto that point's monitor.
#include "platform/settings.h"
#include "catalog/app_list.h"
#include "launcher/layout_theme.h"
#include "launcher/main_dialog_win.h"
#include "launcher/monitor_choice.h"
#include "launcher/monitors_win.h"
#include "theme/theme_manager.h"

namespace zelk {

LayoutRequest CMainDlg::StoredLayoutRequest(int size, int aspect, int numx) const {
    Settings& settings = context_.settings;
    if (size == kStoredSize) size = settings.GetInt("size");
    if (numx == kStoredNumx) numx = settings.GetInt("numx");
    if (aspect == kStoredAspect) aspect = settings.GetInt("aspect");
    return LayoutRequest{size, aspect, numx};
}

PlannedWindow CMainDlg::PlanWindow(Point center, int width, int contentHeight, const LayoutTheme& theme,
                                   GridScroll& view) {
    const std::vector<Rect>& monitors = knownMonitors.Rects();
    Rect centered = CenteredWindowRect(center, width, contentHeight, theme.minWidth, theme.minHeight);
    // A grid taller than the work area scrolls in a window as tall as the work area, so every cell
    // can be reached and nothing hides behind the taskbar.
    const int home = NearestMonitorIndex(monitors, centered);
    const Rect work = home < 0 ? Rect{} : knownMonitors.WorkAreas()[static_cast<size_t>(home)];
    const int room = work.IsEmpty() ? centered.Height() : work.Height();
    view.Fit(centered.Height(), room, ContentSpan(theme, width, room));
    if (view.Scrolls()) {
        centered.top = work.top;
        centered.bottom = work.bottom;
    }
    const Rect homeRect = NearestMonitorRect(monitors, centered);
    const Rect fitted = homeRect.IsEmpty() ? centered : FitRectToMonitor(centered, homeRect);
    // A launcher wider than its monitor keeps only the part the monitor shows.
    PlannedWindow plan;
    plan.placed = CutToMonitor(fitted, NearestMonitorRect(monitors, fitted));
    const Point shift = plan.placed.shift;
    plan.layoutArea = Rect{shift.x, shift.y, shift.x + fitted.Width(), shift.y + fitted.Height()};
    plan.gridShift = Point{shift.x, shift.y - view.Offset()};
    return plan;
}

void CMainDlg::PlaceWindow(Point center, int size, int aspect, int numx) {
    // The stored sizes are at 100 %; the grid is laid out in the monitor's pixels.
    const DisplayScale scale = scale_.Current();
    LayoutRequest request = StoredLayoutRequest(size, aspect, numx);
    request.size = scale.Scale(request.size);
    const LayoutTheme theme = LayoutThemeOf(themes_, scale);
    // Hit tests that resolve the theme's rects between paints see the same scale.
    themes_.layoutScale = scale;
    const int height = BuildGrid(theme, request);
    FollowCellIconSide();
    cellTip.Hide();
    // Typed text that matches nothing leaves the window where and as large as it is, with its
    // message in the grid's place: a window that shrank to its margins would jump from the pointer.
    if (keyboard.Filtering() && categoryItems.empty() && visible && !layoutArea.IsEmpty()) {
        InvalidateRect(Hwnd(), nullptr, FALSE);
        return;
    }
    const PlannedWindow plan = PlanWindow(center, request.size, height, theme, scroll);
    const WindowWithinLimits& placed = plan.placed;
    MoveLayout(categoryItems, plan.gridShift);
    layoutArea = plan.layoutArea;
    // Moving a window to where it is costs the system as much as a real move.
    RECT current{};
    GetWindowRect(Hwnd(), &current);
    if (ToRect(current) != placed.window) {
        const LauncherScale::Placing placing(scale_);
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
    // A call-up shows the grid from its top.
    scroll.Reset();
    POINT cursor{};
    GetCursorPos(&cursor);
    // At the scale of the monitor it appears on, asked afresh, so a scale the user changed counts
    // from this call-up on; the theme's pictures made for other scales go.
    scale_.FollowMonitorAt(Point{cursor.x, cursor.y});
    themes_.KeepPictureScale(scale_.Current());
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

bool CMainDlg::OnMouseWheel(int delta, const MouseEvent& event) {
    // A grid taller than the work area scrolls; Ctrl with the wheel still resizes it.
    if (scroll.Scrolls() && (event.keys & MK_CONTROL) == 0) {
        ScrollGrid(WheelScrollDistance(delta, RowPitch(categoryItems)));
        return true;
    }
    const int newSize = WheelSize(context_.settings.GetInt("size"), delta, LayoutThemeOf(themes_).minWidth);
    PlaceWindow(CenterOf(WholeWindowRect()), newSize, kStoredAspect, kStoredNumx);
    // Reaches the configuration with its next save.
    context_.settings.SetInt("size", newSize);
    return true;
}

}  // namespace zelk
