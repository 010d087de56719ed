// A grid taller than its monitor's work area scrolls: the wheel, the keyboard focus and a drag
// held near the viewport's top or bottom edge move the view, and the items with it, so hit tests,
// the drop marker and painting all see the cells where they are shown.
#include "catalog/app_list.h"
#include "launcher/cell_tip.h"
#include "launcher/keyboard_focus.h"
#include "platform/language_table.h"
#include "launcher/main_dialog_win.h"

namespace zelk {
namespace {

// A drag this near the viewport's edge scrolls, by up to this many pixels a step.
constexpr int kEdgeZone = 32;
constexpr int kEdgeMaxStep = 24;

}  // namespace

void CMainDlg::ScrollGrid(int distance) {
    const int moveBy = scroll.ScrollBy(distance);
    if (moveBy == 0) return;
    cellTip.Hide();
    MoveLayout(categoryItems, Point{0, moveBy});
    // The cell under the pointer changed with the grid.
    POINT cursor{};
    GetCursorPos(&cursor);
    previousHoverEntry = hoverEntry;
    FollowPointer(ScreenToClientPoint(Point{cursor.x, cursor.y}));
    dirtyRects.Clear();
    InvalidateRect(Hwnd(), nullptr, FALSE);
}

void CMainDlg::ScrollToEntry(int entry) {
    if (!scroll.Scrolls()) return;
    if (const std::optional<VerticalSpan> span = FocusSpan(categoryItems, entry)) {
        ScrollGrid(scroll.RevealDistance(span->top, span->bottom));
    }
}

void CMainDlg::FollowDragEdge(Point p) {
    if (!drag.dragging || !scroll.Scrolls()) return;
    const DisplayScale scale = scale_.Current();
    if (zelk::EdgeScrollStep(p.y, scroll.Viewport(), scale.Scale(kEdgeZone), scale.Scale(kEdgeMaxStep)) != 0) {
        SetTimer(Hwnd(), EDGE_SCROLL_TIMER, kEdgeScrollTickMs, nullptr);
    }
}

void CMainDlg::EdgeScrollStep() {
    POINT cursor{};
    GetCursorPos(&cursor);
    const Point p = ScreenToClientPoint(Point{cursor.x, cursor.y});
    const DisplayScale scale = scale_.Current();
    const int step =
        drag.dragging ? zelk::EdgeScrollStep(p.y, scroll.Viewport(), scale.Scale(kEdgeZone), scale.Scale(kEdgeMaxStep)) : 0;
    if (step == 0 || !scroll.Scrolls()) {
        KillTimer(Hwnd(), EDGE_SCROLL_TIMER);
        return;
    }
    ScrollGrid(step);
    // The drop marker follows the cells that moved under the pointer.
    TrackDragMove(drag, categoryItems, GridPoint(p));
    lastDragPoint = p;
}

int CMainDlg::EntryUnderPointer() const {
    POINT cursor{};
    GetCursorPos(&cursor);
    return EntryAt(categoryItems, GridPoint(ScreenToClientPoint(Point{cursor.x, cursor.y}))).entryIndex;
}

void CMainDlg::FollowTip() {
    if (cellTip.Entry() != -1 && cellTip.Entry() != hoverEntry) cellTip.Hide();
    if (hoverEntry == previousHoverEntry) return;
    KillTimer(Hwnd(), TIP_TIMER);
    if (hoverEntry != -1) SetTimer(Hwnd(), TIP_TIMER, kTipDelayMs, nullptr);
}

void CMainDlg::ShowDueTip() {
    KillTimer(Hwnd(), TIP_TIMER);
    const int entry = hoverEntry;
    if (!visible || fade.Running() || drag.buttonDown || entry < 0 || entry >= context_.apps.Count()) return;
    // The pointer may have left the window meanwhile without a message saying so.
    if (EntryUnderPointer() != entry) return;
    // A menu or a dialog over the launcher is what the user looks at now: no tip on top of it.
    GUITHREADINFO gui{};
    gui.cbSize = sizeof(gui);
    const bool inMenu = GetGUIThreadInfo(GetCurrentThreadId(), &gui) &&
                        (gui.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0;
    if (inMenu || !IsWindowEnabled(Hwnd())) return;
    const LayoutItem* cell = FindCellOfEntry(categoryItems, entry);
    if (!cell) return;
    POINT corners[2] = {{cell->rect.left, cell->rect.top}, {cell->rect.right, cell->rect.bottom}};
    MapWindowPoints(Hwnd(), nullptr, corners, 2);
    const AppEntry& shown = context_.apps.At(entry);
    cellTip.Show(entry, CellTipText(shown.name, shown.path, shown.cmdline, context_.texts.Text("ID_TIP_STARTS")),
                 Rect{corners[0].x, corners[0].y, corners[1].x, corners[1].y}, scale_.Current());
}

}  // namespace zelk
