// The options window, the about box and the update check as the user meets them: opened from the
// launcher's menu commands, driven through their controls, checked on the launcher and in the
// saved settings. The update check talks to a server of the test's own on 127.0.0.1.
#include "loopback_http_server_win.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "dialog_look_win.h"
#include "framework/geometry.h"
#include "launcher/tray_dialog_win.h"
#include "launcher_driver.h"
#include "resources/resource_ids.h"
#include "zelk_harness.h"

namespace zelk::e2e {
namespace {

using testing::LoopbackHttpServer;

// Positions of the options' pages in their tab control, counted from 0, as PageControl and
// SelectTab take them. Some tests pass the literal 1, which is kUsabilityTab, or 0 for the first
// page.
constexpr int kUsabilityTab = 1;
constexpr int kActivationTab = 2;
constexpr int kUpdatesTab = 3;
constexpr int kCategoriesTab = 4;

// A setting that was never written reads as an empty string, so a check such as Setting("size") !=
// "800" also passes when nothing was saved at all.
std::string Setting(const char* key) { return RegistryString(kSettingsKey, key).value_or(""); }

// A control anywhere inside `window` (the options' pages are children of the options window).
HWND Control(HWND window, int id) {
    // Searches every descendant, not only direct children, and returns the first visible match. A
    // control on a page that is not shown is not found, which lets PageControl wait for its page
    // to appear.
    for (HWND child : Descendants(window))
        if (GetDlgCtrlID(child) == id && IsWindowVisible(child)) return child;
    return nullptr;
}

// Returns the first descendant of the common controls' tab class, or null if the options hold
// none.
HWND TabsOf(HWND options) {
    for (HWND child : Descendants(options))
        if (WindowClass(child) == "SysTabControl32") return child;
    return nullptr;
}

// A visible dialog of Zelk's that holds the control `id` directly.
HWND WaitForDialogWith(const ZelkRun& zelk, int id, DWORD timeoutMs = kStartTimeoutMs) {
    // "#32770" is the class of standard dialogs and message boxes. When several windows match,
    // each pass keeps the last one in the order Windows() lists them. A timeout leaves the result
    // null, and one test passes 0 so that it does not wait.
    HWND dialog = nullptr;
    WaitUntil([&] {
        for (HWND window : zelk.Windows())
            if (WindowClass(window) == "#32770" && IsWindowVisible(window) && GetDlgItem(window, id)) dialog = window;
        return dialog != nullptr;
    }, timeoutMs);
    return dialog;
}

// A message box: its text is the static control 0xFFFF.
HWND WaitForBox(const ZelkRun& zelk, DWORD timeoutMs = kStartTimeoutMs) { return WaitForDialogWith(zelk, 0xFFFF, timeoutMs); }

// The box's text once it has one: the box may be found while it is still being filled.
std::string BoxText(HWND box) {
    std::string text;
    // The assignment inside the condition keeps the last text read, so after a timeout the result
    // is the empty text the box still had.
    WaitUntil([&] { return !(text = MessageBoxText(box)).empty(); }, kShowTimeoutMs);
    return text;
}

void MoveSlider(HWND slider, int position) {
    // TBM_SETPOS moves only the thumb and notifies no one. The WM_HSCROLL that follows is the
    // notification a drag would send to the slider's parent, with the slider in lParam so the
    // parent can tell which slider moved. Both messages are sent, so the options have acted on the
    // new position by the time this returns.
    SendMessageA(slider, TBM_SETPOS, TRUE, position);
    SendMessageA(GetParent(slider), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(slider));
}

void PickListItem(HWND list, const std::string& text) {
    // Passing -1 searches the whole list from its start. A failed ASSERT here returns only from
    // this helper, so the calling test goes on and fails on its later checks.
    const LRESULT index = SendMessageA(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    ASSERT_NE(index, CB_ERR) << text;
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification a user's pick would give the parent
    // is sent by hand next.
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// Selecting through the focus makes the tab control tell the window, as a click would.
void SelectTab(HWND options, int index) { SendMessageA(TabsOf(options), TCM_SETCURFOCUS, static_cast<WPARAM>(index), 0); }

// Selects a page and waits for one of its controls; null when the page does not come.
HWND PageControl(HWND options, int tab, int id) {
    // The control may not be visible at once after the switch, so it is polled until
    // kShowTimeoutMs and is null if it never shows.
    SelectTab(options, tab);
    HWND control = nullptr;
    WaitUntil([&] { return (control = Control(options, id)) != nullptr; }, kShowTimeoutMs);
    return control;
}

// Asked wide: a combo box of another process answers a narrow question with its first character
// only under Wine.
std::string ComboItem(HWND list, int index) {
    wchar_t wide[256] = {};
    const LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // The length excludes the terminating zero, so it must be below 256 to fit the buffer. A
    // missing index (CB_ERR) or a longer item gives an empty string.
    if (length == CB_ERR || length >= static_cast<LRESULT>(std::size(wide))) return {};
    SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide));
    char text[512] = {};
    // Passing -1 converts up to and including the terminating zero into the active code page.
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof(text), nullptr, nullptr);
    return text;
}

// What the shell tells the launcher of a click on its tray icon. Posted: an icon menu that opened
// would hold a sent message until it closed.
void ClickTrayIcon(HWND launcher, UINT mouseMessage) {
    // wParam carries the icon's id and lParam the mouse message, the pair the launcher's tray
    // callback receives from the shell.
    PostMessageA(launcher, TRAY_CALLBACK_MESSAGE, kTrayIconId, mouseMessage);
}

// Zelk's visible windows of a class ("#32768" is a menu).
int VisibleWindowsOf(const ZelkRun& zelk, const std::string& className) {
    // Counts Zelk's visible windows of one class; the tray tests use it to show that no icon menu
    // opened.
    int count = 0;
    for (HWND window : zelk.Windows())
        if (IsWindowVisible(window) && WindowClass(window) == className) ++count;
    return count;
}

// Each test starts its own Zelk through Start; zelk_ stays empty until Start runs.
class OptionsE2E : public ::testing::Test {
protected:
    // The pointer is placed at StartPointer() before launch. Null when the process did not start,
    // no launcher window came, or WaitForStartOver failed for it.
    HWND Start() {
        PointerTo(StartPointer());
        zelk_ = std::make_unique<ZelkRun>(program_);
        if (!zelk_->Started()) return nullptr;
        HWND launcher = zelk_->WaitForLauncherWindow();
        return launcher && WaitForStartOver(launcher) ? launcher : nullptr;
    }
    HWND ShowLauncher(HWND launcher) {
        // Alt+Escape is the call-up hotkey under the settings these tests start with; the reset
        // test shows 27, Escape, as the default key.
        PointerTo(MiddleOfScreen());
        SendKeyChord({VK_MENU, VK_ESCAPE});
        return WaitVisible(launcher, true) ? launcher : nullptr;
    }
    HWND OpenOptions() {
        // The command is posted, so this thread does not wait for it to be handled. The options
        // are recognised by their Save Settings button, which the options window holds directly
        // rather than on a page.
        zelk_->PostCommand(IDM_OPTIONS);
        return WaitForDialogWith(*zelk_, IDC_SAVE_SETTINGS);
    }

