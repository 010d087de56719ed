// CMainDlg, the launcher window: dialog 131, run modally for the whole life of the program. It
// stays hidden until called up by the hotkey or the trigger window, is laid out around the cursor
// and fades in; it fades out again on the hotkey or when the mouse is used over another program.
// Clicks on cells launch, drags reorder or delete them, dropped files are imported or handed to a
// cell's program, and the context and tray menus reach the commands. The Exit command ends it and
// with it the program.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/entry_image_loader_win.h"
#include "launcher/app_context.h"
#include "launch/process_list.h"
#include "launcher/cell_tip_win.h"
#include "launcher/fade.h"
#include "launcher/frame_key.h"
#include "launcher/grid_scroll.h"
#include "launcher/keyboard_session.h"
#include "launcher/launcher_accessibility_win.h"
#include "launcher/launch_plan.h"
#include "launcher/launcher_painter_win.h"
#include "launcher/layout.h"
#include "launcher/monitor_scale_win.h"
#include "launcher/monitors_win.h"
#include "launcher/pointer.h"
#include "launcher/system_contrast_win.h"
#include "launcher/tray_dialog_win.h"
#include "launcher/trigger_window_win.h"
#include "update/update_service_win.h"
#include "imaging/paint_surface_win.h"

namespace zelk {

inline constexpr UINT_PTR FADE_TIMER = 0;
inline constexpr UINT_PTR RUNNING_TIMER = 1;
inline constexpr UINT_PTR HOVER_TIMER = 2;
inline constexpr UINT_PTR EDGE_SCROLL_TIMER = 3;
inline constexpr UINT_PTR TIP_TIMER = 4;
inline constexpr UINT_PTR IMAGE_SIZE_TIMER = 5;
inline constexpr UINT kFadeTickMs = 20;
inline constexpr UINT kRunningTickMs = 2000;
inline constexpr UINT kHoverTickMs = 500;
inline constexpr UINT kEdgeScrollTickMs = 30;
// How long the pointer rests on a cell before its tip shows.
inline constexpr UINT kTipDelayMs = 500;
// How long the cell size must hold before the entry images are made again for it.
inline constexpr UINT kImageSizeSettleMs = 250;
inline constexpr int kActivationHotKeyId = 0;

// PlaceWindow's stand-ins for "the stored setting".
inline constexpr int kStoredSize = -1;
inline constexpr int kStoredNumx = -1;
inline constexpr int kStoredAspect = 2147483647;

// The message the entry-image worker posts when images wait to be shown.
UINT EntryImagesMessage();
// The message the first frame of a fade-in posts to itself: the running marks are due.
UINT RunningMarksDueMessage();
// The message the window's start posts to itself for what waits until the start is over.
UINT StartOverMessage();
// The message the launcher posts to itself when the first frame of its next call-up may be painted
// ahead.
UINT NextFrameDueMessage();

// Where the window goes for a grid, before it is moved there.
struct PlannedWindow {
    WindowWithinLimits placed;
    Rect layoutArea;  // as CMainDlg::layoutArea
    // How far the grid's items move: the cut's shift and the scrolled offset.
    Point gridShift;
};

class CMainDlg : public CTrayDialog {
public:
    // `context.themes` must be set.
    explicit CMainDlg(AppContext& context);
    ~CMainDlg() override;

    // Calls the launcher up around the cursor, or fades it out when it is shown.
    void ToggleLauncher();
    void ShowLauncher() override;
    // Brings the launcher up the way the hotkey does, or to the front when it is shown already;
    // never hides it. A later start and the packages opened from the shell use it.
    void CallUp();
    // Also forgets what was typed and the keyboard focus.
    void HideLauncher() override;
    // kFadeIn shows, kFadeOut hides; without `fadeinout` at once.
    void StartFade(FadeKind kind);
    void RefreshRunningMarks();

