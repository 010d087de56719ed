/*
 * Answers pointer questions against the layout tree (which cell or category is under a point,
 * where a drag would drop, how near the pointer is to each cell) and runs the press, drag and
 * release cycle kept in DragState. PressLeftButton arms a press, and TrackDragMove turns it into a
 * drag once the pointer passes the scaled threshold, then follows the drop target.
 * ReleaseLeftButton ends in a click, a drop outside, or a drop that MoveEntryTo writes into the
 * AppList as new order and category. CancelPress and RescaleDrag adjust the same DragState between
 * those calls.
 */
#include "launcher/pointer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "catalog/app_list.h"

namespace zelk {
namespace {

std::int64_t Squared(std::int64_t v) { return v * v; }

}  // namespace

// Categories are visited in map key order and cells in children order, so the reported position k
// is the cell's index in its category's children, not the entry's stored order.
CellHit EntryAt(const CategoryItems& items, Point p) {
    for (const auto& [index, category] : items) {
        for (size_t k = 0; k < category.children.size(); ++k) {
            const LayoutItem& cell = category.children[k];
            if (cell.rect.Contains(p)) return CellHit{cell.entryIndex, static_cast<int>(k)};
        }
    }
    return CellHit{};
}

int CategoryAt(const CategoryItems& items, Point p) {
    for (const auto& [index, category] : items) {
        if (category.rect.Contains(p)) return index;
    }
    // Second pass only: category rectangles are tried first, so a point inside one category's
    // rectangle wins over a cell of another category that overhangs it.
    for (const auto& [index, category] : items) {
        for (const LayoutItem& cell : category.children) {
            if (cell.rect.Contains(p)) return index;
        }
    }
    return -1;
}

int DropPositionAt(const CategoryItems& items, Point p, Rect& marker, DisplayScale scale) {
    const CellHit hit = EntryAt(items, p);
    if (CategoryAt(items, p) == -1 || hit.entryIndex == -1) return -1;
    const LayoutItem* cell = FindCellOfEntry(items, hit.entryIndex);
    if (!cell) return -1;
    const Rect& r = cell->rect;
    // Example: a cell from x 100 to 160 has mid 130; p.x 129 drops before it at hit.position, p.x
    // 130 after it at hit.position + 1.
    const int mid = r.left + (r.right - r.left) / 2;
    // At 100 % the bar before a cell spans left - 4 to left - 1, and the bar after it spans right
    // + 1 to right + 4.
    const int gap = scale.Scale(1);
    const int width = scale.Scale(3);
    if (p.x < mid) {
        marker = Rect{r.left - gap - width, r.top, r.left - gap, r.bottom};
        return hit.position;
    }
    marker = Rect{r.right + gap, r.top, r.right + gap + width, r.bottom};
    return hit.position + 1;
}

// Example: a 40x20 cell at (0,0) has its centre at (20,10); p at (50,10) gives dx = 30 - 20 = 10,
// dy = 0, d = 10 / 20 = 0.5, value 0.5; p at (60,10) or beyond gives 0.
float HoverValue(const Rect& cell, Point p) {
    const int w = cell.Width();
    const int h = cell.Height();
    if (w <= 0 || h <= 0) return 0.0f;
    const float hw = static_cast<float>(w) * 0.5f;
    const float hh = static_cast<float>(h) * 0.5f;
    // The centre and the distances are taken in 64 bits so that sums of large coordinates cannot
    // overflow int.
    const int cx = static_cast<int>((std::int64_t{cell.left} + cell.right) / 2);
    const int cy = static_cast<int>((std::int64_t{cell.top} + cell.bottom) / 2);
    float dx = static_cast<float>(std::llabs(std::int64_t{p.x} - cx)) - hw;
    float dy = static_cast<float>(std::llabs(std::int64_t{p.y} - cy)) - hh;
    // Distances are measured from the cell's edges, so every point inside the cell gets dx = dy =
    // 0 and value 1.
    if (dx < 0) dx = 0;
    if (dy < 0) dy = 0;
    float d = std::hypot(dx / hw, dy / hh);
    if (d > 1) d = 1;
    return 1.0f - d;
}

void UpdateHoverProximity(CategoryItems& items, Point p, const std::function<void(const Rect&)>& changed) {
    for (auto& [index, category] : items) {
        for (LayoutItem& cell : category.children) {
            const float value = HoverValue(cell.rect, p);
            // An empty `changed` is allowed; the new value is stored either way.
            if (value != cell.hover && changed) changed(cell.rect);
            cell.hover = value;
        }
    }
}

bool DirtyRects::Add(const Rect& r) {
    for (const Rect& known : rects_) {
        // A rectangle equal to one already held is refused, so the caller invalidates it once per
        // event until Clear starts the next event.
        if (known == r) return false;
    }
    rects_.push_back(r);
    return true;
}

// Clearing pressCancelled makes a new press count even after a cancelled one; dragging, dragEntry
// and dropTarget are left as they were.
void PressLeftButton(DragState& drag, Point p, bool mayDrag) {
    drag.downPoint = p;
    drag.buttonDown = mayDrag;
    drag.pressCancelled = false;
}

void CancelPress(DragState& drag) {
    // The coming release is marked as no click only when a press or a drag was actually running.
    if (drag.buttonDown || drag.dragging) drag.pressCancelled = true;
    drag.buttonDown = false;
    drag.dragging = false;
    drag.dragEntry = -1;
    drag.dropTarget = -1;
}

bool TrackDragMove(DragState& drag, const CategoryItems& items, Point p) {
    if (drag.buttonDown && !drag.dragging) {
        // The distance is compared as the launcher always has: the square root of the integer sum.
        const std::int64_t sum = Squared(std::int64_t{p.x} - drag.downPoint.x) + Squared(std::int64_t{p.y} - drag.downPoint.y);
        // Example at 100 %: a move of (12, 16) from the press is sqrt(400) = 20, not more than 20,
        // so no drag; (12, 17) is about 20.8 and starts one.
        if (std::sqrt(static_cast<double>(sum)) > drag.scale.Scale(kDragDistance)) {
            // The dragged entry is the one under the press point, not under the pointer now; a
            // press off every cell gives -1, dragging stays false, and the test repeats on each
            // later move while the button is down.
            drag.dragEntry = EntryAt(items, drag.downPoint).entryIndex;
            drag.dragging = drag.dragEntry != -1;
        }
    }
    if (!drag.dragging) {
        drag.dropTarget = -1;
        return false;
    }
    // While dragging, the marker is recomputed on each move; when p is on no cell, dropTarget
    // becomes -1 and the marker keeps its last rectangle.
    drag.dropTarget = DropPositionAt(items, p, drag.dropMarker, drag.scale);
    return true;
}

// Each point is made relative to the old grid origin, converted from the old scale by to.From,
// then shifted to the new origin; downPoint and both marker corners take the same path.
void RescaleDrag(DragState& drag, Point fromOrigin, DisplayScale to, Point toOrigin) {
    const DisplayScale from = drag.scale;
    // Saturated: a marker far outside the window must not overflow on its way.
    const auto sum = [](int a, int b) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, INT32_MIN, INT32_MAX));
    };
    const auto moved = [&](Point p) {
        const Point inGrid =
            to.From(from, Point{SaturatedDifference(p.x, fromOrigin.x), SaturatedDifference(p.y, fromOrigin.y)});
        return Point{sum(inGrid.x, toOrigin.x), sum(inGrid.y, toOrigin.y)};
    };
    drag.downPoint = moved(drag.downPoint);
    const Point markerTopLeft = moved(Point{drag.dropMarker.left, drag.dropMarker.top});
    const Point markerBottomRight = moved(Point{drag.dropMarker.right, drag.dropMarker.bottom});
    drag.dropMarker = Rect{markerTopLeft.x, markerTopLeft.y, markerBottomRight.x, markerBottomRight.y};
    // Stored last, so the threshold and marker sizes in later TrackDragMove calls use the new
    // scale.
    drag.scale = to;
}

