// A catalogue far taller than the screen: every cell is reached with the wheel and with the
// keyboard, and a click on it starts it; typed text that matches nothing leaves the launcher where
// it stood. The launch recorder stands in for the user's programs.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "launcher_driver.h"
#include "zelk_harness.h"

namespace zelk::e2e {
namespace {

class ScrollE2E : public ::testing::Test {
protected:
    void SetUp() override {
        // 150 entries: 60 in the first category, 45 in each of the two others, four columns.
        std::vector<CatalogueEntry> entries;
        for (int i = 0; i < 150; ++i) {
            const char* category = i < 60 ? "First" : i < 105 ? "Second" : "Third";
            entries.push_back(CatalogueEntry{"Program " + std::to_string(i), recorder_.Path(), "--e" + std::to_string(i) + "-", "", category});
        }
        WriteCatalogue(entries, {"First", "Second", "Third"});
        SetSetting("firststart", "0");
        SetSetting("numx", "4");
        SetSetting("aspect", "0");
    }

    std::string Record() const {
        std::string lines;
        for (const LaunchRecorder::Start& start : recorder_.Starts()) lines += start.commandLine + "\n";
        return lines;
    }
    bool WaitForStart(const std::string& argument) const {
        return WaitUntil([&] { return Record().find(argument) != std::string::npos; }, kShowTimeoutMs);
    }
    // The entry number of the recorder's start number `start`; -1 when it is not one of the grid's.
    int StartedEntry(size_t start) const {
        const std::vector<LaunchRecorder::Start> starts = recorder_.Starts();
        if (start >= starts.size()) return -1;
        const std::string& line = starts[start].commandLine;
        const size_t at = line.find("--e");
        return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 3);
    }
    // Wheel notches over the launcher, as the system delivers them to the window under the pointer.
    void Wheel(int notches) {
        HWND launcher = session_.Launcher();
        const POINT at = CenterOf(RectOf(launcher));
        for (int i = 0; i < (notches < 0 ? -notches : notches); ++i) {
            SendMessageA(launcher, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(notches < 0 ? -120 : 120)), MAKELPARAM(at.x, at.y));
        }
    }
    // The first cell in reading order, once the launcher shows cells.
    Rect FirstCell() {
        std::vector<Rect> cells;
        WaitUntil([&] { return !(cells = CellRects(session_.Launcher())).empty(); }, kShowTimeoutMs);
        return cells.empty() ? Rect{} : cells.front();
    }

    UserStateScope state_;
    LaunchRecorder recorder_;
    LauncherSession session_;
};

// The cells of the lowest row the launcher shows.
size_t CellsInLastRow(const std::vector<Rect>& cells) {
    if (cells.empty()) return 0;
    const int top = cells.back().top;
    return static_cast<size_t>(std::count_if(cells.begin(), cells.end(), [top](const Rect& r) { return std::abs(r.top - top) <= 2; }));
}

TEST_F(ScrollE2E, TheKeyboardFocusBringsItsCellIntoViewAndBack) {
    // (Under Wine the desktop keeps the focus after a program was started: one start per test.)
    HWND launcher = session_.Start();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(session_.CallUpWithKeyboard());
    // At the top the view shows full rows of the first category only.
    EXPECT_EQ(CellsInLastRow(CellRects(launcher)), 4u);
    // End: the last entry, alone in the grid's last row, comes into view.
    SendKeyChord({VK_END});
    EXPECT_TRUE(WaitUntil([&] { return CellsInLastRow(CellRects(launcher)) == 1; }, kShowTimeoutMs));
    SendKeyChord({VK_HOME});
    EXPECT_TRUE(WaitUntil([&] { return CellsInLastRow(CellRects(launcher)) == 4; }, kShowTimeoutMs));
    ClickOn(CenterOf(FirstCell()));
    ASSERT_TRUE(WaitForStart("--e0-")) << Record();
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

TEST_F(ScrollE2E, TheWheelScrollsTheGridAndBackToTheFirstCellWhichAClickStarts) {
    HWND launcher = session_.Start();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(session_.CallUp(MiddleOfScreen()));
    // The launcher takes the monitor's work area, no more.
    const Rect window = RectOf(launcher);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(window.top, work.top);
    EXPECT_LE(window.bottom, work.bottom);

    // Five notches down the grid, a row each: the first four rows are gone (the fifth may still
    // show below the margin), so the first cell shown is of the fifth or sixth row.
    Wheel(-5);
    ClickOn(CenterOf(FirstCell()));
    ASSERT_TRUE(recorder_.WaitForStarts(1));
    EXPECT_GE(StartedEntry(0), 16) << Record();
    EXPECT_LE(StartedEntry(0), 23) << Record();
    ASSERT_TRUE(WaitVisible(launcher, false));

    // Down and up again with the wheel: the first category's first cell is back, and starts.
    ASSERT_TRUE(session_.CallUp(MiddleOfScreen()));
    Wheel(-12);
    Wheel(12);
    ClickOn(CenterOf(FirstCell()));
    ASSERT_TRUE(WaitForStart("--e0-")) << Record();
    ASSERT_TRUE(WaitVisible(launcher, false));

    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

TEST_F(ScrollE2E, TextThatMatchesNothingLeavesTheLauncherWhereItStood) {
    HWND launcher = session_.Start();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(session_.CallUpWithKeyboard());
    ASSERT_FALSE(CellRects(launcher).empty());
    const Rect whole = RectOf(launcher);
    for (WORD key : {'Z', 'Z', 'Z'}) SendKeyChord({key});
    ASSERT_TRUE(WaitUntil([&] { return CellRects(launcher).empty(); }, kShowTimeoutMs));
    EXPECT_TRUE(IsWindowVisible(launcher));
    EXPECT_EQ(RectOf(launcher), whole);
    SendKeyChord({VK_ESCAPE});
    ASSERT_TRUE(WaitUntil([&] { return !CellRects(launcher).empty(); }, kShowTimeoutMs));
    EXPECT_EQ(RectOf(launcher), whole);
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace zelk::e2e
