// Where the trigger window sits: a square of the configured side in one corner of a monitor.
#pragma once

#include <optional>

#include "framework/geometry.h"

namespace zelk {

enum TriggerCorner : int {
    TRIGGER_CORNER_TL = 0,
    TRIGGER_CORNER_TR = 1,
    TRIGGER_CORNER_BR = 2,
    TRIGGER_CORNER_BL = 3,
};

// The square of side `size` in `corner` of `monitor`; none for a corner outside 0..3.
std::optional<Rect> TriggerRect(const Rect& monitor, int corner, int size);

// The theme element drawn for the corner ("triggerTL", ...); null for a corner outside 0..3.
const char* TriggerElementName(int corner);

}  // namespace zelk
