#include "launcher/tray_dialog_win.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "framework/modal_dialog_win.h"
#include "launcher/menu_texts_win.h"

namespace zelk {
namespace {

// What the shell shows at most of each text, whatever room the icon data has.
constexpr size_t kTooltipLength = 63;
constexpr size_t kBalloonTitleLength = 63;
constexpr size_t kBalloonTextLength = 255;

// Copies at most `limit` characters of `text` into a field of the icon data, terminated.
template <size_t N>
void CopyCut(char (&field)[N], const std::string& text, size_t limit) {
    const size_t length = std::min({text.size(), limit, N - 1});
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

Point CursorPos() {
    POINT p{};
    GetCursorPos(&p);
    return Point{p.x, p.y};
}

}  // namespace

CTrayDialog::CTrayDialog(int templateId) : Dialog(templateId) {
    iconData.cbSize = sizeof(iconData);
    iconData.uFlags = NIF_MESSAGE;
    iconData.uCallbackMessage = TRAY_CALLBACK_MESSAGE;
}

void CTrayDialog::HideLauncher() {
    visible = false;
    ShowWindow(Hwnd(), SW_HIDE);
}

void CTrayDialog::ShowLauncher() {
    visible = true;
    ShowWindow(Hwnd(), SW_SHOW);
    SetActiveWindow(Hwnd());
    SetForegroundWindow(Hwnd());
    SetFocus(Hwnd());
}

void CTrayDialog::SetTrayIcon(int resourceId) {
    // An icon that does not load leaves the one shown before.
    TrayIconImage image(resourceId);
    if (!image.LoadFor(TrayIconDpi())) return;
    trayImage_.emplace(std::move(image));
    iconData.hIcon = trayImage_->Icon();
    iconData.uFlags |= NIF_ICON;
}

void CTrayDialog::RenewTrayIconImage() {
    // The shell keeps its own copy of the icon: the old one may go once the new one is given.
    if (!trayImage_ || !trayImage_->LoadFor(TrayIconDpi())) return;
    iconData.hIcon = trayImage_->Icon();
    iconData.uFlags |= NIF_ICON;
    if (!iconAdded) return;
    NOTIFYICONDATAA change = iconData;
    change.uFlags = NIF_ICON;
    NotifyShell(NIM_MODIFY, change);
}

bool CTrayDialog::OnDisplayChange() {
    RenewTrayIconImage();
    return false;
}

void CTrayDialog::SetTrayTooltip(const std::string& text) {
    CopyCut(iconData.szTip, text.empty() ? std::string("[empty tray]") : text, kTooltipLength);
    // With the version-4 reports the shell shows the tip only when asked to.
    iconData.uFlags |= NIF_TIP | NIF_SHOWTIP;
}

void CTrayDialog::SetTrayBalloon(const std::string& title, const std::string& text, DWORD iconFlags) {
    iconData.uFlags |= NIF_INFO;
    CopyCut(iconData.szInfoTitle, title, kBalloonTitleLength);
    CopyCut(iconData.szInfo, text, kBalloonTextLength);
    iconData.dwInfoFlags = iconFlags;
}

BOOL CTrayDialog::AddTrayIcon() {
    if (iconAdded) return FALSE;
    const BOOL added = NotifyShell(NIM_ADD, iconData);
    if (!added) return added;
    iconAdded = true;
    // The keyboard reaches the icon only with version 4; a shell without it keeps the old reports,
    // and both are understood.
    NOTIFYICONDATAA version = iconData;
    version.uVersion = NOTIFYICON_VERSION_4;
    NotifyShell(NIM_SETVERSION, version);
    return added;
}

BOOL CTrayDialog::RemoveTrayIcon() {
    if (!iconAdded) return FALSE;
    const BOOL removed = NotifyShell(NIM_DELETE, iconData);
    if (removed) iconAdded = false;
    return removed;
}

bool CTrayDialog::OnInitDialog() {
    iconData.hWnd = Hwnd();
    iconData.uID = kTrayIconId;
    taskbarCreatedMessage_ = RegisterWindowMessageA("TaskbarCreated");
    return true;
}

bool CTrayDialog::OnDestroy() {
    if (iconData.hWnd && iconData.uID && iconAdded) RemoveTrayIcon();
    return false;
}

bool CTrayDialog::OnWindowPosChanging(WINDOWPOS& pos) {
    if (!allowShow) pos.flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
    return false;
}

bool CTrayDialog::OnSysCommand(UINT command) {
    if (command != SC_MINIMIZE || !hideOnMinimize) return false;
    ShowWindow(Hwnd(), SW_HIDE);
    return true;
}

bool CTrayDialog::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == TRAY_CALLBACK_MESSAGE) {
        OnTrayCallback(wParam, lParam);
        result = 0;
        return true;
    }
    if (taskbarCreatedMessage_ != 0 && message == taskbarCreatedMessage_) {
        // The new shell knows nothing of the icon; the balloon was shown long ago.
        iconAdded = false;
        ClearTrayBalloon();
        RenewTrayIconImage();
        AddTrayIcon();
        return true;
    }
    // A hidden window hears of a new scale unreliably: any of these may be the only news of it.
    // Others act on them too, so they are not taken.
    if (message == WM_DPICHANGED || message == WM_SETTINGCHANGE) RenewTrayIconImage();
    return false;
}

