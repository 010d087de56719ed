// Where an empty grid shows its hint, which also takes the click that leads to Add Programs.
#pragma once

#include "framework/geometry.h"

namespace zelk {

// One line across the category, below its caption, a twentieth of the category's width in from
// either side, at most a sixteenth of that width tall (16 pixels at least) and not below
// `bottomLimit`.
Rect EmptyHintArea(const Rect& category, const Rect& caption, int bottomLimit);

// Where typed text that matches nothing is said: one line across the middle of the grid's content
// area, a twentieth of its width in from either side, as tall as the empty grid's hint (less in a
// lower area).
Rect NoMatchArea(const Rect& content);

}  // namespace zelk
