/*
 * Checks the launcher's pure layout arithmetic with no window. `MakeApps` builds an `AppList` from
 * category names and entries of name, category and order, and `BuildLayout` turns it, with a
 * `LayoutTheme` and a request of width, aspect setting and column count, into `CategoryItems`: one
 * block per category, keyed by the category's index, with the cells in its `children`.
 * `BuildLayout` returns the grid's total height. The window helpers below centre, fit, cut and
 * move the resulting rectangles, and `ScaleLayoutTheme` prepares a theme for a display scale
 * before the layout is built.
 */
#include "launcher/layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "catalog/app_list.h"
#include "launcher/tests/test_catalogue.h"
#include "launcher/tests/test_theme.h"

namespace zelk {
namespace {

using test_catalogue::EntrySpec;
using test_catalogue::MakeApps;

// Each entry's order equals its index, so sorting by order leaves the entries in catalogue order
// and cell k holds entry k.
std::vector<EntrySpec> Numbered(int count, const std::string& category) {
    std::vector<EntrySpec> entries;
    for (int i = 0; i < count; ++i) entries.push_back({"app" + std::to_string(i), category, i});
    return entries;
}

using test_theme::Declared;

// The entries of a category's cells in display order.
std::vector<int> CellEntries(const LayoutItem& category) {
    std::vector<int> entries;
    for (const LayoutItem& cell : category.children) entries.push_back(cell.entryIndex);
    return entries;
}

// No "content" and no "cells": the grid covers the whole window, blocks have no margins.
LayoutTheme WholeWindowTheme() { return LayoutTheme{}; }

// "content" 10 px in from the sides, 20 from the top and 30 from the bottom; "cells" 4/25 px from
// the block's left/top and 4/8 px from its right/bottom.
LayoutTheme MarginTheme() {
    // A negative value counts back from one past the far edge: on the 400 by 1000 probe the margin
    // test uses, -11 and -31 give a right of 390 and a bottom of 970.
    LayoutTheme theme;
    theme.content = Declared(10, 20, -11, -31);
    theme.cells = Declared(4, 25, -5, -9);
    return theme;
}

TEST(RowFactor, FollowsTheAspectSetting) {
    struct Case { int aspect; float factor; };
    // The table fits 10 / (10 + a) for a positive aspect and (10 - a) / 10 for a negative one. For
    // example, aspect 9 gives 10 / 19 = 0.5263158 and aspect -5 gives 15 / 10.
    const Case cases[] = {{9, 0.5263158f}, {0, 1.0f}, {5, 0.6666667f}, {-5, 1.5f}, {10, 0.5f}, {-10, 2.0f}};
    for (const Case& c : cases) EXPECT_NEAR(RowFactor(c.aspect), c.factor, 1e-6) << c.aspect;
}

TEST(BuildLayout, BlockHeightFollowsRowsAndAspect) {
    // 400 px in 4 columns: colWidth 100. The block is trunc(colWidth * rows * rowFactor) tall.
    struct Case { int entries; int aspect; int height; };
    // Rows are the entry count divided by 4, rounded up, so 8 entries make 2 rows and 9 make 3.
    const Case cases[] = {
        {8, 0, 200},   // 2 rows, square cells
        {9, 0, 300},   // the ninth entry opens a third row
        {8, 9, 105},   // trunc(200 * 0.5263158)
        {8, 5, 133},   // trunc(200 * 0.6666667)
        {8, -5, 300},  // 200 * 1.5
        {4, 9, 52},    // one row: trunc(100 * 0.5263158)
    };
    for (const Case& c : cases) {
        const AppList apps = MakeApps({"Misc"}, Numbered(c.entries, "Misc"));
        CategoryItems items;
        // With no theme margins the block starts at the origin and spans the full 400 pixels.
        const int height = BuildLayout(WholeWindowTheme(), apps, {400, c.aspect, 4}, items);
        EXPECT_EQ(height, c.height) << c.entries << " entries, aspect " << c.aspect;
        EXPECT_EQ(items.at(0).rect, (Rect{0, 0, 400, c.height}));
    }
}

TEST(BuildLayout, CellsFillTheGridRowByRowInsideTheirSpacing) {
    const AppList apps = MakeApps({"Misc"}, Numbered(9, "Misc"));
    CategoryItems items;
    ASSERT_EQ(BuildLayout(WholeWindowTheme(), apps, {400, 0, 4}, items), 300);
    const std::vector<LayoutItem>& cells = items.at(0).children;
    ASSERT_EQ(cells.size(), 9u);
    // Each cell is its 100-pixel grid square inset by 2 on every side: column 3 of row 0 spans
    // 302..398, and entry 4 wraps to the row at y 100.
    EXPECT_EQ(cells[0].rect, (Rect{2, 2, 98, 98}));
    EXPECT_EQ(cells[3].rect, (Rect{302, 2, 398, 98}));
    EXPECT_EQ(cells[4].rect, (Rect{2, 102, 98, 198}));
    EXPECT_EQ(cells[8].rect, (Rect{2, 202, 98, 298}));
    // A fresh build leaves every cell with no percent flags, no children and no hover.
    for (const LayoutItem& cell : cells) {
        EXPECT_EQ(cell.rectFlags, PercentFlags{});
        EXPECT_TRUE(cell.children.empty());
        EXPECT_EQ(cell.hover, 0.0f);
    }
}

TEST(BuildLayout, ThemeMarginsAndSpacingShapeBlocksAndCells) {
    LayoutTheme theme = MarginTheme();
    theme.spacingLeft = 1;
    theme.spacingTop = 3;
    theme.spacingRight = 5;
    theme.spacingBottom = 7;
    const AppList apps = MakeApps({"Tools", "Empty"}, Numbered(5, "Tools"));
    CategoryItems items;
    // content (10, 20, 390, 970) leaves a bottom margin of 30; the cells probe (4, 25, 995, 992)
    // a vertical margin of 33; colWidth = 380 / 4 = 95; two rows of 95.
    EXPECT_EQ(BuildLayout(theme, apps, {400, 0, 4}, items), 20 + 223 + 33 + 30);
    // The content's width of 380 gives a colWidth of 95, which sets the row height. The cells area
    // of 372 gives a cellWidth of 93, so cells are narrower than their rows are tall. The block's
    // height is 2 * 95 + 25 + 8 = 223.
    EXPECT_EQ(items.at(0).rect, (Rect{10, 20, 390, 243}));
    // The empty category still takes its margins.
    EXPECT_EQ(items.at(1).rect, (Rect{10, 243, 390, 276}));
    // An empty category's block height is only its 25 + 8 cells margins.
    EXPECT_TRUE(items.at(1).children.empty());

    // Cells area (14, 45, 386, 235): cellWidth 93, cellHeight 95.
    const std::vector<LayoutItem>& cells = items.at(0).children;
    ASSERT_EQ(cells.size(), 5u);
    // The first cell is 14 + 1 to 14 + 93 - 5 across and 45 + 3 to 45 + 95 - 7 down. Each spacing
    // value moves only its own edge.
    EXPECT_EQ(cells[0].rect, (Rect{15, 48, 102, 133}));
    // Column 3 starts at 14 + 3 * 93 + 1 = 294.
    EXPECT_EQ(cells[3].rect, (Rect{14 + 279 + 1, 48, 386 - 5, 133}));
    // Entry 4 opens the second row, 95 below the first.
    EXPECT_EQ(cells[4].rect, (Rect{15, 45 + 95 + 3, 102, 235 - 7}));
}

TEST(BuildLayout, FractionalCellSizesAreTruncatedPerEdge) {
    // 301 px in 4 columns: cellWidth 75.25, so edges fall at 0, 75, 150, 225, 301.
    const AppList apps = MakeApps({"Misc"}, Numbered(4, "Misc"));
    CategoryItems items;
    BuildLayout(WholeWindowTheme(), apps, {301, 0, 4}, items);
    const std::vector<LayoutItem>& cells = items.at(0).children;
    // Each cell takes the truncated edges of its column and is inset by 2, so column 1 runs from
    // 75 + 2 to 150 - 2. Widths may differ by a pixel.
    const int lefts[] = {2, 77, 152, 227};
    const int rights[] = {73, 148, 223, 299};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(cells[k].rect.left, lefts[k]) << k;
        EXPECT_EQ(cells[k].rect.right, rights[k]) << k;
    }
}

TEST(BuildLayout, CategoriesCarryTheContentFlags) {
    LayoutTheme theme;
    theme.content = Declared(0, 0, 100, -1);
    theme.content->percent.x2 = true;
    const AppList apps = MakeApps({"A", "B"}, Numbered(2, "A"));
    CategoryItems items;
    BuildLayout(theme, apps, {400, 0, 4}, items);
    // 100 % of 400 is 399 with the single-precision percentage.
    EXPECT_EQ(items.at(0).rect.right, 399);
    // Both blocks are checked, including "B", which has no entries. Each block copies the
    // content's percent flags, and a block's entryIndex of -1 marks it as a category rather than
    // an entry.
    for (const auto& [index, category] : items) {
        EXPECT_TRUE(category.rectFlags.x2);
        EXPECT_FALSE(category.rectFlags.x1 || category.rectFlags.y1 || category.rectFlags.y2);
        EXPECT_EQ(category.entryIndex, -1);
    }
}

TEST(BuildLayout, EntriesJoinTheirCategoryInOrder) {
    // Categories match case-insensitively. An entry whose category names no listed one joins the
    // first block, so "orphan" (order 1) sorts ahead of chess (3) and solitaire (5) in Games.
    const AppList apps = MakeApps({"Games", "Office"}, {
                                                           {"solitaire", "GAMES", 5},  // 0: case differs
                                                           {"writer", "Office", 2},    // 1
                                                           {"orphan", "Gone", 1},      // 2: unknown category
                                                           {"chess", "games", 3},      // 3
                                                           {"sheet", "office", 2},     // 4: same order as 1
                                                           {"calc", "Office", 0},      // 5
                                                       });
    CategoryItems items;
    BuildLayout(WholeWindowTheme(), apps, {400, 9, 4}, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items.at(0).caption, "Games");
    EXPECT_EQ(items.at(1).caption, "Office");
    const auto indices = [&items](int category) { return CellEntries(items.at(category)); };
    EXPECT_EQ(indices(0), (std::vector<int>{2, 3, 0}));
    // Equal orders keep catalogue order.
    EXPECT_EQ(indices(1), (std::vector<int>{5, 1, 4}));

    // FindCellOfEntry finds a cell by catalogue index across all blocks. It returns null for an
    // index past the catalogue and for -1.
    ASSERT_NE(FindCellOfEntry(items, 4), nullptr);
    EXPECT_EQ(FindCellOfEntry(items, 4)->caption, "sheet");
    EXPECT_EQ(FindCellOfEntry(items, 6), nullptr);
    EXPECT_EQ(FindCellOfEntry(items, -1), nullptr);
}

TEST(BuildLayout, CategoryNamesMatchIgnoringCaseBeyondAscii) {
    // "BÜRO", "Büro" and "büro".
    const AppList apps = MakeApps({"Games", "B\xC3\xBCro"}, {{"letter", "B\xC3\x9CRO", 0}, {"fax", "b\xC3\xBCro", 1}});
    CategoryItems items;
    BuildLayout(WholeWindowTheme(), apps, {400, 9, 4}, items);
    // Both entries land in "Büro" and Games stays empty. Without the case folding, they would join
    // Games as unknown categories.
    ASSERT_EQ(items.at(1).children.size(), 2u);
    EXPECT_TRUE(items.at(0).children.empty());
}

TEST(BuildLayout, WithoutCategoriesEveryEntryGoesToAnUnnamedFirstBlock) {
    const AppList apps = MakeApps({}, Numbered(3, "Misc"));
    CategoryItems items;
    // The unnamed block is keyed 0. Three entries in 4 columns fill one row of 100.
    EXPECT_EQ(BuildLayout(WholeWindowTheme(), apps, {400, 0, 4}, items), 100);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.at(0).caption, "");
    EXPECT_EQ(items.at(0).children.size(), 3u);

