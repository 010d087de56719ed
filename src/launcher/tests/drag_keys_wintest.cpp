// Keys typed while the left button holds a cell: the grid stays as the pointer found it, so a drag
// lands where it was aimed, and typing works again once the button is up.
#include <gtest/gtest.h>

#include "launcher/tests/grid_points_win.h"
#include "launcher/tests/scripted_launcher_win.h"

namespace zelk {
namespace {

void Type(HWND window, const char* text) {
    for (const char* c = text; *c; ++c) SendMessageW(window, WM_CHAR, static_cast<WPARAM>(*c), 0);
}

class DragKeysTest : public MainDialogTest {
protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        settings.SetBool("fadeinout", false);
        test.apps.Categories() = {"Misc", "Tools"};
        test.apps.At(4).category = "Tools";
        test.apps.At(5).category = "Tools";
        test.apps.At(4).order = 0;
        test.apps.At(5).order = 1;
    }
    static void CallUp(ScriptedLauncher& w) {
        SetCursorPos(600, 500);
        w.ToggleLauncher();
        SetForegroundWindow(w.Hwnd());
    }
};

TEST_F(DragKeysTest, TypingDuringADragLeavesTheDropWhereItWasAimed) {
    Run({
        [&](ScriptedLauncher& w) {
            CallUp(w);
            test.messenger.shown.clear();
            const Rect target = CellOf(w, 4);
            ASSERT_FALSE(target.IsEmpty());
            const Point aim{target.right - 5, target.top + 5};
            SendMessageA(w.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(Middle(CellOf(w, 0))));
            SendMessageA(w.Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(aim));
            ASSERT_TRUE(w.Drag().dragging);
            // "5" alone would narrow the grid to the last entry.
            Type(w.Hwnd(), "5");
            EXPECT_FALSE(w.Keyboard().Filtering());
            EXPECT_EQ(CellOf(w, 4), target);
            SendMessageA(w.Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(aim));
            SendMessageA(w.Hwnd(), WM_LBUTTONUP, 0, At(aim));
            EXPECT_TRUE(test.messenger.shown.empty());
            ASSERT_EQ(test.apps.Count(), 6);
            EXPECT_EQ(test.apps.At(0).category, "Tools");
            EXPECT_EQ(test.apps.At(4).order, 0);
            EXPECT_EQ(test.apps.At(0).order, 1);
            EXPECT_EQ(test.apps.At(5).order, 2);

            // With the button up, typing narrows the grid again.
            Type(w.Hwnd(), "5");
            EXPECT_EQ(w.Keyboard().FilterTextShown(), "5");
        },
    });
}

TEST_F(DragKeysTest, FilterKeysWaitWhileACellOfTheNarrowedGridIsPressed) {
    Run({
        [&](ScriptedLauncher& w) {
            CallUp(w);
            Type(w.Hwnd(), "entry");
            ASSERT_EQ(w.Keyboard().FilterTextShown(), "entry");
            // A press on a cell of the narrowed grid, held while keys arrive.
            SendMessageA(w.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(Middle(CellOf(w, 1))));
            Type(w.Hwnd(), "3");
            EXPECT_EQ(w.Keyboard().FilterTextShown(), "entry");
            PostMessageA(w.Hwnd(), WM_KEYDOWN, VK_BACK, 0);
            PostMessageA(w.Hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
        },
        [&](ScriptedLauncher& w) {
            EXPECT_EQ(w.Keyboard().FilterTextShown(), "entry");
            EXPECT_TRUE(w.Visible());
            // Released away from every cell: no click, and the filter keys work again.
            SendMessageA(w.Hwnd(), WM_LBUTTONUP, 0, At(Point{-40, -40}));
            EXPECT_EQ(w.SelectedEntry(), -1);
            PostMessageA(w.Hwnd(), WM_KEYDOWN, VK_BACK, 0);
        },
        ScriptedLauncher::After([](ScriptedLauncher& w) { return w.Keyboard().FilterTextShown() == "entr"; },
                                [&](ScriptedLauncher& w) {
            EXPECT_EQ(w.Keyboard().FilterTextShown(), "entr");
            EXPECT_TRUE(w.Visible());
        }),
    });
}

}  // namespace
}  // namespace zelk
