// Painting the launcher window: the painter draws the grid into the kept paint buffer. While the
// launcher is hidden, the first frame of its next call-up is painted ahead into that buffer with
// its key, and the call-up's paint only copies it to the screen when its own key is the same, so
// the call-up does not wait for the drawing.
#include "catalog/app_list.h"
#include "launcher/layout_theme.h"
#include "launcher/main_dialog_win.h"
#include "platform/language_table.h"
#include "platform/settings.h"
#include "theme/theme_manager.h"

namespace zelk {

UINT NextFrameDueMessage() {
    static const UINT message = RegisterWindowMessageA("Zelk_NextFrameDue");
    return message;
}

LauncherView CMainDlg::ViewOf(const CategoryItems& items, const Rect& area, const GridScroll& grid, bool fading) {
    LauncherView view;
    view.items = &items;
    view.hoverEntry = hoverEntry;
    view.focusEntry = keyboard.FocusedEntry();
    view.filterText = keyboard.FilterTextShown();
    view.fading = fading;
    // Cells are not lit while the launcher fades, so the pointer only matters then for a drag;
    // asking where it is costs up to a millisecond under Wine.
    if (!view.fading || drag.dragging) {
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(Hwnd(), &cursor);
        view.pointer = Point{cursor.x, cursor.y};
    }
    view.layoutArea = area;
    view.scale = scale_.Current();
    view.contrast = contrastMode.Look();
    // An entry keeps the mark its cell was last painted with, so a look at the running programs
    // repaints every cell that now shows the wrong one, also one painted from an older look.
    view.isActive = [this](int entry) {
        AppEntry& shown = context_.apps.At(entry);
        shown.running = processes.FirstIndexOf(shown.path) != -1;
        return shown.running;
    };
    // A first start has an empty grid; the hint tells what to do with it.
    if (context_.apps.Count() == 0) view.emptyHint = context_.texts.Text("ID_EMPTY_HINT");
    if (items.empty() && keyboard.Filtering()) view.noMatchText = context_.texts.Text("ID_NO_MATCHES");
    if (grid.Scrolls() && !items.empty()) {
        const VerticalSpan& viewport = grid.Viewport();
        view.gridViewport = Rect{area.left, viewport.top, area.right, viewport.bottom};
        view.scrollIndicator = grid.Indicator(Rect{area.left, 0, area.right, 0}, view.scale);
    }
    return view;
}

FrameKey CMainDlg::KeyOf(const LauncherView& view, const PaintSurface& surface) const {
    FrameScene scene;
    scene.items = view.items;
    const AppList& apps = context_.apps;
    scene.entryLook = [&apps](int entry) {
        const AppEntry& shown = apps.At(entry);
        return EntryLook{shown.image.get(), shown.path};
    };
    scene.entryCount = apps.Count();
    scene.hoverEntry = view.hoverEntry;
    scene.focusEntry = view.focusEntry;
    scene.filterText = view.filterText;
    scene.fading = view.fading;
    scene.pointer = view.pointer;
    scene.layoutArea = view.layoutArea;
    scene.emptyHint = view.emptyHint;
    scene.noMatchText = view.noMatchText;
    scene.gridViewport = view.gridViewport;
    scene.scrollIndicator = view.scrollIndicator;
    scene.dpi = view.scale.Dpi();
    scene.drag = &drag;
    scene.clientRect = surface.ClientRect();
    scene.pixelArea = surface.PixelArea();
    scene.theme = themes_.GetActiveTheme();
    scene.themeGeneration = themes_.Generation();
    scene.runningGeneration = processes.Generation();
    scene.changes = unseenChanges;
    return FrameKeyOf(scene);
}

bool CMainDlg::OnPaint() {
    // Whatever is painted anew may have changed what a reader is told.
    accessibility.Invalidate();
    PaintSurface surface(Hwnd(), paintBuffer);
    const LauncherView view = ViewOf(categoryItems, layoutArea, scroll, fade.Running());
    // Only a frame painted ahead is shown again: a key costs a third of a millisecond with 5,000
    // entries under Wine, which a paint that draws anyway need not pay for.
    const std::optional<FrameKey> kept = paintBuffer.KeptFrame();
    if (kept && *kept == KeyOf(view, surface)) {
        // The rects the theme resolved stay those of this frame, as after drawing it.
        painter.LayOutTheme(surface, themes_, view);
        ++keptFramesShown;
    } else {
        painter.Paint(surface, themes_, context_.apps, view, drag);
        paintBuffer.KeepFrame(std::nullopt);
    }
    if (runningMarksDue) {
        runningMarksDue = false;
        PostMessageA(Hwnd(), RunningMarksDueMessage(), 0, 0);
    }
    return true;
}

void CMainDlg::AskForNextFrame() {
    if (nextFrameDue) return;
    nextFrameDue = true;
    PostMessageA(Hwnd(), NextFrameDueMessage(), 0, 0);
}

void CMainDlg::NoteUnseenChange() {
    ++unseenChanges;
    // The frame painted ahead is no longer the next call-up's: a hidden launcher paints it anew,
    // or the call-up would draw it while the user waits.
    if (!visible) AskForNextFrame();
}

void CMainDlg::RepaintForUnseenChange() {
    NoteUnseenChange();
    InvalidateRect(Hwnd(), nullptr, FALSE);
}

// The first frame of a fade-in, as a call-up at the pointer will ask for it: the whole grid laid
// out afresh, no cell lit, the marks of the last look at the running programs. Called up on the
// same monitor, the call-up finds it in the buffer wherever the pointer is then (the layout moves
// only when the window does not fit the monitor, and the same way anywhere on it). Without the fade
// the first frame lights the cell under the pointer, which is not known ahead.
void CMainDlg::PaintNextFrameAhead() {
    nextFrameDue = false;
    if (visible || !context_.settings.GetBool("fadeinout") || keyboard.Filtering() || drag.buttonDown) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    // At the scale the call-up will take: that of the monitor under the pointer now. The launcher
    // keeps its own scale until then; this frame only carries its scale in its key.
    const DisplayScale scale = MonitorScaleAt(Point{cursor.x, cursor.y});
    LayoutRequest request = StoredLayoutRequest(CallUpWidth(LayoutThemeOf(themes_)), kStoredAspect, kStoredNumx);
    request.size = scale.Scale(request.size);
    const LayoutTheme theme = LayoutThemeOf(themes_, scale);
    CategoryItems items;
    const int height = BuildLayout(theme, context_.apps, request, items);
    // A call-up shows the grid from its top.
    GridScroll ahead;
    const PlannedWindow plan = PlanWindow(Point{cursor.x, cursor.y}, request.size, height, theme, ahead);
    MoveLayout(items, plan.gridShift);
    PaintSurface surface(paintBuffer, plan.placed.window);
    LauncherView view = ViewOf(items, plan.layoutArea, ahead, true);
    view.scale = scale;
    const FrameKey key = KeyOf(view, surface);
    if (paintBuffer.KeptFrame() == key) return;
    painter.Paint(surface, themes_, context_.apps, view, drag);
    paintBuffer.KeepFrame(surface.HasPixels() ? std::optional<FrameKey>(key) : std::nullopt);
}

}  // namespace zelk
