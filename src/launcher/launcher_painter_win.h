// Paints the launcher window onto a PaintSurface: the key colour, the theme's background, every
// category and cell by its state with icons and captions placed by the hover values, the status
// line and the drag feedback. Everything visible comes from the theme; only items that meet the
// surface's update rectangle are drawn. The same painter serves the window and the render tool.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/geometry.h"
#include "launcher/contrast_look.h"
#include "launcher/label_fonts_win.h"
#include "launcher/layout.h"
#include "launcher/pointer.h"

namespace zelk {

class AppList;
struct AppEntry;
class EntryImage;
class PaintSurface;
class ThemeManager;
struct LabelStyle;

// The dragged entry's icon as last painted, and the side of the square it was painted in.
struct DragImage {
    std::shared_ptr<EntryImage> image;
    int width = 0;
    int height = 0;
};

// The drag state the painter reads (and, for the image, writes).
struct DragFeedback : DragState {
    DragImage dragImage;
};

// What one paint shows besides the catalogue.
struct LauncherView {
    const CategoryItems* items = nullptr;
    int hoverEntry = -1;
    // The cell the keyboard focus is on: "cellFocus", or the mouse-over look without it.
    int focusEntry = -1;
    // What the user typed to find a shortcut; shown instead of the status line while not empty.
    std::string filterText;
    bool fading = false;  // no cell shows the mouse-over element while a fade runs
    // The pointer in client coordinates; none when it is not to count (an off-screen picture).
    std::optional<Point> pointer;
    // The whole layout in client coordinates, what the background and the theme's rects are laid
    // out against; the surface's client area when empty.
    Rect layoutArea;
    // Whether the entry's program is running ("cellActive").
    std::function<bool(int entryIndex)> isActive;
    // Drawn in the empty grid when the catalogue has no entries; nothing when empty.
    std::string emptyHint;
    // Drawn in the middle of the content area when typed text matches nothing; nothing when empty.
    std::string noMatchText;
    // A grid taller than the window: categories and cells show only within this band (client
    // coordinates), and the slim bar of `scrollIndicator` tells where the view is. Empty when
    // everything fits.
    Rect gridViewport;
    Rect scrollIndicator;
    // The scale of the monitor the launcher is shown on: every size of the theme (written for
    // 100 %) is drawn at it. The layout in `items` is made at the same scale.
    DisplayScale scale;
    // While the system's high-contrast mode is on: the system's colours instead of the theme's
    // elements, plain fills and a focus frame.
    std::optional<ContrastLook> contrast;
};

class LauncherPainter {
public:
    void Paint(PaintSurface& surface, ThemeManager& themes, const AppList& apps, const LauncherView& view,
               DragFeedback& drag);
    // What Paint does to the theme without drawing: its rects resolved against the layout area
    // (for a frame shown again from the surface as it was painted).
    void LayOutTheme(const PaintSurface& surface, ThemeManager& themes, const LauncherView& view);
    static void FillKeyColour(PaintSurface& surface, const std::optional<Rect>& covered);

    LabelFonts& Fonts() { return fonts_; }

private:
    struct Frame;
    // The grid in the colours of `view.contrast` (launcher_painter_contrast_win.cpp).
    void PaintInContrast(PaintSurface& surface, ThemeManager& themes, const AppList& apps, const LauncherView& view,
                         DragFeedback& drag);
    void PaintContent(Frame& frame);
    void PaintCell(Frame& frame, const LayoutItem& cell);
    void PaintStatus(Frame& frame);
    void PaintEmptyHint(Frame& frame);
    void PaintNoMatch(Frame& frame);
    void PaintScrollIndicator(Frame& frame);
    void DrawLabel(Frame& frame, const LabelStyle& style, HFONT font, const std::string& text, const Rect& rect,
                   ColorRef color);

    LabelFonts fonts_;
};

}  // namespace zelk
