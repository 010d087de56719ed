#include "launcher/pointer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "catalog/app_list.h"
#include "launcher/tests/test_theme.h"

namespace zelk {
namespace {

// Two categories side by side in rows: "Misc" holds entries 0, 1, 2 in one row of 50-pixel cells
// with 10-pixel gaps, "Tools" entries 3 and 4.
class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        apps.Entries().clear();
        drag = DragState{};
        apps.Categories() = {"Misc", "Tools"};
        const char* categoryOf[] = {"Misc", "Misc", "Misc", "Tools", "Tools"};
        const int orders[] = {0, 1, 2, 0, 1};
        for (int i = 0; i < 5; ++i) {
            AppEntry entry;
            entry.name = "entry" + std::to_string(i);
            entry.category = categoryOf[i];
            entry.order = orders[i];
            apps.Entries().push_back(entry);
        }
        items[0].caption = "Misc";
        items[0].rect = Rect{0, 0, 300, 100};
        items[0].children = {Cell(0, 10, 10), Cell(1, 70, 10), Cell(2, 130, 10)};
        items[1].caption = "Tools";
        items[1].rect = Rect{0, 100, 300, 200};
        items[1].children = {Cell(3, 10, 110), Cell(4, 70, 110)};
    }

    static LayoutItem Cell(int entry, int left, int top) {
        LayoutItem cell;
        cell.entryIndex = entry;
        cell.rect = Rect{left, top, left + 50, top + 50};
        return cell;
    }

    // The entries of a category as the layout orders them.
    std::vector<int> Order(const std::string& category) const {
        std::vector<int> entries;
        for (int i = 0; i < apps.Count(); ++i)
            if (apps.At(i).category == category) entries.push_back(i);
        std::stable_sort(entries.begin(), entries.end(), [this](int a, int b) { return apps.At(a).order < apps.At(b).order; });
        return entries;
    }

    // Presses on `from`, moves to `to` and releases there.
    Release Drag(Point from, Point to) {
        PressLeftButton(drag, from);
        TrackDragMove(drag, items, to);
        return ReleaseLeftButton(drag, items, apps, to);
    }

    AppList apps;
    CategoryItems items;
    DragState drag;
};

TEST_F(PointerTest, EntryAtFindsTheCellAndItsPlaceWithLeftAndTopEdgesInside) {
    struct Case {
        Point p;
        int entry;
        int position;
    } cases[] = {
        {{10, 10}, 0, 0},   {{59, 59}, 0, 0},  {{60, 30}, -1, -1}, {{30, 60}, -1, -1}, {{75, 20}, 1, 1},
        {{179, 59}, 2, 2},  {{80, 150}, 4, 1}, {{5, 5}, -1, -1},   {{500, 500}, -1, -1},
    };
    for (const Case& c : cases) {
        const CellHit hit = EntryAt(items, c.p);
        EXPECT_EQ(hit.entryIndex, c.entry) << c.p.x << "," << c.p.y;
        EXPECT_EQ(hit.position, c.position) << c.p.x << "," << c.p.y;
    }
}

TEST_F(PointerTest, CategoryAtTakesTheLowestCategoryAndCountsCellsThatStickOut) {
    EXPECT_EQ(CategoryAt(items, Point{299, 99}), 0);
    EXPECT_EQ(CategoryAt(items, Point{0, 100}), 1);
    EXPECT_EQ(CategoryAt(items, Point{300, 50}), -1);
    items[1].rect = Rect{0, 50, 300, 200};  // overlaps the first
    EXPECT_EQ(CategoryAt(items, Point{5, 60}), 0);
    items[1].children.push_back(Cell(5, 400, 110));  // outside its category
    EXPECT_EQ(CategoryAt(items, Point{410, 120}), 1);
}

TEST_F(PointerTest, DropPositionIsBeforeTheCellOnItsLeftHalfAndAfterItOtherwise) {
    Rect marker{1, 2, 3, 4};
    EXPECT_EQ(DropPositionAt(items, Point{72, 20}, marker), 1);
    EXPECT_EQ(marker, (Rect{66, 10, 69, 60}));
    EXPECT_EQ(DropPositionAt(items, Point{94, 20}, marker), 1);  // just left of the middle at 95
    EXPECT_EQ(DropPositionAt(items, Point{95, 20}, marker), 2);
    EXPECT_EQ(marker, (Rect{121, 10, 124, 60}));
    // An odd width: 51 pixels from 10, the middle is 10 + 25.
    items[0].children[0].rect.right = 61;
    EXPECT_EQ(DropPositionAt(items, Point{34, 20}, marker), 0);
    EXPECT_EQ(DropPositionAt(items, Point{35, 20}, marker), 1);

    const Rect before = marker;
    EXPECT_EQ(DropPositionAt(items, Point{65, 20}, marker), -1);  // the gap between cells
    EXPECT_EQ(marker, before);
    EXPECT_EQ(DropPositionAt(items, Point{600, 20}, marker), -1);
    EXPECT_EQ(marker, before);
}

