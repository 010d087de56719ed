// The small pages: window, updates and categories.
#include "dialogs/options_pages_win.h"

#include <windows.h>
#include <commctrl.h>

#include "resources/resource_ids.h"

namespace zelk {

COptionsWindow::COptionsWindow(OptionsPageContext& context)
    : OptionsPage(IDD_PAGE_WINDOW, "ID_OPTIONS_WINDOW", IDI_TAB_WINDOW, context) {}

void COptionsWindow::OnCreated() {
    Settings& pending = context_.options.Pending();
    // Size runs 50 to 1500 with a page of 100; aspect (-100 to 100) and columns (1 to 30) pass 0,
    // so they keep the default page size. All three start from the pending copy, not the saved
    // settings.
    SetupSlider(IDC_SIZE_SLIDER, 50, 1500, 100, pending.GetInt("size"));
    SetupSlider(IDC_ASPECT_SLIDER, -100, 100, 0, pending.GetInt("aspect"));
    SetupSlider(IDC_COLUMNS_SLIDER, 1, 30, 0, pending.GetInt("numx"));
}

void COptionsWindow::SetTexts() {
    ShowSliderValue(IDC_SIZE_LABEL, "ID_SIZE", IDC_SIZE_SLIDER);
    ShowSliderValue(IDC_ASPECT_LABEL, "ID_ASPECT", IDC_ASPECT_SLIDER);
    ShowSliderValue(IDC_COLUMNS_LABEL, "ID_COLUMNS", IDC_COLUMNS_SLIDER);
}

bool COptionsWindow::OnOtherMessage(UINT message, WPARAM, LPARAM lParam, LRESULT&) {
    // Only a scroll message from a control counts; a zero lParam comes from a window scroll bar,
    // not a slider.
    if (message != WM_HSCROLL || !lParam) return false;
    const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
    const int position = SliderPosition(id);
    // Every move rewrites all three labels, so each label follows its slider while it is dragged.
    SetTexts();
    switch (id) {
        case IDC_SIZE_SLIDER: context_.options.SizeMoved(position); return true;
        case IDC_ASPECT_SLIDER: context_.options.AspectMoved(position); return true;
        case IDC_COLUMNS_SLIDER: context_.options.ColumnsMoved(position); return true;
        // Any other control returns false, so its message goes on to the default handling.
        default: return false;
    }
}

COptionsUpdates::COptionsUpdates(OptionsPageContext& context)
    : OptionsPage(IDD_PAGE_UPDATES, "ID_OPTIONS_UPDATES", IDI_TAB_UPDATES, context) {}

void COptionsUpdates::OnCreated() { SetChecked(IDC_CHECK_ON_STARTUP, context_.options.Values().checkOnStartup); }

void COptionsUpdates::SetTexts() {
    SetTextOf(IDC_CHECK_FOR_UPDATES, "ID_CHECKFORNEWVERSION");
    SetTextOf(IDC_CHECK_ON_STARTUP, "ID_CHECKONSTARTUP");
}

void COptionsUpdates::TransferToValues() { context_.options.Values().checkOnStartup = IsChecked(IDC_CHECK_ON_STARTUP); }

bool COptionsUpdates::OnCommand(int id, int notifyCode, HWND) {
    if (notifyCode != BN_CLICKED) return false;
    if (id == IDC_CHECK_FOR_UPDATES) {
        context_.host.CheckForUpdatesNow();
        return true;
    }
    if (id == IDC_CHECK_ON_STARTUP) {
        // The value follows each click at once, so it is current even if the user saves without
        // leaving the page.
        TransferToValues();
        return true;
    }
    return false;
}

COptionsCategories::COptionsCategories(OptionsPageContext& context)
    : OptionsPage(IDD_PAGE_CATEGORIES, "ID_OPTIONS_CATEGORIES", IDI_TAB_CATEGORIES, context) {}

void COptionsCategories::SetTexts() { SetTextOf(IDC_MANAGE_CATEGORIES, "ID_MANAGE_CATEGORIES"); }

bool COptionsCategories::OnCommand(int id, int notifyCode, HWND) {
    if (id != IDC_MANAGE_CATEGORIES || notifyCode != BN_CLICKED) return false;
    // Owned by the options window, so the options wait until it is closed.
    context_.host.ManageCategories(GetAncestor(Hwnd(), GA_ROOT));
    return true;
}

}  // namespace zelk