    // Starts the entry, or brings a running copy of its program forward when asked to and there
    // is one (the user picks among several); special links run their action. Nothing for an index
    // outside the entries.
    void LaunchEntry(int index, bool switchToExisting, std::optional<std::string> extraParameters = std::nullopt);
    // What a left click on the cell of `index` does: it becomes the selected entry and starts.
    void LaunchAsClicked(int index);
    // After the user's confirmation.
    void DeleteEntryWithConfirm(int index);

    // Lays the grid out for the width, aspect and columns given (the stored settings for the
    // kStored* values) and moves the window, centred on `center` and fitted to its monitor.
    void PlaceWindow(Point center, int size, int aspect, int numx);
    void LayoutAtCursor();
    void RelayoutCentered();

    // The options window, the about box and the update check (main_dialog_options_win.cpp).
    void OpenOptions();
    void OpenAbout();
    void StartUpdateCheckAtStartup();
    UpdateService& Updates();

    // False when the system refuses the combination (another program holds it).
    bool RegisterActivationHotKey(int key, int modifiers);
    void UnregisterActivationHotKey();
    // Passed to the trigger window; nothing without one.
    void ConfigureTriggerWindow(const TriggerSettings& settings);

    // Read access for the pointer handling and for tests.
    const CategoryItems& Layout() const { return categoryItems; }
    const ProcessList& Processes() const { return processes; }
    FadeKind FadeState() const { return fade.State(); }
    CTriggerWindow* TriggerWindow() { return triggerWindow.get(); }
    int LastHookMouseMessage() const { return lastHookMouseMessage; }
    int SelectedEntry() const { return selectedEntry; }
    int ContextCategory() const { return contextCategory; }
    const DragState& Drag() const { return drag; }
    const KeyboardSession& Keyboard() const { return keyboard; }
    const GridScroll& Scroll() const { return scroll; }
    const CellTip& Tip() const { return cellTip; }
    // The scale the launcher is laid out and drawn at: its monitor's.
    DisplayScale Scale() const { return scale_.Current(); }
    // How many paints showed a frame painted before them instead of drawing.
    int KeptFramesShown() const { return keptFramesShown; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnDestroy() override;
    bool OnPaint() override;
    bool OnEraseBackground(HDC) override { return true; }
    bool OnTimer(UINT_PTR id) override;
    bool OnHotKey(int id) override;
    bool OnMouseWheel(int delta, const MouseEvent& event) override;
    bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnMouseMove(const MouseEvent& event) override;
    bool OnLeftButtonDown(const MouseEvent& event) override;
    bool OnLeftButtonUp(const MouseEvent& event) override;
    bool OnMiddleButtonUp(const MouseEvent& event) override;
    bool OnRightButtonUp(const MouseEvent& event) override;
    bool OnCaptureChanged(HWND newCapture) override;
    bool OnCancelMode() override;
    bool OnNcHitTest(Point screenPos, LRESULT& hit) override;
    bool OnNcMouseMove(Point screenPos) override;
    bool OnNcRightButtonDown(Point screenPos) override;
    bool OnNcRightButtonUp(Point screenPos) override;
    bool OnContextMenu(HWND window, Point screenPos) override;
    bool OnDropFiles(const DroppedFiles& drop) override;
    // A dropped name that cannot be passed on as it is: the user is told, nothing is done.
    void TellDroppedNameRefused(const std::string& name);
    bool OnKeyDownBeforeDialog(UINT virtualKey) override;
    bool OnCharacter(char32_t code) override;
    bool OnImeStartComposition() override;
    bool OnImeEndComposition() override;
    bool OnDisplayChange() override;
    bool OnActivate(bool active) override;
    std::string TrayMenuText(const char* textId) const override;
    // Enter and Escape must not end the program.
    void OnOk() override {}
    void OnCancel() override {}

    // The commands of the menus.
    void ExitCommand();
    void OptionsCommand();
    void AboutCommand();
    void DeleteCommand();
    void PropertiesCommand();
    void NewShortcutCommand();
    void LaunchCommand();
    void SwitchToExistingCommand();
    void ManageCategoriesCommand();
    void HelpCommand();
    // The Start menu's programs to pick from (main_dialog_import_win.cpp).
    void AddProgramsCommand();
    // The point is on the hint an empty grid shows; a click there adds programs.
    bool OnEmptyGridHint(Point p) const;

    // The user's pick among `values` under `title`; none when cancelled.
    std::optional<int> ChooseValue(const std::string& title, const std::vector<std::string>& values);
    void RunSpecialLink(const std::string& key);
    // Brings `target` forward, or starts a new copy when it has no window left.
    void SwitchToOrStart(const ProcessRecord& target, LaunchRequest request);
    // The shell opens the long form of `path` with `parameters`; the launcher fades out.
    void StartNewCopy(const LaunchRequest& request, const std::string& parameters);
    // Tells the user why the shell could not start the entry; offers its properties.
    void ReportLaunchFailure(int index, unsigned long error);
    // The entry's path or command line is longer than the shell takes: nothing started.
    void ReportTooLongLaunch(int index);
    void AddTrayIconAtStart();

    Point ScreenToClientPoint(Point screen) const;
    // Repaints `r`; a change the frame key does not see also goes to NoteUnseenChange.
    void InvalidateArea(const Rect& r);
    // A change the frame key does not see (a new entry picture, another theme, the display): no
    // frame painted before it is shown again.
    void NoteUnseenChange();
    // The same, and the whole window is repainted.
    void RepaintForUnseenChange();
    void AddDirtyRect(const Rect& r);
    // The hover entry and the hover values for the pointer at `p`, with the cells to repaint.
    void FollowPointer(Point p);
    Rect DragImageArea(Point p) const;
    // The menu a right click at `p` opens: the entry menu on a cell, the launcher's own elsewhere.
    void ShowContextMenu(Point p);
    // The launcher's own menu from the keyboard, when no cell has the focus.
    void ShowLauncherMenu();
    void OpenContextMenu(Point p);
    // Ends a press or a drag without a drop, and gives the mouse back.
    void EndPress();
    // A left press on a cell that has not been released yet, dragging or not.
    bool CellHeld() const;
    // Does what a key asks of the window; false leaves the key to the system.
    bool ActOnKey(KeyAction action, int previousFocus);
    // The grid over what the keyboard filter shows; returns the content height.
    int BuildGrid(const LayoutTheme& theme, const LayoutRequest& request);
    // The kStored* values replaced by the settings.
    LayoutRequest StoredLayoutRequest(int size, int aspect, int numx) const;
    // Fits `view` to the grid: a grid taller than its monitor's work area scrolls in a window as
    // tall as the work area.
    PlannedWindow PlanWindow(Point center, int width, int contentHeight, const LayoutTheme& theme, GridScroll& view);

    // Scrolling a grid taller than the work area (main_dialog_scroll_win.cpp). The view moves by
    // `distance` pixels (positive: down the grid) and the items with it.
    void ScrollGrid(int distance);
    // Brings the cell of `entry` (and its category's caption, for its first row) into view.
    void ScrollToEntry(int entry);
    // A drag near the viewport's top or bottom edge scrolls while it stays there.
    void FollowDragEdge(Point p);
    void EdgeScrollStep();
    // The tip of the cell the pointer rests on (main_dialog_scroll_win.cpp): due once the hover
    // has stayed on one cell for kTipDelayMs, gone when the pointer leaves it.
    void FollowTip();
    void ShowDueTip();
    // The entry of the shown cell under the pointer, wherever the pointer is.
    int EntryUnderPointer() const;
    // `p` as the grid's hit tests take it: nothing is under the margins of a scrolled grid.
    Point GridPoint(Point p) const { return PointOnShownGrid(scroll, p); }
    // The grid's width when called up: the stored size, at least the theme's minimum (both at
    // 100 %, as `theme` must be).
    int CallUpWidth(const LayoutTheme& theme) const;
    // Following the monitor's scale (main_dialog_scale_win.cpp). WM_DPICHANGED: a shown launcher
    // is laid out afresh at the new scale around the middle of the rectangle the system suggests.
    void OnDpiChanged(int dpi, const Rect& suggested);
    // Where the grid's own origin lies in the window: the cut's shift and the scroll offset.
    Point GridOrigin() const;

    // Painting (main_dialog_paint_win.cpp).
    LauncherView ViewOf(const CategoryItems& items, const Rect& area, const GridScroll& grid, bool fading);
    FrameKey KeyOf(const LauncherView& view, const PaintSurface& surface) const;
    void PaintNextFrameAhead();
    // The first frame of the next call-up is painted ahead once the messages waiting now are handled.
    void AskForNextFrame();

    // Entry images are made on a worker once the window is ready, and shown as they arrive.
    void StartEntryImages();
    // The sides in pixels the cells draw entry icons at, at rest and raised (none without cells),
    // and asking for the images that are not made for them yet.
    IconSides CellIconSide();
    void FollowCellIconSide();
    void RequestImagesOfCellSize();
    void OnStartOver();
    void DeliverEntryImages();
    // After a launch: an icon source on another machine, shown by a stand-in so far, is made anew.
    void RemakeRemoteIcon(int index);

    // Screen readers (main_dialog_accessibility_win.cpp): the tree of what is shown, a reader's
    // default action on a cell, and what they are told when the focus or the matches change.
    AccessibleTree BuildAccessibleTree();
    void OnAccessibleDefaultAction(int entry);
    // A reader chose a cell: the focus moves there as an arrow key moves it.
    bool OnAccessibleTakeFocus(int entry);
    LauncherAccessibility::Focus FocusForReaders() const;
    void AnnounceFocus();
    void AnnounceMatches();

    void OnOutsideMouse(Point screenPoint);
    void FadeStep();
    void ApplyTransparency(int maximumAlpha);
    void RepaintHoveredCells();
    void DestroyTriggerWindow();
    // The window's rectangle as the layout placed it, before any cut to the system's limits.
    Rect WholeWindowRect() const;
    TriggerSettings StoredTriggerSettings();

    AppContext& context_;
    ThemeManager& themes_;

    CategoryItems categoryItems;
    // The whole layout in client coordinates: the client area, unless the window had to be cut to
    // what the system accepts (then it reaches beyond the client area).
    Rect layoutArea;
    FadeSequence fade;
    // Until the hook reports a button, a drop counts as made with the left button.
    int lastHookMouseMessage = 514;
    ProcessList processes;
    // A fade-in's first frame is painted with the marks last seen; they are refreshed right after it.
    bool runningMarksDue = false;
    std::unique_ptr<CTriggerWindow> triggerWindow;

    // Pointer state; the pointer handling keeps it, painting reads it.
    int hoverEntry = -1;
    int previousHoverEntry = -1;
    DirtyRects dirtyRects;
    int selectedEntry = -1;
    int pressedEntry = -1;  // the cell under the last left press
    int contextCategory = -1;
    Point lastDragPoint;
    DragFeedback drag;
    KeyboardSession keyboard;
    // The part of a grid taller than the work area that the window shows.
    GridScroll scroll;
    CellTip cellTip;
    LaunchGate launchGate;

    friend class LauncherOptionsHost;
    std::unique_ptr<UpdateService> updateService;

    LauncherPainter painter;
    PaintBuffer paintBuffer;
    // Counts the repaints asked for changes the frame key does not see.
    std::uint64_t unseenChanges = 0;
    int keptFramesShown = 0;
    bool nextFrameDue = false;
    KnownMonitors knownMonitors;
    LauncherScale scale_;
    std::unique_ptr<EntryImageLoader> entryImages;
    LauncherAccessibility accessibility;
    SystemContrast contrastMode;
};

}  // namespace zelk
