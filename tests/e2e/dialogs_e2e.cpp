// The launcher's dialogs as the user reaches them: the choice among running copies, an entry's
// properties, a new shortcut and the categories.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "launcher_driver.h"
#include "resources/resource_ids.h"
#include "test_folders_win.h"

namespace zelk::e2e {
namespace {

constexpr int kNameBox = 1016;
constexpr int kPathBox = 1018;
constexpr int kValueBox = 1016;
constexpr int kAddButton = 1049;
constexpr int kRenameButton = 1050;
constexpr int kUpButton = 1047;
constexpr int kDeleteButton = 32780;
constexpr int kChoiceList = 1045;

std::string ItemText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }

void SetItemText(HWND dialog, int id, const std::string& text) {
    SendMessageTimeoutA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                        2000, nullptr);
}

// A dialog of Zelk's other than `except`, once it is there.
HWND WaitForDialog(const ZelkRun& zelk, HWND except = nullptr) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : zelk.Windows()) {
                if (window != except && WindowClass(window) == "#32770" && IsWindowVisible(window) &&
                    (GetWindowLongPtrA(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION)
                    found = window;
            }
            return found != nullptr;
        },
        kShowTimeoutMs);
    return found;
}

// Right-clicks `at` so the launcher notes the cell and category there, and closes the menu again.
void SelectByRightClick(POINT at) {
    ClickOn(at, true);
    WaitUntil([] { return FindWindowA("#32768", nullptr) != nullptr && IsWindowVisible(FindWindowA("#32768", nullptr)); },
              kShowTimeoutMs);
    SendKeyChord({VK_ESCAPE});
    WaitUntil([] { HWND menu = FindWindowA("#32768", nullptr); return !menu || !IsWindowVisible(menu); }, kShowTimeoutMs);
}

void PressKey(WORD key) { SendKeyChord({key}); }

// The item of a list view that the dialog acts on.
int SelectionMark(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETSELECTIONMARK, 0, 0)); }

// Gives the list the keyboard focus as the dialog's own focus moves do. Keys go to the foreground
// window's thread as they are sent, so they also wait until the dialog is in front again (a value
// dialog that has just closed gives it back only a moment later).
bool FocusList(HWND list) {
    HWND dialog = GetAncestor(list, GA_ROOT);
    PostMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
    return WaitUntil([&] { return GetForegroundWindow() == dialog && FocusOf(list) == list; }, kShowTimeoutMs);
}

// Selects the list's item at `index` from the keyboard, once the list has the focus; done once
// the list has put its mark there.
bool SelectListItem(HWND list, int index) {
    if (!FocusList(list)) return false;
    PressKey(VK_HOME);
    for (int i = 0; i < index; ++i) PressKey(VK_DOWN);
    return WaitUntil([&] { return SelectionMark(list) == index; }, kShowTimeoutMs);
}

// Types `text` into the value dialog that `button` of `owner` opens and confirms it; false when no
// dialog came. With `expected`, the dialog must have shown that value first.
bool EnterValue(const ZelkRun& zelk, HWND owner, int button, const std::string& text, const char* expected = nullptr) {
    PressButton(owner, button);
    HWND value = WaitForDialog(zelk, owner);
    if (!value) return false;
    if (expected) {
        EXPECT_EQ(ItemText(value, kValueBox), expected);
    }
    SetItemText(value, kValueBox, text);
    PressButton(value, IDOK);
    return WaitForWindowGone(value);
}

// A list box's text as the user reads it.
std::string ListText(HWND list, int index) {
    wchar_t text[128] = {};
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    char narrow[256] = {};
    WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof(narrow), nullptr, nullptr);
    return narrow;
}

class DialogsE2E : public ::testing::Test {
protected:
    UserStateScope state_;
    LaunchRecorder recorder_;
    LauncherSession session_;
};

TEST_F(DialogsE2E, WithTwoCopiesRunningTheChoiceListsBothAndCancelChangesNothing) {
    WriteCatalogue({CatalogueEntry{"recorder", recorder_.Path()}});
    ASSERT_NE(recorder_.RunCopy("FirstCopy"), nullptr);
    ASSERT_NE(recorder_.RunCopy("SecondCopy"), nullptr);
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    const std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 1u);

    ClickOn(CenterOf(cells[0]));
    HWND choice = WaitForDialog(session_.Zelk(), launcher);
    ASSERT_NE(choice, nullptr);
    HWND list = GetDlgItem(choice, kChoiceList);
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);
    std::vector<std::string> titles;
    for (int i = 0; i < 2; ++i) titles.push_back(ListText(list, i));
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"FirstCopy", "SecondCopy"}));
    PressButton(choice, IDCANCEL);
    ASSERT_TRUE(WaitForWindowGone(choice));
    Settle();  // for a start or a hiding that must not come
    EXPECT_TRUE(IsWindowVisible(launcher));
    EXPECT_EQ(recorder_.Starts().size(), 2u);
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

TEST_F(DialogsE2E, PropertiesShowTheEntryAndSaveChangesSavesAtOnce) {
    WriteCatalogue({CatalogueEntry{"recorder", recorder_.Path(), "-x"}});
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    const std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 1u);

    SelectByRightClick(CenterOf(cells[0]));
    ASSERT_TRUE(session_.Zelk().PostCommand(IDM_PROPERTIES));
    HWND properties = WaitForDialog(session_.Zelk(), launcher);
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(ItemText(properties, kNameBox), "recorder");
    EXPECT_EQ(ItemText(properties, kPathBox), recorder_.Path());
    SetItemText(properties, kNameBox, "renamed");
    PressButton(properties, IDOK);
    ASSERT_TRUE(WaitForWindowGone(properties));
    EXPECT_TRUE(WaitUntil([] { return ReadTextFile(ConfigFile()).find("name=\"renamed\"") != std::string::npos; },
                          kShowTimeoutMs));
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

