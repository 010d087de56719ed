// A long run of ordinary use: hundreds of call-ups, each finding a shortcut by a typed letter and
// clearing it again, and the options window opened and discarded now and then. Whatever Zelk takes
// for them it gives back: after a warm-up its private memory and its open handles stay where they
// were, within a small margin (process_gauge_win.h says how they are read under Wine).
#include <windows.h>

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "launcher_driver.h"
#include "process_gauge_win.h"
#include "resources/resource_ids.h"
#include "zelk_harness.h"

namespace zelk::e2e {
namespace {

constexpr int kCallUps = 300;
constexpr int kOptionsOpenings = 10;
constexpr int kWarmUpCallUps = 30;
constexpr int kWarmUpOptionsOpenings = 2;
// Room for what a heap keeps after a busy moment and what the platform caches, far below what a
// leak leaves over this many rounds (a bitmap, a font or a handle per call-up).
constexpr size_t kMemoryMarginKb = 1536;
constexpr size_t kHandleMargin = 8;
// Each step's effect is waited for this long: the machine runs other builds and tests meanwhile.
constexpr DWORD kStepTimeoutMs = 15000;

struct Holdings {
    size_t privateKb = 0;
    size_t handles = 0;
};

class SoakE2E : public ::testing::Test {
protected:
    void SetUp() override {
        // Misc fills two rows; "q" leaves only the game, so the launcher shrinks when it is typed.
        WriteCatalogue({CatalogueEntry{"Notepad", "C:\\windows\\system32\\notepad.exe"},
                        CatalogueEntry{"Calculator", "C:\\windows\\system32\\calc.exe"},
                        CatalogueEntry{"Paint", "C:\\windows\\system32\\mspaint.exe"},
                        CatalogueEntry{"Wordpad", "C:\\windows\\system32\\write.exe"},
                        CatalogueEntry{"Explorer", "C:\\windows\\explorer.exe"},
                        CatalogueEntry{"Registry", "C:\\windows\\regedit.exe"},
                        CatalogueEntry{"Console", "C:\\windows\\system32\\cmd.exe"},
                        CatalogueEntry{"Task list", "C:\\windows\\system32\\taskmgr.exe"},
                        CatalogueEntry{"Quake", "C:\\windows\\system32\\winver.exe", "", "", "Games"}},
                       {"Misc", "Games"});
        // No first-start balloon: Wine's stand-in tray would take the foreground and the keys.
        SetSetting("firststart", "0");
    }

    bool TakesTheKeyboard(HWND launcher) const {
        const DWORD thread = GetWindowThreadProcessId(launcher, nullptr);
        return WaitUntil([&] {
            GUITHREADINFO info{};
            info.cbSize = sizeof(info);
            return GetForegroundWindow() == launcher && GetGUIThreadInfo(thread, &info) && info.hwndFocus == launcher;
        }, kStepTimeoutMs);
    }

    // Presses `key` until `happened` holds: under Wine on a loaded machine a key sent to the
    // focused launcher is now and then not seen at all (about once in a hundred call-ups here), so a
    // key whose effect has not come after a while is pressed once more, and counted.
    template <typename Effect>
    bool Press(std::vector<WORD> key, Effect happened) {
        SendKeyChord(key);
        if (WaitUntil(happened, kShowTimeoutMs)) return true;
        ++pressedAgain_;
        SendKeyChord(key);
        return WaitUntil(happened, kStepTimeoutMs);
    }

    // Hotkey, "q", Escape (clears), Escape (hides); false with the step that did not happen.
    bool CallUpTypeAndClear(HWND launcher, const Rect& whole, std::string& failed) {
        PointerTo(MiddleOfScreen());
        if (!Press({VK_MENU, VK_ESCAPE}, [&] { return IsWindowVisible(launcher) != FALSE; }))
            return failed = "call-up", false;
        if (!TakesTheKeyboard(launcher)) return failed = "keyboard after the call-up", false;
        if (!Press({'Q'}, [&] { return RectOf(launcher).Height() < whole.Height(); }))
            return failed = "typed letter", false;
        const int narrowed = RectOf(launcher).Height();
        if (!Press({VK_ESCAPE}, [&] { return RectOf(launcher).Height() == whole.Height(); })) {
            failed = "clearing: " + std::to_string(whole.Height()) + " px high at first, " + std::to_string(narrowed) +
                     " narrowed, " + std::to_string(RectOf(launcher).Height()) + " after Escape, " +
                     (IsWindowVisible(launcher) ? "shown" : "hidden");
            return false;
        }
        if (!Press({VK_ESCAPE}, [&] { return !IsWindowVisible(launcher); })) return failed = "hiding", false;
        return true;
    }