    const AppList nothing = MakeApps({}, {});
    // The same items are reused, and an empty catalogue clears them. The height is then the
    // content's top margin of 20 plus its bottom margin of 30.
    EXPECT_EQ(BuildLayout(MarginTheme(), nothing, {400, 0, 4}, items), 20 + 30);
    EXPECT_TRUE(items.empty());
}

TEST(BuildLayout, CaptionsAreShortenedToTheLinkLimit) {
    LayoutTheme theme;
    const AppList apps = MakeApps({"Misc"}, {{"abcdefghijklmn", "Misc", 0}, {"abcdefghijklm", "Misc", 1}});
    CategoryItems items;
    BuildLayout(theme, apps, {400, 0, 4}, items);
    // A 14-character caption becomes its first five and last five characters joined by two dots.
    // One character shorter, it stands.
    EXPECT_EQ(items.at(0).children[0].caption, "abcde..jklmn");
    EXPECT_EQ(items.at(0).children[1].caption, "abcdefghijklm");
    theme.labelLimit = 20;
    BuildLayout(theme, apps, {400, 0, 4}, items);
    EXPECT_EQ(items.at(0).children[0].caption, "abcdefghijklmn");
}

TEST(BuildLayout, RebuildingStartsFromScratch) {
    const AppList apps = MakeApps({"A", "B", "C"}, Numbered(6, "B"));
    CategoryItems items;
    BuildLayout(WholeWindowTheme(), apps, {400, 0, 4}, items);
    // The hover is set on a cell so that the third build shows whether it survives a rebuild.
    items.at(1).children[0].hover = 1.0f;
    const AppList fewer = MakeApps({"A"}, Numbered(1, "A"));
    BuildLayout(WholeWindowTheme(), fewer, {400, 0, 4}, items);
    // The second build drops categories B and C entirely, with nothing left over from the first
    // build.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.at(0).children.size(), 1u);
    BuildLayout(WholeWindowTheme(), apps, {400, 0, 4}, items);
    // A rebuild produces new cells, so the hover mark is back at 0.
    EXPECT_EQ(items.at(1).children[0].hover, 0.0f);
}

