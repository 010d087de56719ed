/*
 * Decides whether a mouse event reported anywhere on the desktop hides the launcher, and unpacks
 * that event's screen point from the hook message.
 */
#include "launcher/outside_mouse.h"

namespace zelk {

bool OutsideMouseHides(OutsideMouseState& state, const std::function<bool()>& overOtherThreadsWindow) {
    if (!state.visible || state.dragging || state.fading) return false;
    if (state.ignoreNextOutsideEvent) {
        state.ignoreNextOutsideEvent = false;
        return false;
    }
    return overOtherThreadsWindow();
}

Point HookMessagePoint(std::int64_t lParam) {
    const auto packed = static_cast<std::uint32_t>(lParam);
    // Each 16-bit half is converted to int16_t, so a high half of 0xFFFF reads as x = -1.
    return Point{static_cast<std::int16_t>(packed >> 16), static_cast<std::int16_t>(packed & 0xFFFFu)};
}

}  // namespace zelk
