// CMainDlg, the launcher window: dialog 131, run modally for the whole life of the program. It
// stays hidden until called up; the Exit command ends it and with it the program.
#pragma once

#include "app/app_context.h"
#include "launcher/tray_dialog_win.h"

namespace zelk {

class CMainDlg : public CTrayDialog {
public:
    explicit CMainDlg(AppContext& context);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnDestroy() override;
    bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // Enter and Escape must not end the program.
    void OnOk() override {}
    void OnCancel() override {}

private:
    AppContext& context_;
};

}  // namespace zelk
