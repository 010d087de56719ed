/*
 * Paints the themed launcher onto a PaintSurface, and hands the whole paint to PaintInContrast
 * when a contrast look is set. Paint lays the theme out against the layout area, fills the key
 * colour, draws the background, then builds a Frame. The Frame holds the per-paint state: clip,
 * surface-to-client ratios, the pointer in surface pixels, label styles and the fonts fitted once.
 * PaintContent, PaintCell, PaintStatus and the hint and scroll painters share that Frame.
 * PaintEmptyHint and PaintScrollIndicator read `frame.link`, which PaintContent fills in. One
 * KeptFontSelection keeps the last label font selected through the paint and gives the DC its own
 * font back when the Frame goes.
 */
#include "launcher/launcher_painter_win.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "catalog/app_list.h"
#include "catalog/entry_image_win.h"
#include "framework/wide_text_win.h"
#include "launcher/empty_hint.h"
#include "launcher/hover_mix.h"
#include "launcher/keyboard_filter.h"
#include "imaging/paint_surface_win.h"
#include "theme/theme_manager.h"

namespace zelk {
namespace {

// Single line, vertically centred, an ellipsis when too long, plus the alignment. Names are shown
// as written: "&" is a character, not the mark of an underlined letter.
constexpr UINT kLabelFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

// Maps the theme's alignment to DrawText flags; anything other than centre or right is left (0).
UINT AlignmentFormat(int align) {
    if (align == kAlignCenter) return DT_CENTER;
    if (align == kAlignRight) return DT_RIGHT;
    return 0;
}

// Swaps reversed edges, for example {10,0,4,5} becomes {4,0,10,5}.
Rect Normalised(Rect r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

// Mouse-over and running combine into one of four element names. Keyboard focus reaches here as
// mouse-over.
const char* CellElementName(bool mouseOver, bool active) {
    if (mouseOver && active) return "cellMOActive";
    if (mouseOver) return "cellMO";
    if (active) return "cellActive";
    return "cell";
}

// Ratio of surface pixels to client units on one axis: a surface 2000 wide over a client 1000 wide
// gives 2.0. A client of zero width gives 1.
float ScaleOf(int surfaceExtent, int clientExtent) {
    return clientExtent > 0 ? static_cast<float>(surfaceExtent) / static_cast<float>(clientExtent) : 1.0f;
}

// Selecting a font costs microseconds under Wine, and a paint draws a hundred captions in one or
// two fonts: a font stays selected from one caption to the next, and the DC gets its own back when
// the paint ends.
class KeptFontSelection {
public:
    explicit KeptFontSelection(HDC dc) : dc_(dc) {}
    ~KeptFontSelection() {
        if (original_ && original_ != HGDI_ERROR) SelectObject(dc_, original_);
    }
    KeptFontSelection(const KeptFontSelection&) = delete;
    KeptFontSelection& operator=(const KeptFontSelection&) = delete;

    // Returns at once when `font` is already selected. A failed selection leaves `current_`
    // unchanged so the next call tries again. The first success records the DC's original object.
    void Use(HFONT font) {
        if (font == current_) return;
        HGDIOBJ previous = SelectObject(dc_, font);
        if (!previous || previous == HGDI_ERROR) return;
        if (!original_) original_ = previous;
        current_ = font;
    }

private:
    HDC dc_;
    HGDIOBJ original_ = nullptr;
    HFONT current_ = nullptr;
};

// Rows of the surface's pixels from `top` to `bottom` (client coordinates), put back as they were
// when it goes.
class KeptRows {
public:
    // Copies the rows from `top` to `bottom`, clipped to the pixel area, into `rows_`, `width_`
    // pixels each. For example, area.top 0, top −5 and bottom 40 give first_ 0 and count_ 40.
    // Without pixels or without overlap it keeps nothing and the destructor does nothing.
    KeptRows(PaintSurface& surface, int top, int bottom) : surface_(surface) {
        if (!surface.HasPixels()) return;
        const Rect area = surface.PixelArea();
        first_ = std::max(top, area.top) - area.top;
        count_ = std::min(bottom, area.bottom) - area.top - first_;
        width_ = area.Width();
        if (count_ <= 0 || width_ <= 0) return;
        const std::uint32_t* pixels = surface.Pixels();
        for (int row = 0; row < count_; ++row) {
            // `first_` counts rows from the pixel area's top, and each row starts a stride further
            // into the surface.
            const std::uint32_t* from = pixels + static_cast<size_t>(first_ + row) * static_cast<size_t>(surface.Stride());
            rows_.insert(rows_.end(), from, from + width_);
        }
    }
    // Writes the kept rows back at the same offsets, undoing whatever was painted over them while
    // this object lived.
    ~KeptRows() {
        if (rows_.empty()) return;
        std::uint32_t* pixels = surface_.Pixels();
        for (int row = 0; row < count_; ++row) {
            std::copy_n(rows_.data() + static_cast<size_t>(row) * static_cast<size_t>(width_), width_,
                        pixels + static_cast<size_t>(first_ + row) * static_cast<size_t>(surface_.Stride()));
        }
    }
    KeptRows(const KeptRows&) = delete;
    KeptRows& operator=(const KeptRows&) = delete;

private:
    PaintSurface& surface_;
    int first_ = 0;
    int count_ = 0;
    int width_ = 0;
    std::vector<std::uint32_t> rows_;
};

}  // namespace

// The per-paint state passed among the paint methods. `labelFont` restores the DC's font when the
// Frame is destroyed at the end of Paint.
struct LauncherPainter::Frame {
    Frame(PaintSurface& s, ThemeManager& t, const AppList& a, const LauncherView& v, DragFeedback& d)
        : surface(s), themes(t), apps(a), view(v), drag(d), labelFont(s.Dc()) {}

