// The launcher in high contrast: the theme only places things; every pixel is a system colour
// (a plain background, captions in the text colour, the focused cell filled with the highlight
// and framed), and the entries' own icons are the only pictures.
#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "catalog/app_list.h"
#include "catalog/entry_image_win.h"
#include "framework/handles_win.h"
#include "framework/wide_text_win.h"
#include "imaging/paint_surface_win.h"
#include "launcher/empty_hint.h"
#include "launcher/keyboard_filter.h"
#include "launcher/launcher_painter_win.h"
#include "theme/theme_manager.h"

namespace zelk {
namespace {

// Every caption here is a single line, vertically centred, with an ellipsis when too long and "&"
// drawn as a character. Callers add the alignment.
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

// Solid fill of `r` in `color` with a brush made for this call alone. An empty rect returns before
// any brush is created.
void Fill(HDC dc, const Rect& r, ColorRef color) {
    if (r.IsEmpty()) return;
    ScopedBrush brush(CreateSolidBrush(color));
    const RECT area{r.left, r.top, r.right, r.bottom};
    FillRect(dc, &area, brush.Get());
}

// A frame `width` pixels wide just inside `r`.
void DrawFrame(HDC dc, const Rect& r, int width, ColorRef color) {
    // The width is clamped to half the rect's width and height so opposite strips never cross: a
    // 10×6 cell asked for 4 gets a 3-pixel frame. A result of zero or less draws nothing.
    const int w = std::min({width, r.Width() / 2, r.Height() / 2});
    if (w <= 0) return;
    // Top and bottom strips span the full width, and the side strips fill only the rows between
    // them, so no corner is painted twice.
    Fill(dc, Rect{r.left, r.top, r.right, r.top + w}, color);
    Fill(dc, Rect{r.left, r.bottom - w, r.right, r.bottom}, color);
    Fill(dc, Rect{r.left, r.top + w, r.left + w, r.bottom - w}, color);
    Fill(dc, Rect{r.right - w, r.top + w, r.right, r.bottom - w}, color);
}

// Draws and measures text on one DC with a transparent background. The first font it selects
// records the DC's own object, which the destructor selects back.
class TextPen {
public:
    explicit TextPen(HDC dc) : dc_(dc) { SetBkMode(dc, TRANSPARENT); }
    ~TextPen() {
        // The font is restored only when some selection happened and that first SelectObject did
        // not fail.
        if (original_ && original_ != HGDI_ERROR) SelectObject(dc_, original_);
    }
    TextPen(const TextPen&) = delete;
    TextPen& operator=(const TextPen&) = delete;

