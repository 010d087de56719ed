// The launcher window as the user meets it: the hotkey, the trigger window, hiding on clicks
// elsewhere, and the running marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/geometry.h"
#include "launcher_driver.h"
#include "zelk_harness.h"

namespace zelk::e2e {
namespace {

class LauncherE2E : public ::testing::Test {
protected:
    HWND StartAndWaitForLauncher() { return session_.Start(); }

    UserStateScope state_;
    LauncherSession session_;
};

TEST_F(LauncherE2E, HotkeyShowsTheWindowAtTheCursorAndHidesItAgain) {
    HWND launcher = StartAndWaitForLauncher();
    ASSERT_NE(launcher, nullptr);
    EXPECT_FALSE(IsWindowVisible(launcher));

    const Rect monitor = PrimaryMonitor();
    const POINT middle{monitor.Width() / 2, monitor.Height() / 2};
    PointerTo(middle);
    SendKeyChord({VK_MENU, VK_ESCAPE});
    ASSERT_TRUE(WaitVisible(launcher, true));
    const Rect shown = RectOf(launcher);
    EXPECT_LE(std::abs((shown.left + shown.right) / 2 - middle.x), 1);
    EXPECT_LE(std::abs((shown.top + shown.bottom) / 2 - middle.y), 1);
    EXPECT_GE(shown.Width(), 540 - 1);

    SendKeyChord({VK_MENU, VK_ESCAPE});
    EXPECT_TRUE(WaitVisible(launcher, false));

    // Near the bottom-right corner the window is pushed back onto the monitor.
    PointerTo(POINT{monitor.right - 3, monitor.bottom - 3});
    SendKeyChord({VK_MENU, VK_ESCAPE});
    ASSERT_TRUE(WaitVisible(launcher, true));
    const Rect fitted = RectOf(launcher);
    EXPECT_EQ(fitted.right, monitor.right);
    EXPECT_EQ(fitted.bottom, monitor.bottom);
    EXPECT_EQ(fitted.Width(), shown.Width());
    SendKeyChord({VK_MENU, VK_ESCAPE});
    EXPECT_TRUE(WaitVisible(launcher, false));
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

// Zelk.exe at the system's display scale (run at 100 %, and at 150 % and 200 % by
// scripts/at-display-scale.sh): the window and its cells in the monitor's pixels, the stored width
// of 540 being a size at 100 %.
TEST_F(LauncherE2E, TheLauncherTakesTheScaleOfTheMonitorItIsCalledUpOn) {
    WriteCatalogue(std::vector<std::string>{"C:\\windows\\notepad.exe", "C:\\windows\\regedit.exe", "C:\\windows\\explorer.exe",
                                            "C:\\windows\\system32\\cmd.exe", "C:\\windows\\system32\\winemine.exe"});
    HWND launcher = StartAndWaitForLauncher();
    ASSERT_NE(launcher, nullptr);
    int dpi = 96;
    if (HDC screen = GetDC(nullptr)) {
        dpi = GetDeviceCaps(screen, LOGPIXELSX);
        ReleaseDC(nullptr, screen);
    }
    RecordProperty("dpi", dpi);
    const auto scaled = [dpi](int size) { return MulDiv(size, dpi, 96); };
    PointerTo(MiddleOfScreen());
    SendKeyChord({VK_MENU, VK_ESCAPE});
    ASSERT_TRUE(WaitVisible(launcher, true));
    ASSERT_TRUE(WaitFadedIn(launcher));
    EXPECT_NEAR(RectOf(launcher).Width(), scaled(540), 1);
    // Four columns across the window's width: each cell a quarter of it less the theme's margins,
    // in proportion at any scale.
    const std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 5u);
    for (const Rect& cell : cells) {
        EXPECT_GE(cell.Width(), scaled(90));
        EXPECT_LE(cell.Width(), scaled(135));
    }
    SendKeyChord({VK_MENU, VK_ESCAPE});
    EXPECT_TRUE(WaitVisible(launcher, false));
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

TEST_F(LauncherE2E, ASecondStartCallsTheLauncherUpAsTheHotkeyDoes) {
    HWND launcher = StartAndWaitForLauncher();
    ASSERT_NE(launcher, nullptr);
    const Rect monitor = PrimaryMonitor();
    const POINT pointer{monitor.Width() / 2 - 150, monitor.Height() / 2};
    PointerTo(pointer);
    const auto startAgain = [&] {
        ZelkRun later(session_.Program());
        EXPECT_EQ(later.WaitForExit(10000), std::optional<DWORD>(0));
    };

    // Before the launcher was ever called up: shown around the pointer.
    startAgain();
    ASSERT_TRUE(WaitVisible(launcher, true));
    const Rect shown = RectOf(launcher);
    EXPECT_LE(std::abs((shown.left + shown.right) / 2 - pointer.x), 1);
    EXPECT_LE(std::abs((shown.top + shown.bottom) / 2 - pointer.y), 1);

    // Shown already: a later start leaves it where it is, and Zelk knows it is shown, so the
    // hotkey hides it rather than moving it.
    PointerTo(POINT{pointer.x + 300, pointer.y});
    startAgain();
    EXPECT_EQ(RectOf(launcher), shown);
    SendKeyChord({VK_MENU, VK_ESCAPE});
    EXPECT_TRUE(WaitVisible(launcher, false));

    // And once hidden again, the next later start brings it back at the pointer.
    startAgain();
    ASSERT_TRUE(WaitVisible(launcher, true));
    EXPECT_LE(std::abs((RectOf(launcher).left + RectOf(launcher).right) / 2 - (pointer.x + 300)), 1);
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

TEST_F(LauncherE2E, AClickOnAnotherProgramHidesItAClickOnItselfDoesNot) {
    const Rect monitor = PrimaryMonitor();
    OtherProgramWindow other(Rect{monitor.left + 10, monitor.top + 100, monitor.left + 110, monitor.top + 200});
    HWND launcher = StartAndWaitForLauncher();
    ASSERT_NE(launcher, nullptr);

    const POINT middle{monitor.Width() / 2, monitor.Height() / 2};
    PointerTo(middle);
    SendKeyChord({VK_MENU, VK_ESCAPE});
    ASSERT_TRUE(WaitFadedIn(launcher));

    ClickOn(middle);  // on the launcher, where there is no cell
    Settle();  // for a hiding that must not come
    EXPECT_TRUE(IsWindowVisible(launcher));

    ClickOn(POINT{monitor.left + 60, monitor.top + 150});
    EXPECT_TRUE(WaitVisible(launcher, false));
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

TEST_F(LauncherE2E, TheTriggerWindowSitsInItsCornerAndAClickToggles) {
    SetSetting("triggerwindowpos", "2");
    SetSetting("triggerwindowsize", "40");
    HWND launcher = StartAndWaitForLauncher();
    ASSERT_NE(launcher, nullptr);
    HWND trigger = TriggerWindowOf(session_.Zelk(), launcher);
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(IsWindowVisible(trigger));
    const Rect monitor = PrimaryMonitor();
    EXPECT_EQ(RectOf(trigger), (Rect{monitor.right - 40, monitor.bottom - 40, monitor.right, monitor.bottom}));
    EXPECT_TRUE(GetWindowLongA(trigger, GWL_EXSTYLE) & WS_EX_LAYERED);

    const POINT inside{monitor.right - 20, monitor.bottom - 20};
    ClickOn(inside);
    ASSERT_TRUE(WaitVisible(launcher, true));
    // Called up at the corner, so fitted to the monitor there. Brought up on top of the trigger
    // window, the launcher itself now takes the next click there, so hide it with the hotkey.
    EXPECT_EQ(RectOf(launcher).right, monitor.right);
    SendKeyChord({VK_MENU, VK_ESCAPE});
    ASSERT_TRUE(WaitVisible(launcher, false));
    ClickOn(inside);
    EXPECT_TRUE(WaitVisible(launcher, true));
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
    EXPECT_FALSE(IsWindow(trigger));
}

TEST_F(LauncherE2E, WithTheTriggerWindowOffItExistsButStaysHidden) {
    SetSetting("triggerwindow", "0");
    HWND launcher = StartAndWaitForLauncher();
    ASSERT_NE(launcher, nullptr);
    HWND trigger = TriggerWindowOf(session_.Zelk(), launcher);
    ASSERT_NE(trigger, nullptr);
    EXPECT_FALSE(IsWindowVisible(trigger));
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

#ifdef ZELK_IDLE_HELPER_HOST
// Samples of the launcher's pixels on a coarse grid.
std::vector<COLORREF> Picture(HWND launcher) {
    const Rect r = RectOf(launcher);
    std::vector<COLORREF> pixels;
    for (int y = r.top + 2; y < r.bottom; y += 6) {
        for (int x = r.left + 2; x < r.left + r.Width() / 2; x += 6) pixels.push_back(ScreenPixel(POINT{x, y}));
    }
    return pixels;
}

// The idle helper, started and ended as the user's program would be.
class RunningProgram {
public:
    explicit RunningProgram(const std::string& path) {
        std::string commandLine = "\"" + path + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                           &startup, &info)) {
            CloseHandle(info.hThread);
            process_ = info.hProcess;
        }
    }
    ~RunningProgram() {
        if (!process_) return;
        TerminateProcess(process_, 0);
        WaitForSingleObject(process_, 5000);
        CloseHandle(process_);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    bool Started() const { return process_ != nullptr; }

private:
    HANDLE process_ = nullptr;
};

// A program that starts or ends while the launcher is hidden is shown as it is at the next
// call-up, the first one after Zelk's start (before which no program was looked for) included.
TEST_F(LauncherE2E, EachCallUpMarksTheProgramAsItIsThen) {
    const std::string helper = testing::WinePathOf(ZELK_IDLE_HELPER_HOST);
    WriteCatalogue({helper});
    auto program = std::make_unique<RunningProgram>(helper);
    ASSERT_TRUE(program->Started());
    HWND launcher = StartAndWaitForLauncher();
    ASSERT_NE(launcher, nullptr);
    const Rect monitor = PrimaryMonitor();
    PointerTo(POINT{monitor.Width() / 2 + 200, monitor.Height() / 2});
    const auto callUp = [&] {
        SendKeyChord({VK_MENU, VK_ESCAPE});
        return WaitFadedIn(launcher);
    };
    const auto hide = [&] {
        SendKeyChord({VK_MENU, VK_ESCAPE});
        return WaitVisible(launcher, false);
    };

    ASSERT_TRUE(callUp());
    const std::vector<COLORREF> running = Picture(launcher);
    ASSERT_TRUE(hide());
    program.reset();
    ASSERT_TRUE(callUp());
    EXPECT_TRUE(WaitUntil([&] { return Picture(launcher) != running; }, 6000));
    ASSERT_TRUE(hide());
    program = std::make_unique<RunningProgram>(helper);
    ASSERT_TRUE(callUp());
    EXPECT_TRUE(WaitUntil([&] { return Picture(launcher) == running; }, 6000));
    // What that picture marks is the program: it ends, and the mark goes.
    program.reset();
    EXPECT_TRUE(WaitUntil([&] { return Picture(launcher) != running; }, 6000));
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

TEST_F(LauncherE2E, RunningMarksFollowAProgramStartedAndEndedWhileShown) {
    const std::string helper = testing::WinePathOf(ZELK_IDLE_HELPER_HOST);
    WriteCatalogue({helper});
    HWND launcher = StartAndWaitForLauncher();
    ASSERT_NE(launcher, nullptr);
    const Rect monitor = PrimaryMonitor();
    // The launcher comes up centred on the pointer, away from its one cell in the first column.
    const POINT pointer{monitor.Width() / 2 + 200, monitor.Height() / 2};
    PointerTo(pointer);
    SendKeyChord({VK_MENU, VK_ESCAPE});
    ASSERT_TRUE(WaitFadedIn(launcher));
    const std::vector<COLORREF> idle = Picture(launcher);

    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    std::string commandLine = "\"" + helper + "\"";
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                               &startup, &info));
    CloseHandle(info.hThread);
    // The marks are refreshed every two seconds while the launcher is shown.
    const bool marked = WaitUntil([&] { return Picture(launcher) != idle; }, 6000);
    TerminateProcess(info.hProcess, 0);
    WaitForSingleObject(info.hProcess, 5000);
    CloseHandle(info.hProcess);
    EXPECT_TRUE(marked);
    EXPECT_TRUE(IsWindowVisible(launcher));
    EXPECT_TRUE(WaitUntil([&] { return Picture(launcher) == idle; }, 6000));
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}
#endif

}  // namespace
}  // namespace zelk::e2e
