// What the pointer means over the launcher's grid: which cell and category lie under a point,
// where a dragged entry would land, how near the pointer is to each cell, when a press becomes a
// drag, and the new order of a category after a drop. Pure geometry on the layout tree; the window
// only feeds it points and carries out what it answers.
#pragma once

#include <functional>
#include <vector>

#include "framework/display_scale.h"
#include "framework/geometry.h"
#include "launcher/layout.h"

namespace zelk {

class AppList;

struct CellHit {
    int entryIndex = -1;
    int position = -1;  // the cell's place within its category
};

// The first cell, in tree order, that holds `p`.
CellHit EntryAt(const CategoryItems& items, Point p);

// The lowest category whose rectangle holds `p`. A point on a cell that sticks out of its
// category's rectangle still counts for that category, so dropping on a visible cell never
// reads as dropping outside every category. -1 for none.
int CategoryAt(const CategoryItems& items, Point p);

// The insertion position under `p` during a drag: before the cell when `p` lies in its left
// half, after it otherwise; `marker` becomes the bar drawn just outside that edge. -1, with
// `marker` untouched, when `p` is not on a cell of a category.
// The bar is 3 pixels wide at 100 % and one pixel off the cell, both at `scale`.
int DropPositionAt(const CategoryItems& items, Point p, Rect& marker, DisplayScale scale = DisplayScale{});

// How near `p` is to a cell: 1 inside it, falling along an ellipse to 0 at half the cell's width
// beside it or half its height above or below it. A cell without area is never near.
float HoverValue(const Rect& cell, Point p);

// Stores every cell's new hover value for `p` and reports each cell whose value changed.
void UpdateHoverProximity(CategoryItems& items, Point p, const std::function<void(const Rect&)>& changed);

// The rectangles already invalidated during one pointer event, so none is invalidated twice.
class DirtyRects {
public:
    // True when `r` is new (and is now remembered).
    bool Add(const Rect& r);
    void Clear() { rects_.clear(); }

private:
    std::vector<Rect> rects_;
};

// At 100 %; scaled with the layout.
inline constexpr int kDragDistance = 20;

// The left button's press and the drag it may turn into. A press on a cell becomes a drag once
// the pointer moves more than kDragDistance pixels (at the layout's scale) away; a press elsewhere
// never does.
struct DragState {
    // The scale of the layout the points below belong to.
    DisplayScale scale;
    bool buttonDown = false;
    Point downPoint;
    bool dragging = false;
    int dragEntry = -1;
    int dropTarget = -1;  // insertion position under the pointer, -1 none
    Rect dropMarker;
    // The press was taken away before its release (the window lost the mouse, or was hidden): its
    // release, should it still arrive, is no click.
    bool pressCancelled = false;
};

// A press with `mayDrag` false (the grid is narrowed, its places are not the catalogue's) never
// becomes a drag.
void PressLeftButton(DragState& drag, Point p, bool mayDrag = true);
// Ends a press or a drag without a drop: the window lost the mouse or went away.
void CancelPress(DragState& drag);
// Starts the drag when the pointer went far enough from a cell; while dragging, follows the drop
// position. True when a drag is running after the move.
bool TrackDragMove(DragState& drag, const CategoryItems& items, Point p);

// The layout was made afresh at another scale while a press or drag runs: its anchor and marker
// move to where the same places of the grid are now. `fromOrigin` and `toOrigin` are where the
// grid's own origin lay in the window before and after (the window's cut and scroll shift).
void RescaleDrag(DragState& drag, Point fromOrigin, DisplayScale to, Point toOrigin);

enum class ReleaseOutcome {
    Nothing,    // the release of a cancelled press
    Click,      // no drag ran: the cell under the pointer is launched
    Drop,       // the dragged entry was placed into a category
    DropOutside // the dragged entry left every category: ask whether to delete it
};

struct Release {
    ReleaseOutcome outcome = ReleaseOutcome::Click;
    int dragEntry = -1;
};

// Ends the press or the drag at `p`. The release of a cancelled press does nothing. A drop into a category renumbers that category's entries by
// their places, the dragged entry taking the marked one, and moves it there.
Release ReleaseLeftButton(DragState& drag, const CategoryItems& items, AppList& apps, Point p);

// Places `entry` at `position` of category `category` (the end for -1 or a place beyond it):
// the category's other entries are numbered 0, 1, 2, ... around it.
void MoveEntryTo(const CategoryItems& items, AppList& apps, int entry, int category, int position);

}  // namespace zelk