// The category's other cells keep their layout order: those before q take their index i, those at
// or after q take i + 1, and the moved entry takes q. Example: cells A B C D with C moved to
// position 1 give A 0, C 1, B 2, D 4.
void MoveEntryTo(const CategoryItems& items, AppList& apps, int entry, int category, int position) {
    const auto found = items.find(category);
    if (found == items.end() || entry < 0 || entry >= apps.Count()) return;
    const std::vector<LayoutItem>& cells = found->second.children;
    const int n = static_cast<int>(cells.size());
    const int q = (position < 0 || position > n) ? n : position;
    for (int i = 0; i < n; ++i) {
        const int other = cells[static_cast<size_t>(i)].entryIndex;
        // Indices outside the AppList are skipped rather than written.
        if (other == entry || other < 0 || other >= apps.Count()) continue;
        apps.At(other).order = i < q ? i : i + 1;
    }
    AppEntry& moved = apps.At(entry);
    moved.order = q;
    const std::vector<std::string>& names = apps.Categories();
    // The category's name comes from AppList::Categories by index when that index is in range,
    // otherwise from the layout's caption.
    moved.category = category < static_cast<int>(names.size()) ? names[static_cast<size_t>(category)] : found->second.caption;
}

Release ReleaseLeftButton(DragState& drag, const CategoryItems& items, AppList& apps, Point p) {
    // Cleared first, on every path through the release.
    drag.buttonDown = false;
    Release release;
    // A cancelled press swallows exactly this one release, and the flag is reset for the next one.
    if (drag.pressCancelled) {
        drag.pressCancelled = false;
        release.outcome = ReleaseOutcome::Nothing;
        return release;
    }
    // No drag ran: the default Release is returned, outcome Click with dragEntry -1.
    if (!drag.dragging) return release;
    release.dragEntry = drag.dragEntry;
    // The category is read at the release point; if the last move left dropTarget at -1,
    // MoveEntryTo places the entry at that category's end.
    const int category = CategoryAt(items, p);
    if (category == -1) {
        release.outcome = ReleaseOutcome::DropOutside;
    } else {
        release.outcome = ReleaseOutcome::Drop;
        MoveEntryTo(items, apps, drag.dragEntry, category, drag.dropTarget);
    }
    drag.dragging = false;
    drag.dragEntry = -1;
    drag.dropTarget = -1;
    return release;
}

}  // namespace zelk
