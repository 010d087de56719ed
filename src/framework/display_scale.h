// The scale of the monitor a window is shown on: sizes are written for 100 % (96 pixels per inch)
// and become pixels at the monitor's dots per inch. Every size goes through Scale, so rounding is
// the same everywhere: MulDiv's, the exact quotient rounded half away from zero.
#pragma once

#include "framework/geometry.h"

namespace zelk {

class DisplayScale {
public:
    static constexpr int kBaseDpi = 96;
    // The dots per inch accepted; anything outside (an unset 0, a broken answer) counts as 100 %.
    static constexpr int kMinDpi = 24;
    static constexpr int kMaxDpi = 96 * 8;

    constexpr DisplayScale() = default;
    explicit constexpr DisplayScale(int dpi) : dpi_(dpi >= kMinDpi && dpi <= kMaxDpi ? dpi : kBaseDpi) {}
    static constexpr DisplayScale FromPercent(int percent) {
        return DisplayScale(static_cast<int>((static_cast<long long>(percent) * kBaseDpi + 50) / 100));
    }

    constexpr int Dpi() const { return dpi_; }
    // The scale in whole percent, rounded: 120 dpi is 125 %, 168 dpi 175 %.
    constexpr int Percent() const { return (dpi_ * 100 + kBaseDpi / 2) / kBaseDpi; }
    constexpr bool IsUnscaled() const { return dpi_ == kBaseDpi; }

    // A size (or offset) at 100 % in pixels at this scale, saturated to the int range.
    int Scale(int sizeAt100) const;
    // Pixels at this scale back to 100 %, rounded the same way (a pointer position, a window
    // size the user chose).
    int Unscale(int pixels) const;

    Point Scale(Point p) const { return Point{Scale(p.x), Scale(p.y)}; }
    Point Unscale(Point p) const { return Point{Unscale(p.x), Unscale(p.y)}; }
    // Each edge scaled on its own, so rectangles that share an edge at 100 % share it scaled.
    Rect Scale(const Rect& r) const { return Rect{Scale(r.left), Scale(r.top), Scale(r.right), Scale(r.bottom)}; }

    // A position in pixels at `from` moved to this scale: what a point laid out at one scale is
    // once the same layout is made at this one.
    Point From(DisplayScale from, Point p) const;

    friend constexpr bool operator==(DisplayScale, DisplayScale) = default;

private:
    int dpi_ = kBaseDpi;
};

}  // namespace zelk
