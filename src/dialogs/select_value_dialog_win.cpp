/*
 * Fills a list box from the arguments, selects the first item, titles the dialog, and names the
 * list for screen readers after that title. OK and a double-click both go through
 * TakeSelectionAndClose, which records the chosen index and text. RunSelectValue wraps the modal
 * run and returns the selection only when the dialog ends with IDOK.
 */
#include "dialogs/select_value_dialog_win.h"

#include "dialogs/reader_label_win.h"
#include "dialogs/reader_name.h"
#include "resources/resource_ids.h"

namespace zelk {

CSelectValue::CSelectValue(SelectValueArgs args) : Dialog(IDD_SELECT_VALUE), args_(std::move(args)) {}

bool CSelectValue::OnInitDialog() {
    HWND list = Item(IDC_SELECT_LIST);
    for (const std::string& value : args_.values)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value.c_str()));
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    SetWindowTextA(Hwnd(), args_.title.c_str());
    // The list is all the dialog holds: it goes by the dialog's title.
    NameForReaders(list, ReaderName(args_.title));
    if (!args_.okText.empty()) SetItemText(IDOK, args_.okText);
    if (!args_.cancelText.empty()) SetItemText(IDCANCEL, args_.cancelText);
    // Preset to the first value, so OK with no list selection still returns a value.
    selected_ = SelectedValue{0, args_.values.empty() ? std::string() : args_.values.front()};
    return true;
}

void CSelectValue::OnOk() { TakeSelectionAndClose(); }

bool CSelectValue::OnCommand(int id, int notifyCode, HWND /*control*/) {
    if (id != IDC_SELECT_LIST || notifyCode != LBN_DBLCLK) return false;
    TakeSelectionAndClose();
    return true;
}

void CSelectValue::TakeSelectionAndClose() {
    const LRESULT index = SendMessageA(Item(IDC_SELECT_LIST), LB_GETCURSEL, 0, 0);
    // A list without a selection keeps the value chosen before.
    if (index >= 0 && static_cast<size_t>(index) < args_.values.size())
        selected_ = SelectedValue{static_cast<int>(index), args_.values[static_cast<size_t>(index)]};
    // A double-click also ends with IDOK, so RunSelectValue treats it like OK.
    End(IDOK);
}

std::optional<SelectedValue> RunSelectValue(const SelectValueArgs& args) {
    // An empty list never opens the dialog.
    if (args.values.empty()) return std::nullopt;
    CSelectValue dialog(args);
    if (dialog.RunModal(args.owner) != IDOK) return std::nullopt;
    return dialog.Selected();
}

}  // namespace zelk