    // Members are destroyed in reverse order: zelk_ first, then program_, then state_, so the run
    // is destroyed before what it was started with.
    UserStateScope state_;
    ProgramFolder program_;
    std::unique_ptr<ZelkRun> zelk_;
};

TEST_F(OptionsE2E, SizeSliderResizesTheLauncherAndDiscardPutsItBackAroundItsCentre) {
    HWND launcher = Start();
    ASSERT_NE(launcher, nullptr);
    ASSERT_NE(ShowLauncher(launcher), nullptr);
    // The launcher's rectangle before any change, against which both the live resize and the
    // discard are measured.
    const Rect before = RectOf(launcher);
    HWND options = OpenOptions();
    ASSERT_NE(options, nullptr);

    SaveScreenshot(options, "options-window");
    // Before anything moves, the label shows the launcher's current width.
    EXPECT_EQ(WindowText(Control(options, IDC_SIZE_LABEL)), "&Size: " + std::to_string(before.Width()));
    MoveSlider(Control(options, IDC_SIZE_SLIDER), 800);
    // A width of 800 shows that the slider's value reaches the launcher while the options are
    // still open, not only on save.
    EXPECT_TRUE(WaitUntil([&] { return RectOf(launcher).Width() == 800; }, kShowTimeoutMs)) << RectOf(launcher).Width();
    // The label says the value the slider stands at.
    EXPECT_EQ(WindowText(Control(options, IDC_SIZE_LABEL)), "&Size: 800");

    ASSERT_TRUE(PressButton(options, IDC_DISCARD_CHANGES));
    ASSERT_TRUE(WaitForWindowGone(options));
    const Rect after = RectOf(launcher);
    EXPECT_EQ(after.Width(), before.Width());
    // Each sum of both edges is twice the centre, so 2 allows a one-pixel shift of the centre. For
    // example, left 100 and right 600 sum to 700, and left 101 and right 601 sum to 702, a
    // difference of 2.
    EXPECT_LE(std::abs((after.left + after.right) - (before.left + before.right)), 2);
    EXPECT_LE(std::abs((after.top + after.bottom) - (before.top + before.bottom)), 2);
    // Nothing was saved.
    EXPECT_NE(Setting("size"), "800");
}

TEST_F(OptionsE2E, AnotherLanguageChangesTheTextsAtOnceAndSaveKeepsIt) {
    ASSERT_NE(Start(), nullptr);
    HWND options = OpenOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(WindowText(GetDlgItem(options, IDC_SAVE_SETTINGS)), "Sa&ve Settings");
    // Page 1 is kUsabilityTab.
    HWND languages = PageControl(options, 1, IDC_LANGUAGE_LIST);
    ASSERT_NE(languages, nullptr);
    SaveScreenshot(options, "options-usability");
    PickListItem(languages, "german");
    // The Save button's text changes before anything is saved, which shows that the picked
    // language takes effect at once.
    EXPECT_NE(WindowText(GetDlgItem(options, IDC_SAVE_SETTINGS)), "Sa&ve Settings");
    EXPECT_EQ(WindowText(Control(options, IDC_THEME_LABEL)), "&Design:");

    ASSERT_TRUE(PressButton(options, IDC_SAVE_SETTINGS));
    ASSERT_TRUE(WaitForWindowGone(options));
    EXPECT_EQ(Setting("language"), "german");
}

TEST_F(OptionsE2E, AnotherThemeIsPreviewedAndDiscardLoadsTheSavedOneAgain) {
    ASSERT_NE(Start(), nullptr);
    HWND options = OpenOptions();
    ASSERT_NE(options, nullptr);
    HWND themes = PageControl(options, 1, IDC_THEME_LIST);
    ASSERT_NE(themes, nullptr);
    // With fewer than two themes there would be nothing to preview besides the one in use.
    ASSERT_GE(SendMessageA(themes, CB_GETCOUNT, 0, 0), 2);
    PickListItem(themes, "aurora");
    ASSERT_TRUE(PressButton(options, IDC_DISCARD_CHANGES));
    ASSERT_TRUE(WaitForWindowGone(options));
    // The saved theme is in use again: saving the options afresh keeps it.
    options = OpenOptions();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(PressButton(options, IDC_SAVE_SETTINGS));
    ASSERT_TRUE(WaitForWindowGone(options));
    // Save writes the theme in use, so this value is the one Discard brought back rather than the
    // previewed "aurora".
    EXPECT_EQ(Setting("theme"), "titan");
}

TEST_F(OptionsE2E, ResetAnsweredNoChangesNothingAndYesRestoresTheDefaults) {
    // These values are set before start so that the reset has non-default values to undo.
    SetSetting("numx", "7");
    SetSetting("hotkey", "119");
    SetSetting("dragtolaunchbutton", "right");
    SetSetting("language", "german");
    ASSERT_NE(Start(), nullptr);
    HWND options = OpenOptions();
    ASSERT_NE(options, nullptr);

    ASSERT_TRUE(PressButton(options, IDC_RESET_TO_DEFAULTS));
    HWND box = WaitForBox(*zelk_);
    ASSERT_NE(box, nullptr);
    // No keeps the options open and leaves every saved value as it was.
    ASSERT_TRUE(PressButton(box, IDNO));
    ASSERT_TRUE(WaitForWindowGone(box));
    EXPECT_TRUE(IsWindow(options));
    EXPECT_EQ(Setting("numx"), "7");

    ASSERT_TRUE(PressButton(options, IDC_RESET_TO_DEFAULTS));
    box = WaitForBox(*zelk_);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(PressButton(box, IDYES));
    // Yes closes the options and writes the defaults (numx 4, hotkey 27, left), while the language
    // stays as it was set.
    ASSERT_TRUE(WaitForWindowGone(options));
    EXPECT_EQ(Setting("numx"), "4");
    EXPECT_EQ(Setting("hotkey"), "27");
    EXPECT_EQ(Setting("dragtolaunchbutton"), "left");
    EXPECT_EQ(Setting("language"), "german");
}

TEST_F(OptionsE2E, ClearedHotkeyIsRefusedAndANewOneReplacesTheOld) {
    HWND launcher = Start();
    ASSERT_NE(launcher, nullptr);
    HWND options = OpenOptions();
    ASSERT_NE(options, nullptr);
    HWND hotkey = PageControl(options, kActivationTab, IDC_HOTKEY);
    ASSERT_NE(hotkey, nullptr);

    SaveScreenshot(options, "options-activation");
    // Delete in the hotkey control clears the key; lParam 1 is a repeat count of one.
    SendMessageA(hotkey, WM_KEYDOWN, VK_DELETE, 1);
    ASSERT_TRUE(PressButton(options, IDC_SAVE_SETTINGS));
    HWND box = WaitForBox(*zelk_);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box), "Please press the key you want to call up Zelk with.");
    ASSERT_TRUE(PressButton(box, IDOK));
    ASSERT_TRUE(WaitForWindowGone(box));
    EXPECT_TRUE(IsWindow(options));

    // F8 with no modifier.
    SendMessageA(hotkey, WM_KEYDOWN, VK_F8, 1);
    // Position 0 holds no modifier bits.
    SendMessageA(Control(options, IDC_MODIFIER_LIST), CB_SETCURSEL, 0, 0);
    ASSERT_TRUE(PressButton(options, IDC_SAVE_SETTINGS));
    ASSERT_TRUE(WaitForWindowGone(options));
    EXPECT_EQ(Setting("hotkey"), std::to_string(VK_F8));
    EXPECT_EQ(Setting("hotkeymodifyer"), "0");

    // The old Alt+Escape must no longer call the launcher up once F8 has replaced it.
    SendKeyChord({VK_MENU, VK_ESCAPE});
    EXPECT_FALSE(WaitVisible(launcher, true));  // waits out a showing that must not come
    SendKeyChord({VK_F8});
    EXPECT_TRUE(WaitVisible(launcher, true));
}

