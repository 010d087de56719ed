// Portable geometry and colour types shared by every subsystem.
#pragma once

#include <cstdint>

namespace zelk {

// Red in the low byte, as the Windows COLORREF.
using ColorRef = std::uint32_t;

constexpr ColorRef MakeRgb(int r, int g, int b) {
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

// Every themed window fills its surface with this colour first; layered windows key it out.
constexpr ColorRef kKeyColor = MakeRgb(1, 2, 3);

// a - b, clamped to the int range instead of overflowing.
constexpr int SaturatedDifference(int a, int b) {
    const std::int64_t difference = std::int64_t{a} - b;
    if (difference > INT32_MAX) return INT32_MAX;
    if (difference < INT32_MIN) return INT32_MIN;
    return static_cast<int>(difference);
}

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Left/top inclusive, right/bottom exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Saturated to the int range: a rectangle from outside input may span more than 2^31 pixels.
    constexpr int Width() const { return SaturatedDifference(right, left); }
    constexpr int Height() const { return SaturatedDifference(bottom, top); }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(Point p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The overlap of two rectangles; empty (all zero) when they do not meet, like IntersectRect.
constexpr Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
           a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (r.IsEmpty()) return Rect{};
    return r;
}
constexpr bool Intersects(const Rect& a, const Rect& b) { return !Intersect(a, b).IsEmpty(); }

}  // namespace zelk
