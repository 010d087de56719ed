/*
 * Computes where the trigger square goes and which theme element is drawn for a corner. Both
 * functions map corners 0..3 in the same order and give nothing for any other index.
 */
#include "launcher/trigger_placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zelk {
namespace {

// Adds in 64 bits and clamps to the int range, so the sum saturates instead of overflowing. For
// example, edge INT_MAX-10 plus 32 gives INT_MAX.
int Offset(int edge, std::int64_t by) {
    return static_cast<int>(std::clamp<std::int64_t>(edge + by, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

std::optional<Rect> TriggerRect(const Rect& m, int corner, int size) {
    switch (corner) {
        case TRIGGER_CORNER_TL: return Rect{m.left, m.top, Offset(m.left, size), Offset(m.top, size)};
        // Right and bottom corners grow inward from the monitor's far edge. The size is negated in
        // 64 bits, so even INT_MIN negates safely. For example, right 1920 and size 32 give left
        // 1888.
        case TRIGGER_CORNER_TR: return Rect{Offset(m.right, -std::int64_t{size}), m.top, m.right, Offset(m.top, size)};
        case TRIGGER_CORNER_BR:
            return Rect{Offset(m.right, -std::int64_t{size}), Offset(m.bottom, -std::int64_t{size}), m.right, m.bottom};
        case TRIGGER_CORNER_BL: return Rect{m.left, Offset(m.bottom, -std::int64_t{size}), Offset(m.left, size), m.bottom};
        default: return std::nullopt;
    }
}

const char* TriggerElementName(int corner) {
    switch (corner) {
        case TRIGGER_CORNER_TL: return "triggerTL";
        case TRIGGER_CORNER_TR: return "triggerTR";
        case TRIGGER_CORNER_BR: return "triggerBR";
        case TRIGGER_CORNER_BL: return "triggerBL";
        default: return nullptr;
    }
}

}  // namespace zelk
