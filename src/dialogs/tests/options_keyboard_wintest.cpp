// The options window under real key presses (SendInput, through the modal loop and the dialog
// manager): Tab reaches the tab strip, the arrows turn the pages there, and Ctrl+Tab,
// Ctrl+Shift+Tab, Ctrl+Page Down and Ctrl+Page Up turn them from anywhere.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "dialogs/options_sheet_win.h"
#include "dialogs/tests/dialog_driver_win.h"
#include "dialogs/tests/options_fixture_win.h"
#include "resources/resource_ids.h"

namespace zelk {
namespace {

using testing::DialogDriver;

// Presses `key` with the modifiers held, then lets everything go.
void Press(WORD key, std::initializer_list<WORD> held = {}) {
    std::vector<INPUT> inputs;
    const auto add = [&](WORD virtualKey, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        if (virtualKey == VK_PRIOR || virtualKey == VK_NEXT || virtualKey == VK_LEFT || virtualKey == VK_RIGHT)
            input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
        inputs.push_back(input);
    };
    for (WORD modifier : held) add(modifier, false);
    add(key, false);
    add(key, true);
    for (WORD modifier : held) add(modifier, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

HWND TabsOf(HWND sheet) { return FindWindowExW(sheet, nullptr, WC_TABCONTROLW, nullptr); }
int ShownTab(HWND sheet) { return static_cast<int>(SendMessageW(TabsOf(sheet), TCM_GETCURSEL, 0, 0)); }

// The page child dialog that is visible.
HWND ShownPage(HWND sheet) {
    for (HWND child = FindWindowExW(sheet, nullptr, L"#32770", nullptr); child;
         child = FindWindowExW(sheet, child, L"#32770", nullptr))
        if (IsWindowVisible(child)) return child;
    return nullptr;
}

// Where the keyboard is, as seen after a key was handled.
struct Seen {
    int tab = -1;
    HWND page = nullptr;
    bool focusInPage = false;
    bool focusOnTabs = false;
};

Seen Look(HWND sheet) {
    Seen seen;
    seen.tab = ShownTab(sheet);
    seen.page = ShownPage(sheet);
    HWND focus = GetFocus();
    seen.focusInPage = seen.page && focus && IsChild(seen.page, focus);
    seen.focusOnTabs = focus == TabsOf(sheet);
    return seen;
}

TEST(OptionsKeyboard, CtrlTabAndCtrlPageKeysTurnThePagesAndTheFocusFollowsIntoTheNewPage) {
    testing::OptionsFixture fixture;
    DialogDriver driver;
    const auto inForeground = [](HWND dialog) { return GetForegroundWindow() == dialog; };
    driver.Then(IDC_SAVE_SETTINGS, [](HWND dialog) { SetForegroundWindow(dialog); });
    struct Step {
        WORD key;
        std::initializer_list<WORD> held;
        int tab;
    };
    const Step steps[] = {
        {VK_TAB, {VK_CONTROL}, 1},
        {VK_TAB, {VK_CONTROL}, 2},
        {VK_TAB, {VK_CONTROL, VK_SHIFT}, 1},
        {VK_PRIOR, {VK_CONTROL}, 0},
        {VK_PRIOR, {VK_CONTROL}, 4},  // around to the last
        {VK_NEXT, {VK_CONTROL}, 0},   // and on to the first
        {VK_NEXT, {VK_CONTROL}, 1},
    };
    std::vector<Seen> seen;
    std::vector<HWND> pageBefore;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        driver.ThenWhen(inForeground, IDC_SAVE_SETTINGS, [&, step](HWND dialog) {
            pageBefore.push_back(ShownPage(dialog));
            Press(step.key, step.held);
        });
        // The key has arrived once the page shown changed.
        driver.ThenWhen([&, i](HWND dialog) { return ShownPage(dialog) != pageBefore[i]; }, IDC_SAVE_SETTINGS,
                        [&](HWND dialog) { seen.push_back(Look(dialog)); });
    }
    driver.Then(IDC_SAVE_SETTINGS, [](HWND dialog) { testing::Click(dialog, IDC_DISCARD_CHANGES); });
    CTabbedOptions options(fixture.Args(driver.Owner()));
    options.RunModal(driver.Owner());
    EXPECT_TRUE(driver.Finished());
    EXPECT_FALSE(driver.GaveUp());
    ASSERT_EQ(seen.size(), std::size(steps));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].tab, steps[i].tab);
        EXPECT_TRUE(seen[i].page);
        EXPECT_TRUE(seen[i].focusInPage);
    }
}

TEST(OptionsKeyboard, TabReachesTheTabStripWhereTheArrowsAndCtrlTabTurnPagesAndKeepTheFocus) {
    testing::OptionsFixture fixture;
    DialogDriver driver;
    std::vector<HWND> visited;
    bool reachedTabs = false;
    HWND lastFocus = nullptr;
    driver.Then(IDC_SAVE_SETTINGS, [](HWND dialog) { SetForegroundWindow(dialog); });
    // Tab until the strip has the focus; a window with more than forty tab stops has lost its way.
    std::function<void(HWND)> tabOnce;
    tabOnce = [&](HWND dialog) {
        lastFocus = GetFocus();
        visited.push_back(lastFocus);
        if (lastFocus == TabsOf(dialog) || visited.size() > 40) {
            reachedTabs = lastFocus == TabsOf(dialog);
            return;
        }
        Press(VK_TAB);
    };
    for (int i = 0; i < 42; ++i) {
        driver.ThenWhen(
            [&, i](HWND dialog) {
                if (i == 0) return GetForegroundWindow() == dialog;
                // Done, or the focus moved on since the last Tab.
                return reachedTabs || visited.size() > 40 || GetFocus() != lastFocus;
            },
            IDC_SAVE_SETTINGS, [&](HWND dialog) {
                if (!reachedTabs && visited.size() <= 40) tabOnce(dialog);
            });
    }
    Seen afterArrow;
    Seen afterCtrlTab;
    driver.Then(IDC_SAVE_SETTINGS, [&](HWND) {
        if (reachedTabs) Press(VK_RIGHT);
    });
    driver.ThenWhen([&](HWND dialog) { return !reachedTabs || ShownTab(dialog) == 1; }, IDC_SAVE_SETTINGS,
                    [&](HWND dialog) {
        afterArrow = Look(dialog);
        if (reachedTabs) Press(VK_TAB, {VK_CONTROL});
    });
    driver.ThenWhen([&](HWND dialog) { return !reachedTabs || ShownTab(dialog) == 2; }, IDC_SAVE_SETTINGS,
                    [&](HWND dialog) {
        afterCtrlTab = Look(dialog);
        testing::Click(dialog, IDC_DISCARD_CHANGES);
    });
    CTabbedOptions options(fixture.Args(driver.Owner()));
    options.RunModal(driver.Owner());
    EXPECT_TRUE(driver.Finished());
    EXPECT_FALSE(driver.GaveUp());
    ASSERT_TRUE(reachedTabs) << "Tab visited " << visited.size() << " controls without reaching the tab strip";
    // The first page's own controls came before it.
    EXPECT_GT(visited.size(), 1u);
    EXPECT_EQ(afterArrow.tab, 1);
    EXPECT_TRUE(afterArrow.focusOnTabs);
    EXPECT_TRUE(afterArrow.page);
    EXPECT_EQ(afterCtrlTab.tab, 2);
    EXPECT_TRUE(afterCtrlTab.focusOnTabs);
}

}  // namespace
}  // namespace zelk
