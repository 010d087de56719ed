// Drawing a theme element: its parts in step order, each resolved against the parent rectangle and
// drawn whole when it meets the clip rectangle at all.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "framework/handles_win.h"
#include "imaging/image_math.h"
#include "imaging/paint_surface_win.h"
#include "theme/placement.h"
#include "theme/theme_image_win.h"
#include "theme/theme_manager.h"

namespace zelk {
namespace {

Rect Normalized(Rect r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

RECT ToRECT(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

void DrawColorFill(const ColorFillPrimitive& fill, PaintSurface& surface, const Rect& parent, const Rect& clip,
                   DisplayScale scale) {
    const Rect shape = Normalized(ResolveRect(ScalePlacement(fill.placement, scale), parent, fill.placement.flags));
    if (!Intersects(shape, clip)) return;
    // The quickest opaque fill GDI has: an empty opaque text output.
    const RECT area = ToRECT(shape);
    SetBkColor(surface.Dc(), fill.color);
    ExtTextOutW(surface.Dc(), 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

// The gradient is computed straight into the surface's pixels, with GradientFill's interpolation
// of the premultiplied vertices and AlphaBlend's source-over rule: a temporary bitmap of the
// gradient's size would cost a fresh allocation (and its page faults) on every paint.
void DrawGradient(const GradientPrimitive& gradient, PaintSurface& surface, const Rect& parent, const Rect& clip,
                  DisplayScale scale) {
    const Rect shape = ResolveRect(ScalePlacement(gradient.placement, scale), parent, gradient.placement.flags);
    if (!Intersects(Normalized(shape), clip)) return;
    // Only the part on the surface is computed, so a gradient may be as large as a window gets
    // (a launcher with thousands of entries is far taller than any bitmap).
    const std::int64_t width = std::int64_t{shape.right} - shape.left;
    const std::int64_t height = std::int64_t{shape.bottom} - shape.top;
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX || !surface.HasPixels()) return;
    const auto vertices = GradientVertices(static_cast<int>(width), static_cast<int>(height),
                                           GradientEnds{gradient.color1, gradient.alpha1, gradient.color2, gradient.alpha2});
    // The surface's pixels start at the corner of the area it holds.
    const Rect area = surface.PixelArea();
    const auto shifted = [](int value, int by) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{value} - by, INT_MIN, INT_MAX));
    };
    const Rect placed{shifted(shape.left, area.left), shifted(shape.top, area.top), shifted(shape.right, area.left),
                      shifted(shape.bottom, area.top)};
    BlendGradient(surface.AreaPixels(), placed, vertices, gradient.horizontal);
}

void DrawBitmap(const BitmapPrimitive& bitmap, PaintSurface& surface, const Rect& parent, const Rect& clip,
                ImageDrawMode mode, DisplayScale scale) {
    ThemeImage* image = bitmap.image.get();
    if (!image) return;
    const ImageSize size = image->SizeAt(scale);
    const Rect shape = ResolveRect(ScalePlacement(bitmap.placement, scale), parent, bitmap.placement.flags,
                                   CenteringSize{size.width, size.height});
    const Rect visible = Intersect(Normalized(shape), clip);
    if (visible.IsEmpty()) return;
    image->destination = shape;
    image->Draw(surface, visible, mode, scale);
}

struct PolygonBox {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    void Widen(const POINT& p) {
        left = std::min(left, static_cast<int>(p.x));
        top = std::min(top, static_cast<int>(p.y));
        right = std::max(right, static_cast<int>(p.x));
        bottom = std::max(bottom, static_cast<int>(p.y));
    }
    // The box spans from the smallest to the largest coordinate (both inside), so a polygon on
    // one line has an empty box.
    Rect AsRect() const { return Rect{left, top, right, bottom}; }
};

int SaturatedDifference(int high, int low) {
    const long long difference = static_cast<long long>(high) - low;
    return static_cast<int>(std::clamp<long long>(difference, INT_MIN, INT_MAX));
}

PolygonBox BoxOf(const std::vector<POINT>& points) {
    PolygonBox box;
    for (const POINT& p : points) box.Widen(p);
    return box;
}

void DrawPolygon(const PolygonPrimitive& polygon, PaintSurface& surface, const Rect& parent, const Rect& clip,
                 DisplayScale scale) {
    if (polygon.points.empty()) return;
    std::vector<PolygonPoint> scaledPoints;
    if (!scale.IsUnscaled()) {
        scaledPoints.reserve(polygon.points.size());
        for (const PolygonPoint& p : polygon.points) scaledPoints.push_back(ScalePolygonPoint(p, scale));
    }
    const std::vector<PolygonPoint>& declared = scale.IsUnscaled() ? polygon.points : scaledPoints;
    std::vector<POINT> points;
    points.reserve(declared.size());
    bool centred = false;
    for (const PolygonPoint& p : declared) {
        points.push_back(POINT{ResolveX(p.x, p.xPercent, parent), ResolveY(p.y, p.yPercent, parent)});
        centred = centred || p.flags != 0;
    }
    PolygonBox box = BoxOf(points);
    if (centred) {
        // Centring needs the polygon's own extent, known only once every point is placed.
        const CenteringSize extent{SaturatedDifference(box.right, box.left), SaturatedDifference(box.bottom, box.top)};
        for (size_t i = 0; i < points.size(); ++i) {
            const Point placed = ResolvePoint(declared[i], parent, declared[i].flags, extent);
            points[i] = POINT{placed.x, placed.y};
        }
        box = BoxOf(points);
    }
    if (!Intersects(box.AsRect(), clip)) return;

    // A pen of width 0 is GDI's one-pixel pen, so even a borderless polygon gets a thin border;
    // scaled, that border is as thick as one pixel at 100 % scaled.
    const int border = scale.IsUnscaled() ? polygon.borderSize : scale.Scale(std::max(1, polygon.borderSize));
    ScopedPen pen(CreatePen(PS_SOLID, border, polygon.borderColor));
    ScopedBrush brush(CreateSolidBrush(polygon.color));
    SelectionScope penScope(surface.Dc(), pen.Get());
    SelectionScope brushScope(surface.Dc(), brush.Get());
    Polygon(surface.Dc(), points.data(), static_cast<int>(std::min<size_t>(points.size(), INT_MAX)));
}

template <typename Part>
const Part* PartAt(const std::vector<Part>& parts, std::int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= parts.size()) return nullptr;
    return &parts[static_cast<size_t>(index)];
}

}  // namespace

