// The records a theme package's config.xml becomes: placements, named rects, elements (ordered
// stacks of fills, gradients, images and polygons) and label styles.
//
// The records are plain data. Drawing is not a virtual operation of the parts: DrawElement
// (Windows, render side) walks ThemeElement::steps and dispatches on each step's kind to the part
// at that index of the matching list. Placement arithmetic is in placement.h.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/geometry.h"
#include "theme/font_spec.h"

namespace zelk {

// Centring flags of a placement or polygon point.
inline constexpr std::uint32_t kCenterHorizontally = 1u << 0;
inline constexpr std::uint32_t kCenterVertically = 1u << 1;

// Which coordinates of a placement were written with '%'. Note the order: x1, x2, y1, y2.
struct PercentFlags {
    bool x1 = false;
    bool x2 = false;
    bool y1 = false;
    bool y2 = false;
    friend bool operator==(const PercentFlags&, const PercentFlags&) = default;
};

// The declared position of a rect or of a drawable part. Negative coordinates count from the far
// edge; percentages are of the parent's extent.
struct Placement {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    PercentFlags percent;
    std::uint32_t flags = 0;  // kCenterHorizontally | kCenterVertically
    friend bool operator==(const Placement&, const Placement&) = default;
};

// One named rect of a theme. `resolved` is rewritten by ThemeManager::Layout against the layout
// rectangle; the declared placement never changes.
struct ThemeRect {
    Placement placement;
    Rect resolved;
    PercentFlags resolvedPercent;
};

enum class PrimitiveKind : std::int32_t { ColorFill = 0, Gradient = 1, Bitmap = 2, Polygon = 3 };

// One entry of an element's drawing order: the part at `index` of the list of `kind`.
struct DrawStep {
    PrimitiveKind kind = PrimitiveKind::ColorFill;
    std::int32_t index = 0;
    friend bool operator==(const DrawStep&, const DrawStep&) = default;
};

// The parts resolve their placement afresh on every draw (ResolveRect, placement.h), so they keep
// no working rectangle of their own.

// A solid, opaque rectangle.
struct ColorFillPrimitive {
    Placement placement;
    ColorRef color = 0;
};

// A two-colour gradient with its own alpha at each end, top to bottom unless horizontal.
struct GradientPrimitive {
    Placement placement;
    ColorRef color1 = 0;
    ColorRef color2 = 0;
    std::uint8_t alpha1 = 255;
    std::uint8_t alpha2 = 255;
    bool horizontal = false;
};

// Decoded pixels and scaling cache of one bitmap part; defined by the Windows render side
// (theme_image_win.h). Natively no image is ever created.
class ThemeImage;

// An image from the package, optionally with a mask whose blue channel becomes its alpha.
struct BitmapPrimitive {
    std::string img;   // entry name in the package, backslashes for folders
    std::string mask;  // entry name, empty for none
    Placement placement;
    // Null until LoadImages gives the part its image; elements are copied (by `base`) before any
    // image is loaded, so copies never share one.
    std::shared_ptr<ThemeImage> image;
};

struct PolygonPoint {
    int x = 0;
    int y = 0;
    bool xPercent = false;
    bool yPercent = false;
    std::uint32_t flags = 0;  // kCenterHorizontally | kCenterVertically
    friend bool operator==(const PolygonPoint&, const PolygonPoint&) = default;
};

// A closed, filled polygon; its border is at least one pixel wide even with borderSize 0.
struct PolygonPrimitive {
    ColorRef color = 0;
    ColorRef borderColor = 0;
    int borderSize = 0;
    std::vector<PolygonPoint> points;
};

// What the theme draws under one element name, in `steps` order (later parts paint over earlier).
struct ThemeElement {
    std::vector<DrawStep> steps;
    std::vector<BitmapPrimitive> bitmaps;
    std::vector<GradientPrimitive> gradients;
    std::vector<ColorFillPrimitive> fills;
    std::vector<PolygonPrimitive> polygons;
};

// A copy of the label text, offset by (x, y) pixels, drawn under it.
struct ShadowSpec {
    int x = 0;
    int y = 0;
    ColorRef color = 0;
    friend bool operator==(const ShadowSpec&, const ShadowSpec&) = default;
};

enum LabelAlign : std::int32_t { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };

// How the launcher window writes a kind of text. A default-constructed style is what a theme's
// `label` starts from: Arial 10, black, left, limit 13, no shadows.
struct LabelStyle {
    FontSpec font;
    ColorRef color = 0;
    ColorRef colorMO = 0;  // under the mouse; the window blends from color towards it
    std::int32_t align = kAlignLeft;  // any value other than centre or right draws as left
    bool oneSizeForAll = false;
    std::vector<ShadowSpec> shadows;
    std::int32_t limit = 13;  // longest label in characters
};

// One theme of a package; stored by value under its title.
struct Theme {
    int minWidth = 0;
    int minHeight = 0;
    int spacingLeft = 2;
    int spacingRight = 2;
    int spacingTop = 2;
    int spacingBottom = 2;
    bool transparent = false;
    std::uint8_t alpha = 255;
    ColorRef chromaKey = 0;  // kept as written; the window's colour key is always kKeyColor
    std::map<std::string, LabelStyle> labelStyles;
    std::map<std::string, ThemeRect> rects;
    std::map<std::string, ThemeElement> elements;
};

}  // namespace zelk
