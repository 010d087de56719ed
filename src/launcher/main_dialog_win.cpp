#include "launcher/main_dialog_win.h"

#include "app/hook_library_win.h"
#include "app/instance_guard_win.h"
#include "app/settings.h"
#include "app/windows_version_win.h"
#include "catalog/app_list.h"
#include "resources/resource_ids.h"

namespace zelk {

CMainDlg::CMainDlg(AppContext& context) : CTrayDialog(IDD_LAUNCHER), context_(context) {}

bool CMainDlg::OnInitDialog() {
    context_.apps.SetOwnerWindow(Hwnd());
    ShowWindow(Hwnd(), SW_HIDE);
    // Command lines of later starts that arrived while the program was starting are handled now.
    context_.instance.AttachWindow(Hwnd());
    if (!context_.hook.Install(Hwnd())) ShowLastError(context_.messenger);
    return true;
}

bool CMainDlg::OnCommand(int id, int /*notifyCode*/, HWND /*control*/) {
    if (id != IDM_EXIT) return false;
    End(IDOK);
    return true;
}

bool CMainDlg::OnOtherMessage(UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& /*result*/) {
    if (message != InstanceGuard::HandOverMessage()) return false;
    context_.instance.DeliverPending();
    return true;
}

bool CMainDlg::OnDestroy() {
    context_.instance.DetachWindow();
    context_.hook.Uninstall();
    context_.apps.SetOwnerWindow(nullptr);
    context_.settings.Save();
    return false;
}

}  // namespace zelk
