#include "launcher/contrast_look.h"

#include <algorithm>

namespace zelk {
namespace {

// The key colour would punch a hole: the nearest other colour looks the same to the eye.
ColorRef AvoidKey(ColorRef color, ColorRef keyColor) {
    if (color != keyColor) return color;
    const int red = RedOf(color);
    return MakeRgb(red < 255 ? red + 1 : red - 1, GreenOf(color), BlueOf(color));
}

}  // namespace

ContrastLook ContrastLookOf(const SystemColors& colors, ColorRef keyColor) {
    ContrastLook look;
    look.background = AvoidKey(colors.window, keyColor);
    look.text = AvoidKey(colors.windowText, keyColor);
    look.focusFill = AvoidKey(colors.highlight, keyColor);
    look.focusText = AvoidKey(colors.highlightText, keyColor);
    look.hintText = AvoidKey(colors.grayText, keyColor);
    // A frame in the fill's own colour would not show around the fill.
    look.focusFrame = look.text != look.focusFill ? look.text : look.focusText;
    // The hot frame shows on the background.
    look.hotFrame = look.focusFill != look.background ? look.focusFill : look.text;
    return look;
}

ContrastSizes ContrastSizesAt(DisplayScale scale) {
    ContrastSizes sizes;
    sizes.focusWidth = std::max(2, scale.Scale(2));
    sizes.hotWidth = std::max(1, scale.Scale(1));
    sizes.markSide = std::max(6, scale.Scale(6));
    sizes.markInset = std::max(2, scale.Scale(2));
    return sizes;
}

Rect RunningMarkRect(const Rect& cell, const ContrastSizes& sizes) {
    const int offset = sizes.focusWidth + sizes.markInset;
    // The mark keeps clear of the frame on every side, so a small cell shows its frame whole.
    if (cell.Width() < 2 * offset + sizes.markSide || cell.Height() < 2 * offset + sizes.markSide) return Rect{};
    const int left = cell.left + offset;
    const int top = cell.top + offset;
    return Rect{left, top, left + sizes.markSide, top + sizes.markSide};
}

}  // namespace zelk