TEST(BuildLayout, ColumnCountBelowOneCountsAsOne) {
    const AppList apps = MakeApps({"Misc"}, Numbered(3, "Misc"));
    for (int numx : {0, -3}) {
        CategoryItems items;
        // With one column, each cell is 400 square, so the third entry sits at row 2 and the grid
        // is 3 * 400 tall.
        EXPECT_EQ(BuildLayout(WholeWindowTheme(), apps, {400, 0, numx}, items), 1200) << numx;
        EXPECT_EQ(items.at(0).children[2].rect, (Rect{2, 802, 398, 1198})) << numx;
    }
}

TEST(BuildLayout, AbsurdSettingsSaturateInsteadOfOverflowing) {
    const AppList apps = MakeApps({"Misc"}, Numbered(3, "Misc"));
    CategoryItems items;
    // A huge width with the most extreme aspect setting would overflow an int. The height and the
    // block's bottom stop at INT_MAX instead.
    EXPECT_EQ(BuildLayout(WholeWindowTheme(), apps, {INT_MAX, INT_MIN, 1}, items), INT_MAX);
    EXPECT_EQ(items.at(0).rect.bottom, INT_MAX);
}

TEST(BuildLayout, AShownSelectionLeavesOutCategoriesWithoutCellsAndRanksFirst) {
    const AppList apps = MakeApps({"Games", "Empty", "Office", "Tools"}, {
                                                                             {"solitaire", "Games", 5},  // 0
                                                                             {"writer", "Office", 2},    // 1
                                                                             {"chess", "Games", 3},      // 2
                                                                             {"sheet", "Office", 1},     // 3
                                                                             {"calc", "Office", 0},      // 4
                                                                             {"grep", "Tools", 0},       // 5
                                                                         });
    CategoryItems all;
    const int fullHeight = BuildLayout(MarginTheme(), apps, {400, 0, 2}, all);

    // Rank first, then `order`; 5 is not shown, 9 and -1 do not exist, 2 is listed twice.
    const std::vector<ShownEntry> shown = {{0, 0}, {1, 1}, {2, 0}, {3, 0}, {4, 1}, {9, 0}, {-1, 0}, {2, 0}};
    CategoryItems items;
    // This overload takes the shown selection as pairs of entry and rank. Blocks keep their
    // category's index as key, so Games is 0 and Office is 2.
    const int height = BuildLayout(MarginTheme(), apps, {400, 0, 2}, shown, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items.at(0).caption, "Games");
    EXPECT_EQ(items.at(2).caption, "Office");
    const auto indices = [&items](int category) { return CellEntries(items.at(category)); };
    // Both Games entries have rank 0, so order decides: chess (3) comes before solitaire (5). The
    // duplicate of 2 yields only one cell.
    EXPECT_EQ(indices(0), (std::vector<int>{2, 0}));
    // Sheet is alone at rank 0. Calc (order 0) and writer (order 2) follow at rank 1.
    EXPECT_EQ(indices(2), (std::vector<int>{3, 4, 1}));
    // Blocks follow each other without the missing ones, so the grid is shorter.
    EXPECT_EQ(items.at(2).rect.top, items.at(0).rect.bottom);
    EXPECT_LT(height, fullHeight);

    // Nothing shown: no block at all, only the content's margins.
    EXPECT_EQ(BuildLayout(MarginTheme(), apps, {400, 0, 2}, {}, items), 20 + 30);
    EXPECT_TRUE(items.empty());
}