TEST_F(OptionsE2E, AltSpaceIsRefusedByNameAndWinF8BecomesTheHotkey) {
    HWND launcher = Start();
    ASSERT_NE(launcher, nullptr);
    HWND options = OpenOptions();
    ASSERT_NE(options, nullptr);
    HWND hotkey = PageControl(options, kActivationTab, IDC_HOTKEY);
    ASSERT_NE(hotkey, nullptr);
    HWND modifiers = Control(options, IDC_MODIFIER_LIST);
    // Positions are the modifier bits: Alt is 1 as before, the Windows key 8.
    ASSERT_EQ(SendMessageA(modifiers, CB_GETCOUNT, 0, 0), 16);
    EXPECT_EQ(ComboItem(modifiers, 8), "Win");

    SendMessageA(hotkey, WM_KEYDOWN, VK_SPACE, 1);
    // Position 1 is Alt alone.
    SendMessageA(modifiers, CB_SETCURSEL, 1, 0);
    ASSERT_TRUE(PressButton(options, IDC_SAVE_SETTINGS));
    HWND box = WaitForBox(*zelk_);
    ASSERT_NE(box, nullptr);
    const std::string text = BoxText(box);
    // The refusal names the pair and says what Windows itself uses it for.
    EXPECT_NE(text.find("Windows itself uses Alt + "), std::string::npos) << text;
    EXPECT_NE(text.find("window's menu"), std::string::npos) << text;
    ASSERT_TRUE(PressButton(box, IDOK));
    ASSERT_TRUE(WaitForWindowGone(box));
    EXPECT_TRUE(IsWindow(options));
    // Nothing was saved.
    EXPECT_NE(Setting("hotkey"), std::to_string(VK_SPACE));

    SendMessageA(hotkey, WM_KEYDOWN, VK_F8, 1);
    SendMessageA(modifiers, CB_SETCURSEL, 8, 0);
    ASSERT_TRUE(PressButton(options, IDC_SAVE_SETTINGS));
    ASSERT_TRUE(WaitForWindowGone(options));
    EXPECT_EQ(Setting("hotkey"), std::to_string(VK_F8));
    // 8 is the Windows key's bit alone.
    EXPECT_EQ(Setting("hotkeymodifyer"), "8");
    SendKeyChord({VK_LWIN, VK_F8});
    EXPECT_TRUE(WaitVisible(launcher, true));
}

