#include "launcher/main_dialog_win.h"

#include <gtest/gtest.h>

#include <concepts>
#include <functional>
#include <thread>
#include <vector>

#include "catalog/entry_image_win.h"
#include "launcher/monitors_win.h"
#include "launcher/tests/launcher_context_win.h"
#include "launcher/tests/test_theme.h"
#include "resources/resource_ids.h"

namespace zelk {
namespace {

using namespace test_theme;

// A window of another thread, for the hook library's reports of clicks elsewhere.
class ForeignWindow {
public:
    explicit ForeignWindow(const Rect& bounds) {
        HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([this, bounds, ready] {
            hwnd_ = CreateWindowExA(WS_EX_NOACTIVATE, "STATIC", "foreign", WS_POPUP, bounds.left, bounds.top,
                                    bounds.Width(), bounds.Height(), nullptr, nullptr, nullptr, nullptr);
            ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
            threadId_ = GetCurrentThreadId();
            SetEvent(ready);
            MSG msg;
            while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
            DestroyWindow(hwnd_);
        });
        WaitForSingleObject(ready, 5000);
        CloseHandle(ready);
    }
    ~ForeignWindow() {
        PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;

private:
    std::thread thread_;
    HWND hwnd_ = nullptr;
    DWORD threadId_ = 0;
};

// The lParam the hook library posts for a screen point.
LPARAM HookPoint(int x, int y) {
    return static_cast<LPARAM>(static_cast<std::int32_t>((static_cast<std::uint32_t>(x) << 16) |
                                                         (static_cast<std::uint32_t>(y) & 0xFFFFu)));
}

// Runs the launcher window modally and plays a script of steps, one per timer tick, so the
// window's own timers and messages run between them. A step may wait for a condition first.
class ScriptedLauncher final : public CMainDlg {
public:
    struct Step {
        // Implicit, so that a lambda is a step that runs at the next tick.
        template <typename Run>
            requires std::invocable<Run, ScriptedLauncher&>
        Step(Run run) : action(std::move(run)) {}
        std::function<bool(ScriptedLauncher&)> condition;  // none: run at the next tick
        std::function<void(ScriptedLauncher&)> action;
    };
    // A step that runs once `condition` holds; after about five seconds it runs anyway, and its
    // expectations say what was missed.
    static Step After(std::function<bool(ScriptedLauncher&)> condition, std::function<void(ScriptedLauncher&)> run) {
        Step step(std::move(run));
        step.condition = std::move(condition);
        return step;
    }

    ScriptedLauncher(AppContext& context, std::vector<Step> steps) : CMainDlg(context), steps_(std::move(steps)) {}

    // How many entries had their image when the window's start ended.
    int entryImagesAtStart = 0;

    Rect WindowRect() const {
        RECT r{};
        GetWindowRect(Hwnd(), &r);
        return ToRect(r);
    }
    BYTE Alpha() const {
        BYTE alpha = 0;
        GetLayeredWindowAttributes(Hwnd(), nullptr, &alpha, nullptr);
        return alpha;
    }
    void HookReport(UINT mouseMessage, int x, int y) {
        SendMessageA(Hwnd(), context_.mouseMoveMessage, mouseMessage, HookPoint(x, y));
    }
    bool Visible() const { return IsLauncherVisible(); }
    void ShowFromTray() {
        allowShow = true;
        ignoreNextOutsideEvent = true;
        ShowLauncher();
    }

protected:
    bool OnInitDialog() override {
        const bool result = CMainDlg::OnInitDialog();
        for (const AppEntry& entry : context_.apps.Entries()) entryImagesAtStart += entry.image ? 1 : 0;
        SetTimer(Hwnd(), kScriptTimer, 50, nullptr);
        return result;
    }
    bool OnTimer(UINT_PTR id) override {
        if (id != kScriptTimer) return CMainDlg::OnTimer(id);
        if (next_ < steps_.size()) {
            const Step& step = steps_[next_];
            if (step.condition && !step.condition(*this) && ++waited_ < kMaxWaitTicks) return true;
            waited_ = 0;
            ++next_;
            step.action(*this);
        } else {
            KillTimer(Hwnd(), kScriptTimer);
            SendMessageA(Hwnd(), WM_COMMAND, IDM_EXIT, 0);
        }
        return true;
    }

private:
    static constexpr UINT_PTR kScriptTimer = 77;
    static constexpr int kMaxWaitTicks = 100;
    std::vector<Step> steps_;
    size_t next_ = 0;
    int waited_ = 0;
};

class MainDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Theme theme;
        AddRect(theme, "content", Declared(0, 0, -1, -1));
        AddRect(theme, "cells", Declared(0, 0, -1, -1));
        theme.minWidth = 200;
        theme.minHeight = 100;
        theme.transparent = true;
        theme.alpha = 230;
        theme.elements["background"] = Fill(MakeRgb(40, 40, 40));
        theme.elements["cell"] = Fill(MakeRgb(0, 0, 200));
        Install(test.themes, theme);

