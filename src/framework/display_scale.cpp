#include "framework/display_scale.h"

#include <cstdint>
#include <limits>

namespace zelk {
namespace {

// value * numerator / denominator with the quotient rounded half away from zero (as MulDiv), then
// saturated to the int range; the denominator is positive.
int MulDivRounded(int value, int numerator, int denominator) {
    const std::int64_t product = std::int64_t{value} * numerator;
    const std::int64_t half = denominator / 2;
    const std::int64_t quotient = product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    if (quotient > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (quotient < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(quotient);
}

}  // namespace

int DisplayScale::Scale(int sizeAt100) const {
    if (dpi_ == kBaseDpi) return sizeAt100;
    return MulDivRounded(sizeAt100, dpi_, kBaseDpi);
}

int DisplayScale::Unscale(int pixels) const {
    if (dpi_ == kBaseDpi) return pixels;
    return MulDivRounded(pixels, kBaseDpi, dpi_);
}

Point DisplayScale::From(DisplayScale from, Point p) const {
    if (from == *this) return p;
    return Point{MulDivRounded(p.x, dpi_, from.dpi_), MulDivRounded(p.y, dpi_, from.dpi_)};
}

}  // namespace zelk