TEST_F(OptionsE2E, EscapeOnTheActivationPageIsRecordedAndKeepsTheWindowOpen) {
    ASSERT_NE(Start(), nullptr);
    HWND options = OpenOptions();
    ASSERT_NE(options, nullptr);
    HWND hotkey = PageControl(options, kActivationTab, IDC_HOTKEY);
    ASSERT_NE(hotkey, nullptr);
    // The command is sent, so it has been handled before IsWindow checks. On the activation page
    // IDCANCEL does not close the options.
    SendMessageA(options, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(IsWindow(options));
    // On page 0 the same command closes them.
    SelectTab(options, 0);
    SendMessageA(options, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(WaitForWindowGone(options));
}

TEST_F(OptionsE2E, AboutBoxShowsNameVersionAndTranslationCredit) {
    ASSERT_NE(Start(), nullptr);
    zelk_->PostCommand(IDM_ABOUT);
    HWND about = WaitForDialogWith(*zelk_, IDC_ABOUT_TEXT);
    ASSERT_NE(about, nullptr);
    const std::string text = WindowText(GetDlgItem(about, IDC_ABOUT_TEXT));
    // The update tests below treat the version shown here as the current one.
    EXPECT_NE(text.find("Zelk v1.1.3"), std::string::npos) << text;
    EXPECT_NE(text.find("English texts by the Zelk developers."), std::string::npos) << text;
    EXPECT_EQ(WindowText(GetDlgItem(about, IDOK)), "Close");
    SaveScreenshot(about, "about");
    ASSERT_TRUE(PressButton(about, IDOK));
    EXPECT_TRUE(WaitForWindowGone(about));
}

TEST_F(OptionsE2E, StartUpShowsANewVersionWithItsChangeLog) {
    // The dialog comes at start-up with no command, and its log lines come from changelog.txt on
    // the test's server.
    LoopbackHttpServer server({{"/Zelk/version.txt", {200, "1.1.2"}}, {"/Zelk/changelog.txt", {200, "Faster.\nPrettier.\n"}}});
    SetUpdateSite(server.Site());
    ASSERT_NE(Start(), nullptr);
    HWND dialog = WaitForDialogWith(*zelk_, IDC_NEWVERSION_LOG);
    ASSERT_NE(dialog, nullptr);
    const std::string log = WindowText(GetDlgItem(dialog, IDC_NEWVERSION_LOG));
    EXPECT_NE(log.find("Faster."), std::string::npos) << log;
    EXPECT_NE(log.find("Prettier."), std::string::npos) << log;
    SaveScreenshot(dialog, "new-version");
    ASSERT_TRUE(PressButton(dialog, IDCANCEL));
    EXPECT_TRUE(WaitForWindowGone(dialog));
}

TEST_F(OptionsE2E, CurrentVersionIsQuietAtStartUpAndReportedFromTheButton) {
    // The version text ends in CR LF; the quiet start-up shows that the line end is ignored when
    // comparing.
    LoopbackHttpServer server({{"/Zelk/version.txt", {200, "1.1.3\r\n"}}});
    SetUpdateSite(server.Site());
    ASSERT_NE(Start(), nullptr);
    // Waiting for the start-up request first makes the later count exact: one request from
    // start-up, a second from the button.
    ASSERT_TRUE(WaitUntil([&] { return server.RequestCount("/Zelk/version.txt") == 1; }, kStartTimeoutMs));
    HWND options = OpenOptions();
    ASSERT_NE(options, nullptr);
    HWND button = PageControl(options, kUpdatesTab, IDC_CHECK_FOR_UPDATES);
    ASSERT_NE(button, nullptr);
    SaveScreenshot(options, "options-updates");
    // Posted, so the test does not wait on the check itself.
    PostMessageA(button, BM_CLICK, 0, 0);
    HWND box = WaitForBox(*zelk_);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box), "You already have the latest version of Zelk.");
    EXPECT_EQ(server.RequestCount("/Zelk/version.txt"), 2);
    // Passing 0 gives no time to wait: the button's check must show its box and no new-version
    // dialog.
    EXPECT_EQ(WaitForDialogWith(*zelk_, IDC_NEWVERSION_LOG, 0), nullptr);
    PressButton(box, IDOK);
}

