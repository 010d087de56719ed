// The part of the current theme that the launcher's layout reads.
#pragma once

#include "launcher/layout.h"

namespace zelk {

class ThemeManager;

// "content" and "cells" of the current theme, the minimum size and cell spacing of the active
// theme, and the label limit of "link".
LayoutTheme LayoutThemeOf(ThemeManager& themes);
// The same at `scale`: the sizes in pixels of a monitor at that scale.
LayoutTheme LayoutThemeOf(ThemeManager& themes, DisplayScale scale);

}  // namespace zelk