TEST_F(PointerTest, HoverIsOneInsideAndFallsToZeroHalfACellAway) {
    const Rect cell{100, 100, 140, 120};  // 40 x 20, centre 120, 110
    struct Case {
        Point p;
        float value;
    } cases[] = {
        {{100, 100}, 1.0f}, {{139, 119}, 1.0f}, {{150, 110}, 0.5f}, {{160, 110}, 0.0f}, {{200, 110}, 0.0f},
        {{120, 125}, 0.5f}, {{120, 130}, 0.0f}, {{80, 90}, 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(HoverValue(cell, c.p), c.value) << c.p.x << "," << c.p.y;
    // Along the ellipse at the corner: a quarter of the width beside and a quarter of the height below.
    EXPECT_NEAR(HoverValue(cell, Point{150, 125}), 1.0f - std::hypot(0.5f, 0.5f), 1e-6);
    EXPECT_EQ(HoverValue(Rect{10, 10, 10, 30}, Point{10, 20}), 0.0f);
    EXPECT_EQ(HoverValue(Rect{10, 10, 30, 10}, Point{20, 10}), 0.0f);
}

TEST_F(PointerTest, HoverUpdateReportsOnlyCellsWhoseValueChanged) {
    std::vector<Rect> changed;
    auto record = [&changed](const Rect& r) { changed.push_back(r); };
    UpdateHoverProximity(items, Point{20, 20}, record);
    ASSERT_EQ(changed.size(), 1u);  // only the first cell is near
    EXPECT_EQ(changed[0], items[0].children[0].rect);
    EXPECT_EQ(items[0].children[0].hover, 1.0f);

    changed.clear();
    UpdateHoverProximity(items, Point{21, 21}, record);
    EXPECT_TRUE(changed.empty());

    UpdateHoverProximity(items, Point{65, 35}, record);  // halfway between the first two cells
    EXPECT_EQ(changed.size(), 2u);
    EXPECT_GT(items[0].children[0].hover, 0.0f);
    EXPECT_GT(items[0].children[1].hover, 0.0f);
    EXPECT_LT(items[0].children[1].hover, 1.0f);
}

TEST_F(PointerTest, DirtyRectsRememberEachRectangleOnce) {
    DirtyRects dirty;
    EXPECT_TRUE(dirty.Add(Rect{0, 0, 5, 5}));
    EXPECT_FALSE(dirty.Add(Rect{0, 0, 5, 5}));
    EXPECT_TRUE(dirty.Add(Rect{0, 0, 5, 6}));
    dirty.Clear();
    EXPECT_TRUE(dirty.Add(Rect{0, 0, 5, 5}));
}

TEST_F(PointerTest, APressOnACellBecomesADragOnlyBeyondTwentyPixels) {
    PressLeftButton(drag, Point{20, 20});
    EXPECT_FALSE(TrackDragMove(drag, items, Point{32, 36}));  // 12, 16: exactly 20 away
    EXPECT_FALSE(TrackDragMove(drag, items, Point{20, 40}));
    EXPECT_EQ(drag.dropTarget, -1);
    EXPECT_TRUE(TrackDragMove(drag, items, Point{20, 41}));
    EXPECT_EQ(drag.dragEntry, 0);
    EXPECT_EQ(drag.dropTarget, 0);  // still over the left half of its own cell

    DragState elsewhere;
    PressLeftButton(elsewhere, Point{200, 80});  // on the category, not on a cell
    EXPECT_FALSE(TrackDragMove(elsewhere, items, Point{20, 20}));
    EXPECT_EQ(elsewhere.dragEntry, -1);

    DragState released;
    EXPECT_FALSE(TrackDragMove(released, items, Point{100, 100}));  // no button held
}

TEST_F(PointerTest, AReleaseWithoutDragIsAClickAtTheReleasePoint) {
    PressLeftButton(drag, Point{20, 20});
    TrackDragMove(drag, items, Point{35, 30});
    const Release release = ReleaseLeftButton(drag, items, apps, Point{35, 30});
    EXPECT_EQ(release.outcome, ReleaseOutcome::Click);
    EXPECT_FALSE(drag.buttonDown);
    EXPECT_EQ(Order("Misc"), (std::vector<int>{0, 1, 2}));
}

// The window lost the mouse mid-press (a menu, another window, a hide): the press is over, its
// release drops and launches nothing, and the next press is a plain one again.
TEST_F(PointerTest, ACancelledPressOrDragEndsWithoutADropOrAClick) {
    struct Case {
        const char* name;
        Point movedTo;  // from the middle of entry 0
        bool dragging;
    } cases[] = {
        {"a drag", Point{75, 20}, true},
        {"a press that is no drag yet", Point{25, 25}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PressLeftButton(drag, Point{25, 25});
        ASSERT_EQ(TrackDragMove(drag, items, c.movedTo), c.dragging);
        CancelPress(drag);
        EXPECT_FALSE(drag.buttonDown);
        EXPECT_FALSE(drag.dragging);
        EXPECT_EQ(drag.dragEntry, -1);
        EXPECT_EQ(drag.dropTarget, -1);
        // The marker no longer follows the pointer, which no button holds.
        EXPECT_FALSE(TrackDragMove(drag, items, Point{135, 20}));
        EXPECT_EQ(drag.dropTarget, -1);
        EXPECT_EQ(ReleaseLeftButton(drag, items, apps, Point{135, 20}).outcome, ReleaseOutcome::Nothing);
        EXPECT_EQ(Order("Misc"), (std::vector<int>{0, 1, 2}));
        // The next click is a click, wherever the old drag was aimed.
        PressLeftButton(drag, Point{135, 20});
        EXPECT_EQ(ReleaseLeftButton(drag, items, apps, Point{135, 20}).outcome, ReleaseOutcome::Click);
        EXPECT_EQ(Order("Misc"), (std::vector<int>{0, 1, 2}));
    }

    // With nothing pressed, a cancel changes nothing: a release alone is a click as before.
    SetUp();
    CancelPress(drag);
    EXPECT_EQ(ReleaseLeftButton(drag, items, apps, Point{135, 20}).outcome, ReleaseOutcome::Click);
    // A press on a narrowed grid never becomes a drag.
    PressLeftButton(drag, Point{25, 25}, false);
    EXPECT_FALSE(TrackDragMove(drag, items, Point{75, 20}));
    EXPECT_EQ(ReleaseLeftButton(drag, items, apps, Point{75, 20}).outcome, ReleaseOutcome::Click);
}

TEST_F(PointerTest, DropsWithinTheOwnCategoryReorderIt) {
    struct Case {
        Point from;
        Point to;
        std::vector<int> misc;
    } cases[] = {
        {{135, 20}, {12, 20}, {2, 0, 1}},   // left half of the first cell: first
        {{15, 20}, {175, 20}, {1, 2, 0}},   // right half of the last cell: last
        {{15, 20}, {250, 20}, {1, 2, 0}},   // beside the cells: the end of the category
        {{15, 20}, {65, 20}, {1, 2, 0}},    // the gap between two cells: the end as well
        {{15, 20}, {75, 20}, {0, 1, 2}},    // its neighbour's left half: where it was
    };
    for (const Case& c : cases) {
        SetUp();
        const Release release = Drag(c.from, c.to);
        EXPECT_EQ(release.outcome, ReleaseOutcome::Drop);
        EXPECT_EQ(Order("Misc"), c.misc) << c.to.x;
        EXPECT_FALSE(drag.dragging);
        EXPECT_EQ(drag.dragEntry, -1);
    }
}

TEST_F(PointerTest, ADropIntoAnotherCategoryMovesTheEntryToTheMarkedPlaceAndRenumbers) {
    Drag(Point{75, 20}, Point{72, 120});  // entry 1 onto the left half of entry 4
    EXPECT_EQ(apps.At(1).category, "Tools");
    EXPECT_EQ(Order("Tools"), (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(apps.At(3).order, 0);
    EXPECT_EQ(apps.At(1).order, 1);
    EXPECT_EQ(apps.At(4).order, 2);
    EXPECT_EQ(Order("Misc"), (std::vector<int>{0, 2}));
}

TEST_F(PointerTest, ADropOutsideEveryCategoryAsksAndChangesNothing) {
    const Release release = Drag(Point{75, 20}, Point{400, 20});
    EXPECT_EQ(release.outcome, ReleaseOutcome::DropOutside);
    EXPECT_EQ(release.dragEntry, 1);
    EXPECT_EQ(apps.At(1).category, "Misc");
    EXPECT_EQ(Order("Misc"), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(drag.dragging);
}

TEST_F(PointerTest, MoveEntryToAppendsForPlacesBeyondTheEndAndIgnoresUnknownTargets) {
    MoveEntryTo(items, apps, 0, 1, 7);
    EXPECT_EQ(Order("Tools"), (std::vector<int>{3, 4, 0}));
    MoveEntryTo(items, apps, 2, 5, 0);  // no such category
    MoveEntryTo(items, apps, 9, 0, 0);  // no such entry
    EXPECT_EQ(apps.At(2).category, "Misc");
}

// The launcher is laid out afresh at another scale while an entry is dragged (it was moved onto a
// monitor of another scale): the press's anchor still names the dragged cell, the marker stands
// where the same drop position is in the new layout, and the drag goes on to the same place.
TEST(RescaledDrag, AScaleChangeMidDragKeepsTheAnchorAndTheDropPositionTogether) {
    AppList catalogue;
    catalogue.Categories() = {"Misc"};
    for (int i = 0; i < 6; ++i) {
        AppEntry entry;
        entry.name = "entry" + std::to_string(i);
        entry.category = "Misc";
        entry.order = i;
        catalogue.Entries().push_back(entry);
    }
    LayoutTheme theme;
    theme.content = test_theme::Declared(10, 20, -11, -31);
    const struct {
        int fromPercent;
        int toPercent;
        Point fromOrigin;
        Point toOrigin;
    } cases[] = {{100, 200, {0, 0}, {0, 0}}, {150, 100, {0, -40}, {0, -25}}, {125, 175, {-7, 3}, {11, -2}}};
    for (const auto& c : cases) {
        const DisplayScale from = DisplayScale::FromPercent(c.fromPercent);
        const DisplayScale to = DisplayScale::FromPercent(c.toPercent);
        CategoryItems before;
        BuildLayout(ScaleLayoutTheme(theme, from), catalogue, {from.Scale(400), 0, 3}, before);
        MoveLayout(before, c.fromOrigin);
        DragState drag;
        drag.scale = from;
        const Rect pressed = FindCellOfEntry(before, 1)->rect;
        PressLeftButton(drag, Point{pressed.left + 5, pressed.top + 5});
        // To the left half of entry 4's cell, far enough to drag at any scale.
        const Rect target = FindCellOfEntry(before, 4)->rect;
        const Point over{target.left + target.Width() / 4, target.top + target.Height() / 2};
        ASSERT_TRUE(TrackDragMove(drag, before, over));
        ASSERT_EQ(drag.dragEntry, 1);
        const int dropTarget = drag.dropTarget;
        ASSERT_EQ(dropTarget, 4);  // before entry 4, the fifth cell of the category

        CategoryItems after;
        BuildLayout(ScaleLayoutTheme(theme, to), catalogue, {to.Scale(400), 0, 3}, after);
        MoveLayout(after, c.toOrigin);
        RescaleDrag(drag, c.fromOrigin, to, c.toOrigin);
        EXPECT_EQ(drag.scale, to);
        EXPECT_EQ(EntryAt(after, drag.downPoint).entryIndex, 1) << c.fromPercent << " to " << c.toPercent;
        // The pointer at the same place of the grid, as the system reports it after the relayout.
        const Point inGrid = to.From(from, Point{over.x - c.fromOrigin.x, over.y - c.fromOrigin.y});
        const Point overAfter{inGrid.x + c.toOrigin.x, inGrid.y + c.toOrigin.y};
        Rect expectedMarker;
        EXPECT_EQ(DropPositionAt(after, overAfter, expectedMarker, to), dropTarget);
        // The marker kept until the next move stands where the new one will, give or take the
        // pixels that rounding the cell's edge and the bar's width at either scale cost.
        EXPECT_NEAR(drag.dropMarker.left, expectedMarker.left, 2);
        EXPECT_NEAR(drag.dropMarker.right, expectedMarker.right, 2);
        EXPECT_NEAR(drag.dropMarker.top, expectedMarker.top, 2);
        ASSERT_TRUE(TrackDragMove(drag, after, overAfter));
        EXPECT_EQ(drag.dragEntry, 1);
        EXPECT_EQ(drag.dropTarget, dropTarget);
        EXPECT_EQ(drag.dropMarker, expectedMarker);
        EXPECT_EQ(drag.dropMarker.Width(), to.Scale(3));
    }
}

// A press must travel the drag distance at the layout's scale before it drags: 20 pixels at
// 100 %, 40 at 200 %, so a hand's tremble on a sharp monitor is no drag.
TEST(RescaledDrag, TheDragDistanceScalesWithTheLayout) {
    CategoryItems items;
    items[0].rect = Rect{0, 0, 400, 400};
    LayoutItem cell;
    cell.entryIndex = 0;
    cell.rect = Rect{0, 0, 200, 200};
    items[0].children.push_back(cell);
    for (const auto& [percent, still, moved] : {std::tuple{100, 20, 21}, std::tuple{200, 40, 41}, std::tuple{150, 30, 31}}) {
        DragState drag;
        drag.scale = DisplayScale::FromPercent(percent);
        PressLeftButton(drag, Point{10, 10});
        EXPECT_FALSE(TrackDragMove(drag, items, Point{10 + still, 10})) << percent;
        EXPECT_TRUE(TrackDragMove(drag, items, Point{10 + moved, 10})) << percent;
    }
}

}  // namespace
}  // namespace zelk