    PaintSurface& surface;
    ThemeManager& themes;
    const AppList& apps;
    const LauncherView& view;
    DragFeedback& drag;
    Rect clip;
    DisplayScale scale;
    float sx = 1.0f;
    float sy = 1.0f;
    std::optional<Point> pointer;  // scaled to the surface
    LabelStyle link;
    LabelStyle category;
    HFONT categoryFont = nullptr;
    HFONT uniformLinkFont = nullptr;
    KeptFontSelection labelFont;

    // `r` is normalised first, so a rect with reversed edges still tests correctly against the
    // clip.
    bool MeetsClip(const Rect& r) const { return Intersects(Normalised(r), clip); }

    // A rect the theme lacks counts as empty.
    Rect Resolve(const char* name, const Rect& parent) {
        Rect r;
        if (!themes.GetRect(name, r, parent)) return Rect{};
        return r;
    }
};

void LauncherPainter::Paint(PaintSurface& surface, ThemeManager& themes, const AppList& apps,
                            const LauncherView& view, DragFeedback& drag) {
    // The font cache is trimmed once per paint, before any font is asked for.
    fonts_.Trim();
    if (view.contrast) {
        PaintInContrast(surface, themes, apps, view, drag);
        return;
    }
    // The layout runs before the key-colour fill because OpaqueCoverOf reads the resolved rects.
    LayOutTheme(surface, themes, view);
    const Rect whole = themes.layoutRect;
    // The key colour goes only where the background's opaque cover does not reach.
    FillKeyColour(surface, themes.OpaqueCoverOf("background", whole));

    Frame frame(surface, themes, apps, view, drag);
    // Normalised once, so MeetsClip and DrawElement both get a proper rect.
    frame.clip = Normalised(surface.UpdateRect());
    frame.scale = view.scale;
    const Rect client = surface.ClientRect();
    frame.sx = ScaleOf(surface.Width(), client.Width());
    frame.sy = ScaleOf(surface.Height(), client.Height());
    if (view.pointer) {
        // Truncates after scaling: client (100,50) with sx and sy of 1.5 becomes (150,75).
        frame.pointer = Point{static_cast<int>(static_cast<float>(view.pointer->x) * frame.sx),
                              static_cast<int>(static_cast<float>(view.pointer->y) * frame.sy)};
    }

    themes.DrawElement("background", surface, whole, frame.clip);
    if (view.items) {
        if (view.gridViewport.IsEmpty()) {
            PaintContent(frame);
        } else {
            // The theme's elements draw whole (a gradient straight into the pixels), so the margins
            // above and below a scrolled grid are kept as the background left them.
            const Rect clip = frame.clip;
            // The rows outside the viewport are copied now, after the background is drawn. Their
            // destructors at the end of this block put them back, wiping any category or cell
            // element that spilled outside the band.
            const KeptRows above(surface, whole.top, view.gridViewport.top);
            const KeptRows below(surface, view.gridViewport.bottom, whole.bottom);
            // Content is painted only where the update and the viewport overlap; the full clip
            // returns for the status line and the rest.
            frame.clip = Intersect(clip, view.gridViewport);
            if (!frame.clip.IsEmpty()) PaintContent(frame);
            frame.clip = clip;
        }
        // These run after the content, whether or not PaintContent ran, and draw with the
        // unclipped update rect.
        PaintStatus(frame);
        PaintEmptyHint(frame);
        PaintNoMatch(frame);
        PaintScrollIndicator(frame);
    }

    if (drag.dragging) {
        if (drag.dragImage.image && view.pointer) {
            DrawImageInRect(surface, view.pointer->x, view.pointer->y, *drag.dragImage.image, drag.dragImage.width,
                            drag.dragImage.height);
        }
        // The drop element is drawn only when a target is set (-1 means none).
        if (drag.dropTarget != -1) themes.DrawElement("drop", surface, drag.dropMarker, frame.clip);
    }
}

void LauncherPainter::FillKeyColour(PaintSurface& surface, const std::optional<Rect>& covered) {
    // Only what the surface holds needs the key colour, and not what the background's first fill
    // paints over at once: a large window would be filled twice, which costs as much as drawing
    // the cells.
    const Rect area = surface.PixelArea();
    // The cover is clipped to the pixel area; without a cover the whole area is filled.
    const Rect cover = covered ? Intersect(*covered, area) : Rect{};
    ScopedBrush key(CreateSolidBrush(kKeyColor));
    const auto fill = [&surface, &key](const Rect& part) {
        if (part.IsEmpty()) return;
        const RECT r{part.left, part.top, part.right, part.bottom};
        FillRect(surface.Dc(), &r, key.Get());
    };
    if (cover.IsEmpty()) {
        fill(area);
        return;
    }
    // Four bands around the cover: top and bottom at full width, left and right only at the
    // cover's height. An area 0..100 with a cover 10..90 on both axes gives bands 10 wide on each
    // side.
    fill(Rect{area.left, area.top, area.right, cover.top});
    fill(Rect{area.left, cover.bottom, area.right, area.bottom});
    fill(Rect{area.left, cover.top, cover.left, cover.bottom});
    fill(Rect{cover.right, cover.top, area.right, cover.bottom});
}

void LauncherPainter::LayOutTheme(const PaintSurface& surface, ThemeManager& themes, const LauncherView& view) {
    // An empty layout area means the surface's full size at the origin.
    themes.layoutRect = view.layoutArea.IsEmpty() ? Rect{0, 0, surface.Width(), surface.Height()} : view.layoutArea;
    themes.layoutScale = view.scale;
    themes.Layout();
}

void LauncherPainter::PaintContent(Frame& frame) {
    const CategoryItems& items = *frame.view.items;
    HDC dc = frame.surface.Dc();
    frame.link = frame.themes.GetLabelStyle("link");
    frame.category = frame.themes.GetLabelStyle("category");

    // The captions are fitted on the first category that has cells: all category captions share
    // one height, and with `onesizeforall` so do all cell captions.
    int probeIndex = 0;
    for (const auto& [index, item] : items) {
        if (!item.children.empty()) {
            probeIndex = index;
            break;
        }
    }
    // When no category has cells, `probeIndex` stays 0 and is found only if a category with index
    // 0 exists; otherwise no font is fitted.
    const auto probe = items.find(probeIndex);
    if (probe != items.end()) {
        const Rect captionRect = frame.Resolve("category", probe->second.rect);
        if (captionRect.Width() > 0 && captionRect.Height() > 0) {
            std::vector<std::string> captions;
            // Every category's caption takes part in the fit, even the captions of categories
            // without cells.
            for (const auto& [index, item] : items) captions.push_back(item.caption);
            // INT_MAX sets no cap beyond what the rect allows.
            const int h = fonts_.FitHeight(frame.category.font, dc, captionRect, captions, INT_MAX, frame.scale);
            if (h != -1) frame.categoryFont = fonts_.Font(frame.category.font, h);
        }
        // The shared cell font is fitted against the first cell's labels rect over every cell's
        // caption, so it needs a probe with cells.
        if (frame.link.oneSizeForAll && !probe->second.children.empty()) {
            const Rect labels = frame.Resolve("labels", probe->second.children.front().rect);
            if (labels.Width() > 0 && labels.Height() > 0) {
                const int h = fonts_.FitCellCaptions(frame.link.font, dc, labels, items, INT_MAX, frame.scale);
                if (h != -1) frame.uniformLinkFont = fonts_.Font(frame.link.font, h);
            }
        }
    }

    for (const auto& [index, item] : items) {
        // The category element and its caption need the category to meet the clip; its cells are
        // tested one by one either way.
        if (frame.MeetsClip(item.rect)) {
            frame.themes.DrawElement("category", frame.surface, item.rect, frame.clip);
            const Rect captionRect = frame.Resolve("category", item.rect);
            // Without a fitted category font, no category caption is drawn.
            if (frame.categoryFont && frame.MeetsClip(captionRect)) {
                DrawLabel(frame, frame.category, frame.categoryFont, item.caption, captionRect, frame.category.color);
            }
        }
        for (const LayoutItem& cell : item.children) {
            if (cell.entryIndex < 0 || cell.entryIndex >= frame.apps.Count() || !frame.MeetsClip(cell.rect)) continue;
            PaintCell(frame, cell);
        }
    }
}

void LauncherPainter::PaintCell(Frame& frame, const LayoutItem& cell) {
    const AppEntry& entry = frame.apps.At(cell.entryIndex);
    // Without an `isActive` callback, no entry counts as running.
    const bool active = frame.view.isActive && frame.view.isActive(cell.entryIndex);
    const bool mouseOver = !frame.view.fading && frame.pointer && cell.rect.Contains(*frame.pointer);
    const bool focused = !frame.view.fading && cell.entryIndex == frame.view.focusEntry;
    const Theme* theme = frame.themes.GetActiveTheme();
    // A theme with "cellFocus" uses it for the focused cell; otherwise focus borrows the
    // mouse-over names.
    const char* element = focused && theme && theme->elements.count("cellFocus") != 0
                              ? "cellFocus"
                              : CellElementName(mouseOver || focused, active);
    frame.themes.DrawElement(element, frame.surface, cell.rect, frame.clip);

    // `cell.hover` blends the plain and mouse-over rects, and the caption colours, through MixRect
    // and MixColor.
    const float v = cell.hover;
    const Rect icon = MixRect(frame.Resolve("icon", cell.rect), frame.Resolve("iconMO", cell.rect), v);
    if (frame.MeetsClip(icon)) {
        const int w = icon.Width();
        const int h = icon.Height();
        // The icon is drawn as a square on the smaller side, centred in the rect.
        const int side = std::min(w, h);
        if (entry.image && w > 0 && h > 0) {
            if (cell.entryIndex == frame.drag.dragEntry) frame.drag.dragImage = DragImage{entry.image, side, side};
            DrawImageInRect(frame.surface, icon.left + w / 2 - side / 2, icon.top + h / 2 - side / 2, *entry.image,
                            side, side);
        }
    }

    const Rect label = MixRect(frame.Resolve("labels", cell.rect), frame.Resolve("labelsMO", cell.rect), v);
    // Labels 1 pixel or less in either side, or outside the clip, are not drawn.
    if (label.Width() <= 1 || label.Height() <= 1 || !frame.MeetsClip(label)) return;
    // With `oneSizeForAll`, the shared font is used; it stays null when fitting failed, and then
    // no caption is drawn.
    HFONT font = frame.uniformLinkFont;
    if (!frame.link.oneSizeForAll) {
        // Each caption gets the largest height at which it alone fits its rectangle.
        const int h = fonts_.FitHeight(frame.link.font, frame.surface.Dc(), label, {cell.caption}, label.Height(), frame.scale);
        font = h != -1 ? fonts_.Font(frame.link.font, h) : nullptr;
    }
    if (font) DrawLabel(frame, frame.link, font, cell.caption, label, MixColor(frame.link.color, frame.link.colorMO, v));
}

void LauncherPainter::PaintStatus(Frame& frame) {
    Rect status;
    // The status line needs a theme rect named "status" that meets the clip.
    if (!frame.themes.GetRect("status", status) || !frame.MeetsClip(status)) return;
    const bool filtering = !frame.view.filterText.empty();
    const LayoutItem* cell = FindCellOfEntry(*frame.view.items, frame.view.hoverEntry);
    // Nothing shows when there is neither typed text nor a hovered cell.
    if (!filtering && !cell) return;
    // The "filter" element goes behind typed text only.
    if (filtering) frame.themes.DrawElement("filter", frame.surface, status, frame.clip);
    const LabelStyle style = frame.themes.GetLabelStyle("status");
    // The style's size is taken as a pixel height at 100 % here.
    HFONT font = fonts_.Font(style.font, frame.scale.Scale(style.font.size));
    if (!font) return;
    if (!filtering) {
        DrawLabel(frame, style, font, cell->caption, status, style.colorMO);
        return;
    }
    // A name is cut at its end, but typed text shows its end: what was typed last.
    frame.labelFont.Use(font);
    HDC dc = frame.surface.Dc();
    // Measures with the font that `labelFont.Use` just selected, so the widths match what
    // DrawLabel draws.
    const auto widthOf = [dc](const std::string& text) {
        const std::wstring wide = Widen(text);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.data(), static_cast<int>(std::min<size_t>(wide.size(), INT_MAX)), &size);
        return static_cast<int>(size.cx);
    };
    DrawLabel(frame, style, font, TypedTextToShow(frame.view.filterText, status.Width(), widthOf), status, style.colorMO);
}

void LauncherPainter::PaintEmptyHint(Frame& frame) {
    const CategoryItems& items = *frame.view.items;
    // Skipped without hint text or without any category to place it in.
    if (frame.view.emptyHint.empty() || items.empty()) return;
    // One line across the first category, below its caption, in the cells' caption style.
    const Rect category = items.begin()->second.rect;
    const Rect hint = EmptyHintArea(category, frame.Resolve("category", category), frame.surface.Height(), frame.scale);
    if (hint.IsEmpty() || !frame.MeetsClip(hint)) return;
    LabelStyle style = frame.link;
    // Centred whatever alignment the theme's link style has.
    style.align = kAlignCenter;
    const int h = fonts_.FitHeight(style.font, frame.surface.Dc(), hint, {frame.view.emptyHint}, hint.Height(), frame.scale);
    if (HFONT font = h != -1 ? fonts_.Font(style.font, h) : nullptr) DrawLabel(frame, style, font, frame.view.emptyHint, hint, style.color);
}

void LauncherPainter::PaintNoMatch(Frame& frame) {
    if (frame.view.noMatchText.empty()) return;
    // Falls back to the whole layout rect when the theme has no "content" rect.
    const Rect content = frame.Resolve("content", frame.themes.layoutRect);
    const Rect area = NoMatchArea(content.IsEmpty() ? frame.themes.layoutRect : content, frame.scale);
    if (area.IsEmpty() || !frame.MeetsClip(area)) return;
    LabelStyle style = frame.themes.GetLabelStyle("link");
    style.align = kAlignCenter;
    const int h = fonts_.FitHeight(style.font, frame.surface.Dc(), area, {frame.view.noMatchText}, area.Height(), frame.scale);
    if (HFONT font = h != -1 ? fonts_.Font(style.font, h) : nullptr) {
        DrawLabel(frame, style, font, frame.view.noMatchText, area, style.color);
    }
}

void LauncherPainter::PaintScrollIndicator(Frame& frame) {
    const Rect bar = frame.view.scrollIndicator;
    if (bar.IsEmpty() || !frame.MeetsClip(bar)) return;
    // In the colour of the cells' captions, which every theme makes readable on its background.
    ScopedBrush brush(CreateSolidBrush(frame.link.color));
    const RECT r{bar.left, bar.top, bar.right, bar.bottom};
    FillRect(frame.surface.Dc(), &r, brush.Get());
}

void LauncherPainter::DrawLabel(Frame& frame, const LabelStyle& style, HFONT font, const std::string& text,
                                const Rect& rect, ColorRef color) {
    HDC dc = frame.surface.Dc();
    frame.labelFont.Use(font);
    // Transparent, so only the glyphs paint over the theme's elements.
    SetBkMode(dc, TRANSPARENT);
    const UINT format = kLabelFormat | AlignmentFormat(style.align);
    // GDI reads narrow text in the system's legacy code page, whatever the program's: only the
    // wide call draws every script.
    const std::wstring wide = Widen(text);
    const int length = static_cast<int>(std::min<size_t>(wide.size(), INT_MAX));
    // Shadows go first. Each offset is scaled to the monitor, then by the surface ratio: a scaled
    // offset of 3 with sx 2.0 moves the copy 6 pixels.
    for (const ShadowSpec& shadow : style.shadows) {
        const int dx = static_cast<int>(static_cast<float>(frame.scale.Scale(shadow.x)) * frame.sx);
        const int dy = static_cast<int>(static_cast<float>(frame.scale.Scale(shadow.y)) * frame.sy);
        RECT shifted{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
        SetTextColor(dc, shadow.color);
        DrawTextW(dc, wide.data(), length, &shifted, format);
    }
    // The main text is drawn last so it sits above its shadows.
    RECT plain{rect.left, rect.top, rect.right, rect.bottom};
    SetTextColor(dc, color);
    DrawTextW(dc, wide.data(), length, &plain, format);
}

}  // namespace zelk