// A byte every 2 s: no single call's time-out ever runs out, only the check's deadline ends it.
TEST_F(OptionsE2E, TheButtonsCheckOfATricklingSiteLeavesTheLauncherWorking) {
    LoopbackHttpServer server({{"/Zelk/version.txt", {200, "", false, 2000, true}}});
    SetUpdateSite(server.Site());
    HWND launcher = Start();
    ASSERT_NE(launcher, nullptr);
    // Waits until the start-up check's response has begun trickling, so the button's check meets
    // the same slow site.
    ASSERT_TRUE(WaitUntil([&] { return server.Trickled(); }, kStartTimeoutMs));
    HWND options = OpenOptions();
    ASSERT_NE(options, nullptr);
    HWND button = PageControl(options, kUpdatesTab, IDC_CHECK_FOR_UPDATES);
    ASSERT_NE(button, nullptr);
    PostMessageA(button, BM_CLICK, 0, 0);
    // While the check runs, the window's thread goes on answering.
    DWORD_PTR answer = 0;
    // A non-zero result means the options' thread answered WM_NULL within 3 s; SMTO_ABORTIFHUNG
    // gives up at once on a thread Windows deems hung.
    EXPECT_NE(SendMessageTimeoutA(options, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &answer), 0);
    // The check ends at its deadline and says the site could not be reached.
    HWND box = WaitForBox(*zelk_);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box), "Zelk could not reach its web site to look for a new version. Please try again later.");
    PressButton(box, IDOK);
}

