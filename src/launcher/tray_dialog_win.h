// The dialog base of the launcher window: whether the launcher is shown, and whether it may be
// shown at all yet. A modal dialog is shown by the system as soon as it starts; the launcher must
// stay hidden until the user first calls it up, so until then every attempt to show it is dropped.
#pragma once

#include "framework/dialog_win.h"

namespace zelk {

class CTrayDialog : public Dialog {
public:
    explicit CTrayDialog(int templateId) : Dialog(templateId) {}

    bool IsLauncherVisible() const { return visible; }
    bool IsShowAllowed() const { return allowShow; }

    virtual void HideLauncher();
    virtual void ShowLauncher();

protected:
    bool OnWindowPosChanging(WINDOWPOS& pos) override;
    bool OnSysCommand(UINT command) override;

    bool hideOnMinimize = true;  // a minimize command hides the window instead
    bool visible = false;        // the launcher is shown
    bool allowShow = false;      // the window may become visible
    bool ignoreNextOutsideEvent = false;
};

}  // namespace zelk