        test.apps.Categories() = {"Misc"};
        for (int i = 0; i < 6; ++i) {
            AppEntry entry;
            entry.name = "entry" + std::to_string(i);
            entry.category = "Misc";
            entry.order = i;
            test.apps.Entries().push_back(entry);
        }
        monitor = ToRect(MonitorInfoAt(0).rcMonitor);
    }

    void Run(std::vector<ScriptedLauncher::Step> steps) {
        ScriptedLauncher launcher(test.context, std::move(steps));
        ASSERT_EQ(launcher.RunModal(nullptr), IDOK);
    }

    static bool HotKeyIsTaken(UINT modifiers, UINT key) {
        HWND probe = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        const bool taken = !RegisterHotKey(probe, 1, modifiers, key);
        if (!taken) UnregisterHotKey(probe, 1);
        DestroyWindow(probe);
        return taken;
    }

    LauncherTestContext test;
    Settings& settings = test.settings;
    Rect monitor;
};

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
            EXPECT_EQ(w.Alpha(), 205);
            EXPECT_TRUE(IsWindowVisible(w.Hwnd()));
        }),
        ScriptedLauncher::After([](ScriptedLauncher& w) { return w.FadeState() == kFadeIdle; },
                                [&](ScriptedLauncher& w) {
            EXPECT_FALSE(w.Visible());
            EXPECT_FALSE(IsWindowVisible(w.Hwnd()));
        }),
    });
    EXPECT_TRUE(hotkeyTakenWhileRunning);
    EXPECT_FALSE(HotKeyIsTaken(MOD_ALT, VK_ESCAPE));
}

TEST_F(MainDialogTest, TheHotkeyTwiceInARowEndsHidden) {
    Run({
        [&](ScriptedLauncher& w) {
            SendMessageA(w.Hwnd(), WM_HOTKEY, 0, 0);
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
            UpdateWindow(w.Hwnd());
            SendMessageA(w.Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(600, 500));
            // The grid was laid out anew: all of it is to be painted again.
            RECT dirty{};
            RECT client{};
            GetUpdateRect(w.Hwnd(), &dirty, FALSE);
            GetClientRect(w.Hwnd(), &client);
            EXPECT_EQ(ToRect(dirty), ToRect(client));
            EXPECT_EQ(settings.GetInt("size"), 570);
            EXPECT_EQ(w.WindowRect().Width(), 570);
            EXPECT_EQ(CenterOf(w.WindowRect()).x, 600);
            for (int i = 0; i < 20; ++i) {
                SendMessageA(w.Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), MAKELPARAM(600, 500));
            }
            EXPECT_EQ(settings.GetInt("size"), 200);  // the theme's minimum width
            EXPECT_EQ(w.WindowRect().Width(), 200);
        },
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
            EXPECT_EQ(ToRect(r), (Rect{monitor.right - 32, monitor.bottom - 32, monitor.right, monitor.bottom}));
            // A click on it calls the launcher up.
            SendMessageA(trigger, WM_LBUTTONUP, 0, 0);
            EXPECT_TRUE(w.Visible());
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
                EXPECT_EQ(entry.image, test.apps.At(0).image);
                EXPECT_EQ(entry.iconWidth, GetSystemMetrics(SM_CXICON));
            }
        }),
    });
}

}  // namespace
}  // namespace zelk