TEST_F(OptionsE2E, ExitDuringACheckOfATricklingSiteEndsTheProcess) {
    LoopbackHttpServer server({{"/Zelk/version.txt", {200, "", false, 2000, true}}});
    SetUpdateSite(server.Site());
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return server.Trickled(); }, kStartTimeoutMs));
    // Without an end to the check the process would live on for as long as the site trickles.
    EXPECT_EQ(zelk_->Exit(), std::optional<DWORD>(0));
}

TEST_F(OptionsE2E, ASiteThatNeverAnswersLeavesTheLauncherWorking) {
    LoopbackHttpServer server({{"/Zelk/version.txt", {200, "", true}}});
    SetUpdateSite(server.Site());
    HWND launcher = Start();
    ASSERT_NE(launcher, nullptr);
    // One counted request means the start-up check is now waiting on the silent site.
    ASSERT_TRUE(WaitUntil([&] { return server.RequestCount("/Zelk/version.txt") == 1; }, kStartTimeoutMs));
    // The request hangs; the hotkey still calls the launcher up.
    ASSERT_NE(ShowLauncher(launcher), nullptr);

    HWND options = OpenOptions();
    ASSERT_NE(options, nullptr);
    HWND button = PageControl(options, kUpdatesTab, IDC_CHECK_FOR_UPDATES);
    ASSERT_NE(button, nullptr);
    // Posted, so the test does not block while the button's check waits on the silent site; the
    // check must end by itself and report the site as unreachable.
    PostMessageA(button, BM_CLICK, 0, 0);
    HWND box = WaitForBox(*zelk_);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box), "Zelk could not reach its web site to look for a new version. Please try again later.");
    PressButton(box, IDOK);
}

