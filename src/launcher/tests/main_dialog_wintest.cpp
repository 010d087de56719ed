/*
 * Exercises the launcher's main window through ScriptedLauncher, whose Run takes a list of steps
 * and runs them in order, each After step waiting until its predicate holds before its body runs.
 * The tests cover showing and hiding by hotkey with and without the fade, when the running
 * programs are looked up relative to the first painted frame, fitting the window to the monitor,
 * hiding on clicks the hook reports, resizing by the wheel and the icon images that follow, the
 * trigger window, and loading entry images. PaintAndRunWhatItLeft and WaitsToBePainted let a test
 * stop right after one frame and see what that frame left invalid.
 */
#include "launcher/main_dialog_win.h"

#include <gtest/gtest.h>

#include <optional>

#include "launch/tests/running_helper_win.h"
#include "launcher/tests/scripted_launcher_win.h"

namespace zelk {
namespace {

// Predicate for After steps that wait for a fade to finish.
bool FadeIdle(ScriptedLauncher& w) { return w.FadeState() == kFadeIdle; }

// Paints what waits to be painted, then runs what that frame left to do, and nothing else (the
// fade's timer waits).
void PaintAndRunWhatItLeft(ScriptedLauncher& w) {
    UpdateWindow(w.Hwnd());
    MSG message;
    // The filter admits only this window's RunningMarksDueMessage, so the fade's timer and any
    // other queued messages stay in the queue; the loop drains every such message that is waiting.
    while (PeekMessageA(&message, w.Hwnd(), RunningMarksDueMessage(), RunningMarksDueMessage(), PM_REMOVE)) {
        DispatchMessageA(&message);
    }
}

bool WaitsToBePainted(ScriptedLauncher& w, const Rect& area) {
    // An empty region is created for GetUpdateRgn to fill; passing FALSE reads the update region
    // without erasing it.
    ScopedRegion due(CreateRectRgn(0, 0, 0, 0));
    if (GetUpdateRgn(w.Hwnd(), due.Get(), FALSE) == ERROR) return false;
    const RECT r = ToRECT(area);
    // RectInRegion is true when any part of the area overlaps the update region, not only when all
    // of it does.
    return RectInRegion(due.Get(), &r) != FALSE;
}

TEST_F(MainDialogTest, HotkeyShowsTheWindowAtTheCursorAndFadesItOut) {
    bool hotkeyTakenWhileRunning = false;
    Run({
        [&](ScriptedLauncher& w) {
            EXPECT_FALSE(IsWindowVisible(w.Hwnd()));
            hotkeyTakenWhileRunning = HotKeyIsTaken(MOD_ALT, VK_ESCAPE);
            SetCursorPos(600, 500);
            SendMessageA(w.Hwnd(), WM_HOTKEY, 0, 0);
            EXPECT_TRUE(w.Visible());
            EXPECT_TRUE(IsWindowVisible(w.Hwnd()));
            // The first fade step runs at once: 20 % of 255.
            EXPECT_EQ(w.FadeState(), kFadeIn);
            EXPECT_EQ(w.Alpha(), 50);
            // 540 wide, 6 entries in 4 columns of 135: two rows 71 high with aspect 9.
            EXPECT_EQ(w.WindowRect(), (Rect{600 - 270, 500 - 71, 600 + 270, 500 + 71}));
            SendMessageA(w.Hwnd(), WM_HOTKEY, 5, 0);  // another id: ignored
            EXPECT_EQ(w.FadeState(), kFadeIn);
        },
        ScriptedLauncher::After([](ScriptedLauncher& w) { return w.FadeState() == kFadeIdle; },
                                [&](ScriptedLauncher& w) {
            EXPECT_EQ(w.FadeState(), kFadeIdle);
            EXPECT_EQ(w.Alpha(), 230);  // the theme's own alpha once the fade is over
            SendMessageA(w.Hwnd(), WM_HOTKEY, 0, 0);
            EXPECT_EQ(w.FadeState(), kFadeOut);
            // Toggling from idle starts the fade-out, whose first step also runs at once; the
            // window stays visible until the fade ends.
            EXPECT_EQ(w.Alpha(), 205);
            EXPECT_TRUE(IsWindowVisible(w.Hwnd()));
        }),
        ScriptedLauncher::After([](ScriptedLauncher& w) { return w.FadeState() == kFadeIdle; },
                                [&](ScriptedLauncher& w) {
            EXPECT_FALSE(w.Visible());
            EXPECT_FALSE(IsWindowVisible(w.Hwnd()));
        }),
    });
    // The Alt+Esc hotkey is held while the launcher runs and released once Run returns.
    EXPECT_TRUE(hotkeyTakenWhileRunning);
    EXPECT_FALSE(HotKeyIsTaken(MOD_ALT, VK_ESCAPE));
}

// A fade-in's first frame comes before the question which programs run; the answer follows that
// frame at once, while the launcher is still faint, not at the fade's end.
TEST_F(MainDialogTest, RunningProgramsAreLookedForRightAfterTheFirstFrameOfAFadeIn) {
    Run({
        [&](ScriptedLauncher& w) {
            EXPECT_TRUE(w.Processes().Records().empty());
            SendMessageA(w.Hwnd(), WM_HOTKEY, 0, 0);
            // Still empty after the hotkey: the lookup waits for the first frame rather than
            // running with the show.
            EXPECT_TRUE(w.Processes().Records().empty());
            PaintAndRunWhatItLeft(w);
            // This very test program is running at least.
            EXPECT_FALSE(w.Processes().Records().empty());
            EXPECT_EQ(w.FadeState(), kFadeIn);
        },
        ScriptedLauncher::After([](ScriptedLauncher& w) { return w.FadeState() == kFadeIdle; },
                                [&](ScriptedLauncher& w) { SendMessageA(w.Hwnd(), WM_HOTKEY, 0, 0); }),
        ScriptedLauncher::After([](ScriptedLauncher& w) { return w.FadeState() == kFadeIdle; },
                                [&](ScriptedLauncher& w) { EXPECT_FALSE(w.Visible()); }),
    });
}

// The filter hid the cell while its program was seen starting; the program ended before the next
// show, whose first frame still marks it from what was seen last. The look that follows that
// frame paints the cell again.
TEST_F(MainDialogTest, AMarkFirstPaintedFromWhatWasSeenLastIsMendedRightAfterThatFrame) {
    // Entry 0 points at the helper program, so the helper's running state decides cell 0's mark.
    test.apps.At(0).path = HelperPath();
    std::optional<RunningHelper> helper;
    Run({
        [&](ScriptedLauncher& w) {
            SetCursorPos(600, 500);
            w.ToggleLauncher();
        },
        ScriptedLauncher::After(FadeIdle, [&](ScriptedLauncher& w) {
            EXPECT_FALSE(CellOf(w, 0).IsEmpty());
            SetForegroundWindow(w.Hwnd());
            // Typing '5' filters cell 0 out, as the next step asserts.
            PostMessageW(w.Hwnd(), WM_CHAR, L'5', 0);
        }),
        ScriptedLauncher::After([](ScriptedLauncher& w) { return w.Keyboard().Filtering(); },
                                [&](ScriptedLauncher& w) {
            ASSERT_TRUE(CellOf(w, 0).IsEmpty());
            helper.emplace();
            ASSERT_TRUE(helper->Started());
            // The helper is started while cell 0 is hidden, and then the launcher is hidden, which
            // looks at the running programs.
            w.ToggleLauncher();
        }),
        ScriptedLauncher::After(FadeIdle, [&](ScriptedLauncher& w) {
            ASSERT_FALSE(w.Visible());
            // Going out looked at the running programs while the cell was filtered out.
            EXPECT_NE(w.Processes().FirstIndexOf(HelperPath()), -1);
            // The helper ends before the next show, so the records kept from the hide are out of
            // date.
            helper.reset();
            w.ToggleLauncher();
            PaintAndRunWhatItLeft(w);
            EXPECT_EQ(w.Processes().FirstIndexOf(HelperPath()), -1);
            // Once the frame painted from the old records has run what it left, the helper is gone
            // from the records and only cell 0 is invalidated to be painted again.
            EXPECT_TRUE(WaitsToBePainted(w, CellOf(w, 0)));
            // Another cell whose program never ran stays as painted.
            EXPECT_FALSE(WaitsToBePainted(w, CellOf(w, 1)));
        }),
        ScriptedLauncher::After(FadeIdle, [&](ScriptedLauncher& w) { w.ToggleLauncher(); }),
        ScriptedLauncher::After(FadeIdle, [&](ScriptedLauncher& w) { EXPECT_FALSE(w.Visible()); }),
    });
}

TEST_F(MainDialogTest, TheHotkeyTwiceInARowEndsHidden) {
    Run({
        [&](ScriptedLauncher& w) {
            SendMessageA(w.Hwnd(), WM_HOTKEY, 0, 0);
            // The second hotkey arrives during the fade-in and turns it into a fade-out at once.
            SendMessageA(w.Hwnd(), WM_HOTKEY, 0, 0);
            EXPECT_EQ(w.FadeState(), kFadeOut);
        },
        ScriptedLauncher::After([](ScriptedLauncher& w) { return w.FadeState() == kFadeIdle; },
                                [&](ScriptedLauncher& w) {
            EXPECT_FALSE(w.Visible());
            EXPECT_FALSE(IsWindowVisible(w.Hwnd()));
        }),
    });
}

TEST_F(MainDialogTest, WithoutFadingTheWindowAppearsAndGoesAtOnce) {
    settings.SetBool("fadeinout", false);
    Run({
        [&](ScriptedLauncher& w) {
            SetCursorPos(600, 500);
            w.ToggleLauncher();
            EXPECT_EQ(w.FadeState(), kFadeIdle);
            EXPECT_TRUE(IsWindowVisible(w.Hwnd()));
            EXPECT_EQ(w.Alpha(), 230);
            // Shown at full strength at once, so the running programs are known before it paints.
            EXPECT_FALSE(w.Processes().Records().empty());
            w.ToggleLauncher();
            EXPECT_FALSE(IsWindowVisible(w.Hwnd()));
            EXPECT_EQ(w.Alpha(), 0);
        },
    });
}

TEST_F(MainDialogTest, ThePlacementIsFittedToTheMonitor) {
    settings.SetBool("fadeinout", false);
    Run({
        [&](ScriptedLauncher& w) {
            SetCursorPos(monitor.left + 5, monitor.top + 5);
            w.ToggleLauncher();
            const Rect r = w.WindowRect();
            // Centred on a cursor five pixels inside the corner, the window would cross the
            // monitor edge; it is shifted to touch the edge instead, keeping its width of 540.
            EXPECT_EQ(r.left, monitor.left);
            EXPECT_EQ(r.top, monitor.top);
            EXPECT_EQ(r.Width(), 540);
            w.ToggleLauncher();
            SetCursorPos(monitor.right - 2, monitor.bottom - 2);
            w.ToggleLauncher();
            EXPECT_EQ(w.WindowRect().right, monitor.right);
            EXPECT_EQ(w.WindowRect().bottom, monitor.bottom);
        },
    });
}

TEST_F(MainDialogTest, HookReportsFromOtherThreadsWindowsHideIt) {
    settings.SetBool("fadeinout", false);
    // A window of another thread covering the monitor's top-left 100 by 100 pixels, where the hook
    // reports below land.
    ForeignWindow foreign(Rect{monitor.left, monitor.top, monitor.left + 100, monitor.top + 100});
    Run({
        [&](ScriptedLauncher& w) {
            SetCursorPos(600, 500);
            w.ToggleLauncher();
            ASSERT_TRUE(IsWindowVisible(w.Hwnd()));
            // Over the launcher itself: stays.
            w.HookReport(WM_LBUTTONUP, 600, 500);
            EXPECT_TRUE(w.Visible());
            EXPECT_EQ(w.LastHookMouseMessage(), WM_LBUTTONUP);
            // Over another program's window: goes.
            w.HookReport(WM_RBUTTONUP, monitor.left + 50, monitor.top + 50);
            EXPECT_FALSE(w.Visible());
            EXPECT_EQ(w.LastHookMouseMessage(), WM_RBUTTONUP);
        },
        [&](ScriptedLauncher& w) {
            // Shown from the tray: the click that did it is reported too and must not hide it.
            w.ShowFromTray();
            // After a tray show, the first reported click outside is the one that showed it and is
            // ignored; the next one hides the window.
            w.HookReport(WM_LBUTTONUP, monitor.left + 50, monitor.top + 50);
            EXPECT_TRUE(w.Visible());
            w.HookReport(WM_LBUTTONUP, monitor.left + 50, monitor.top + 50);
            EXPECT_FALSE(w.Visible());
        },
    });
}

TEST_F(MainDialogTest, TheWheelResizesByThirtyPixelsAndStoresTheWidth) {
    settings.SetBool("fadeinout", false);
    Run({
        [&](ScriptedLauncher& w) {
            SetCursorPos(600, 500);
            w.ToggleLauncher();
            // Painting first leaves no update region, so the region read after the notch comes
            // from the resize alone.
            UpdateWindow(w.Hwnd());
            SendMessageA(w.Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(600, 500));
            // The grid was laid out anew: all of it is to be painted again.
            RECT dirty{};
            RECT client{};
            GetUpdateRect(w.Hwnd(), &dirty, FALSE);
            GetClientRect(w.Hwnd(), &client);
            EXPECT_EQ(ToRect(dirty), ToRect(client));
            // One notch away from the user adds 30 to 540, and the window stays centred on x =
            // 600.
            EXPECT_EQ(settings.GetInt("size"), 570);
            EXPECT_EQ(w.WindowRect().Width(), 570);
            EXPECT_EQ(CenterOf(w.WindowRect()).x, 600);
            for (int i = 0; i < 20; ++i) {
                SendMessageA(w.Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), MAKELPARAM(600, 500));
            }
            // Twenty notches down would take the width far below the minimum, so it is clamped at
            // the theme's minWidth of 200.
            EXPECT_EQ(settings.GetInt("size"), 200);  // the theme's minimum width
            EXPECT_EQ(w.WindowRect().Width(), 200);
        },
    });
}

TEST_F(MainDialogTest, ARunOfWheelNotchesHasTheEntryImagesMadeOnceForTheSizeItStopsAt) {
    settings.SetBool("fadeinout", false);
    {
        // The fixture's theme, with an icon that grows with its cell.
        using namespace test_theme;
        Theme theme;
        AddRect(theme, "content", Declared(0, 0, -1, -1));
        AddRect(theme, "cells", Declared(0, 0, -1, -1));
        // The icon rectangle is inset 10 pixels from each side of the cell, so its sides change
        // with every resize.
        AddRect(theme, "icon", Declared(10, 10, -11, -11));
        theme.minWidth = 200;
        theme.minHeight = 100;
        theme.elements["background"] = Fill(MakeRgb(40, 40, 40));
        theme.elements["cell"] = Fill(MakeRgb(0, 0, 200));
        Install(test.themes, theme);
    }
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    for (AppEntry& entry : test.apps.Entries()) {
        entry.iconpath = std::string(system) + "\\shell32.dll";
        entry.iconindex = 3;
    }
    const auto madeForDrawnSize = [this](ScriptedLauncher& w) {
        for (const AppEntry& entry : test.apps.Entries())
            if (!entry.image || entry.imageSize != w.DrawnIconSides()) return false;
        return true;
    };
    IconSides before;
    Run({
        ScriptedLauncher::After(madeForDrawnSize,
                                [&](ScriptedLauncher& w) {
                                    SetCursorPos(600, 500);
                                    w.ToggleLauncher();
                                    UpdateWindow(w.Hwnd());
                                    before = w.DrawnIconSides();
                                    for (int notch = 0; notch < 4; ++notch) {
                                        SendMessageA(w.Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(600, 500));
                                        // Painted after each notch, so each of the four sizes is
                                        // drawn in turn.
                                        UpdateWindow(w.Hwnd());
                                    }
                                    // Every notch made another size; none of them was asked for yet.
                                    ASSERT_NE(w.DrawnIconSides(), before);
                                    // No image was requested for any intermediate size while the
                                    // notches ran; the next step waits until images arrive for the
                                    // final size only.
                                    EXPECT_EQ(w.ImageSidesAskedFor(), before);
                                }),
        ScriptedLauncher::After(madeForDrawnSize, [&](ScriptedLauncher& w) {
            EXPECT_EQ(w.ImageSidesAskedFor(), w.DrawnIconSides());
            EXPECT_EQ(test.apps.At(0).imageSize, w.DrawnIconSides());
        }),
    });
}

TEST_F(MainDialogTest, TheTriggerWindowIsConfiguredAndGoesWithExit) {
    settings.SetInt("triggerwindowpos", TRIGGER_CORNER_BR);
    HWND trigger = nullptr;
    Run({
        [&](ScriptedLauncher& w) {
            ASSERT_NE(w.TriggerWindow(), nullptr);
            trigger = w.TriggerWindow()->Hwnd();
            EXPECT_TRUE(IsWindowVisible(trigger));
            RECT r{};
            GetWindowRect(trigger, &r);
            // Set to the bottom-right corner, the trigger is a 32-pixel square in the monitor's
            // bottom-right corner.
            EXPECT_EQ(ToRect(r), (Rect{monitor.right - 32, monitor.bottom - 32, monitor.right, monitor.bottom}));
            // A click on it calls the launcher up.
            SendMessageA(trigger, WM_LBUTTONUP, 0, 0);
            EXPECT_TRUE(w.Visible());
            // Configured with these values the trigger window hides, and once Run returns it no
            // longer exists.
            w.ConfigureTriggerWindow({0, TRIGGER_CORNER_BR, 32, false, 240});
            EXPECT_FALSE(IsWindowVisible(trigger));
        },
    });
    EXPECT_FALSE(IsWindow(trigger));
}

TEST_F(MainDialogTest, EntryImagesArriveAfterTheWindowIsReadyOncePerSource) {
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    for (AppEntry& entry : test.apps.Entries()) {
        entry.path = std::string(system) + "\\shell32.dll";
        entry.iconpath = entry.path;
        entry.iconindex = 3;
        // Every entry shares one file and icon index, so all come from a single source.
        entry.extension = "dll";
    }
    const auto allArrived = [this](ScriptedLauncher&) {
        for (const AppEntry& entry : test.apps.Entries())
            if (!entry.image) return false;
        return true;
    };
    Run({
        [](ScriptedLauncher& w) { EXPECT_EQ(w.entryImagesAtStart, 0); },
        ScriptedLauncher::After(allArrived, [this](ScriptedLauncher&) {
            for (const AppEntry& entry : test.apps.Entries()) {
                ASSERT_TRUE(entry.image);
                EXPECT_TRUE(entry.image->IsValid());
                // Pointer equality with entry 0's image shows the one source was loaded once and
                // shared by all entries.
                EXPECT_EQ(entry.image, test.apps.At(0).image);
                // The loaded icon has the system's standard icon width.
                EXPECT_EQ(entry.iconWidth, GetSystemMetrics(SM_CXICON));
            }
        }),
    });
}

}  // namespace
}  // namespace zelk
