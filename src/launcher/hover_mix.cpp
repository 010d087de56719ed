#include "launcher/hover_mix.h"

#include <cmath>

namespace zelk {
namespace {

int Mix(int normal, int mouseOver, float v) {
    return static_cast<int>(std::trunc(static_cast<float>(static_cast<long long>(mouseOver) - normal) * v + static_cast<float>(normal)));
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
