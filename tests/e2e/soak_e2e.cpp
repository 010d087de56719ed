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
// leak leaves over this many rounds (a bitmap, a font or a handle per call-up). Runs under load
// ended between 650 KB below and 1.3 MB above where they started.
constexpr size_t kMemoryMarginKb = 2048;
constexpr size_t kHandleMargin = 8;
// Each step's effect is waited for this long: the machine runs other builds and tests meanwhile.
constexpr DWORD kStepTimeoutMs = 15000;
// Under Wine the window manager answers each move of the launcher a moment later, and an answer
// that comes after the next move puts the window back to the size before it (Zelk sized it
// 540 x 326 for a cleared filter; the late answers to the narrowing before left it 540 x 148). A
// step is done once the window has kept its new size this long, as it would for a user who looks
// before the next key; only then is the next key sent.
constexpr DWORD kSettledMs = 100;
// A call-up that Wine still spoils that way is brought back to the hidden launcher and counted;
// more than this share of them is more than Wine's doing.
constexpr int kSpoiledPercentAllowed = 3;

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
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return GetForegroundWindow() == launcher && GetGUIThreadInfo(thread, &info) && info.hwndFocus == launcher;
    }

    // Waits until `holds` has held for kSettledMs on end.
    template <typename Condition>
    static bool WaitSettled(Condition holds) {
        bool holding = false;
        DWORD since = 0;
        return WaitUntil([&] {
            if (!holds()) return holding = false;
            if (!holding) since = GetTickCount();
            holding = true;
            return GetTickCount() - since >= kSettledMs;
        }, kStepTimeoutMs);
    }

    // Hotkey, "q", Escape (clears), Escape (hides), each key sent once its step before is done;
    // false with the step whose effect did not come. A key is never pressed twice: a second Escape
    // after one that did clear the filter would hide the launcher instead.
    bool CallUpTypeAndClear(HWND launcher, const Rect& whole, std::string& failed) {
        const auto height = [&] { return RectOf(launcher).Height(); };
        const auto state = [&] {
            return std::to_string(height()) + " px high (" + std::to_string(whole.Height()) + " whole), " +
                   (IsWindowVisible(launcher) ? "shown" : "hidden");
        };
        PointerTo(MiddleOfScreen());
        SendKeyChord({VK_MENU, VK_ESCAPE});
        const auto calledUp = [&] {
            return IsWindowVisible(launcher) && TakesTheKeyboard(launcher) && height() == whole.Height();
        };
        if (!WaitSettled(calledUp)) return failed = "call-up: " + state(), false;
        SendKeyChord({'Q'});
        if (!WaitSettled([&] { return height() < whole.Height(); })) return failed = "typed letter: " + state(), false;
        SendKeyChord({VK_ESCAPE});
        if (!WaitSettled([&] { return height() == whole.Height(); })) return failed = "clearing: " + state(), false;
        SendKeyChord({VK_ESCAPE});
        if (!WaitUntil([&] { return !IsWindowVisible(launcher); }, kStepTimeoutMs))
            return failed = "hiding: " + state(), false;
        return true;
    }

    // Brings a call-up that went wrong back to the hidden launcher: Escape while it has the
    // keyboard (the first may only clear a filter), the hotkey while it has not.
    bool ReturnToHidden(HWND launcher) {
        for (int attempt = 0; attempt < 4 && IsWindowVisible(launcher); ++attempt) {
            if (TakesTheKeyboard(launcher)) {
                SendKeyChord({VK_ESCAPE});
            } else {
                SendKeyChord({VK_MENU, VK_ESCAPE});
            }
            WaitVisible(launcher, false);
        }
        return WaitVisible(launcher, false);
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
            ++callUpsMade_;
            std::string failed;
            if (!CallUpTypeAndClear(launcher, whole, failed)) {
                spoiled_.push_back("call-up " + std::to_string(callUpsMade_) + ": " + failed);
                ASSERT_TRUE(ReturnToHidden(launcher)) << spoiled_.back() << ", and the launcher stays shown";
            }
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
    int callUpsMade_ = 0;
    std::vector<std::string> spoiled_;
};

TEST_F(SoakE2E, CallUpsAndOptionsWindowsGiveBackWhatTheyTake) {
    HWND launcher = session_.Start();
    ASSERT_NE(launcher, nullptr);
    const std::optional<unsigned> linuxProcess = LinuxProcessOf(session_.Program().ExePath());
    ASSERT_TRUE(linuxProcess.has_value()) << "no single Linux process runs " << session_.Program().ExePath();

    ASSERT_TRUE(session_.CallUp(MiddleOfScreen()));
    ASSERT_TRUE(WaitUntil([&] { return TakesTheKeyboard(launcher); }, kStepTimeoutMs));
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
              << " (after the warm-up / halfway / at the end)\n";
    for (const std::string& spoiledCallUp : spoiled_) std::cout << "  spoiled " << spoiledCallUp << "\n";
    EXPECT_LE(static_cast<int>(spoiled_.size()) * 100, callUpsMade_ * kSpoiledPercentAllowed)
        << spoiled_.size() << " of " << callUpsMade_ << " call-ups went wrong";
    EXPECT_LE(after->privateKb, before->privateKb + kMemoryMarginKb);
    EXPECT_LE(after->handles, before->handles + kHandleMargin);
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace zelk::e2e