void CTrayDialog::OnTrayCallback(WPARAM wParam, LPARAM lParam) {
    const TrayReport report = DecodeTrayReport(static_cast<std::uint64_t>(wParam), static_cast<std::int64_t>(lParam),
                                               kTrayIconId);
    const TrayIntent intent = trayIntents_.On(report);
    // A version-4 report says where (the menu goes there for the keyboard too); the old one does not.
    const Point at = report.hasAnchor ? report.anchor : CursorPos();
    const bool opens = intent == TrayIntent::Toggle || intent == TrayIntent::Show || intent == TrayIntent::Menu ||
                       intent == TrayIntent::KeyMenu;
    // While a dialog of the launcher's is open, the icon leads back to it: a second options window
    // or an Exit under the dialog would act on state the dialog is still editing.
    if (opens && BringModalDialogForward(Hwnd())) return;
    switch (intent) {
        case TrayIntent::Menu: OnTrayMenu(at); break;
        case TrayIntent::KeyMenu:
            OnTrayMenu(at);
            // The menu is closed: the keyboard goes back to the notification area, to the icon,
            // as the shell expects of a version-4 icon whose menu it opened.
            if (iconAdded) NotifyShell(NIM_SETFOCUS, iconData);
            break;
        case TrayIntent::Toggle: OnTrayClick(at); break;
        case TrayIntent::Show: OnTraySelect(at); break;
        case TrayIntent::DoubleClick: OnTrayDoubleClick(at); break;
        case TrayIntent::RightDoubleClick: OnTrayRightDoubleClick(at); break;
        case TrayIntent::MouseMove: OnTrayMouseMove(at); break;
        case TrayIntent::None: break;
    }
}

void CTrayDialog::OnTraySelect(Point /*screenPos*/) {
    allowShow = true;
    if (visible) {
        SetForegroundWindow(Hwnd());
        return;
    }
    ShowLauncher();
}

void CTrayDialog::OnTrayClick(Point /*screenPos*/) {
    allowShow = true;
    // The hook reports this click too; it must not hide what it just showed.
    ignoreNextOutsideEvent = true;
    if (visible) {
        HideLauncher();
    } else {
        ShowLauncher();
    }
}

void CTrayDialog::OnTrayMenu(Point screenPos) {
    trayMenu.Reset(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(trayMenuResource)));
    HMENU popup = trayMenu ? GetSubMenu(trayMenu.Get(), 0) : nullptr;
    if (!popup) return;
    ReplaceMenuTexts(popup, kTrayMenuTexts, [this](const char* id) { return TrayMenuText(id); });
    // Without being the foreground window first, the menu would not close on a click elsewhere.
    SetForegroundWindow(Hwnd());
    TrackPopupMenu(popup, TPM_BOTTOMALIGN | TPM_RIGHTBUTTON, screenPos.x, screenPos.y, 0, Hwnd(), nullptr);
    // Lets the menu close properly when the next click goes elsewhere.
    PostMessageA(Hwnd(), WM_NULL, 0, 0);
}

}  // namespace zelk