    void Draw(HFONT font, const std::string& text, const Rect& r, ColorRef color, UINT align) {
        // A null font (no fitting height), empty text or an empty rect draws nothing.
        if (!font || text.empty() || r.IsEmpty()) return;
        HGDIOBJ previous = SelectObject(dc_, font);
        // Only the first previous object is the DC's original; later selections return fonts this
        // pen chose itself.
        if (!original_) original_ = previous;
        SetTextColor(dc_, color);
        const std::wstring wide = Widen(text);
        RECT area{r.left, r.top, r.right, r.bottom};
        // The length is clamped because DrawTextW takes an int count.
        DrawTextW(dc_, wide.data(), static_cast<int>(std::min<size_t>(wide.size(), INT_MAX)), &area, kTextFormat | align);
    }
    // Returns the pixel width of `text` in `font`. `size` starts zeroed, so a failed measurement
    // gives 0.
    int Width(HFONT font, const std::string& text) {
        HGDIOBJ previous = SelectObject(dc_, font);
        if (!original_) original_ = previous;
        const std::wstring wide = Widen(text);
        SIZE size{};
        GetTextExtentPoint32W(dc_, wide.data(), static_cast<int>(std::min<size_t>(wide.size(), INT_MAX)), &size);
        return static_cast<int>(size.cx);
    }

private:
    HDC dc_;
    HGDIOBJ original_ = nullptr;
};

// The theme's rect `name` against `parent`, or an empty Rect when the theme lacks it, so the
// callers' emptiness and size checks skip it.
Rect Resolved(ThemeManager& themes, const char* name, const Rect& parent) {
    Rect r;
    return themes.GetRect(name, r, parent) ? r : Rect{};
}

}  // namespace

// Order: plain background, theme layout (rects only), the grid clipped to the update and viewport,
// then status, hints, scroll bar and drag feedback over the whole surface.
void LauncherPainter::PaintInContrast(PaintSurface& surface, ThemeManager& themes, const AppList& apps,
                                      const LauncherView& view, DragFeedback& drag) {
    const ContrastLook& look = *view.contrast;
    // The frames are drawn at the launcher's monitor's scale, as the cells they surround are.
    const ContrastSizes sizes = ContrastSizesAt(view.scale);
    HDC dc = surface.Dc();
    Fill(dc, surface.PixelArea(), look.background);
    LayOutTheme(surface, themes, view);
    // Without items only the background shows, drag feedback included.
    if (!view.items) return;
    const CategoryItems& items = *view.items;
    TextPen pen(dc);
    const LabelStyle link = themes.GetLabelStyle("link");
    const LabelStyle categoryStyle = themes.GetLabelStyle("category");
    // Returns the largest font height at which `text` fits `r`, capped at r's height. Rects of 1
    // pixel or less in either side, or no fitting height (-1), give nullptr, which pen.Draw skips.
    const auto fitted = [&](const FontSpec& font, const Rect& r, const std::string& text) -> HFONT {
        if (r.Width() <= 1 || r.Height() <= 1) return nullptr;
        const int h = fonts_.FitHeight(font, dc, r, {text}, r.Height(), view.scale);
        return h != -1 ? fonts_.Font(font, h) : nullptr;
    };
    Rect update = surface.UpdateRect();
    // The update rect may arrive with reversed edges; swapping them gives Intersect and Intersects
    // a proper rect.
    if (update.left > update.right) std::swap(update.left, update.right);
    if (update.top > update.bottom) std::swap(update.top, update.bottom);
    const Rect viewport = view.gridViewport;
    // Only what the paint updates, and of a scrolled grid only what its band shows.
    const Rect grid = viewport.IsEmpty() ? update : Intersect(update, viewport);
    const auto shows = [&](const Rect& r) { return Intersects(r, grid); };
    // The grid clip covers categories and cells only; RestoreDC lifts it before the status line
    // and hints, which can lie outside the viewport.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, grid.left, grid.top, grid.right, grid.bottom);

    for (const auto& [index, category] : items) {
        if (shows(category.rect)) {
            const Rect caption = Resolved(themes, "category", category.rect);
            pen.Draw(fitted(categoryStyle.font, caption, category.caption), category.caption, caption, look.text, 0);
        }
        for (const LayoutItem& cell : category.children) {
            // Cells naming an entry outside the app list are skipped, as are cells outside `grid`.
            if (cell.entryIndex < 0 || cell.entryIndex >= apps.Count() || !shows(cell.rect)) continue;
            // While a fade runs, neither the focus look nor the hover look shows.
            const bool focused = !view.fading && cell.entryIndex == view.focusEntry;
            const bool hot = !view.fading && view.pointer && cell.rect.Contains(*view.pointer);
            // Focus wins over hover: a focused cell under the pointer gets only the fill and the
            // focus frame.
            if (focused) {
                Fill(dc, cell.rect, look.focusFill);
                DrawFrame(dc, cell.rect, sizes.focusWidth, look.focusFrame);
            } else if (hot) {
                DrawFrame(dc, cell.rect, sizes.hotWidth, look.hotFrame);
            }
            // The theme marks a running program by the cell's whole look, which high contrast
            // leaves out: a square in the caption's colour says it instead.
            if (view.isActive && view.isActive(cell.entryIndex)) {
                Fill(dc, RunningMarkRect(cell.rect, sizes), focused ? look.focusText : look.text);
            }
            const AppEntry& entry = apps.At(cell.entryIndex);
            const Rect icon = Resolved(themes, "icon", cell.rect);
            const int side = std::min(icon.Width(), icon.Height());
            if (entry.image && side > 0) {
                // Records the icon as drawn, at the side it was drawn, so the drag image that
                // follows the pointer matches it.
                if (cell.entryIndex == drag.dragEntry) drag.dragImage = DragImage{entry.image, side, side};
                // Centres the square in the icon rect: a 40×30 rect gives side 30 and an x offset
                // of 20 − 15 = 5.
                DrawImageInRect(surface, icon.left + icon.Width() / 2 - side / 2, icon.top + icon.Height() / 2 - side / 2,
                                *entry.image, side, side);
            }
            const Rect label = Resolved(themes, "labels", cell.rect);
            pen.Draw(fitted(link.font, label, cell.caption), cell.caption, label, focused ? look.focusText : look.text,
                     DT_CENTER);
        }
    }
    RestoreDC(dc, saved);

    Rect status;
    if (themes.GetRect("status", status)) {
        const LabelStyle style = themes.GetLabelStyle("status");
        // The status font is not fitted; the style's size is scaled by the monitor scale.
        HFONT font = fonts_.Font(style.font, view.scale.Scale(style.font.size));
        if (!view.filterText.empty() && font) {
            // What was typed last shows, as without high contrast.
            const std::string shown = TypedTextToShow(view.filterText, status.Width(),
                                                      [&](const std::string& text) { return pen.Width(font, text); });
            pen.Draw(font, shown, status, look.text, 0);
        } else if (const LayoutItem* hovered = FindCellOfEntry(items, view.hoverEntry)) {
            pen.Draw(font, hovered->caption, status, look.text, 0);
        }
    }
    // The hint needs a first category to sit in; `begin()` is the category with the lowest index.
    if (!view.emptyHint.empty() && !items.empty()) {
        const Rect first = items.begin()->second.rect;
        const Rect hint = EmptyHintArea(first, Resolved(themes, "category", first), surface.Height());
        pen.Draw(fitted(link.font, hint, view.emptyHint), view.emptyHint, hint, look.hintText, DT_CENTER);
    }
    if (!view.noMatchText.empty()) {
        const Rect content = Resolved(themes, "content", themes.layoutRect);
        const Rect area = NoMatchArea(content.IsEmpty() ? themes.layoutRect : content);
        pen.Draw(fitted(link.font, area, view.noMatchText), view.noMatchText, area, look.hintText, DT_CENTER);
    }
    // Fill returns on an empty rect, so an absent scroll indicator draws nothing.
    Fill(dc, view.scrollIndicator, look.text);
    if (drag.dragging) {
        // The drag image's top-left corner sits at the pointer in client coordinates.
        if (drag.dragImage.image && view.pointer) {
            DrawImageInRect(surface, view.pointer->x, view.pointer->y, *drag.dragImage.image, drag.dragImage.width,
                            drag.dragImage.height);
        }
        // The drop marker is drawn only when a drop target is set; -1 means none.
        if (drag.dropTarget != -1) Fill(dc, drag.dropMarker, look.text);
    }
}

}  // namespace zelk