TEST_F(OptionsE2E, TheActivationPageShowsTheSavedTriggerAndClearingItDisablesTheCornerChoice) {
    HWND launcher = Start();
    ASSERT_NE(launcher, nullptr);
    HWND options = OpenOptions();
    ASSERT_NE(options, nullptr);
    HWND enable = PageControl(options, kActivationTab, IDC_ENABLE_TRIGGER);
    ASSERT_NE(enable, nullptr);
    // The saved state the page starts from: trigger on, top-left corner, monitor choice enabled.
    EXPECT_EQ(SendMessageA(enable, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(Control(options, IDC_CORNER_TOP_LEFT), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(IsWindowEnabled(Control(options, IDC_MONITOR_LIST)));

    // Sent, so the page has updated its controls before the checks: the monitor and corner choices
    // are disabled, while the trigger size slider stays enabled.
    SendMessageA(enable, BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindowEnabled(Control(options, IDC_MONITOR_LIST)));
    EXPECT_FALSE(IsWindowEnabled(Control(options, IDC_CORNER_BOTTOM_RIGHT)));
    EXPECT_TRUE(IsWindowEnabled(Control(options, IDC_TRIGGER_SIZE_SLIDER)));
    ASSERT_TRUE(PressButton(options, IDC_SAVE_SETTINGS));
    ASSERT_TRUE(WaitForWindowGone(options));
    // A cleared trigger is saved as 0.
    EXPECT_EQ(Setting("triggerwindow"), "0");
}

TEST_F(OptionsE2E, WhileTheOptionsAreOpenTheTrayIconLeadsBackToThemAndTheirCategoriesDialogIsTheirs) {
    HWND launcher = Start();
    ASSERT_NE(launcher, nullptr);
    HWND options = OpenOptions();
    ASSERT_NE(options, nullptr);

    // A click and the icon's menu: no menu (with a second Options and an Exit), no launcher.
    ClickTrayIcon(launcher, WM_LBUTTONDOWN);
    ClickTrayIcon(launcher, WM_RBUTTONDOWN);
    // Both clicks bring the options to the front instead of showing the launcher or the icon's
    // menu.
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == options; }, kShowTimeoutMs));
    // Settle gives any menu time to appear before the count.
    Settle();
    EXPECT_EQ(VisibleWindowsOf(*zelk_, "#32768"), 0);
    EXPECT_FALSE(IsWindowVisible(launcher));

    HWND manage = PageControl(options, kCategoriesTab, IDC_MANAGE_CATEGORIES);
    ASSERT_NE(manage, nullptr);
    PostMessageA(manage, BM_CLICK, 0, 0);
    HWND categories = WaitForDialogWith(*zelk_, IDC_CATEGORY_LIST);
    ASSERT_NE(categories, nullptr);
    // The options wait under it, as under any dialog they open.
    EXPECT_EQ(GetWindow(categories, GW_OWNER), options);
    // Like any modal dialog, the categories dialog leaves its owner, the options, disabled.
    EXPECT_FALSE(IsWindowEnabled(options));
    ClickTrayIcon(launcher, WM_RBUTTONDOWN);
    // With the categories open, the icon leads to them, the innermost dialog, rather than to the
    // options.
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == categories; }, kShowTimeoutMs));
    Settle();
    EXPECT_EQ(VisibleWindowsOf(*zelk_, "#32768"), 0);

    ASSERT_TRUE(PressButton(categories, IDCANCEL));
    ASSERT_TRUE(WaitForWindowGone(categories));
    // The options are re-enabled only as the categories dialog closes, so this is polled.
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(options) != FALSE; }, kShowTimeoutMs));
    ASSERT_TRUE(PressButton(options, IDC_DISCARD_CHANGES));
    ASSERT_TRUE(WaitForWindowGone(options));
    // With no dialog open the icon is the launcher's again.
    ClickTrayIcon(launcher, WM_LBUTTONDOWN);
    EXPECT_TRUE(WaitVisible(launcher, true));
}

TEST_F(OptionsE2E, ALanguagePreviewRenamesTheMonitorsAndDiscardBringsTheSavedLanguageBack) {
    ASSERT_NE(Start(), nullptr);
    HWND options = OpenOptions();
    ASSERT_NE(options, nullptr);
    HWND monitors = PageControl(options, kActivationTab, IDC_MONITOR_LIST);
    ASSERT_NE(monitors, nullptr);
    ASSERT_GE(SendMessageA(monitors, CB_GETCOUNT, 0, 0), 1);
    // rfind from position 0 tests that the item starts with the prefix.
    EXPECT_EQ(ComboItem(monitors, 0).rfind("Monitor 1 (", 0), 0u) << ComboItem(monitors, 0);
    const LRESULT selected = SendMessageA(monitors, CB_GETCURSEL, 0, 0);

    HWND languages = PageControl(options, kUsabilityTab, IDC_LANGUAGE_LIST);
    ASSERT_NE(languages, nullptr);
    PickListItem(languages, "german");
    monitors = PageControl(options, kActivationTab, IDC_MONITOR_LIST);
    ASSERT_NE(monitors, nullptr);
    // After the language preview the same monitors carry their German names.
    EXPECT_EQ(ComboItem(monitors, 0).rfind("Bildschirm 1 (", 0), 0u) << ComboItem(monitors, 0);
    // The selected monitor is kept when the list is renamed.
    EXPECT_EQ(SendMessageA(monitors, CB_GETCURSEL, 0, 0), selected);

    ASSERT_TRUE(PressButton(options, IDC_DISCARD_CHANGES));
    ASSERT_TRUE(WaitForWindowGone(options));
    options = OpenOptions();
    ASSERT_NE(options, nullptr);
    // After Discard and reopening, the options show English texts again.
    EXPECT_EQ(WindowText(GetDlgItem(options, IDC_SAVE_SETTINGS)), "Sa&ve Settings");
    ASSERT_TRUE(PressButton(options, IDC_DISCARD_CHANGES));
    ASSERT_TRUE(WaitForWindowGone(options));
    EXPECT_NE(Setting("language"), "german");
}

