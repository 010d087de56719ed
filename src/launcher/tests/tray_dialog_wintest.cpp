#include "launcher/tray_dialog_win.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalog/app_list.h"
#include "dialogs/categories_dialog_win.h"
#include "dialogs/tests/dialog_driver_win.h"
#include "framework/modal_dialog_win.h"
#include "framework/tests/recording_messenger.h"
#include "platform/language_table.h"
#include "resources/resource_ids.h"

namespace zelk {
namespace {

struct GateObservations {
    bool visibleAfterStart = true;
    bool visibleAfterShowBeforeAllowed = true;
    bool visibleAfterShowLauncher = false;
    bool visibleAfterMinimize = true;
    bool flagAfterMinimize = false;
};

// Runs the real launcher template; once the modal loop has had its chance to show the window, a
// timer tick walks through the gate and records what the window did.
class GateProbe final : public CTrayDialog {
public:
    GateProbe() : CTrayDialog(IDD_LAUNCHER) {}
    GateObservations seen;

protected:
    bool OnInitDialog() override {
        SetTimer(Hwnd(), 1, 100, nullptr);
        return true;
    }
    bool OnTimer(UINT_PTR id) override {
        KillTimer(Hwnd(), id);
        seen.visibleAfterStart = IsWindowVisible(Hwnd());
        ShowWindow(Hwnd(), SW_SHOWNORMAL);
        SetWindowPos(Hwnd(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        seen.visibleAfterShowBeforeAllowed = IsWindowVisible(Hwnd());
        allowShow = true;
        ShowLauncher();
        seen.visibleAfterShowLauncher = IsWindowVisible(Hwnd());
        SendMessageA(Hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        seen.visibleAfterMinimize = IsWindowVisible(Hwnd());
        seen.flagAfterMinimize = IsLauncherVisible();
        End(IDOK);
        return true;
    }
};

TEST(TrayDialog, StaysHiddenUntilShowingIsAllowedAndMinimizeHides) {
    GateProbe probe;
    ASSERT_EQ(probe.RunModal(nullptr), IDOK);
    EXPECT_FALSE(probe.seen.visibleAfterStart);
    EXPECT_FALSE(probe.seen.visibleAfterShowBeforeAllowed);
    EXPECT_TRUE(probe.seen.visibleAfterShowLauncher);
    EXPECT_FALSE(probe.seen.visibleAfterMinimize);
    // Minimizing hides the window without changing what the launcher believes.
    EXPECT_TRUE(probe.seen.flagAfterMinimize);
}

TEST(TrayDialog, LauncherTemplateIsAToolWindowOnTopThatAcceptsFiles) {
    class StyleProbe final : public CTrayDialog {
    public:
        StyleProbe() : CTrayDialog(IDD_LAUNCHER) {}
        LONG_PTR style = 0;
        LONG_PTR exStyle = 0;

    protected:
        bool OnInitDialog() override {
            style = GetWindowLongPtrA(Hwnd(), GWL_STYLE);
            exStyle = GetWindowLongPtrA(Hwnd(), GWL_EXSTYLE);
            End(IDOK);
            return true;
        }
    } probe;
    ASSERT_EQ(probe.RunModal(nullptr), IDOK);
    EXPECT_TRUE(probe.style & WS_POPUP);
    EXPECT_FALSE(probe.style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME));
    EXPECT_EQ(probe.exStyle & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_ACCEPTFILES),
              WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_ACCEPTFILES);
}

TEST(TrayDialog, TooltipAndBalloonAreCutToWhatTheShellShows) {
    CTrayDialog tray(IDD_LAUNCHER);
    EXPECT_EQ(tray.TrayIconData().uFlags, static_cast<UINT>(NIF_MESSAGE));
    EXPECT_EQ(tray.TrayIconData().uCallbackMessage, 1025u);
    tray.SetTrayTooltip("");
    EXPECT_STREQ(tray.TrayIconData().szTip, "[empty tray]");
    tray.SetTrayTooltip(std::string(70, 't'));
    EXPECT_EQ(std::string(tray.TrayIconData().szTip), std::string(63, 't'));
    tray.SetTrayBalloon(std::string(70, 'a'), std::string(300, 'b'), NIIF_INFO);
    EXPECT_EQ(std::string(tray.TrayIconData().szInfoTitle), std::string(63, 'a'));
    EXPECT_EQ(std::string(tray.TrayIconData().szInfo), std::string(255, 'b'));
    EXPECT_EQ(tray.TrayIconData().dwInfoFlags, static_cast<DWORD>(NIIF_INFO));
    EXPECT_EQ(tray.TrayIconData().uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_TIP | NIF_SHOWTIP | NIF_INFO));
    tray.ClearTrayBalloon();
    EXPECT_EQ(tray.TrayIconData().uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_TIP | NIF_SHOWTIP));
    tray.SetTrayIcon(IDI_ZELK);
    EXPECT_NE(tray.TrayIconData().hIcon, nullptr);
    EXPECT_TRUE(tray.TrayIconData().uFlags & NIF_ICON);
    // Without an icon in the notification area there is nothing to remove.
    EXPECT_FALSE(tray.RemoveTrayIcon());
}

// The launcher template, hidden, recording what its tray icon asks of it; once its loop runs it opens
// the categories dialog over itself, then tells the icon's clicks after that dialog.
class TrayProbe final : public CTrayDialog {
public:
    TrayProbe() : CTrayDialog(IDD_LAUNCHER) {}
    void OnTrayClick(Point) override { ++clicks; }
    void OnTrayMenu(Point) override { ++menus; }
    void Tray(UINT mouseMessage) { SendMessageA(Hwnd(), TRAY_CALLBACK_MESSAGE, kTrayIconId, mouseMessage); }

