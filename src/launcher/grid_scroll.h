// A grid taller than the room its monitor's work area leaves: the launcher is as tall as that
// room and shows a window onto the grid, moved up by an offset. Cells are drawn and taken only
// within the viewport, the span of the window between the theme's top and bottom margins, so a
// cell scrolled under the top margin is neither seen nor clicked. When the grid fits, nothing
// scrolls and every point counts. Pure arithmetic; the window feeds it placements and pointer
// positions and moves its layout by what it answers.
#pragma once

#include "framework/display_scale.h"
#include "framework/geometry.h"

namespace zelk {

// Where the cells of a window `height` tall show: from the top margin to the bottom margin of the
// theme's "content" rect, in window coordinates.
struct VerticalSpan {
    int top = 0;
    int bottom = 0;
    friend bool operator==(const VerticalSpan&, const VerticalSpan&) = default;
};

class GridScroll {
public:
    // A new layout: the grid is `contentHeight` tall, the window may be at most `room` tall, and
    // the cells of a window that tall show within `viewport`. The offset stays where it was, within
    // the new range.
    void Fit(int contentHeight, int room, VerticalSpan viewport);
    // The next call-up shows the grid's top.
    void Reset() { offset_ = 0; }
    // The grid is laid out afresh at another scale: the offset shows the same part of it (the
    // next Fit keeps it within the new range).
    void Rescale(DisplayScale from, DisplayScale to) { offset_ = to.From(from, Point{0, offset_}).y; }

    bool Scrolls() const { return contentHeight_ > room_; }
    // How tall the window is: the grid's height, or the room when it scrolls.
    int ViewHeight() const { return Scrolls() ? room_ : contentHeight_; }
    int Offset() const { return offset_; }
    int MaxOffset() const;
    const VerticalSpan& Viewport() const { return viewport_; }

    // Moves the view by `pixels` (positive: further down the grid) within the range; returns how
    // far the grid's items must move (the negative of the change of the offset).
    int ScrollBy(int pixels);
    // The ScrollBy distance that brings the span from `top` to `bottom` (window coordinates, as the
    // items are placed now) into the viewport, its top first when it is taller; 0 when it is shown.
    int RevealDistance(int top, int bottom) const;
    // Whether a point of the window lies where cells are shown (always while nothing scrolls).
    bool Shows(Point p) const;
    // The slim bar that shows where the view is, along the right edge of `track` (the viewport's
    // width), as wide as 4 pixels at 100 % at `scale`; empty while nothing scrolls.
    Rect Indicator(const Rect& track, DisplayScale scale = DisplayScale{}) const;

private:
    int contentHeight_ = 0;
    int room_ = 0;
    VerticalSpan viewport_;
    int offset_ = 0;
};

// The wheel's scroll distance for `delta` (120 per notch, positive away from the user, which goes
// up the grid): `rowPitch` pixels per notch.
int WheelScrollDistance(int delta, int rowPitch);

// How far a drag at height `y` scrolls per step: while within `zone` pixels of the viewport's top
// or bottom edge (or beyond it), upward or downward, faster the nearer the edge, at most `maxStep`;
// 0 elsewhere.
int EdgeScrollStep(int y, VerticalSpan viewport, int zone, int maxStep);

// A point of the window mapped for the grid's hit tests: itself where cells show, else a point no
// cell or category holds (the margins of a scrolled grid hide what lies under them).
Point PointOnShownGrid(const GridScroll& scroll, Point p);

}  // namespace zelk
