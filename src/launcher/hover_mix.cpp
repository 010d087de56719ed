/*
 * Blends a rectangle's four edges and a colour's red, green and blue channels between their normal
 * and mouse-over values by proximity v. Both go through one helper that works in float, truncates
 * toward zero and saturates to the int range.
 */
#include "launcher/hover_mix.h"

#include <cmath>
#include <limits>

namespace zelk {
namespace {

int Mix(int normal, int mouseOver, float v) {
    // The difference is taken in long long so that mouseOver minus normal cannot overflow int. For
    // example, normal 10, mouseOver 20 and v 0.5 give 15.0, which is 15; normal 0, mouseOver -3
    // and v 0.5 give -1.5, which truncates to -1.
    const float mixed = std::trunc(static_cast<float>(static_cast<long long>(mouseOver) - normal) * v + static_cast<float>(normal));
    // Theme coordinates near the ends of the int range give floats beyond it: saturate.
    if (!(mixed < 2147483648.0f)) return std::numeric_limits<int>::max();
    // Both tests are negated, so a NaN fails the first one and yields the int maximum.
    if (!(mixed >= -2147483648.0f)) return std::numeric_limits<int>::min();
    return static_cast<int>(mixed);
}

}  // namespace

Rect MixRect(const Rect& normal, const Rect& mouseOver, float v) {
    return Rect{Mix(normal.left, mouseOver.left, v), Mix(normal.top, mouseOver.top, v),
                Mix(normal.right, mouseOver.right, v), Mix(normal.bottom, mouseOver.bottom, v)};
}

ColorRef MixColor(ColorRef normal, ColorRef mouseOver, float v) {
    return MakeRgb(Mix(RedOf(normal), RedOf(mouseOver), v), Mix(GreenOf(normal), GreenOf(mouseOver), v),
                   Mix(BlueOf(normal), BlueOf(mouseOver), v));
}

}  // namespace zelk