    bool OpenAndDiscardOptions(std::string& failed) {
        ZelkRun& zelk = session_.Zelk();
        HWND options = nullptr;
        zelk.PostCommand(IDM_OPTIONS);
        WaitUntil([&] {
            for (HWND window : zelk.Windows())
                if (IsWindowVisible(window) && GetDlgItem(window, IDC_SAVE_SETTINGS)) options = window;
            return options != nullptr;
        }, kStartTimeoutMs);
        if (!options) return failed = "options opening", false;
        if (!PressButton(options, IDC_DISCARD_CHANGES) || !WaitForWindowGone(options))
            return failed = "options closing", false;
        return true;
    }

    // `callUps` call-ups with `openings` options windows spread among them.
    void Run(HWND launcher, const Rect& whole, int callUps, int openings) {
        const int every = callUps / openings;
        for (int i = 1; i <= callUps; ++i) {
            std::string failed;
            ASSERT_TRUE(CallUpTypeAndClear(launcher, whole, failed)) << "call-up " << i << ": " << failed;
            if (i % every == 0 && i / every <= openings) {
                ASSERT_TRUE(OpenAndDiscardOptions(failed)) << failed;
            }
        }
    }

    std::optional<Holdings> Measure(unsigned linuxProcess) {
        const std::optional<size_t> memory = PrivateKilobytes(linuxProcess);
        const std::optional<size_t> handles = OpenHandleCount(session_.Zelk().ProcessId());
        if (!memory || !handles) return std::nullopt;
        return Holdings{*memory, *handles};
    }

    UserStateScope state_;
    LauncherSession session_;
    int pressedAgain_ = 0;
};

TEST_F(SoakE2E, CallUpsAndOptionsWindowsGiveBackWhatTheyTake) {
    HWND launcher = session_.Start();
    ASSERT_NE(launcher, nullptr);
    const std::optional<unsigned> linuxProcess = LinuxProcessOf(session_.Program().ExePath());
    ASSERT_TRUE(linuxProcess.has_value()) << "no single Linux process runs " << session_.Program().ExePath();

    ASSERT_TRUE(session_.CallUp(MiddleOfScreen()));
    ASSERT_TRUE(TakesTheKeyboard(launcher));
    const Rect whole = RectOf(launcher);
    SendKeyChord({VK_ESCAPE});
    ASSERT_TRUE(WaitVisible(launcher, false));

    Run(launcher, whole, kWarmUpCallUps, kWarmUpOptionsOpenings);
    if (HasFatalFailure()) return;
    const std::optional<Holdings> before = Measure(*linuxProcess);
    ASSERT_TRUE(before.has_value());

    Run(launcher, whole, kCallUps / 2, kOptionsOpenings / 2);
    if (HasFatalFailure()) return;
    const std::optional<Holdings> halfway = Measure(*linuxProcess);
    Run(launcher, whole, kCallUps / 2, kOptionsOpenings / 2);
    if (HasFatalFailure()) return;
    const std::optional<Holdings> after = Measure(*linuxProcess);
    ASSERT_TRUE(halfway.has_value() && after.has_value());

    std::cout << "  private memory " << before->privateKb << " / " << halfway->privateKb << " / " << after->privateKb
              << " KB, handles " << before->handles << " / " << halfway->handles << " / " << after->handles
              << " (after the warm-up / halfway / at the end); keys pressed again: " << pressedAgain_ << "\n";
    EXPECT_LE(after->privateKb, before->privateKb + kMemoryMarginKb);
    EXPECT_LE(after->handles, before->handles + kHandleMargin);
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace zelk::e2e