TEST(BuildLayout, ShowingEveryEntryUnrankedGivesTheWholeGridMinusEmptyCategories) {
    const AppList apps = MakeApps({"A", "B"}, Numbered(5, "B"));
    CategoryItems all;
    BuildLayout(MarginTheme(), apps, {400, 9, 2}, all);
    std::vector<ShownEntry> everything;
    // The selection is listed in reverse, so the expected result shows that order within equal
    // rank comes from each entry's `order`, not from the list.
    for (int i = 4; i >= 0; --i) everything.push_back({i, 0});
    CategoryItems items;
    BuildLayout(MarginTheme(), apps, {400, 9, 2}, everything, items);
    // Category A has no shown cell, so only key 1 remains. Its cells match the full build one for
    // one.
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items.at(1).children.size(), all.at(1).children.size());
    for (size_t k = 0; k < items.at(1).children.size(); ++k) {
        EXPECT_EQ(items.at(1).children[k].entryIndex, all.at(1).children[k].entryIndex);
        EXPECT_EQ(items.at(1).children[k].caption, all.at(1).children[k].caption);
    }
}

TEST(CenteredWindowRect, HalvesTheSizeAroundTheCentre) {
    struct Case { int size; int height; int minWidth; int minHeight; Rect expected; };
    // Each side extends half the size from the centre (1000, 500): 540 / 2 = 270 gives 730..1270,
    // and 300 / 2 = 150 gives 350..650. A minimum replaces a smaller size before halving.
    const Case cases[] = {
        {540, 300, 100, 100, {730, 350, 1270, 650}},
        {541, 301, 100, 100, {730, 350, 1270, 650}},  // odd sizes lose a pixel
        {300, 300, 400, 100, {800, 350, 1200, 650}},  // never narrower than the theme's minimum
        {540, 50, 100, 200, {730, 400, 1270, 600}},   // nor lower
        {400, 300, 400, 100, {800, 350, 1200, 650}},  // a width equal to the minimum
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CenteredWindowRect({1000, 500}, c.size, c.height, c.minWidth, c.minHeight), c.expected)
            << c.size << "x" << c.height;
    }
    // Halving truncates toward zero around a negative centre too: 101 / 2 = 50 gives -150..-50,
    // and 41 / 2 = 20 gives -70..-30.
    EXPECT_EQ(CenteredWindowRect({-100, -50}, 101, 41, 0, 0), (Rect{-150, -70, -50, -30}));
}