TEST_F(DialogsE2E, NewShortcutAddsAnEntryToTheCategoryUnderThePointer) {
    WriteCatalogue({CatalogueEntry{"a", recorder_.Path()}, CatalogueEntry{"d", recorder_.Path(), "", "", "Tools"}}, {"Misc", "Tools"});
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    const std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 2u);

    SelectByRightClick(POINT{cells[1].right + cells[1].Width(), CenterOf(cells[1]).y});
    ASSERT_TRUE(session_.Zelk().PostCommand(IDM_NEW_SHORTCUT));
    HWND properties = WaitForDialog(session_.Zelk(), launcher);
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(ItemText(properties, kNameBox), "");
    SetItemText(properties, kNameBox, "fresh");
    SetItemText(properties, kPathBox, recorder_.Path());
    PressButton(properties, IDOK);
    ASSERT_TRUE(WaitForWindowGone(properties));
    EXPECT_TRUE(WaitUntil([] { return ReadTextFile(ConfigFile()).find("name=\"fresh\"") != std::string::npos; },
                          kShowTimeoutMs));
    const std::string saved = ReadTextFile(ConfigFile());
    const size_t fresh = saved.find("name=\"fresh\"");
    ASSERT_NE(fresh, std::string::npos);
    const size_t end = saved.find("/>", fresh);
    EXPECT_NE(saved.substr(fresh, end - fresh).find("category=\"Tools\""), std::string::npos) << saved;
    EXPECT_EQ(CellRects(launcher).size(), 3u);
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

TEST_F(DialogsE2E, ManageCategoriesAddsRenamesMovesAndDeletesAndCancelKeepsAll) {
    WriteCatalogue({CatalogueEntry{"a", recorder_.Path()}, CatalogueEntry{"d", recorder_.Path(), "", "", "Tools"}},
                   {"Misc", "Tools", "Old"});
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);

    // Cancel after an addition: nothing changes.
    ASSERT_TRUE(session_.Zelk().PostCommand(IDM_MANAGE_CATEGORIES));
    HWND categories = WaitForDialog(session_.Zelk(), launcher);
    ASSERT_NE(categories, nullptr);
    ASSERT_TRUE(EnterValue(session_.Zelk(), categories, kAddButton, "Never"));
    PressButton(categories, IDCANCEL);
    ASSERT_TRUE(WaitForWindowGone(categories));

    ASSERT_TRUE(session_.Zelk().PostCommand(IDM_MANAGE_CATEGORIES));
    categories = WaitForDialog(session_.Zelk(), launcher);
    ASSERT_NE(categories, nullptr);
    // Add "Extra" at the end; the list is filled again once the value dialog has gone.
    HWND list = GetDlgItem(categories, kChoiceList);
    ASSERT_TRUE(EnterValue(session_.Zelk(), categories, kAddButton, "Extra"));
    ASSERT_TRUE(WaitUntil([&] { return SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == 4; }, kShowTimeoutMs));
    // Rename "Tools", the second, to "Kit": its entry follows. Filled again, the list loses its mark.
    ASSERT_TRUE(SelectListItem(list, 1));
    ASSERT_TRUE(EnterValue(session_.Zelk(), categories, kRenameButton, "Kit", "Tools"));
    ASSERT_TRUE(WaitUntil([&] { return SelectionMark(list) == -1; }, kShowTimeoutMs));
    // "Kit" up, before "Misc" (the renamed list has no selection until the user picks again).
    ASSERT_TRUE(SelectListItem(list, 1));
    PressButton(categories, kUpButton);
    // The moved category keeps the mark, now first.
    ASSERT_TRUE(WaitUntil([&] { return SelectionMark(list) == 0; }, kShowTimeoutMs));
    // Delete "Old", now third, after the question.
    ASSERT_TRUE(SelectListItem(list, 2));
    PressButton(categories, kDeleteButton);
    HWND question = WaitForDialog(session_.Zelk(), categories);
    ASSERT_NE(question, nullptr);
    EXPECT_NE(MessageBoxText(question).find("the category \"Old\""), std::string::npos) << MessageBoxText(question);
    PressButton(question, IDYES);
    ASSERT_TRUE(WaitForWindowGone(question));
    PressButton(categories, IDOK);
    ASSERT_TRUE(WaitForWindowGone(categories));

    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
    const std::string saved = ReadTextFile(ConfigFile());
    const size_t kit = saved.find("<category name=\"Kit\"");
    const size_t misc = saved.find("<category name=\"Misc\"");
    const size_t extra = saved.find("<category name=\"Extra\"");
    ASSERT_NE(kit, std::string::npos) << saved;
    ASSERT_NE(misc, std::string::npos) << saved;
    ASSERT_NE(extra, std::string::npos) << saved;
    EXPECT_LT(kit, misc);
    EXPECT_LT(misc, extra);
    EXPECT_EQ(saved.find("Never"), std::string::npos);
    EXPECT_EQ(saved.find("\"Old\""), std::string::npos);
    EXPECT_NE(saved.find("category=\"Kit\""), std::string::npos);
}

}  // namespace
}  // namespace zelk::e2e
