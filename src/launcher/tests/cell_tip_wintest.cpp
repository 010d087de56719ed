// The cell's tip at the launcher's display scale: its text and margins grow with it.
#include <windows.h>

#include <gtest/gtest.h>

#include "launcher/cell_tip_win.h"

namespace zelk {
namespace {

Rect TipWindowRect(const CellTip& tip) {
    RECT r{};
    GetWindowRect(tip.Hwnd(), &r);
    return Rect{r.left, r.top, r.right, r.bottom};
}

TEST(CellTipWindow, TakesTheLaunchersScale) {
    const Rect cell{100, 100, 180, 180};
    const std::string text = "Notepad\nC:\\Windows\\notepad.exe";
    CellTip tip;
    tip.Show(3, text, cell, DisplayScale(96));
    ASSERT_NE(tip.Hwnd(), nullptr);
    const Rect atOne = TipWindowRect(tip);
    tip.Show(3, text, cell, DisplayScale(192));
    const Rect atTwo = TipWindowRect(tip);
    tip.Show(3, text, cell, DisplayScale(96));
    const Rect again = TipWindowRect(tip);

    ASSERT_GT(atOne.Height(), 0);
    // Twice the font and margins; the one-pixel border stays, the font's own rounding may move a
    // pixel or two.
    EXPECT_NEAR(atTwo.Height(), 2 * atOne.Height() - 2, 4);
    EXPECT_NEAR(atTwo.Width(), 2 * atOne.Width() - 2, 8);
    EXPECT_EQ(atTwo.top, cell.bottom + 2);
    EXPECT_EQ(again.Width(), atOne.Width());
    EXPECT_EQ(again.Height(), atOne.Height());
    tip.Hide();
}

}  // namespace
}  // namespace zelk
