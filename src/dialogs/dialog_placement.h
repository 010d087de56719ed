// Where a dialog opens when it previews its changes on another window: beside that window, so the
// preview stays in sight.
#pragma once

#include <optional>

#include "framework/geometry.h"

namespace zelk {

struct BesidePlacement {
    int width = 0;   // the dialog's outer size
    int height = 0;
    Rect beside;     // the window to keep in sight
    Rect area;       // the monitor's work area
    int gap = 0;
};

// The dialog's top left corner: right of `beside` when it fits in the area there, else left of
// it, top edges level as far as the area allows. Nothing when neither side has room (the dialog
// then opens where it would have).
std::optional<Point> PlaceBeside(const BesidePlacement& placement);

}  // namespace zelk
