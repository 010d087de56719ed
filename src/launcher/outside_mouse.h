// Whether a mouse event that the hook library reports anywhere on the desktop hides the launcher.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/geometry.h"

namespace zelk {

struct OutsideMouseState {
    bool visible = false;
    bool dragging = false;
    bool fading = false;
    // Set when the launcher was just shown by a click that the hook will report too.
    bool ignoreNextOutsideEvent = false;
};

// True when the launcher should fade out. `overOtherThreadsWindow` is asked only when the state
// lets the event count; it says whether the window under the point belongs to another thread.
// Clears `ignoreNextOutsideEvent` when that flag swallowed the event.
bool OutsideMouseHides(OutsideMouseState& state, const std::function<bool()>& overOtherThreadsWindow);

// The screen point the hook library packs into the message's lParam: x in the high 16 bits, y in
// the low 16 bits, both signed, so monitors left of or above the primary one report correctly.
Point HookMessagePoint(std::int64_t lParam);

}  // namespace zelk