// Another program holds a hotkey for as long as this object lives.
class HotkeyHeldElsewhere {
public:
    // RegisterHotKey with no window ties the hotkey to this test's thread. held_ records whether
    // registration succeeded, so only a hotkey that was actually held is unregistered.
    HotkeyHeldElsewhere(UINT modifiers, UINT key) : held_(RegisterHotKey(nullptr, kId, modifiers, key) != FALSE) {}
    ~HotkeyHeldElsewhere() {
        if (held_) UnregisterHotKey(nullptr, kId);
    }
    // Copying is deleted so two objects never unregister the same id.
    HotkeyHeldElsewhere(const HotkeyHeldElsewhere&) = delete;
    HotkeyHeldElsewhere& operator=(const HotkeyHeldElsewhere&) = delete;
    bool Held() const { return held_; }

private:
    // With no window, the id needs to be unique only within this thread.
    static constexpr int kId = 0x5A1;
    bool held_;
};

TEST_F(OptionsE2E, AHotkeyAnotherProgramHoldsIsReportedAndThePreviousOneKeepsWorking) {
    // Ctrl+Alt+F9 is taken before Zelk starts, so Zelk's own registration of that pair fails.
    HotkeyHeldElsewhere taken(MOD_ALT | MOD_CONTROL, VK_F9);
    ASSERT_TRUE(taken.Held());
    HWND launcher = Start();
    ASSERT_NE(launcher, nullptr);
    HWND options = OpenOptions();
    ASSERT_NE(options, nullptr);
    HWND hotkey = PageControl(options, kActivationTab, IDC_HOTKEY);
    ASSERT_NE(hotkey, nullptr);
    SendMessageA(hotkey, WM_KEYDOWN, VK_F9, 1);
    // Positions are modifier bits, so MOD_ALT | MOD_CONTROL, which is 3, selects the Ctrl+Alt
    // entry.
    SendMessageA(Control(options, IDC_MODIFIER_LIST), CB_SETCURSEL, MOD_ALT | MOD_CONTROL, 0);
    ASSERT_TRUE(PressButton(options, IDC_SAVE_SETTINGS));
    HWND box = WaitForBox(*zelk_);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box), "Another program already uses this key combination. Please choose another one; until then "
                            "Zelk keeps its previous hotkey.");
    ASSERT_TRUE(PressButton(box, IDOK));
    ASSERT_TRUE(WaitForWindowGone(box));
    EXPECT_TRUE(IsWindow(options));
    // Nothing was saved after the refusal.
    EXPECT_NE(Setting("hotkey"), std::to_string(VK_F9));

    // A typing key alone is refused before it is ever registered.
    SendMessageA(hotkey, WM_KEYDOWN, 'K', 1);
    SendMessageA(Control(options, IDC_MODIFIER_LIST), CB_SETCURSEL, 0, 0);
    ASSERT_TRUE(PressButton(options, IDC_SAVE_SETTINGS));
    box = WaitForBox(*zelk_);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box),
              "This key is needed for typing. Please choose a modifier key (such as Alt or Ctrl) to go with it.");
    ASSERT_TRUE(PressButton(box, IDOK));
    ASSERT_TRUE(WaitForWindowGone(box));
    // Discarding after both refusals leaves Zelk with the hotkey it had before.
    ASSERT_TRUE(PressButton(options, IDC_DISCARD_CHANGES));
    ASSERT_TRUE(WaitForWindowGone(options));

    // The hotkey of before still calls the launcher up.
    PointerTo(MiddleOfScreen());
    SendKeyChord({VK_MENU, VK_ESCAPE});
    EXPECT_TRUE(WaitVisible(launcher, true));
}

}  // namespace
}  // namespace zelk::e2e