    std::function<void(HWND owner)> runDialog;
    int clicks = 0;
    int menus = 0;
    int clicksAfter = 0;
    int menusAfter = 0;
    HWND overAfter = reinterpret_cast<HWND>(1);

protected:
    bool OnInitDialog() override {
        CTrayDialog::OnInitDialog();
        SetTimer(Hwnd(), 1, 50, nullptr);
        return true;
    }
    bool OnTimer(UINT_PTR id) override {
        KillTimer(Hwnd(), id);
        runDialog(Hwnd());
        overAfter = ModalDialogOver(Hwnd());
        Tray(WM_LBUTTONDOWN);
        Tray(WM_RBUTTONDOWN);
        clicksAfter = clicks;
        menusAfter = menus;
        End(IDOK);
        return true;
    }
};

TEST(TrayDialog, WhileADialogIsOpenTheIconBringsTheInnermostDialogForwardInsteadOfActing) {
    testing::DialogDriver driver;
    AppList apps;
    apps.Categories() = {"Games", "Tools"};
    LanguageTable texts;
    RecordingMessenger messenger;
    TrayProbe probe;
    probe.runDialog = [&](HWND owner) { RunCategoriesDialog(CategoriesDialogArgs{owner, apps, texts, messenger, {}}); };

    HWND over = nullptr;
    HWND valueDialog = nullptr;
    HWND foregroundBefore = nullptr;
    HWND foregroundAfter = nullptr;
    bool launcherEnabled = true;
    // Categories dialog, then its Edit dialog over it.
    driver.Then(IDC_CATEGORY_LIST, [](HWND dialog) {
        testing::MarkListViewItem(GetDlgItem(dialog, IDC_CATEGORY_LIST), 1);
        testing::Click(dialog, IDC_CATEGORY_EDIT);
    });
    driver.Then(IDC_VALUE_MESSAGE, [&](HWND dialog) {
        valueDialog = dialog;
        over = ModalDialogOver(probe.Hwnd());
        launcherEnabled = IsWindowEnabled(probe.Hwnd()) != FALSE;
        // The user works in another window, then clicks the icon.
        HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, nullptr, nullptr,
                                     nullptr, nullptr);
        SetForegroundWindow(other);
        foregroundBefore = GetForegroundWindow();
        probe.Tray(WM_LBUTTONDOWN);
        probe.Tray(WM_RBUTTONDOWN);
        probe.Tray(WM_CONTEXTMENU);
        foregroundAfter = GetForegroundWindow();
        DestroyWindow(other);
        testing::Click(dialog, IDCANCEL);
    });
    driver.Then(IDC_CATEGORY_LIST, [](HWND dialog) { testing::Click(dialog, IDCANCEL); });

    ASSERT_EQ(probe.RunModal(nullptr), IDOK);
    ASSERT_TRUE(driver.Finished());
    EXPECT_FALSE(driver.GaveUp());
    EXPECT_FALSE(launcherEnabled);
    ASSERT_NE(valueDialog, nullptr);
    // The dialog the user answers, not the categories dialog waiting under it.
    EXPECT_EQ(over, valueDialog);
    EXPECT_NE(foregroundBefore, valueDialog);
    EXPECT_EQ(foregroundAfter, valueDialog);
    // Neither the launcher nor its menu (Options, Exit) came while the dialogs were open; once they
    // are closed, the icon acts again.
    EXPECT_EQ(probe.clicksAfter, 1);
    EXPECT_EQ(probe.menusAfter, 1);
    EXPECT_EQ(probe.overAfter, nullptr);
}

