/*
 * Keeps the grid's scroll offset within 0 to MaxOffset and answers the window's questions in
 * pixels: how far the items move, what must scroll into view, and where the indicator and the
 * edge-scroll steps fall. Fit must run after each layout so that Scrolls, MaxOffset and the
 * viewport are current; every other answer reads what Fit left. Sums are taken in 64 bits and
 * clamped back to int.
 */
#include "launcher/grid_scroll.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zelk {
namespace {

int Clamp64(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

void GridScroll::Fit(int contentHeight, int room, VerticalSpan viewport) {
    contentHeight_ = std::max(0, contentHeight);
    room_ = std::max(0, room);
    viewport_ = viewport;
    // The offset is kept as far as the new range allows: an offset of 500 with a new maximum of
    // 300 becomes 300.
    offset_ = std::clamp(offset_, 0, MaxOffset());
}

int GridScroll::MaxOffset() const { return Scrolls() ? contentHeight_ - room_ : 0; }

int GridScroll::ScrollBy(int pixels) {
    const int before = offset_;
    offset_ = Clamp64(std::clamp<std::int64_t>(std::int64_t{offset_} + pixels, 0, MaxOffset()));
    // Example: offset 100 and ScrollBy(50) with a maximum of 120 sets 120 and returns -20.
    return before - offset_;
}

int GridScroll::RevealDistance(int top, int bottom) const {
    if (!Scrolls()) return 0;
    // The distance goes to ScrollBy: positive moves the items up.
    if (top < viewport_.top) return Clamp64(std::int64_t{top} - viewport_.top);
    if (bottom > viewport_.bottom) {
        const std::int64_t down = std::int64_t{bottom} - viewport_.bottom;
        // A span taller than the viewport shows its top.
        return Clamp64(std::min<std::int64_t>(down, std::int64_t{top} - viewport_.top));
    }
    return 0;
}

bool GridScroll::Shows(Point p) const { return !Scrolls() || (p.y >= viewport_.top && p.y < viewport_.bottom); }

Rect GridScroll::Indicator(const Rect& track, DisplayScale scale) const {
    if (!Scrolls() || contentHeight_ <= 0) return Rect{};
    const int span = viewport_.bottom - viewport_.top;
    if (span <= 0) return Rect{};
    const int kWidth = scale.Scale(4);
    const int kInset = scale.Scale(2);
    const int kShortest = scale.Scale(16);
    // Example: a span of 400, room 600 and content 1200 give a bar 200 long; a short bar keeps at
    // least 16 scaled pixels, but never more than the span.
    const int length = std::clamp(static_cast<int>(std::int64_t{span} * room_ / contentHeight_), std::min(kShortest, span), span);
    const int travel = span - length;
    const int max = MaxOffset();
    // The bar's top moves in proportion to the offset: an offset of half the maximum puts it
    // halfway along its travel.
    const int top = viewport_.top + (max > 0 ? static_cast<int>(std::int64_t{travel} * offset_ / max) : 0);
    return Rect{track.right - kInset - kWidth, top, track.right - kInset, top + length};
}

int WheelScrollDistance(int delta, int rowPitch) {
    // Example: one notch away from the user (120) with a row pitch of 80 gives -80, moving the
    // view up the grid.
    return Clamp64(-(std::int64_t{delta} * std::max(1, rowPitch)) / 120);
}

int EdgeScrollStep(int y, VerticalSpan viewport, int zone, int maxStep) {
    // A viewport no taller than its two zones leaves no room between them, so nothing scrolls.
    if (zone <= 0 || maxStep <= 0 || viewport.bottom - viewport.top <= 2 * zone) return 0;
    const auto step = [&](std::int64_t depth) {
        // One pixel at the zone's inner edge, `maxStep` at the viewport's edge and beyond.
        const std::int64_t clamped = std::clamp<std::int64_t>(depth, 1, zone);
        return static_cast<int>(std::max<std::int64_t>(1, clamped * maxStep / zone));
    };
    if (y < viewport.top + zone) return -step(std::int64_t{viewport.top} + zone - y);
    // The +1 makes the zone's first row a depth of 1, as at the top zone, where y = top + zone - 1
    // gives 1.
    if (y >= viewport.bottom - zone) return step(std::int64_t{y} - (viewport.bottom - zone) + 1);
    return 0;
}

Point PointOnShownGrid(const GridScroll& scroll, Point p) {
    if (scroll.Shows(p)) return p;
    return Point{std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::min() / 2};
}

}  // namespace zelk
