// The dialogs the launcher window opens: an entry's properties, a new shortcut, the categories,
// the choice among running copies, and the special links' actions.
#include "catalog/app_list.h"
#include "dialogs/categories_dialog_win.h"
#include "dialogs/entry_properties_dialog_win.h"
#include "dialogs/entry_values.h"
#include "dialogs/select_value_dialog_win.h"
#include "launch/system_links_win.h"
#include "launcher/main_dialog_win.h"
#include "platform/language_table.h"
#include "platform/settings.h"

namespace zelk {

void CMainDlg::PropertiesCommand() {
    AppList& apps = context_.apps;
    if (selectedEntry < 0 || selectedEntry >= apps.Count()) return;
    const int entry = selectedEntry;
    const std::optional<EntryValues> edited = RunEntryProperties(EntryPropertiesArgs{
        Hwnd(), apps, context_.texts, context_.messenger, ValuesOfEntry(apps.At(entry)), [this] { RelayoutCentered(); }});
    if (!edited || entry >= apps.Count()) return;
    ApplyValuesToEntry(*edited, apps.At(entry), Hwnd());
    context_.settings.Save();
    RelayoutCentered();
}

void CMainDlg::NewShortcutCommand() {
    AppList& apps = context_.apps;
    EntryValues values;
    if (contextCategory >= 0 && contextCategory < static_cast<int>(apps.Categories().size()))
        values.category = apps.Categories()[static_cast<size_t>(contextCategory)];
    EntryPropertiesArgs args{Hwnd(), apps, context_.texts, context_.messenger, values, [this] { RelayoutCentered(); }};
    // Several files chosen at once become an entry each.
    args.severalFiles = true;
    const std::optional<EntryValues> edited = RunEntryProperties(args);
    if (!edited || AddEntryFromValues(apps, *edited) == -1) return;
    context_.settings.Save();
    RelayoutCentered();
}

void CMainDlg::ManageCategoriesCommand() {
    // The new categories reach the configuration file with its next save.
    RunCategoriesDialog(CategoriesDialogArgs{Hwnd(), context_.apps, context_.texts, context_.messenger,
                                             [this] { RelayoutCentered(); }});
}

std::optional<int> CMainDlg::ChooseValue(const std::string& title, const std::vector<std::string>& values) {
    const std::optional<SelectedValue> chosen = RunSelectValue(
        SelectValueArgs{Hwnd(), title, values, context_.texts.Text("IDOK"), context_.texts.Text("IDCANCEL")});
    if (!chosen) return std::nullopt;
    return chosen->index;
}

void CMainDlg::RunSpecialLink(const std::string& key) {
    DispatchSpecialLink(key, SpecialLinkContext{context_.messenger, context_.texts, Hwnd()});
}

}  // namespace zelk
