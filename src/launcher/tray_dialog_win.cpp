#include "launcher/tray_dialog_win.h"

namespace zelk {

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

bool CTrayDialog::OnWindowPosChanging(WINDOWPOS& pos) {
    if (!allowShow) pos.flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
    return false;
}

bool CTrayDialog::OnSysCommand(UINT command) {
    if (command != SC_MINIMIZE || !hideOnMinimize) return false;
    ShowWindow(Hwnd(), SW_HIDE);
    return true;
}

}  // namespace zelk
