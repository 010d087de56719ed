#include "dialogs/enter_value_dialog_win.h"

#include "dialogs/reader_label_win.h"
#include "dialogs/reader_name.h"

namespace zelk {

bool CEnterValueDlg::OnInitDialog() {
    SetWindowTextA(Hwnd(), args_.title.c_str());
    SetItemText(IDC_VALUE_MESSAGE, args_.message);
    SetItemText(IDC_VALUE_EDIT, args_.value);
    if (!args_.okText.empty()) SetItemText(IDOK, args_.okText);
    if (!args_.cancelText.empty()) SetItemText(IDCANCEL, args_.cancelText);
    // The user types straight away, over the whole line.
    HWND edit = Item(IDC_VALUE_EDIT);
    // The prompt above is a read-only edit box (it may be long), which no reader takes for the
    // box's label: the box is named after it.
    NameForReaders(edit, ReaderName(args_.message));
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    return false;
}

void CEnterValueDlg::OnOk() {
    args_.message = ItemText(IDC_VALUE_MESSAGE);
    args_.value = ItemText(IDC_VALUE_EDIT);
    End(IDOK);
}

std::optional<std::string> RunEnterValue(const EnterValueArgs& args) {
    CEnterValueDlg dialog(args);
    if (dialog.RunModal(args.owner) != IDOK) return std::nullopt;
    return dialog.Value();
}

}  // namespace zelk
