// titan: Zelk's default look. Graphite cards on a slate window with one cool blue accent
// ("full", "compact"), and the same shapes in paper and ink ("light").
//
// Large areas are colour fills and gradients in config.xml; pictures are kept to what fills
// cannot do (anti-aliased corners, glows) and are cut so that the engine's nearest-neighbour
// scaling never shows: corners at their own size, edges one pixel long in the stretched direction.
// Each picture is drawn a second time at twice the size (`k` = 2) for displays at 200 %.
#include "art.h"

namespace zelk::themegen {
namespace {

constexpr int kWindowCorner = 10;  // radius of the window's rounded outline
constexpr int kCardCorner = 7;     // corner pieces of the category cards
constexpr int kHoverCorner = 7;    // corner pieces of the highlighted cell
constexpr int kHoverHeight = 64;   // reference height of the highlight, near a default cell's

struct Palette {
    Color windowBorder;
    Color windowTop;        // the top band; a gradient in config.xml carries it down to windowBase
    Color windowBase;
    Color windowHighlight;  // bevel line under the top border
    Color cardHeader;       // top of the card, fading into cardFill under the caption
    Color cardFill;
    Color cardBorderTop;
    Color cardBorderSide;
    Color cardBorderBottom;
    Color hoverTop;
    Color hoverBottom;
    Color hoverBorderTop;
    Color hoverBorderBottom;
    Color hoverSheen;  // the inner highlight along the top of the highlighted cell
    Color accent;
};

const Palette kDark = {
    Rgb(0x0B0D12), Rgb(0x262C38), Rgb(0x1B1F28), Rgb(0x3B4354),
    Rgb(0x282E3B), Rgb(0x222733), Rgb(0x363D4D), Rgb(0x2B313E), Rgb(0x16191F),
    Rgb(0x3A4559), Rgb(0x2D3546), Rgb(0x63769C), Rgb(0x3B465C), Rgb(0xFFFFFF, 0.10f),
    Rgb(0x4DA3FF),
};

const Palette kLight = {
    Rgb(0xA9B1BE), Rgb(0xFFFFFF), Rgb(0xECEFF4), Rgb(0xFFFFFF),
    Rgb(0xFAFBFD), Rgb(0xFFFFFF), Rgb(0xE1E6ED), Rgb(0xD6DCE5), Rgb(0xC3CAD6),
    Rgb(0xEAF3FF), Rgb(0xD9E9FF), Rgb(0x9CC4FF), Rgb(0x6FA6F2), Rgb(0xFFFFFF, 0.85f),
    Rgb(0x2F7FE6),
};

// Window outline: a 1-pixel border, a bevel line under the top edge that fades down the arcs,
// and flat colours in the corners that meet the fills and the gradient of config.xml.
Canvas WindowReference(const Palette& p, int k) {
    const int size = 64 * k;
    const float r = static_cast<float>(kWindowCorner * k);
    const float line = static_cast<float>(k);
    Canvas c(size, size);
    const Shape outline = RoundRect(0, 0, size, size, r);
    c.Fill(outline, Solid(p.windowBorder));
    c.Fill(Inset(outline, line), [&](float, float y) { return y < size / 2 ? p.windowTop : p.windowBase; });
    c.Fill(Ring(Inset(outline, line), line),
           Linear(0, line, 0, r, {{0, p.windowHighlight}, {1, WithAlpha(p.windowHighlight, 0)}}));
    return c;
}

// Category card: rounded, lit from above (lighter top border, darker bottom one).
Canvas CardReference(const Palette& p, int k) {
    const int size = 48 * k;
    const float r = 6.0f * static_cast<float>(k);
    Canvas c(size, size);
    const Shape outline = RoundRect(0, 0, size, size, r);
    // The border turns from its top to its side colour within the corner pieces, so that the
    // side fills of config.xml continue it.
    const float turn = 5.0f * static_cast<float>(k) / static_cast<float>(size);
    c.Fill(outline, Linear(0, 0, 0, size, {{0, p.cardBorderTop}, {turn, p.cardBorderSide}, {1 - turn, p.cardBorderSide},
                                           {1, p.cardBorderBottom}}));
    c.Fill(Inset(outline, static_cast<float>(k)), [&](float, float y) { return y < size / 2 ? p.cardHeader : p.cardFill; });
    return c;
}

// The highlighted cell: a raised, softly lit tile with an accent line along its bottom edge.
Canvas HoverReference(const Palette& p, int k) {
    const int w = 96 * k;
    const int h = kHoverHeight * k;
    const float f = static_cast<float>(k);
    const float r = 6 * f;
    Canvas c(w, h);
    const Shape outline = RoundRect(0, 0, w, h, r);
    c.Fill(outline, Linear(0, 0, 0, h, {{0, p.hoverBorderTop}, {1, p.hoverBorderBottom}}));
    const Shape inner = Inset(outline, f);
    c.Fill(inner, Linear(0, f, 0, h - f, {{0, p.hoverTop}, {1, p.hoverBottom}}));
    c.Fill(Ring(inner, f), Linear(0, f, 0, h * 0.5f, {{0, p.hoverSheen}, {1, WithAlpha(p.hoverSheen, 0)}}));
    // The accent underline: two rows inside the bottom border, following the corner arcs.
    const Shape underline = Intersect(Ring(inner, 2 * f), RoundRect(-8 * f, h - 4 * f, w + 8 * f, h + 8 * f, 0));
    c.Fill(underline,
           Linear(0, h - 4 * f, 0, h - f, {{0, WithAlpha(p.accent, 0.55f)}, {1, WithAlpha(p.accent, 0.9f)}}));
    return c;
}

// Small caps of accent: the pill beside a category caption and the mark under a running program.
Canvas AccentPill(const Palette& p, int k) {
    const float f = static_cast<float>(k);
    Canvas c(4 * k, 14 * k);
    c.Fill(RoundRect(0, 0, 4 * f, 14 * f, 2 * f),
           Linear(0, 0, 0, 14 * f, {{0, Mix(p.accent, Rgb(0xFFFFFF), 0.25f)}, {1, p.accent}}));
    return c;
}

Canvas RunningMark(const Palette& p, int k) {
    const float f = static_cast<float>(k);
    Canvas c(20 * k, 8 * k);
    const Shape bar = RoundRect(4 * f, 3 * f, 16 * f, 6 * f, 1.5f * f);
    DropShadow(c, bar, 0, 0, 1.6f * f, WithAlpha(p.accent, 0.75f));
    c.Fill(bar, Solid(Mix(p.accent, Rgb(0xFFFFFF), 0.35f)));
    return c;
}

// The trigger window's corner: a quarter disc hugging the screen corner with Zelk's four-tile
// mark, drawn large and scaled down smoothly by the trigger window.
Canvas TriggerCorner(const Palette& p, bool right, bool bottom) {
    const int size = 64;
    const float cx = right ? size : 0;
    const float cy = bottom ? size : 0;
    Canvas c(size, size);
    const Shape disc = Circle(cx, cy, 58);
    c.Fill(disc, Solid(Rgb(0x0D1A33)));
    const Color deep = Mix(p.accent, Rgb(0x0B1A3A), 0.45f);
    c.Fill(Inset(disc, 2), Radial(cx, cy, 60, 60, {{0, Mix(p.accent, Rgb(0xFFFFFF), 0.15f)}, {1, deep}}));
    c.Fill(Ring(Inset(disc, 2), 1.5f), Solid(Rgb(0xFFFFFF, 0.35f)));
    // Four tiles centred on the disc's visual centre, about 4/10 of the radius from the corner.
    const float gx = right ? size - 30.0f : 30.0f;
    const float gy = bottom ? size - 30.0f : 30.0f;
    const float tile = 9;
    const float gap = 3;
    for (int i = 0; i < 4; ++i) {
        const float x = gx + (i % 2 == 0 ? -gap / 2 - tile : gap / 2);
        const float y = gy + (i / 2 == 0 ? -gap / 2 - tile : gap / 2);
        const Shape t = RoundRect(x, y, x + tile, y + tile, 2.2f);
        DropShadow(c, t, 0, 1, 1.2f, Rgb(0x061026, 0.55f));
        c.Fill(t, Solid(Rgb(0xFFFFFF, i == 1 ? 1.0f : 0.86f)));
    }
    return c;
}

}  // namespace

ArtSet RenderTitanArt() {
    ArtSet set;
    // The trigger corners below are drawn large already and scaled down by the trigger window.
    for (int k : {1, 2}) {
        const std::string mark = ScaleMark(k);
        AddCornersAndEdges(set, "images/window", WindowReference(kDark, k), kWindowCorner * k, k);
        AddCornersAndEdges(set, "images/card", CardReference(kDark, k), kCardCorner * k, k);
        AddNineSlice(set, "images/hover", HoverReference(kDark, k), kHoverCorner * k, k);
        AddCornersAndEdges(set, "images/light/card", CardReference(kLight, k), kCardCorner * k, k);
        AddNineSlice(set, "images/light/hover", HoverReference(kLight, k), kHoverCorner * k, k);
        AddImage(set, "images/accent" + mark + ".png", AccentPill(kDark, k));
        AddImage(set, "images/running" + mark + ".png", RunningMark(kDark, k));
        AddImage(set, "images/light/accent" + mark + ".png", AccentPill(kLight, k));
        AddImage(set, "images/light/running" + mark + ".png", RunningMark(kLight, k));
    }
    AddImage(set, "images/trigger_tl.png", TriggerCorner(kDark, false, false));
    AddImage(set, "images/trigger_tr.png", TriggerCorner(kDark, true, false));
    AddImage(set, "images/trigger_br.png", TriggerCorner(kDark, true, true));
    AddImage(set, "images/trigger_bl.png", TriggerCorner(kDark, false, true));
    return set;
}

}  // namespace zelk::themegen
