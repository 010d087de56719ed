// How the launcher looks while the system's high-contrast mode is on: the user's system colours
// instead of the theme, no picture behind any text, and a focus frame that stands out from both
// the cell it marks and the background. Pure logic; the window reads the mode and the colours.
#pragma once

#include "framework/geometry.h"

namespace zelk {

// The system colours the launcher draws with in high contrast.
struct SystemColors {
    ColorRef window = 0;         // background
    ColorRef windowText = 0;     // captions
    ColorRef highlight = 0;      // the focused cell's fill
    ColorRef highlightText = 0;  // its caption
    ColorRef grayText = 0;       // what is said about the grid (empty, no match)
};

struct ContrastLook {
    ColorRef background = 0;
    ColorRef text = 0;
    ColorRef focusFill = 0;
    ColorRef focusText = 0;
    // The focus rectangle around the focused cell, `focusWidth` pixels wide.
    ColorRef focusFrame = 0;
    int focusWidth = 2;
    // The cell under the pointer gets a frame of its own, one pixel narrower.
    ColorRef hotFrame = 0;
    ColorRef hintText = 0;
    friend bool operator==(const ContrastLook&, const ContrastLook&) = default;
};

// The look for `colors` on a window whose colour key is `keyColor` (those pixels are holes):
// nothing is drawn in the key colour, and the focus frame takes the caption colour unless that is
// the fill's, then the highlight's caption colour. `scale` is the display scale in percent; the
// focus frame grows with it and is never under 2 pixels.
ContrastLook ContrastLookOf(const SystemColors& colors, ColorRef keyColor, int scale = 100);

}  // namespace zelk
