// The launcher window run modally in a test, playing a script of steps, with a small catalogue
// and a plain theme; and a window of another thread to stand for another program.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "catalog/entry_image_win.h"
#include "launcher/main_dialog_win.h"
#include "launcher/monitors_win.h"
#include "launcher/tests/launcher_context_win.h"
#include "launcher/tests/test_theme.h"
#include "resources/resource_ids.h"

namespace zelk {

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
inline LPARAM HookPoint(int x, int y) {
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
    // The pixels the last paint left for the client area (on the screen as a whole).
    std::vector<std::uint32_t> FramePixels() const {
        RECT client{};
        GetClientRect(Hwnd(), &client);
        return paintBuffer.CopyPixels(client.right, client.bottom);
    }
    // Paints the whole window by drawing it, whatever frame the buffer holds.
    void DrawAgain() {
        RepaintForUnseenChange();
        UpdateWindow(Hwnd());
    }
    // The notification area's scale the tray icon is loaded for, when the test sets one.
    std::optional<UINT> trayDpi;

    // The sizes the cells draw their icons at, and the sizes the image worker was last asked for.
    IconSides DrawnIconSides() { return CellIconSide(); }
    IconSides ImageSidesAskedFor() { return entryImages ? entryImages->Side() : IconSides{}; }

    // Sends the launcher away at once, as a click on the tray icon does.
    void HideNow() { HideLauncher(); }
    void ShowFromTray() {
        allowShow = true;
        ignoreNextOutsideEvent = true;
        ShowLauncher();
    }

protected:
    UINT TrayIconDpi() const override { return trayDpi ? *trayDpi : CMainDlg::TrayIconDpi(); }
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

// The cell of `entry`, or an empty rectangle when the grid does not show it.
inline Rect CellOf(const ScriptedLauncher& w, int entry) {
    const LayoutItem* cell = FindCellOfEntry(w.Layout(), entry);
    return cell ? cell->rect : Rect{};
}

// The texts of the open popup menu's items by command, and whether one is grayed.
struct OpenMenu {
    HMENU menu = nullptr;
    OpenMenu() {
        if (HWND window = FindWindowA("#32768", nullptr)) menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
    }
    std::string Text(int command) const {
        char text[128] = {};
        GetMenuStringA(menu, static_cast<UINT>(command), text, sizeof(text), MF_BYCOMMAND);
        return text;
    }
    bool Has(int command) const { return GetMenuState(menu, static_cast<UINT>(command), MF_BYCOMMAND) != static_cast<UINT>(-1); }
    bool Grayed(int command) const { return (GetMenuState(menu, static_cast<UINT>(command), MF_BYCOMMAND) & MF_GRAYED) != 0; }
};

class MainDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace test_theme;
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

}  // namespace zelk
