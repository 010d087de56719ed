// The pointer over the launcher window: hover, clicks, drags of cells, the context menu, files
// dropped from the shell, and dragging the window by its background. What a point means comes
// from the pointer module; this file carries it out on the window.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>

#include "catalog/app_list.h"
#include "framework/messenger.h"
#include "framework/wide_text_win.h"
#include "framework/text.h"
#include "launcher/dropped_arguments.h"
#include "launcher/launch_plan.h"
#include "launcher/main_dialog_win.h"
#include "launcher/menu_texts_win.h"
#include "launcher/monitors_win.h"
#include "platform/language_table.h"
#include "platform/settings.h"
#include "resources/resource_ids.h"
#include "theme/theme_manager.h"

namespace zelk {

Point CMainDlg::ScreenToClientPoint(Point screen) const {
    POINT p{screen.x, screen.y};
    ScreenToClient(Hwnd(), &p);
    return Point{p.x, p.y};
}

void CMainDlg::InvalidateArea(const Rect& r) {
    const RECT area = ToRECT(r);
    InvalidateRect(Hwnd(), &area, FALSE);
}

void CMainDlg::AddDirtyRect(const Rect& r) {
    if (dirtyRects.Add(r)) InvalidateArea(r);
}

void CMainDlg::FollowPointer(Point p) {
    hoverEntry = EntryAt(categoryItems, GridPoint(p)).entryIndex;
    if (hoverEntry != previousHoverEntry) accessibility.Invalidate();
    POINT cursor{};
    GetCursorPos(&cursor);
    UpdateHoverProximity(categoryItems, ScreenToClientPoint(Point{cursor.x, cursor.y}),
                         [this](const Rect& r) { AddDirtyRect(r); });
    FollowTip();
    if (fade.Running() || hoverEntry == previousHoverEntry) return;
    for (int entry : {hoverEntry, previousHoverEntry}) {
        if (const LayoutItem* cell = FindCellOfEntry(categoryItems, entry)) AddDirtyRect(cell->rect);
    }
}

Rect CMainDlg::DragImageArea(Point p) const {
    return Rect{p.x - 10, p.y - 10, p.x + drag.dragImage.width + 10, p.y + drag.dragImage.height + 10};
}

bool CMainDlg::OnMouseMove(const MouseEvent& event) {
    const Point p = event.pos;
    previousHoverEntry = hoverEntry;
    const Rect oldMarker = drag.dropMarker;
    if (TrackDragMove(drag, categoryItems, GridPoint(p))) {
        InvalidateArea(oldMarker);
        InvalidateArea(drag.dropMarker);
        InvalidateArea(DragImageArea(p));
        InvalidateArea(DragImageArea(lastDragPoint));
        lastDragPoint = p;
    }
    FollowDragEdge(p);
    FollowPointer(p);
    UpdateWindow(Hwnd());
    Rect status;
    if (hoverEntry != previousHoverEntry && themes_.GetRect("status", status)) InvalidateArea(status);
    UpdateWindow(Hwnd());
    dirtyRects.Clear();
    return true;
}

bool CMainDlg::OnNcMouseMove(Point screenPos) {
    previousHoverEntry = hoverEntry;
    FollowPointer(ScreenToClientPoint(screenPos));
    dirtyRects.Clear();
    return false;
}

bool CMainDlg::OnNcHitTest(Point screenPos, LRESULT& hit) {
    // Only cells (and an empty grid's hint) take clicks; anywhere else the window is dragged like by
    // its caption.
    const Point p = ScreenToClientPoint(screenPos);
    hit = EntryAt(categoryItems, GridPoint(p)).entryIndex != -1 || OnEmptyGridHint(p) ? HTCLIENT : HTCAPTION;
    return true;
}

bool CMainDlg::OnLeftButtonDown(const MouseEvent& event) {
    cellTip.Hide();
    // The grid's positions are not the catalogue's while it is narrowed: no drag starts then.
    drag.scale = scale_.Current();
    PressLeftButton(drag, event.pos, !keyboard.Filtering());
    pressedEntry = EntryAt(categoryItems, GridPoint(event.pos)).entryIndex;
    SetCapture(Hwnd());
    return true;
}

bool CMainDlg::OnLeftButtonUp(const MouseEvent& event) {
    // The press ends before the capture goes, so losing the capture does not cancel it.
    const Release release = ReleaseLeftButton(drag, categoryItems, context_.apps, GridPoint(event.pos));
    const int pressed = pressedEntry;
    if (GetCapture() == Hwnd()) ReleaseCapture();
    switch (release.outcome) {
        case ReleaseOutcome::Nothing: break;
        case ReleaseOutcome::Click:
            selectedEntry = EntryAt(categoryItems, GridPoint(event.pos)).entryIndex;
            if (selectedEntry == -1 && OnEmptyGridHint(event.pos)) {
                AddProgramsCommand();
                break;
            }
            // Without a drag, a press moved onto another cell is no click on either.
            if (keyboard.Filtering() && selectedEntry != pressed) break;
            LaunchAsClicked(selectedEntry);
            break;
        case ReleaseOutcome::DropOutside:
            DeleteEntryWithConfirm(release.dragEntry);
            RelayoutCentered();
            break;
        case ReleaseOutcome::Drop:
            // The new order reaches the configuration file with its next save.
            RelayoutCentered();
            break;
    }
    return true;
}

void CMainDlg::EndPress() {
    const bool wasDragging = drag.dragging;
    KillTimer(Hwnd(), EDGE_SCROLL_TIMER);
    CancelPress(drag);
    pressedEntry = -1;
    if (wasDragging) {
        InvalidateArea(drag.dropMarker);
        InvalidateArea(DragImageArea(lastDragPoint));
    }
    if (GetCapture() == Hwnd()) ReleaseCapture();
}

// A right click or the menu key mid-drag (the menu takes the mouse), Alt+Tab, a message box: a
// press that lost the mouse never sees its release, so it ends here, and the next click is a click.
bool CMainDlg::OnCaptureChanged(HWND newCapture) {
    if (newCapture != Hwnd()) EndPress();
    return false;
}

bool CMainDlg::OnCancelMode() {
    EndPress();
    return false;
}

bool CMainDlg::OnMiddleButtonUp(const MouseEvent& event) {
    selectedEntry = EntryAt(categoryItems, GridPoint(event.pos)).entryIndex;
    LaunchEntry(selectedEntry, false);
    return true;
}

bool CMainDlg::OnRightButtonUp(const MouseEvent& event) {
    ShowContextMenu(event.pos);
    return true;
}

// The background counts as caption; left to the system, a right click there would track the
// button itself and open the window menu instead of Zelk's.
bool CMainDlg::OnNcRightButtonDown(Point) { return true; }
bool CMainDlg::OnContextMenu(HWND, Point) { return true; }

bool CMainDlg::OnNcRightButtonUp(Point screenPos) {
    ShowContextMenu(ScreenToClientPoint(screenPos));
    return true;
}

void CMainDlg::ShowContextMenu(Point p) {
    selectedEntry = EntryAt(categoryItems, GridPoint(p)).entryIndex;
    contextCategory = CategoryAt(categoryItems, GridPoint(p));
    OpenContextMenu(p);
}

void CMainDlg::ShowLauncherMenu() {
    // Opened from the keyboard with no cell focused: at the first category's top left, where an
    // empty grid shows its hint, and inside the window however the grid is scrolled.
    RECT client{};
    GetClientRect(Hwnd(), &client);
    Point at{client.left, client.top};
    if (!categoryItems.empty()) {
        const Rect& first = categoryItems.begin()->second.rect;
        at = Point{first.left + first.Width() / 20, first.top + first.Height() / 8};
    }
    at.x = std::clamp(at.x, static_cast<int>(client.left), std::max<int>(client.left, client.right - 1));
    at.y = std::clamp(at.y, static_cast<int>(client.top), std::max<int>(client.top, client.bottom - 1));
    selectedEntry = -1;
    contextCategory = -1;
    OpenContextMenu(at);
}

void CMainDlg::OpenContextMenu(Point p) {
    EndPress();
    cellTip.Hide();
    AppList& apps = context_.apps;
    const bool onEntry = selectedEntry >= 0 && selectedEntry < apps.Count();
    ScopedMenu menu(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_CELL_MENU)));
    HMENU popup = menu ? GetSubMenu(menu.Get(), onEntry ? 0 : 1) : nullptr;
    if (!popup) return;
    ReplaceMenuTexts(popup, kCellMenuTexts, [this](const char* id) { return context_.texts.Text(id); });
    if (onEntry) {
        const bool running = processes.FirstIndexOf(apps.At(selectedEntry).path) != -1;
        EnableMenuItem(popup, IDM_SWITCH_TO_EXISTING, MF_BYCOMMAND | (running ? MF_ENABLED : MF_GRAYED));
    }
    POINT screen{p.x, p.y};
    ClientToScreen(Hwnd(), &screen);
    TrackPopupMenu(popup, TPM_NONOTIFY, screen.x, screen.y, 0, Hwnd(), nullptr);
}