TEST(FitRectToMonitor, MovesWithoutResizing) {
    const Rect monitor{0, 0, 1280, 1024};
    struct Case { Rect in; Rect out; };
    // A rectangle larger than the monitor keeps its size and is pushed against the right or bottom
    // edge. A 1500-wide rectangle ends at 1280, so it starts at -220.
    const Case cases[] = {
        {{100, 100, 600, 400}, {100, 100, 600, 400}},          // inside: unchanged
        {{-50, 100, 450, 400}, {0, 100, 500, 400}},            // off the left
        {{100, -30, 600, 270}, {100, 0, 600, 300}},            // off the top
        {{1000, 100, 1500, 400}, {780, 100, 1280, 400}},       // off the right
        {{100, 900, 600, 1200}, {100, 724, 600, 1024}},        // off the bottom
        {{-10, -10, 90, 90}, {0, 0, 100, 100}},                // a corner
        {{-100, 0, 1400, 200}, {-220, 0, 1280, 200}},          // wider: flush right, past the left
        {{0, -100, 100, 1100}, {0, -176, 100, 1024}},          // taller: flush with the bottom
        {{1200, 1000, 1300, 1100}, {1180, 924, 1280, 1024}},   // off right and bottom
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitRectToMonitor(c.in, monitor), c.out) << c.in.left << "," << c.in.top;
    }
    // A monitor left of and above the primary one.
    EXPECT_EQ(FitRectToMonitor({-2000, -100, -1500, 300}, {-1920, -1080, 0, 0}), (Rect{-1920, -400, -1420, 0}));
}

