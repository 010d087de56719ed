// Where an empty grid shows its hint, which also takes the click that leads to Add Programs.
#pragma once

#include "framework/display_scale.h"
#include "framework/geometry.h"

namespace zelk {

// One line across the category, below its caption, a twentieth of the category's width in from
// either side, at most a sixteenth of that width tall (16 pixels at 100 % at least, at `scale`)
// and not below `bottomLimit`.
Rect EmptyHintArea(const Rect& category, const Rect& caption, int bottomLimit, DisplayScale scale = DisplayScale{});

// Where typed text that matches nothing is said: one line across the middle of the grid's content
// area, a twentieth of its width in from either side, as tall as the empty grid's hint (less in a
// lower area).
Rect NoMatchArea(const Rect& content, DisplayScale scale = DisplayScale{});

}  // namespace zelk
