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

ContrastLook ContrastLookOf(const SystemColors& colors, ColorRef keyColor, int scale) {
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
    look.focusWidth = std::max(2, (2 * std::max(scale, 0) + 50) / 100);
    return look;
}

}  // namespace zelk
