#include "launcher/keyboard_focus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/app_list.h"
#include "launcher/tests/test_catalogue.h"

namespace zelk {
namespace {

using test_catalogue::EntrySpec;
using test_catalogue::MakeApps;

// Three columns. "A": entries 0-4 in rows [0 1 2] [3 4]; "B" empty; "C": entry 5 alone;
// "D": entries 6-9 in rows [6 7 8] [9].
CategoryItems Grid() {
    std::vector<EntrySpec> entries;
    for (int i = 0; i < 5; ++i) entries.push_back({"a" + std::to_string(i), "A", i});
    entries.push_back({"c", "C", 0});
    for (int i = 0; i < 4; ++i) entries.push_back({"d" + std::to_string(i), "D", i});
    CategoryItems items;
    BuildLayout(LayoutTheme{}, MakeApps({"A", "B", "C", "D"}, entries), {300, 0, 3}, items);
    return items;
}

TEST(MoveFocus, FollowsTheGridAcrossRowsOfDifferentLengthsAndCategories) {
    const CategoryItems items = Grid();
    struct Case { int from; FocusMove move; int to; };
    const Case cases[] = {
        {0, FocusMove::Right, 1}, {1, FocusMove::Right, 2}, {2, FocusMove::Right, 2},  // the row ends
        {3, FocusMove::Left, 3},  {4, FocusMove::Left, 3},  {3, FocusMove::Right, 4},
        {4, FocusMove::Right, 4},  // no wrap into the next row or category
        {1, FocusMove::Down, 4},  {2, FocusMove::Down, 4},  // the shorter row's nearest cell
        {0, FocusMove::Down, 3},  {4, FocusMove::Up, 1},    {3, FocusMove::Up, 0},
        {4, FocusMove::Down, 5},  // across the empty category into the next block
        {5, FocusMove::Up, 3},    {5, FocusMove::Down, 6},  {8, FocusMove::Up, 5},
        {8, FocusMove::Down, 9},  {9, FocusMove::Down, 9},  // the last row
        {0, FocusMove::Up, 0},    {7, FocusMove::First, 0},
        {0, FocusMove::Last, 9},  {-1, FocusMove::Down, 0}, {-1, FocusMove::Last, 9},
        {42, FocusMove::Left, 0},  // an entry without a cell starts at the first cell
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoveFocus(items, c.from, c.move), c.to) << c.from << " move " << static_cast<int>(c.move);
    }
}

// What a scrolled grid brings into view for the focus: the cell, its category's caption with its
// first row and its category's bottom margin with its last.
TEST(FocusSpan, ReachesTheCategoryEdgesFromItsFirstAndLastRows) {
    const CategoryItems items = Grid();
    const LayoutItem& a = items.at(0);
    const LayoutItem& c = items.at(2);
    const LayoutItem& d = items.at(3);
    struct Case { int entry; int top; int bottom; };
    const Case cases[] = {
        {1, a.rect.top, a.children[1].rect.bottom},             // A's first row
        {4, a.children[4].rect.top, a.rect.bottom},             // A's last row
        {5, c.rect.top, c.rect.bottom},                         // C's only row
        {7, d.rect.top, d.children[1].rect.bottom},
        {9, d.children[3].rect.top, d.rect.bottom},
    };
    for (const Case& k : cases) {
        const std::optional<VerticalSpan> span = FocusSpan(items, k.entry);
        ASSERT_TRUE(span) << k.entry;
        EXPECT_EQ(*span, (VerticalSpan{k.top, k.bottom})) << k.entry;
    }
    EXPECT_FALSE(FocusSpan(items, 42));
    EXPECT_FALSE(FocusSpan(items, -1));
}

// Tab and Shift+Tab: categories A, C and D have cells, B has none and is passed over.
TEST(StepCategory, GoesToTheFirstCellOfTheNextCategoryWithCellsAndWrapsAround) {
    const CategoryItems items = Grid();
    struct Case { int from; bool forward; int to; };
    const Case cases[] = {
        {0, true, 5},  {4, true, 5},  {5, true, 6},  {9, true, 0},  // the last category wraps to the first
        {0, false, 6}, {3, false, 6}, {5, false, 0}, {8, false, 5},
        {-1, true, 0}, {-1, false, 6}, {42, true, 0},  // no focused cell: from the grid's end
    };
    for (const Case& c : cases) EXPECT_EQ(StepCategory(items, c.from, c.forward), c.to) << c.from << " " << c.forward;
    // One category with cells: Tab comes back to its first cell.
    CategoryItems one;
    BuildLayout(LayoutTheme{}, MakeApps({"A", "B"}, {{"x", "A", 0}, {"y", "A", 1}}), {300, 0, 3}, one);
    EXPECT_EQ(StepCategory(one, 1, true), 0);
    EXPECT_EQ(StepCategory(one, 1, false), 0);
}

TEST(MoveFocus, AGridWithoutCellsHasNoFocus) {
    CategoryItems items;
    BuildLayout(LayoutTheme{}, MakeApps({"A", "B"}, {}), {300, 0, 3}, items);
    for (FocusMove move : {FocusMove::Left, FocusMove::Down, FocusMove::First, FocusMove::Last}) {
        EXPECT_EQ(MoveFocus(items, -1, move), -1);
    }
    EXPECT_EQ(FirstCellEntry(items), -1);
    EXPECT_EQ(FirstCellEntry(Grid()), 0);
    EXPECT_EQ(StepCategory(items, -1, true), -1);
    EXPECT_EQ(StepCategory(items, -1, false), -1);
}

}  // namespace
}  // namespace zelk
