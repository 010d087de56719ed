// How the launcher looks while the system's high-contrast mode is on: the user's system colours
// instead of the theme, no picture behind any text, and a focus frame that stands out from both
// the cell it marks and the background. Pure logic; the window reads the mode and the colours.
#pragma once

#include "framework/display_scale.h"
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
    // The focus rectangle around the focused cell, as wide as ContrastSizes says.
    ColorRef focusFrame = 0;
    // The cell under the pointer gets a frame of its own, narrower.
    ColorRef hotFrame = 0;
    ColorRef hintText = 0;
    friend bool operator==(const ContrastLook&, const ContrastLook&) = default;
};

// The look for `colors` on a window whose colour key is `keyColor` (those pixels are holes):
// nothing is drawn in the key colour, and the focus frame takes the caption colour unless that is
// the fill's, then the highlight's caption colour.
ContrastLook ContrastLookOf(const SystemColors& colors, ColorRef keyColor);

// The widths and marks of the high-contrast look in pixels on the launcher's monitor, whose scale
// may differ from the system's: the frames grow with it and are never thinner than at 100 %.
struct ContrastSizes {
    int focusWidth = 2;
    int hotWidth = 1;
    // The running mark: a square of `markSide` pixels in the cell's top left corner, `markInset`
    // pixels inside the focus frame.
    int markSide = 6;
    int markInset = 2;
    friend bool operator==(const ContrastSizes&, const ContrastSizes&) = default;
};
ContrastSizes ContrastSizesAt(DisplayScale scale);

// Where the running mark of `cell` goes; empty when the cell is too small to hold it beside the
// focus frame.
Rect RunningMarkRect(const Rect& cell, const ContrastSizes& sizes);

}  // namespace zelk