void ThemeManager::DrawElement(const std::string& name, PaintSurface& surface, const std::optional<Rect>& parent,
                               const Rect& clip) {
    const Theme& theme = GetCurrentTheme();
    const auto found = theme.elements.find(name);
    if (found == theme.elements.end()) return;
    const ThemeElement& element = found->second;
    const Rect within = parent ? *parent : layoutRect;
    const Rect normalizedClip = Normalized(clip);
    for (const DrawStep& step : element.steps) {
        switch (step.kind) {
            case PrimitiveKind::ColorFill:
                if (const auto* fill = PartAt(element.fills, step.index)) {
                    DrawColorFill(*fill, surface, within, normalizedClip, layoutScale);
                }
                break;
            case PrimitiveKind::Gradient:
                if (const auto* gradient = PartAt(element.gradients, step.index)) {
                    DrawGradient(*gradient, surface, within, normalizedClip, layoutScale);
                }
                break;
            case PrimitiveKind::Bitmap:
                if (const auto* bitmap = PartAt(element.bitmaps, step.index)) {
                    DrawBitmap(*bitmap, surface, within, normalizedClip, imageDrawMode, layoutScale);
                }
                break;
            case PrimitiveKind::Polygon:
                if (const auto* polygon = PartAt(element.polygons, step.index)) {
                    DrawPolygon(*polygon, surface, within, normalizedClip, layoutScale);
                }
                break;
        }
    }
}

std::optional<Rect> ThemeManager::OpaqueCoverOf(const std::string& name, const Rect& parent) {
    const Theme& theme = GetCurrentTheme();
    const auto found = theme.elements.find(name);
    if (found == theme.elements.end() || found->second.steps.empty()) return std::nullopt;
    const ThemeElement& element = found->second;
    const DrawStep& first = element.steps.front();
    if (first.kind != PrimitiveKind::ColorFill) return std::nullopt;
    const ColorFillPrimitive* fill = PartAt(element.fills, first.index);
    if (!fill) return std::nullopt;
    return Normalized(ResolveRect(ScalePlacement(fill->placement, layoutScale), parent, fill->placement.flags));
}

}  // namespace zelk
