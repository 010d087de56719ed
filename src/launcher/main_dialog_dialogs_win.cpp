// The dialogs the launcher window opens: an entry's properties, a new shortcut, the categories,
// the choice among running copies, and the special links' actions.
#include "catalog/app_list.h"
#include "launcher/main_dialog_win.h"

namespace zelk {

void CMainDlg::PropertiesCommand() {}

void CMainDlg::NewShortcutCommand() {}

void CMainDlg::ManageCategoriesCommand() {}

std::optional<int> CMainDlg::ChooseValue(const std::string& /*title*/, const std::vector<std::string>& /*values*/) {
    return std::nullopt;
}

void CMainDlg::RunSpecialLink(const std::string& /*key*/) {}

}  // namespace zelk
