// Where an empty grid shows its hint, which also takes the click that leads to Add Programs.
#pragma once

#include "framework/geometry.h"

namespace zelk {

// One line across the category, below its caption, a twentieth of the category's width in from
// either side, at most a sixteenth of that width tall (16 pixels at least) and not below
// `bottomLimit`.
Rect EmptyHintArea(const Rect& category, const Rect& caption, int bottomLimit);

}  // namespace zelk