bool CMainDlg::OnDropFiles(const DroppedFiles& drop) {
    AppList& apps = context_.apps;
    Settings& settings = context_.settings;
    std::vector<std::string> names;
    for (const std::wstring& wide : drop.files) {
        std::optional<std::string> name = NarrowExactly(wide);
        if (!name) {
            TellDroppedNameRefused(Narrow(wide));
            return true;
        }
        names.push_back(std::move(*name));
    }
    const int launchMessage = DropButtonMessage(settings.GetString("dragtolaunchbutton"));
    const int importMessage = DropButtonMessage(settings.GetString("dragtoimportbutton"));
    if (lastHookMouseMessage == launchMessage) {
        const int entry = EntryAt(categoryItems, GridPoint(drop.point)).entryIndex;
        if (entry != -1) {
            const DroppedArguments arguments = QuoteDroppedNames(names, ArgumentReaderOf(apps.At(entry).path));
            if (!arguments.parameters) {
                TellDroppedNameRefused(arguments.refusedName);
                return true;
            }
            LaunchEntry(entry, false, *arguments.parameters);
            return true;
        }
    }
    if (lastHookMouseMessage == importMessage) {
        int category = CategoryAt(categoryItems, GridPoint(drop.point));
        if (category < 0 || category >= static_cast<int>(apps.Categories().size())) category = 0;
        for (const std::string& file : names) {
            const int index = apps.AddFromPath(file);
            if (index != -1 && !apps.Categories().empty()) apps.At(index).category = apps.Categories()[static_cast<size_t>(category)];
            settings.Save();
        }
    }
    RelayoutCentered();
    return true;
}

void CMainDlg::TellDroppedNameRefused(const std::string& name) {
    context_.messenger.Show(MessageRequest{FormatText(context_.texts.Text("ID_DROP_REFUSED"), name),
                                           context_.texts.Text("INFO"), MessageIcon::Warning, MessageButtons::Ok, Hwnd()});
}

}  // namespace zelk