// The launcher template, never shown, noting what each report of its icon made it do and where.
class TrayRecorder final : public CTrayDialog {
public:
    TrayRecorder() : CTrayDialog(IDD_LAUNCHER) {}
    ~TrayRecorder() override {
        if (Hwnd()) DestroyWindow(Hwnd());
    }
    void OnTrayClick(Point p) override { Note("click", p); }
    void OnTraySelect(Point p) override { Note("select", p); }
    // (The real menu would run its loop here until it closed.)
    void OnTrayMenu(Point p) override {
        Note("menu", p);
        shellCallsAtMenu = shell.size();
    }
    size_t shellCallsAtMenu = 0;
    void Report(WPARAM wParam, LPARAM lParam) { SendMessageA(Hwnd(), TRAY_CALLBACK_MESSAGE, wParam, lParam); }

    std::vector<std::string> done;
    std::vector<Point> where;
    // The requests to the shell, in order, with the icon each named; the shell is not asked.
    std::vector<DWORD> shell;
    std::vector<UINT> shellIcons;

protected:
    BOOL NotifyShell(DWORD message, const NOTIFYICONDATAA& data) override {
        shell.push_back(message);
        shellIcons.push_back(data.hWnd == Hwnd() ? data.uID : 0);
        return TRUE;
    }

private:
    void Note(const char* what, Point p) {
        done.push_back(what);
        where.push_back(p);
    }
};

// Version-4 reports carry the event and the icon in lParam and the point in wParam: the keyboard's
// Enter shows the launcher, its Shift+F10 opens the menu at the icon, and a mouse click acts once.
TEST(TrayDialog, VersionFourReportsReachTheKeyboardsActionsAtTheIconsPoint) {
    TrayRecorder tray;
    ASSERT_TRUE(tray.CreateModeless(nullptr));
    const auto v4 = [](UINT event) { return static_cast<LPARAM>(MAKELPARAM(event, kTrayIconId)); };
    const WPARAM at = MAKEWPARAM(static_cast<WORD>(-30), 700);  // on a monitor left of the main one
    tray.Report(at, v4(NIN_KEYSELECT));
    tray.Report(at, v4(WM_CONTEXTMENU));
    tray.Report(at, v4(WM_LBUTTONDOWN));
    tray.Report(at, v4(WM_LBUTTONUP));
    tray.Report(at, v4(NIN_SELECT));  // the click's own: nothing more
    tray.Report(at, v4(WM_RBUTTONDOWN));  // the menu comes with WM_CONTEXTMENU
    tray.Report(at, static_cast<LPARAM>(MAKELPARAM(NIN_KEYSELECT, kTrayIconId + 1)));  // another icon's
    // The old layout still works as it did.
    tray.Report(kTrayIconId, WM_RBUTTONDOWN);
    EXPECT_EQ(tray.done, (std::vector<std::string>{"select", "menu", "click", "menu"}));
    ASSERT_EQ(tray.where.size(), 4u);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(tray.where[k], (Point{-30, 700})) << k;
}

// A version-4 icon's menu opened from the keyboard hands the keyboard back to the notification
// area once it has closed; a menu of the mouse's right click does not, nor does a menu while the
// icon is not in the notification area.
TEST(TrayDialog, AMenuOpenedFromTheKeyboardGivesTheFocusBackToTheNotificationArea) {
    const auto v4 = [](UINT event) { return static_cast<LPARAM>(MAKELPARAM(event, kTrayIconId)); };
    const WPARAM at = MAKEWPARAM(900, 700);
    struct Case {
        const char* name;
        std::vector<UINT> events;
        bool added;
        bool focusBack;
    };
    const Case cases[] = {
        {"Shift+F10 on the icon", {WM_CONTEXTMENU}, true, true},
        {"right click", {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU}, true, false},
        {"right press, moves, release", {WM_RBUTTONDOWN, WM_MOUSEMOVE, WM_RBUTTONUP, WM_CONTEXTMENU}, true, false},
        {"the menu key, icon not added", {WM_CONTEXTMENU}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrayRecorder tray;
        ASSERT_TRUE(tray.CreateModeless(nullptr));
        if (c.added) {
            ASSERT_TRUE(tray.AddTrayIcon());
        }
        tray.shell.clear();
        tray.shellIcons.clear();
        for (UINT event : c.events) tray.Report(at, v4(event));
        ASSERT_EQ(tray.done, std::vector<std::string>{"menu"});
        const std::vector<DWORD> expected = c.focusBack ? std::vector<DWORD>{NIM_SETFOCUS} : std::vector<DWORD>{};
        EXPECT_EQ(tray.shell, expected);
        if (c.focusBack) {
            // After the menu, for this icon.
            EXPECT_EQ(tray.shellCallsAtMenu, 0u);
            EXPECT_EQ(tray.shellIcons, std::vector<UINT>{kTrayIconId});
        }
    }
}

}  // namespace
}  // namespace zelk
