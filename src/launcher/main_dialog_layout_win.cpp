// Where the launcher window sits and how large it is: the grid is laid out afresh and the window
// centred on a point, then moved onto that point's monitor.
#include "platform/settings.h"
#include "catalog/app_list.h"
#include "launcher/layout_theme.h"
#include "launcher/main_dialog_win.h"
#include "launcher/monitors_win.h"

namespace zelk {

void CMainDlg::PlaceWindow(Point center, int size, int aspect, int numx) {
    Settings& settings = context_.settings;
    if (size == kStoredSize) size = settings.GetInt("size");
    if (numx == kStoredNumx) numx = settings.GetInt("numx");
    if (aspect == kStoredAspect) aspect = settings.GetInt("aspect");

    const LayoutTheme theme = LayoutThemeOf(themes_);
    const int height = BuildGrid(theme, LayoutRequest{size, aspect, numx});
    const Rect placed = FitRectToMonitor(CenteredWindowRect(center, size, height, theme.minWidth, theme.minHeight));
    SetWindowPos(Hwnd(), nullptr, placed.left, placed.top, placed.Width(), placed.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    // Every cell may have moved: nothing of the old picture is kept.
    InvalidateRect(Hwnd(), nullptr, FALSE);
}

void CMainDlg::LayoutAtCursor() {
    POINT cursor{};
    GetCursorPos(&cursor);
    const int size = context_.settings.GetInt("size");
    const int minWidth = LayoutThemeOf(themes_).minWidth;
    PlaceWindow(Point{cursor.x, cursor.y}, size > minWidth ? size : minWidth, kStoredAspect, kStoredNumx);
}

void CMainDlg::RelayoutCentered() {
    RECT window{};
    GetWindowRect(Hwnd(), &window);
    PlaceWindow(CenterOf(ToRect(window)), kStoredSize, kStoredAspect, kStoredNumx);
    InvalidateRect(Hwnd(), nullptr, TRUE);
}

bool CMainDlg::OnMouseWheel(int delta, const MouseEvent& /*event*/) {
    const int newSize = WheelSize(context_.settings.GetInt("size"), delta, LayoutThemeOf(themes_).minWidth);
    RECT window{};
    GetWindowRect(Hwnd(), &window);
    PlaceWindow(CenterOf(ToRect(window)), newSize, kStoredAspect, kStoredNumx);
    // Reaches the configuration with its next save.
    context_.settings.SetInt("size", newSize);
    return true;
}

}  // namespace zelk
