// The launcher window over a grid taller than the work area: the wheel, the keyboard and a drag
// near the edge scroll it, and the margins hide what is scrolled under them. Typed text that
// matches nothing keeps the window in place; a resting pointer shows a cell's tip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launch/process_list.h"
#include "launcher/copy_facts_win.h"
#include "launcher/empty_hint.h"
#include "launcher/tests/grid_points_win.h"
#include "launcher/tests/scripted_launcher_win.h"
#include "platform/language_table.h"
#include "platform/settings.h"

namespace zelk {
namespace {

// Both colours are the fills SetUp installs for the background and the cells; PixelAt masks each
// frame pixel to its low 24 bits so it can be compared with these directly.
constexpr std::uint32_t kBackground = 0x282828;  // the theme's background, (40, 40, 40)
constexpr std::uint32_t kCell = 0x0000C8;        // its cells, (0, 0, 200), as a pixel's RGB

// WM_NCHITTEST takes screen coordinates, so a client point is converted before being packed into
// the LPARAM.
LPARAM ScreenAt(HWND window, Point client) {
    POINT p{client.x, client.y};
    ClientToScreen(window, &p);
    return MAKELPARAM(p.x, p.y);
}

// Moves the real cursor to the same point that a following synthetic mouse message names, so the
// cursor position and the message agree.
void PointerTo(HWND window, Point client) {
    POINT p{client.x, client.y};
    ClientToScreen(window, &p);
    SetCursorPos(p.x, p.y);
}

// Frame pixels are indexed row by row with the client width as the row length: in a client 540
// wide, point (10, 2) is index 2 * 540 + 10 = 1090.
std::uint32_t PixelAt(const ScriptedLauncher& w, Point p) {
    RECT client{};
    GetClientRect(w.Hwnd(), &client);
    const std::vector<std::uint32_t> pixels = w.FramePixels();
    const size_t at = static_cast<size_t>(p.y) * static_cast<size_t>(client.right) + static_cast<size_t>(p.x);
    // An index past the frame yields 0xFFFFFFFF, which no masked pixel can equal, so such a read
    // fails every colour comparison instead of reading outside the vector.
    return at < pixels.size() ? pixels[at] & 0xFFFFFFu : 0xFFFFFFFFu;
}

// The fixture runs without fading, so ToggleLauncher leaves the window shown and idle at once and
// checks can follow CallUp directly.
class ScrollWindowTest : public MainDialogTest {
protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        settings.SetBool("fadeinout", false);
        // Margins of 30 pixels above and below the grid.
        using namespace test_theme;
        Theme theme;
        AddRect(theme, "content", Declared(0, 30, -1, -31));
        AddRect(theme, "cells", Declared(0, 0, -1, -1));
        theme.minWidth = 200;
        theme.minHeight = 100;
        theme.elements["background"] = Fill(MakeRgb(40, 40, 40));
        theme.elements["cell"] = Fill(MakeRgb(0, 0, 200));
        Install(test.themes, theme);
        // ID_TIP_STARTS fills its %s with an entry's path, as the tip test expects; ID_NO_MATCHES
        // supplies the hint whose pixels the no-match test counts.
        test.texts.LoadText("ID_NO_MATCHES: No matches\nID_TIP_STARTS: Starts: %s\n");
        for (int i = 0; i < static_cast<int>(test.apps.Entries().size()); ++i) {
            // Entry i gets the path C:\tools\entry<i>.exe, which the tip test reads back for entry
            // 2.
            test.apps.At(i).path = "C:\\tools\\entry" + std::to_string(i) + ".exe";
        }
    }
    // 150 entries in three categories, four columns: far taller than any screen here.
    void MakeTall() {
        test.apps.Categories() = {"First", "Second", "Third"};
        test.apps.Entries().clear();
        for (int i = 0; i < 150; ++i) {
            AppEntry entry;
            entry.name = "app" + std::to_string(i);
            // i / 50 puts entries 0 to 49 in First, 50 to 99 in Second and 100 to 149 in Third,
            // and order restarts at 0 in each: entry 73 is Second with order 23.
            entry.category = test.apps.Categories()[static_cast<size_t>(i / 50)];
            entry.order = i % 50;
            test.apps.Entries().push_back(entry);
        }
        settings.SetInt("numx", 4);
        settings.SetInt("aspect", 0);
    }
    static void CallUp(ScriptedLauncher& w) {
        // The window is placed around this cursor point, the same one the other file's tests use.
        SetCursorPos(600, 500);
        w.ToggleLauncher();
        SetForegroundWindow(w.Hwnd());
    }
    // Sends 120 per notch in the high word of WPARAM, negative towards the user; the cast through
    // short keeps the sign, so -1 notch gives -120. The key state goes in the low word, and the
    // point is the window's centre in screen coordinates, as WM_MOUSEWHEEL carries it.
    static void Wheel(ScriptedLauncher& w, int notches, UINT keys = 0) {
        RECT r{};
        GetWindowRect(w.Hwnd(), &r);
        SendMessageA(w.Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(static_cast<short>(120 * notches))),
                     MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
    // The viewport in client coordinates.
    static bool Shown(const ScriptedLauncher& w, const Rect& cell) {
        // Only a cell lying wholly inside the viewport counts; a cell clipped at either edge is
        // not shown.
        return cell.top >= w.Scroll().Viewport().top && cell.bottom <= w.Scroll().Viewport().bottom;
    }
};

// A grid that fits does not scroll, so a plain wheel notch still changes the stored width by 30
// and the offset stays 0.
TEST_F(ScrollWindowTest, AGridThatFitsKeepsTheWheelForItsWidth) {
    Run({[&](ScriptedLauncher& w) {
        CallUp(w);
        EXPECT_FALSE(w.Scroll().Scrolls());
        const int size = settings.GetInt("size");
        Wheel(w, 1);
        EXPECT_EQ(settings.GetInt("size"), size + 30);
        EXPECT_EQ(w.Scroll().Offset(), 0);
    }});
}

TEST_F(ScrollWindowTest, ATallGridFillsTheWorkAreaAndTheWheelScrollsIt) {
    MakeTall();
    Run({[&](ScriptedLauncher& w) {
        CallUp(w);
        const Rect window = w.WindowRect();
        const Rect work = MonitorRectFor(window, true);
        ASSERT_TRUE(w.Scroll().Scrolls());
        // A grid taller than the work area stretches the window over the work area's whole height.
        EXPECT_EQ(window.top, work.top);
        EXPECT_EQ(window.bottom, work.bottom);
        EXPECT_EQ(w.Scroll().Offset(), 0);
        // The first category's first cell shows below the top margin.
        const Rect first = CellOf(w, 0);
        EXPECT_TRUE(Shown(w, first));
        EXPECT_EQ(first.top, 32);

        const int size = settings.GetInt("size");
        Wheel(w, -1);  // towards the user: down the grid, a row per notch
        const int pitch = RowPitch(w.Layout());
        // One notch moves the offset by one row pitch and shifts every cell up by that pitch,
        // while the window rectangle and the stored size stay put, so the wheel scrolled rather
        // than resized.
        EXPECT_EQ(w.Scroll().Offset(), pitch);
        EXPECT_EQ(CellOf(w, 0).top, first.top - pitch);
        EXPECT_EQ(w.WindowRect(), window);
        EXPECT_EQ(settings.GetInt("size"), size);

        // Scrolled under the top margin, the first cell neither takes a click nor shows.
        const Point inMargin{Middle(first).x, 10};
        // The margin point is asserted to still lie inside cell 0's moved rectangle, so the hit
        // test shows that the margin wins over the cell rather than the point simply missing it.
        ASSERT_TRUE(CellOf(w, 0).Contains(inMargin));
        EXPECT_EQ(SendMessageA(w.Hwnd(), WM_NCHITTEST, 0, ScreenAt(w.Hwnd(), inMargin)), HTCAPTION);
        // Redrawn before reading pixels so that the frame reflects the scrolled state.
        w.DrawAgain();
        EXPECT_EQ(PixelAt(w, inMargin), kBackground);
        EXPECT_EQ(PixelAt(w, Point{Middle(first).x, CellOf(w, 0).bottom - 1}), kBackground);
        // With four columns, entry 4 starts the second row.
        const Rect next = CellOf(w, 4);  // the next row, now at the top of the viewport
        EXPECT_EQ(PixelAt(w, Middle(next)), kCell);
        EXPECT_EQ(SendMessageA(w.Hwnd(), WM_NCHITTEST, 0, ScreenAt(w.Hwnd(), Middle(next))), HTCLIENT);
        // The bar that tells where the view is.
        const Rect bar = w.Scroll().Indicator(Rect{0, 0, window.Width(), 0});
        ASSERT_FALSE(bar.IsEmpty());
        const std::uint32_t barPixel = PixelAt(w, Middle(bar));
        EXPECT_NE(barPixel, kBackground);
        EXPECT_NE(barPixel, kCell);

        Wheel(w, 1);
        EXPECT_EQ(w.Scroll().Offset(), 0);
        // Scrolling back restores cell 0 to exactly the rectangle it had before.
        EXPECT_EQ(CellOf(w, 0), first);
        // Ctrl with the wheel still resizes.
        Wheel(w, 1, MK_CONTROL);
        // Even on a grid that scrolls, Ctrl turns the wheel back into resizing: the width grows by
        // 30 and the offset stays 0.
        EXPECT_EQ(settings.GetInt("size"), size + 30);
        EXPECT_EQ(w.Scroll().Offset(), 0);
    }});
}

TEST_F(ScrollWindowTest, TheKeyboardFocusScrollsIntoViewAndACallUpStartsAtTheTop) {
    MakeTall();
    Run({
        CallUp,
        [](ScriptedLauncher& w) { PostMessageA(w.Hwnd(), WM_KEYDOWN, VK_END, 0); },
        ScriptedLauncher::After([](ScriptedLauncher& w) { return w.Keyboard().FocusedEntry() == 149; },
                                [](ScriptedLauncher& w) {
            // Focusing the last entry scrolls to the largest offset, which puts entry 149 in view
            // and entry 0 out of it.
            EXPECT_EQ(w.Scroll().Offset(), w.Scroll().MaxOffset());
            EXPECT_TRUE(Shown(w, CellOf(w, 149)));
            EXPECT_FALSE(Shown(w, CellOf(w, 0)));
            PostMessageA(w.Hwnd(), WM_KEYDOWN, VK_HOME, 0);
        }),
        ScriptedLauncher::After([](ScriptedLauncher& w) { return w.Keyboard().FocusedEntry() == 0; },
                                [](ScriptedLauncher& w) {
            EXPECT_EQ(w.Scroll().Offset(), 0);
            EXPECT_TRUE(Shown(w, CellOf(w, 0)));
            PostMessageA(w.Hwnd(), WM_KEYDOWN, VK_END, 0);
        }),
        ScriptedLauncher::After([](ScriptedLauncher& w) { return w.Keyboard().FocusedEntry() == 149; },
                                [](ScriptedLauncher& w) {
            // The window is hidden while it is focused on entry 149 at the largest offset; calling
            // it up again must still start at offset 0.
            w.HideNow();
            CallUp(w);
            EXPECT_EQ(w.Scroll().Offset(), 0);
            EXPECT_TRUE(Shown(w, CellOf(w, 0)));
        }),
    });
}

TEST_F(ScrollWindowTest, ADragHeldNearTheBottomEdgeScrolls) {
    MakeTall();
    Point nearBottom;
    int stopped = -1;
    Run({
        CallUp,
        [&](ScriptedLauncher& w) {
            // The drag starts on the middle of entry 1, in the first row.
            const Point from = Middle(CellOf(w, 1));
            SendMessageA(w.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(from));
            // Four pixels above the viewport's bottom edge; the point is kept for the next step.
            nearBottom = Point{from.x, w.Scroll().Viewport().bottom - 4};
            PointerTo(w.Hwnd(), nearBottom);
            SendMessageA(w.Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(nearBottom));
            EXPECT_TRUE(w.Drag().dragging);
        },
        ScriptedLauncher::After([](ScriptedLauncher& w) { return w.Scroll().Offset() > 100; },
                                [&](ScriptedLauncher& w) {
            // The waiting step only fires once the offset passes 100, so holding the pointer there
            // scrolled by itself without further moves.
            EXPECT_GT(w.Scroll().Offset(), 100);
            // The drop marker follows the cells now under the pointer (the pointer may be between two).
            if (EntryAt(w.Layout(), nearBottom).entryIndex != -1) {
                EXPECT_NE(w.Drag().dropTarget, -1);
                EXPECT_TRUE(w.Drag().dropMarker.top <= nearBottom.y && nearBottom.y < w.Drag().dropMarker.bottom);
            }
            // WM_CANCELMODE ends the drag; the offset at that moment is kept, and after a 200 ms
            // sleep the next step checks that scrolling stopped with it.
            SendMessageA(w.Hwnd(), WM_CANCELMODE, 0, 0);
            stopped = w.Scroll().Offset();
        }),
        [](ScriptedLauncher&) { Sleep(200); },
        [&](ScriptedLauncher& w) {
            // The drag ended: the view stays.
            EXPECT_EQ(w.Scroll().Offset(), stopped);
        },
    });
}

TEST_F(ScrollWindowTest, TextThatMatchesNothingKeepsTheWindowAndSaysSo) {
    Rect before;
    Run({
        CallUp,
        [&](ScriptedLauncher& w) {
            before = w.WindowRect();
            // Three posted WM_CHAR messages type "zzz", which matches no entry.
            for (wchar_t c : {L'z', L'z', L'z'}) PostMessageW(w.Hwnd(), WM_CHAR, c, 0);
        },
        ScriptedLauncher::After([](ScriptedLauncher& w) { return w.Keyboard().FilterTextShown() == "zzz"; },
                                [&](ScriptedLauncher& w) {
            // No entry matches, so the layout holds no cells.
            EXPECT_TRUE(w.Layout().empty());
            // (The frame below is read by the size the window had.)
            ASSERT_EQ(w.WindowRect(), before);
            w.DrawAgain();
            // The message in the middle of the content: text pixels over the background.
            const Rect area = NoMatchArea(Rect{0, 30, before.Width(), before.Height() - 30});
            const std::vector<std::uint32_t> pixels = w.FramePixels();
            int text = 0;
            for (int y = area.top; y < area.bottom; ++y) {
                for (int x = area.left; x < area.right; ++x) {
                    // Each pixel that differs from the background counts as text; rows are read
                    // with the window's width as their length.
                    text += (pixels[static_cast<size_t>(y) * static_cast<size_t>(before.Width()) + static_cast<size_t>(x)] & 0xFFFFFFu) != kBackground;
                }
            }
            // More than 20 such pixels means the hint text was drawn.
            EXPECT_GT(text, 20);
            PostMessageA(w.Hwnd(), WM_KEYDOWN, VK_BACK, 0);
        }),
        ScriptedLauncher::After([](ScriptedLauncher& w) { return w.Keyboard().FilterTextShown() == "zz"; },
                                [&](ScriptedLauncher& w) {
            EXPECT_EQ(w.WindowRect(), before);
            // Escape clears the filter; the step after waits for cells to return and checks that
            // the window still has its old rectangle.
            PostMessageA(w.Hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
        }),
        ScriptedLauncher::After([](ScriptedLauncher& w) { return !w.Layout().empty(); },
                                [&](ScriptedLauncher& w) { EXPECT_EQ(w.WindowRect(), before); }),
    });
}

TEST_F(ScrollWindowTest, APointerRestingOnACellShowsItsTipUntilItLeaves) {
    Run({
        CallUp,
        [](ScriptedLauncher& w) {
            const Point at = Middle(CellOf(w, 2));
            PointerTo(w.Hwnd(), at);
            SendMessageA(w.Hwnd(), WM_MOUSEMOVE, 0, At(at));
            // No tip right after the move: it waits for the pointer to rest.
            EXPECT_EQ(w.Tip().Entry(), -1);
        },
        ScriptedLauncher::After([](ScriptedLauncher& w) { return w.Tip().Entry() != -1; },
                                [](ScriptedLauncher& w) {
            EXPECT_EQ(w.Tip().Entry(), 2);
            EXPECT_EQ(w.Tip().Text(), "entry2\nStarts: C:\\tools\\entry2.exe");
            EXPECT_TRUE(IsWindowVisible(w.Tip().Hwnd()));
            // Below the cell, and not in the way of a click on the launcher.
            RECT tip{};
            GetWindowRect(w.Tip().Hwnd(), &tip);
            POINT cellBottom{0, CellOf(w, 2).bottom};
            ClientToScreen(w.Hwnd(), &cellBottom);
            EXPECT_GE(tip.top, cellBottom.y);
            // HTTRANSPARENT from the tip lets clicks under it fall through to the window below.
            EXPECT_EQ(SendMessageA(w.Tip().Hwnd(), WM_NCHITTEST, 0, MAKELPARAM(tip.left + 2, tip.top + 2)), HTTRANSPARENT);
            // Moving the real cursor far off the cell should withdraw the tip; the next step waits
            // until no entry is tipped and checks the tip window is hidden.
            SetCursorPos(2, 2);
        }),
        ScriptedLauncher::After([](ScriptedLauncher& w) { return w.Tip().Entry() == -1; },
                                [](ScriptedLauncher& w) { EXPECT_FALSE(IsWindowVisible(w.Tip().Hwnd())); }),
    });
}

// A modal dialog disables the launcher under it: a pointer left on a cell shows no tip over it.
TEST_F(ScrollWindowTest, NoTipShowsWhileADialogHoldsTheLauncher) {
    DWORD disabledAt = 0;
    Run({
        CallUp,
        [&](ScriptedLauncher& w) {
            const Point at = Middle(CellOf(w, 2));
            PointerTo(w.Hwnd(), at);
            // Disabled before the move, as a modal dialog would leave it.
            EnableWindow(w.Hwnd(), FALSE);
            SendMessageA(w.Hwnd(), WM_MOUSEMOVE, 0, At(at));
            disabledAt = GetTickCount();
        },
        // Well past the tip's half second.
        ScriptedLauncher::After([&](ScriptedLauncher&) { return GetTickCount() - disabledAt > 1500; },
                                [](ScriptedLauncher& w) {
            EXPECT_EQ(w.Tip().Entry(), -1);
            EXPECT_FALSE(IsWindowVisible(w.Tip().Hwnd()));
            // Re-enabled so the launcher is left as the step found it.
            EnableWindow(w.Hwnd(), TRUE);
        }),
    });
}

TEST(FactsOfCopies, GiveTheStartTimeAndTheMonitorOfTheCopysWindow) {
    // A visible, titled application window owned by this process, so the process has a window
    // whose monitor and title can be reported.
    HWND window = CreateWindowExA(WS_EX_APPWINDOW, "STATIC", "Untitled - Facts", WS_POPUP | WS_VISIBLE, 40, 40, 200, 100,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    ProcessRecord self;
    self.processId = GetCurrentProcessId();
    const std::vector<CopyFacts> facts = FactsOfCopies({self});
    // Destroyed before the assertions, so an ASSERT that fails and returns cannot leave it behind.
    DestroyWindow(window);
    ASSERT_EQ(facts.size(), 1u);
    EXPECT_FALSE(facts[0].startTime.empty());
    // The start time must contain a colon, as a clock time does; the streamed value shows up if
    // the check fails.
    EXPECT_NE(facts[0].startTime.find(':'), std::string::npos) << facts[0].startTime;
    // Monitors are counted from 1.
    EXPECT_GE(facts[0].monitor, 1);
    EXPECT_EQ(facts[0].processId, GetCurrentProcessId());
    EXPECT_FALSE(facts[0].title.empty());
}

}  // namespace
}  // namespace zelk
