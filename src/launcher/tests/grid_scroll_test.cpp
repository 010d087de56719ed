#include "launcher/grid_scroll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/app_list.h"
#include "launcher/layout.h"
#include "launcher/pointer.h"
#include "launcher/tests/test_catalogue.h"
#include "launcher/tests/test_theme.h"

namespace zelk {
namespace {

// A grid 3,000 px tall in a window that may be 1,000 px tall, cells shown from 20 to 970.
GridScroll TallGrid() {
    GridScroll scroll;
    scroll.Fit(3000, 1000, VerticalSpan{20, 970});
    return scroll;
}

TEST(GridScroll, AGridThatFitsNeitherScrollsNorHidesAnything) {
    GridScroll scroll;
    scroll.Fit(800, 1000, VerticalSpan{20, 970});
    EXPECT_FALSE(scroll.Scrolls());
    EXPECT_EQ(scroll.ViewHeight(), 800);
    EXPECT_EQ(scroll.ScrollBy(100), 0);
    EXPECT_EQ(scroll.Offset(), 0);
    EXPECT_EQ(scroll.RevealDistance(-500, -400), 0);
    // The margins take clicks as they always did.
    EXPECT_TRUE(scroll.Shows(Point{5, 2}));
    EXPECT_TRUE(scroll.Shows(Point{5, 990}));
    EXPECT_TRUE(scroll.Indicator(Rect{0, 0, 540, 800}).IsEmpty());
    // Exactly as tall as the room still fits.
    scroll.Fit(1000, 1000, VerticalSpan{20, 970});
    EXPECT_FALSE(scroll.Scrolls());
}

TEST(GridScroll, TheOffsetStaysWithinTheGridAndTheItemsMoveAgainstIt) {
    GridScroll scroll = TallGrid();
    EXPECT_TRUE(scroll.Scrolls());
    EXPECT_EQ(scroll.ViewHeight(), 1000);
    EXPECT_EQ(scroll.MaxOffset(), 2000);
    EXPECT_EQ(scroll.ScrollBy(-50), 0);
    EXPECT_EQ(scroll.ScrollBy(300), -300);
    EXPECT_EQ(scroll.Offset(), 300);
    EXPECT_EQ(scroll.ScrollBy(5000), -1700);
    EXPECT_EQ(scroll.Offset(), 2000);
    EXPECT_EQ(scroll.ScrollBy(-2100), 2000);
    EXPECT_EQ(scroll.Offset(), 0);

    // A new layout keeps the place, within its own range: a narrowed grid pulls the view back.
    scroll.ScrollBy(1500);
    scroll.Fit(3000, 1000, VerticalSpan{20, 970});
    EXPECT_EQ(scroll.Offset(), 1500);
    scroll.Fit(1800, 1000, VerticalSpan{20, 970});
    EXPECT_EQ(scroll.Offset(), 800);
    scroll.Fit(600, 1000, VerticalSpan{20, 970});
    EXPECT_EQ(scroll.Offset(), 0);
    scroll.Fit(3000, 1000, VerticalSpan{20, 970});
    EXPECT_EQ(scroll.Offset(), 0);
    scroll.ScrollBy(700);
    scroll.Reset();
    EXPECT_EQ(scroll.Offset(), 0);
}

TEST(GridScroll, RevealingBringsASpanIntoTheViewport) {
    const GridScroll scroll = TallGrid();
    struct Case { int top; int bottom; int distance; };
    const Case cases[] = {
        {100, 200, 0},     // shown
        {20, 970, 0},      // exactly the viewport
        {-80, 20, -100},   // above: its top goes to the viewport's top
        {10, 60, -10},     // partly under the top margin
        {940, 1000, 30},   // partly under the bottom margin: its bottom goes to the viewport's bottom
        {1500, 1600, 630}, // far below
        {500, 2000, 480},  // taller than the viewport: its top comes to the viewport's top
        {1200, 3000, 1180} // taller and below: its top comes to the viewport's top
    };
    for (const Case& c : cases) EXPECT_EQ(scroll.RevealDistance(c.top, c.bottom), c.distance) << c.top << ".." << c.bottom;
}

TEST(GridScroll, OnlyTheViewportShowsCellsOfAScrolledGrid) {
    const GridScroll scroll = TallGrid();
    EXPECT_TRUE(scroll.Shows(Point{100, 20}));
    EXPECT_TRUE(scroll.Shows(Point{100, 969}));
    EXPECT_FALSE(scroll.Shows(Point{100, 19}));
    EXPECT_FALSE(scroll.Shows(Point{100, 970}));
    EXPECT_EQ(PointOnShownGrid(scroll, Point{7, 500}), (Point{7, 500}));
    EXPECT_NE(PointOnShownGrid(scroll, Point{7, 5}), (Point{7, 5}));
}

TEST(GridScroll, TheIndicatorRunsAlongTheViewportAsTheOffsetGoes) {
    GridScroll scroll = TallGrid();
    const Rect track{10, 0, 530, 1000};
    // A third of the grid is seen: the bar is a third of the viewport (950 px) long.
    const Rect top = scroll.Indicator(track);
    EXPECT_EQ(top, (Rect{524, 20, 528, 20 + 316}));
    scroll.ScrollBy(1000);
    const Rect middle = scroll.Indicator(track);
    EXPECT_EQ(middle.Height(), top.Height());
    EXPECT_EQ(middle.top, 20 + (950 - 316) / 2);
    scroll.ScrollBy(1000);
    EXPECT_EQ(scroll.Indicator(track).bottom, 970);

    // Far more grid than room: the bar keeps a length that can be seen.
    GridScroll huge;
    huge.Fit(1000000, 1000, VerticalSpan{20, 970});
    EXPECT_EQ(huge.Indicator(track).Height(), 16);
    huge.ScrollBy(1000000);
    EXPECT_EQ(huge.Indicator(track).bottom, 970);
}

TEST(GridScroll, TheWheelScrollsARowPerNotchAndAwayFromTheUserGoesUp) {
    struct Case { int delta; int pitch; int distance; };
    const Case cases[] = {{120, 80, -80}, {-120, 80, 80}, {-360, 50, 150}, {60, 80, -40}, {120, 0, -1}};
    for (const Case& c : cases) EXPECT_EQ(WheelScrollDistance(c.delta, c.pitch), c.distance) << c.delta << " " << c.pitch;
}

TEST(GridScroll, ADragNearAnEdgeScrollsFasterTheNearerItIs) {
    const VerticalSpan viewport{20, 970};
    struct Case { int y; int step; };
    const Case cases[] = {
        {500, 0},     // the middle
        {52, 0},      // just outside the top zone (20 + 32)
        {51, -1},     // its inner edge
        {20, -16},    // the viewport's top edge
        {-300, -16},  // above the window: as fast as at the edge
        {937, 0},     // just outside the bottom zone
        {938, 1},
        {969, 16},
        {2000, 16},
    };
    for (const Case& c : cases) EXPECT_EQ(EdgeScrollStep(c.y, viewport, 32, 16), c.step) << c.y;
    // A viewport too low for two zones does not scroll at all: every point would be in one.
    EXPECT_EQ(EdgeScrollStep(25, VerticalSpan{20, 60}, 32, 16), 0);
}

// The grid laid out as the launcher lays out 150 entries, moved as a scrolled view moves it: a
// point in the top margin over a cell scrolled under it takes no click, and the cell comes back
// into the viewport by the distance the scroll asks for.
TEST(GridScroll, CellsUnderTheMarginsOfAScrolledGridAreNotHit) {
    std::vector<test_catalogue::EntrySpec> specs;
    for (int i = 0; i < 150; ++i) specs.push_back({"app" + std::to_string(i), "Misc", i});
    AppList apps = test_catalogue::MakeApps({"Misc"}, specs);
    LayoutTheme theme;
    theme.content = test_theme::Declared(10, 20, -11, -31);
    CategoryItems items;
    const int height = BuildLayout(theme, apps, LayoutRequest{540, 0, 4}, items);
    const int room = 600;
    ASSERT_GT(height, room);
    GridScroll scroll;
    scroll.Fit(height, room, ContentSpan(theme, 540, room));
    EXPECT_EQ(scroll.Viewport(), (VerticalSpan{20, 570}));
    const LayoutItem& first = items.at(0).children.front();
    scroll.ScrollBy(first.rect.bottom - 30);
    MoveLayout(items, Point{0, -scroll.Offset()});
    const Rect moved = items.at(0).children.front().rect;
    ASSERT_LT(moved.top, 20);
    ASSERT_GT(moved.bottom, 0);
    const Point inMargin{moved.left + 5, 5};
    EXPECT_EQ(EntryAt(items, inMargin).entryIndex, 0);
    EXPECT_EQ(EntryAt(items, PointOnShownGrid(scroll, inMargin)).entryIndex, -1);
    EXPECT_EQ(CategoryAt(items, PointOnShownGrid(scroll, inMargin)), -1);

    const int distance = scroll.RevealDistance(moved.top, moved.bottom);
    const int moveBy = scroll.ScrollBy(distance);
    MoveLayout(items, Point{0, moveBy});
    EXPECT_EQ(items.at(0).children.front().rect.top, 20);
    EXPECT_EQ(EntryAt(items, PointOnShownGrid(scroll, Point{moved.left + 5, 25})).entryIndex, 0);
}

}  // namespace
}  // namespace zelk
