#include "launcher/cell_tip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/copy_labels.h"
#include "launcher/empty_hint.h"
#include "launcher/layout.h"

namespace zelk {
namespace {

TEST(CellTipText, NamesTheEntryAndWhatItStarts) {
    struct Case { const char* name; const char* path; const char* cmdline; const char* text; };
    const Case cases[] = {
        {"Windows Media Player", "C:\\Program Files\\wmp.exe", "/play", "Windows Media Player\nStarts: C:\\Program Files\\wmp.exe /play"},
        {"Notepad", "C:\\Windows\\notepad.exe", "", "Notepad\nStarts: C:\\Windows\\notepad.exe"},
        {"", "C:\\x.exe", "", "Starts: C:\\x.exe"},
        {"Only a name", "", "", "Only a name"},
        {"Shut Down", "#shutdown", "", "Shut Down"},
        // A percent sign in a path is the path's, not a conversion.
        {"Odd", "C:\\100%s\\a.exe", "", "Odd\nStarts: C:\\100%s\\a.exe"},
    };
    for (const Case& c : cases) EXPECT_EQ(CellTipText(c.name, c.path, c.cmdline, "Starts: %s"), c.text) << c.name;
}

TEST(CellTipRect, SitsBelowTheCellOrAboveItAndStaysOnTheMonitor) {
    const Rect monitor{0, 0, 1000, 800};
    struct Case { Rect cell; Rect tip; };
    const Case cases[] = {
        {{100, 100, 200, 180}, {100, 182, 400, 222}},  // below, at the cell's left edge
        {{100, 750, 200, 790}, {100, 708, 400, 748}},  // no room below: above
        {{900, 100, 990, 180}, {700, 182, 1000, 222}}, // pulled in from the right
        {{-50, 100, 40, 180}, {0, 182, 300, 222}},     // and from the left
    };
    for (const Case& c : cases) EXPECT_EQ(CellTipRect(c.cell, 300, 40, monitor), c.tip) << c.cell.left << "," << c.cell.top;
    // Taller than the monitor's room both ways: its top stays on the monitor.
    EXPECT_EQ(CellTipRect(Rect{10, 10, 50, 50}, 300, 900, monitor).top, 0);
}

TEST(CopyChoiceLabels, TellCopiesWithTheSameTitleApart) {
    const CopyLabelFormats formats{"started at %s", "on monitor %s"};
    const std::vector<CopyFacts> copies = {
        {"Untitled - Notepad", "10:02:11", 1, 100},
        {"Untitled - Notepad", "10:05:40", 1, 101},
        {"notes.txt - Notepad", "10:06:00", 1, 102},
        {"Report - Editor", "11:00:00", 1, 200},
        {"Report - Editor", "11:00:00", 2, 201},
        {"Twin", "", 0, 300},
        {"Twin", "", 0, 301},
    };
    EXPECT_EQ(CopyChoiceLabels(copies, formats), (std::vector<std::string>{
                                                     "Untitled - Notepad (started at 10:02:11)",
                                                     "Untitled - Notepad (started at 10:05:40)",
                                                     "notes.txt - Notepad",
                                                     "Report - Editor (started at 11:00:00, on monitor 1)",
                                                     "Report - Editor (started at 11:00:00, on monitor 2)",
                                                     "Twin (PID 300)",
                                                     "Twin (PID 301)",
                                                 }));
}

TEST(NoMatchArea, IsOneLineAcrossTheMiddleOfTheContent) {
    EXPECT_EQ(NoMatchArea(Rect{0, 100, 400, 500}), (Rect{20, 287, 380, 312}));
    // A narrow content area still gets a readable line; a low one gives what it has.
    EXPECT_EQ(NoMatchArea(Rect{0, 0, 100, 200}).Height(), 16);
    EXPECT_EQ(NoMatchArea(Rect{0, 0, 400, 10}), (Rect{20, 0, 380, 10}));
    EXPECT_TRUE(NoMatchArea(Rect{}).IsEmpty());
}

TEST(RowPitch, IsTheDistanceBetweenRowsOfTheFirstCategoryWithCells) {
    CategoryItems items;
    EXPECT_EQ(RowPitch(items), 0);
    items[0];  // a category without cells
    LayoutItem& second = items[1];
    // Two cells in the first row, one in the second, 55 pixels further down.
    for (int k = 0; k < 3; ++k) {
        LayoutItem& cell = second.children.emplace_back();
        cell.rect = Rect{k * 10, 40 + (k / 2) * 55, k * 10 + 8, 90 + (k / 2) * 55};
    }
    EXPECT_EQ(RowPitch(items), 55);
    second.children.pop_back();
    EXPECT_EQ(RowPitch(items), 50);
}

}  // namespace
}  // namespace zelk
