// "Start Zelk when I sign in" on the options' usability page: the check box shows and changes the
// value Zelk under the user's Run key, only when the options are saved, and Reset to Defaults
// leaves it alone.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/autostart.h"
#include "resources/resource_ids.h"
#include "zelk_harness.h"

namespace zelk::e2e {
namespace {

// Index of the usability page in the options' tab control; OpenUsabilityPage selects it by this
// index.
constexpr int kUsabilityTab = 1;
constexpr DWORD kPageTimeoutMs = 5000;

// EnumChildWindows callback: returning TRUE keeps enumeration going, so every descendant lands in
// the vector passed through `list`.
BOOL CALLBACK CollectDescendant(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// Only a visible match counts, so the wait after a tab switch finishes once the page holding the
// control is actually shown; nullptr otherwise.
HWND VisibleControl(HWND window, int id) {
    std::vector<HWND> found;
    EnumChildWindows(window, &CollectDescendant, reinterpret_cast<LPARAM>(&found));
    for (HWND child : found)
        if (GetDlgCtrlID(child) == id && IsWindowVisible(child)) return child;
    return nullptr;
}

// Polls Zelk's windows for a visible standard dialog (class "#32770") holding control `id`; if
// several match, the last one wins, and nullptr comes back after kStartTimeoutMs.
HWND WaitForDialogWith(const ZelkRun& zelk, int id) {
    HWND dialog = nullptr;
    WaitUntil([&] {
        for (HWND window : zelk.Windows())
            if (WindowClass(window) == "#32770" && IsWindowVisible(window) && GetDlgItem(window, id)) dialog = window;
        return dialog != nullptr;
    }, kStartTimeoutMs);
    return dialog;
}

std::optional<std::string> RunValue() { return RegistryString(kRunKey, kRunValueName); }

// A Run key that cannot be opened has no value to remove, and a failed delete is ignored, so
// calling this with the value absent is harmless.
void RemoveRunValue() {
    HKEY run = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &run) != ERROR_SUCCESS) return;
    RegDeleteValueA(run, kRunValueName);
    RegCloseKey(run);
}

// Clears the value on construction and destruction, so each test starts without it and leaves none
// behind, even after a failed assertion.
class RunValueScope {
public:
    RunValueScope() { RemoveRunValue(); }
    ~RunValueScope() { RemoveRunValue(); }
    RunValueScope(const RunValueScope&) = delete;
    RunValueScope& operator=(const RunValueScope&) = delete;
};

class AutostartE2E : public ::testing::Test {
protected:
    // The options window on its usability page; the sign-in box through `box`.
    HWND OpenUsabilityPage(HWND& box) {
        zelk_.PostCommand(IDM_OPTIONS);
        HWND options = WaitForDialogWith(zelk_, IDC_SAVE_SETTINGS);
        if (!options) return nullptr;
        std::vector<HWND> found;
        EnumChildWindows(options, &CollectDescendant, reinterpret_cast<LPARAM>(&found));
        for (HWND child : found)
            if (WindowClass(child) == "SysTabControl32") SendMessageA(child, TCM_SETCURFOCUS, kUsabilityTab, 0);
        box = nullptr;
        // `box` is assigned inside the predicate and stays nullptr if the page never shows within
        // kPageTimeoutMs.
        WaitUntil([&] { return (box = VisibleControl(options, IDC_AUTOSTART)) != nullptr; }, kPageTimeoutMs);
        return options;
    }

    static bool Checked(HWND box) { return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }
    static void Click(HWND box) { SendMessageA(box, BM_CLICK, 0, 0); }
    // True only when the button was pressed and the window then disappeared.
    static bool Close(HWND options, int buttonId) { return PressButton(options, buttonId) && WaitForWindowGone(options); }

    // Members are built in declaration order, so user state and the Run value are reset before
    // Zelk starts; teardown runs in reverse, so Zelk is gone before the value is removed.
    UserStateScope state_;
    RunValueScope runValue_;
    ProgramFolder program_;
    ZelkRun zelk_{program_};
};

TEST_F(AutostartE2E, TheSignInBoxWritesTheQuotedProgramOnSaveAndRemovesIt) {
    ASSERT_NE(zelk_.WaitForLauncherWindow(), nullptr);
    HWND box = nullptr;
    HWND options = OpenUsabilityPage(box);
    ASSERT_NE(options, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowText(box), "Start Zelk &when I sign in");
    EXPECT_TRUE(IsWindowEnabled(box));
    EXPECT_FALSE(Checked(box));

    // Ticked, then discarded: nothing is written.
    Click(box);
    EXPECT_TRUE(Checked(box));
    // Discarding must leave the registry untouched even though the box was ticked.
    ASSERT_TRUE(Close(options, IDC_DISCARD_CHANGES));
    EXPECT_EQ(RunValue(), std::nullopt);

    options = OpenUsabilityPage(box);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(Checked(box));
    Click(box);
    ASSERT_TRUE(Close(options, IDC_SAVE_SETTINGS));
    const std::optional<std::string> written = RunValue();
    ASSERT_TRUE(written);
    // The written value must be the executable path wrapped in double quotes, compared without
    // regard to case.
    EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, written->c_str(), -1,
                             ("\"" + program_.ExePath() + "\"").c_str(), -1),
              CSTR_EQUAL)
        << *written;

    // Reset to Defaults restores the options, not the sign-in start.
    options = OpenUsabilityPage(box);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Checked(box));
    ASSERT_TRUE(PressButton(options, IDC_RESET_TO_DEFAULTS));
    HWND question = WaitForDialogWith(zelk_, 0xFFFF);  // the question: its text is control 0xFFFF
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(PressButton(question, IDYES));
    ASSERT_TRUE(WaitForWindowGone(options));
    // The value still equals what the save wrote, so the reset did not touch it.
    EXPECT_EQ(RunValue(), written);

    options = OpenUsabilityPage(box);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Checked(box));
    Click(box);
    ASSERT_TRUE(Close(options, IDC_SAVE_SETTINGS));
    EXPECT_EQ(RunValue(), std::nullopt);
    // Unticking and saving removed the value; Zelk must still exit with code 0.
    EXPECT_EQ(zelk_.Exit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace zelk::e2e
