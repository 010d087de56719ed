// The dialog base of the launcher window: whether the launcher is shown, whether it may be shown at
// all yet, and its icon in the notification area with the icon's menu. A modal dialog is shown by
// the system as soon as it starts; the launcher must stay hidden until the user first calls it up,
// so until then every attempt to show it is dropped.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <optional>
#include <string>

#include "framework/dialog_win.h"
#include "framework/handles_win.h"
#include "launcher/tray_icon_image_win.h"
#include "launcher/tray_events.h"

namespace zelk {

// The message through which the shell reports the tray icon's mouse events.
inline constexpr UINT TRAY_CALLBACK_MESSAGE = WM_USER + 1;
inline constexpr UINT kTrayIconId = 1;

class CTrayDialog : public Dialog {
public:
    explicit CTrayDialog(int templateId);

    bool IsLauncherVisible() const { return visible; }
    bool IsShowAllowed() const { return allowShow; }
    bool IsTrayIconAdded() const { return iconAdded; }
    const NOTIFYICONDATAA& TrayIconData() const { return iconData; }

    // The click on the icon: shows or hides at once; the right button opens the menu.
    virtual void OnTrayClick(Point screenPos);
    // The icon chosen with the keyboard (Enter or Space): shows the launcher, or brings it forward.
    virtual void OnTraySelect(Point screenPos);
    virtual void OnTrayDoubleClick(Point) {}
    virtual void OnTrayMenu(Point screenPos);
    virtual void OnTrayRightDoubleClick(Point) {}
    virtual void OnTrayMouseMove(Point) {}
    virtual void HideLauncher();
    virtual void ShowLauncher();

    // An icon resource that does not load leaves the icon out; the icon is still added. It is
    // loaded at the notification area's small-icon size, and again whenever the scale changes.
    void SetTrayIcon(int resourceId);
    void SetTrayMenu(int resourceId) { trayMenuResource = static_cast<WORD>(resourceId); }
    // Empty shows "[empty tray]"; cut to what the tooltip holds.
    void SetTrayTooltip(const std::string& text);
    void SetTrayBalloon(const std::string& title, const std::string& text, DWORD iconFlags);
    // Shown with the next add only.
    void ClearTrayBalloon() { iconData.uFlags &= ~static_cast<UINT>(NIF_INFO); }
    // The shell's result; 0 without a call when the icon is already there. An added icon asks for
    // the shell's version-4 reports, which include the keyboard's.
    BOOL AddTrayIcon();
    // The shell's result; 0 without a call when there is no icon.
    BOOL RemoveTrayIcon();

protected:
    bool OnInitDialog() override;
    bool OnDestroy() override;
    bool OnWindowPosChanging(WINDOWPOS& pos) override;
    bool OnSysCommand(UINT command) override;
    bool OnDisplayChange() override;
    bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // Every request to the shell about the icon goes through here (tests record them).
    virtual BOOL NotifyShell(DWORD message, const NOTIFYICONDATAA& data) {
        NOTIFYICONDATAA copy = data;
        return Shell_NotifyIconA(message, &copy);
    }

    // The scale the tray icon is loaded for (NotificationAreaDpi).
    virtual UINT TrayIconDpi() const { return NotificationAreaDpi(Hwnd()); }

    // The text of a language text ID for the tray menu; empty keeps the menu's own text.
    virtual std::string TrayMenuText(const char* /*textId*/) const { return {}; }

    bool hideOnMinimize = true;  // a minimize command hides the window instead
    bool visible = false;        // the launcher is shown
    bool iconAdded = false;      // the icon is in the notification area
    NOTIFYICONDATAA iconData{};
    ScopedMenu trayMenu;
    WORD trayMenuResource = 0;
    bool allowShow = false;      // the window may become visible
    bool ignoreNextOutsideEvent = false;

private:
    void OnTrayCallback(WPARAM wParam, LPARAM lParam);
    // Loads the icon again when the notification area's scale changed, and shows it if added.
    void RenewTrayIconImage();

    std::optional<TrayIconImage> trayImage_;
    TrayIntents trayIntents_;
    // Sent to every top-level window when Explorer (re)starts: the icon has to be added again.
    UINT taskbarCreatedMessage_ = 0;
};

}  // namespace zelk