TEST(WheelSize, ThirtyPixelsPerNotchDownToTheMinimumWidth) {
    struct Case { int size; int delta; int minWidth; int expected; };
    // Each 120 of wheel delta adds or removes 30 pixels, so the change is delta / 4: 60 gives 15.
    // The result is raised to the minimum width even when the delta is 0.
    const Case cases[] = {
        {540, 120, 200, 570},  {540, -120, 200, 510}, {540, 360, 200, 630}, {540, 60, 200, 555},
        {540, -240, 200, 480}, {220, -120, 200, 200},  // floored at the minimum
        {230, -120, 200, 200},                         // reaching the minimum exactly
        {5000, 1200, 200, 5300},                       // no upper bound
        {100, 0, 200, 200},                            // a width already below the minimum
    };
    for (const Case& c : cases) EXPECT_EQ(WheelSize(c.size, c.delta, c.minWidth), c.expected) << c.size << " " << c.delta;
}

TEST(CenterOf, DividesTowardZero) {
    // The centre is the sum of the edges halved, (0 + 541) / 2 = 270.
    EXPECT_EQ(CenterOf({0, 0, 541, 301}), (Point{270, 150}));
    // Here -541 / 2 gives -270, truncated toward zero, not the -271 a floor would give.
    EXPECT_EQ(CenterOf({-541, -301, 0, 0}), (Point{-270, -150}));
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

TEST(WindowLimits, AWindowIsCutToItsMonitorAndToWhatTheSystemAccepts) {
    const Rect monitor{0, 0, 1280, 1024};
    struct Case {
        const char* what;
        std::optional<Rect> monitor;  // none: the system's limits alone
        Rect placed;
        Rect window;
        Point shift;
    };
    // `shift` is the placed top-left minus the kept window's top-left. A window is cut to the
    // monitor, or, with no monitor, to at most 32767 pixels keeping its bottom or right edge and
    // to no coordinate past 32767. An empty monitor rectangle gives the same result as the
    // system's limits alone.
    const Case cases[] = {
        {"on the monitor", monitor, Rect{370, 100, 910, 700}, Rect{370, 100, 910, 700}, Point{0, 0}},
        {"taller, flush with the bottom", monitor, Rect{370, -1494, 910, 1024}, Rect{370, 0, 910, 1024}, Point{0, -1494}},
        {"far taller", monitor, Rect{370, -84976, 910, 1024}, Rect{370, 0, 910, 1024}, Point{0, -84976}},
        {"wider, flush right", monitor, Rect{-200, 10, 1280, 500}, Rect{0, 10, 1280, 500}, Point{-200, 0}},
        {"no monitor to cut to", Rect{}, Rect{370, -84976, 910, 1024}, Rect{370, 1024 - 32767, 910, 1024},
         Point{0, -84976 - (1024 - 32767)}},
        {"within the limits", std::nullopt, Rect{100, -9000, 640, 1024}, Rect{100, -9000, 640, 1024}, Point{0, 0}},
        {"far too tall", std::nullopt, Rect{370, -84976, 910, 1024}, Rect{370, 1024 - 32767, 910, 1024},
         Point{0, -84976 - (1024 - 32767)}},
        {"at the lowest top", std::nullopt, Rect{0, -32768, 10, -1}, Rect{0, -32768, 10, -1}, Point{0, 0}},
        {"far too wide", std::nullopt, Rect{-50000, 0, 1280, 10}, Rect{1280 - 32767, 0, 1280, 10},
         Point{-50000 - (1280 - 32767), 0}},
        {"beyond the far edge", std::nullopt, Rect{30000, 30000, 40000, 40000}, Rect{30000, 30000, 32767, 32767},
         Point{0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With a monitor, CutToMonitor is used; otherwise KeepWithinWindowLimits is.
        const WindowWithinLimits kept = c.monitor ? CutToMonitor(c.placed, *c.monitor) : KeepWithinWindowLimits(c.placed);
        EXPECT_EQ(kept.window, c.window);
        EXPECT_EQ(kept.shift, c.shift);
    }
}

TEST(WindowLimits, MovingTheLayoutMovesEveryCategoryAndCell) {
    CategoryItems items;
    // The keys are 0 and 3 with nothing between them, so the move must cover each key present, and
    // each category's cells along with it.
    items[0].rect = Rect{10, 20, 110, 220};
    LayoutItem cell;
    cell.rect = Rect{12, 30, 50, 60};
    items[0].children.push_back(cell);
    items[3].rect = Rect{10, 220, 110, 240};
    // The shift is added to every rectangle, so the top falls by 200.
    MoveLayout(items, Point{0, -200});
    EXPECT_EQ(items[0].rect, (Rect{10, -180, 110, 20}));
    EXPECT_EQ(items[0].children[0].rect, (Rect{12, -170, 50, -140}));
    EXPECT_EQ(items[3].rect, (Rect{10, 20, 110, 40}));
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

// Every rect of the grid at a whole scale is the 100 % rect times that scale: the theme's margins
// and spacing scale with the window's width, so nothing lies where a 100 % size was left behind.
TEST(ScaledLayout, AtWholeScalesEveryBlockAndCellIsTheUnscaledOneTimesTheScale) {
    LayoutTheme theme = MarginTheme();
    theme.spacingLeft = 1;
    theme.spacingTop = 3;
    theme.spacingRight = 5;
    theme.spacingBottom = 7;
    theme.minWidth = 120;
    // The "Empty" category between the two filled ones checks that a block with margins only
    // scales too.
    const AppList apps = MakeApps({"Tools", "Empty", "More"}, [] {
        std::vector<EntrySpec> entries = Numbered(5, "Tools");
        entries.push_back({"other", "More", 0});
        return entries;
    }());
    CategoryItems base;
    // This is the 100 % reference layout. Each scaled rectangle below is compared to it multiplied
    // by the whole factor.
    const int baseHeight = BuildLayout(theme, apps, {400, 0, 4}, base);
    for (int factor : {2, 3}) {
        const DisplayScale scale = DisplayScale::FromPercent(100 * factor);
        const LayoutTheme scaledTheme = ScaleLayoutTheme(theme, scale);
        // The minimum width is a pixel size and scales with the factor.
        EXPECT_EQ(scaledTheme.minWidth, 120 * factor);
        // The label limit counts characters, so it stays as it is at any scale.
        EXPECT_EQ(scaledTheme.labelLimit, theme.labelLimit);
        CategoryItems items;
        // The scaled request passes 800 or 1200 as the width. With the margins and spacing scaled
        // too, the total height is exactly the factor times the base height.
        EXPECT_EQ(BuildLayout(scaledTheme, apps, {scale.Scale(400), 0, 4}, items), baseHeight * factor);
        ASSERT_EQ(items.size(), base.size());
        for (const auto& [index, category] : base) {
            const LayoutItem& scaled = items.at(index);
            EXPECT_EQ(scaled.rect, scale.Scale(category.rect)) << factor << "x category " << index;
            ASSERT_EQ(scaled.children.size(), category.children.size());
            for (size_t k = 0; k < category.children.size(); ++k) {
                EXPECT_EQ(scaled.children[k].rect, scale.Scale(category.children[k].rect)) << factor << "x cell " << k;
            }
        }
        // The content's vertical span runs from its scaled top margin, 20 * factor, to the height
        // less its scaled bottom margin of 30.
        EXPECT_EQ(ContentSpan(scaledTheme, scale.Scale(400), baseHeight * factor),
                  (VerticalSpan{20 * factor, (baseHeight - 30) * factor}));
    }
}

// At the scales between, cells keep their proportion: each cell is the 100 % cell's size times the
// scale, give or take the pixel that rounding and truncation cost.
TEST(ScaledLayout, AtFractionalScalesCellsStayInProportion) {
    const AppList apps = MakeApps({"Misc"}, Numbered(7, "Misc"));
    CategoryItems base;
    BuildLayout(MarginTheme(), apps, {540, 9, 4}, base);
    // With 7 entries in 4 columns, entry 5 is the second cell of the second row. Its left and top
    // depend on truncated row and column edges, not only on its own size.
    const LayoutItem& baseCell = base.at(0).children.at(5);
    for (int percent : {125, 150, 175, 250}) {
        const DisplayScale scale = DisplayScale::FromPercent(percent);
        CategoryItems items;
        BuildLayout(ScaleLayoutTheme(MarginTheme(), scale), apps, {scale.Scale(540), 9, 4}, items);
        const LayoutItem& cell = items.at(0).children.at(5);
        // Rounding the scaled margins and truncating the cell edges can each cost a pixel, so the
        // tolerance is 1.5.
        EXPECT_NEAR(cell.rect.Width(), baseCell.rect.Width() * percent / 100.0, 1.5) << percent;
        EXPECT_NEAR(cell.rect.Height(), baseCell.rect.Height() * percent / 100.0, 1.5) << percent;
        EXPECT_NEAR(cell.rect.left, baseCell.rect.left * percent / 100.0, 1.5) << percent;
        EXPECT_NEAR(cell.rect.top, baseCell.rect.top * percent / 100.0, 2.5) << percent;
    }
}

TEST(ScaledLayout, AtOneHundredPercentTheThemeIsUntouched) {
    const LayoutTheme theme = MarginTheme();
    // With the default DisplayScale, ScaleLayoutTheme returns the content and cells placements and
    // the spacing unchanged.
    const LayoutTheme same = ScaleLayoutTheme(theme, DisplayScale{});
    EXPECT_EQ(same.content, theme.content);
    EXPECT_EQ(same.cells, theme.cells);
    EXPECT_EQ(same.spacingLeft, theme.spacingLeft);
}

}  // namespace
}  // namespace zelk
