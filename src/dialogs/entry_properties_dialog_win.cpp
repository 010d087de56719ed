/*
 * Runs the modal entry properties dialog over its own copy of EntryValues. OnInitDialog captions
 * the controls from the language table, fills the sorted category list and writes the values into
 * the fields. The path, folder, icon, picture and special-link buttons go through EntryPickers
 * (the shell's pickers unless the arguments supply others). When something is chosen, they change
 * values_ with the entry_values helpers and rewrite the fields with WriteValues. OnOk reads the
 * text fields back, while the category is stored as soon as the list's selection changes;
 * RunEntryProperties hands back the values only after IDOK.
 */
#include "dialogs/entry_properties_dialog_win.h"

#include <vector>

#include "catalog/app_list.h"
#include "dialogs/categories_dialog_win.h"
#include "dialogs/dialog_texts_win.h"
#include "dialogs/entry_values.h"
#include "launch/system_links_win.h"
#include "platform/language_table.h"
#include "resources/resource_ids.h"

namespace zelk {
namespace {

// Each control ID with the language-table key of its caption; OnInitDialog applies them all at
// once.
constexpr DialogText kTexts[] = {
    {IDC_LABEL_NAME, "ID_NAME"},
    {IDC_SELECT_SPECIAL_LINK, "ID_SELECT_SPECIAL_LINK"},
    {IDC_LABEL_PATH, "ID_PATH"},
    {IDC_BROWSE_PATH, "ID_BROWSE_PATH"},
    {IDC_LABEL_CMDLINE, "ID_COMMANDLINE"},
    {IDC_LABEL_WORKINGFOLDER, "ID_WORKINGFOLDER"},
    {IDC_BROWSE_WORKINGFOLDER, "ID_BROWSE_FOLDER"},
    {IDC_LABEL_ICON, "ID_ICON"},
    {IDC_BROWSE_ICON, "ID_BROWSE_ICON"},
    {IDC_BROWSE_IMAGE, "ID_BROWSE_BITMAP"},
    {IDC_LABEL_CATEGORY, "ID_CATEGORY"},
    {IDC_MANAGE_CATEGORIES, "ID_MANAGE_CATEGORIES"},
    {IDOK, "ID_SAVECHANGES"},
    {IDCANCEL, "ID_DISCARDCHANGES"},
};

// Asks for the item's length first and allocates one more char for the terminator CB_GETLBTEXT
// writes, then trims it off; a bad index (CB_ERR) gives an empty string.
std::string ComboItemText(HWND combo, LRESULT index) {
    const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace

// values_ is a copy, so the caller's values stay as they were until it reads Values() after IDOK.
CAppProperties::CAppProperties(const EntryPropertiesArgs& args)
    : Dialog(IDD_APP_PROPERTIES),
      args_(args),
      shellPickers_(args.texts),
      pickers_(args.pickers ? *args.pickers : shellPickers_),
      values_(args.values) {}

bool CAppProperties::OnInitDialog() {
    // Rebuilt from iconpath and iconindex so the field matches the stored icon, e.g. "C:\app.exe"
    // and 2 give "C:\app.exe, 2".
    values_.iconText = FormatIconText(values_.iconpath, values_.iconindex);
    ApplyDialogTexts(Hwnd(), kTexts, args_.texts);
    SetWindowTextA(Hwnd(), args_.texts.Text("ID_PROPERTIES_TITLE").c_str());
    FillCategories();
    WriteValues();
    return true;
}

void CAppProperties::OnOk() {
    values_.name = ItemText(IDC_ENTRY_NAME);
    // LinkItems is empty unless the stored path is a special link, so an ordinary path comes back
    // as typed.
    values_.path = PathFromField(ItemText(IDC_ENTRY_PATH), values_.path, LinkItems());
    values_.cmdline = ItemText(IDC_ENTRY_CMDLINE);
    values_.workingfolder = ItemText(IDC_ENTRY_WORKINGFOLDER);
    values_.iconText = ItemText(IDC_ENTRY_ICON);
    // The category is not read here: OnCommand stored it when the selection changed.
    End(IDOK);
}

bool CAppProperties::OnCommand(int id, int notifyCode, HWND control) {
    if (id == IDC_ENTRY_CATEGORY) {
        // Other notifications from the list go on to the default handling.
        if (notifyCode != CBN_SELCHANGE) return false;
        const LRESULT chosen = SendMessageA(control, CB_GETCURSEL, 0, 0);
        // The name is kept rather than the index because the list is sorted and is refilled after
        // "Manage...".
        if (chosen != CB_ERR) values_.category = ComboItemText(control, chosen);
        return true;
    }
    if (notifyCode != BN_CLICKED) return false;
    switch (id) {
        case IDC_BROWSE_PATH: BrowsePath(); return true;
        case IDC_BROWSE_WORKINGFOLDER: BrowseWorkingFolder(); return true;
        case IDC_BROWSE_ICON: BrowseIcon(); return true;
        case IDC_BROWSE_IMAGE: BrowsePicture(); return true;
        case IDC_SELECT_SPECIAL_LINK: ChooseSpecialLink(); return true;
        case IDC_MANAGE_CATEGORIES: ManageCategories(); return true;
        default: return false;
    }
}

void CAppProperties::FillCategories() {
    HWND list = Item(IDC_ENTRY_CATEGORY);
    // Emptied first so a refill after "Manage..." does not list names twice.
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    for (const std::string& name : args_.apps.Categories())
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // The list sorts its names, so they are read back in its order. The entry keeps its own text
    // until the user picks one.
    std::vector<std::string> listed;
    const LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) listed.push_back(ComboItemText(list, i));
    // CategoryToShow gives -1 when no name matches, and index -1 clears the selection;
    // values_.category keeps its text either way.
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(CategoryToShow(listed, values_.category)), 0);
}

// Every action ends here, so text typed since the last one gives way to the stored values.
void CAppProperties::WriteValues() {
    SetItemText(IDC_ENTRY_NAME, values_.name);
    SetItemText(IDC_ENTRY_PATH, PathFieldText(values_.path, LinkItems()));
    SetItemText(IDC_ENTRY_CMDLINE, values_.cmdline);
    SetItemText(IDC_ENTRY_WORKINGFOLDER, values_.workingfolder);
    SetItemText(IDC_ENTRY_ICON, values_.iconText);
}

void CAppProperties::BrowsePath() {
    // An empty result means the user cancelled, and nothing changes.
    const std::vector<std::string> files = pickers_.ChooseFiles(Hwnd(), BrowseFolderOf(values_.path), args_.severalFiles);
    if (files.empty()) return;
    if (files.size() > 1) {
        // The user chose what to add; each file is named and filed by the caller.
        values_.files = files;
        // Ends without OnOk, so text typed into the fields is not read back; only `files` and the
        // category matter from here on.
        End(IDOK);
        return;
    }
    // Every value but the category is replaced from the chosen file.
    TakeChosenFile(values_, files.front(), Hwnd());
    WriteValues();
}

void CAppProperties::BrowseWorkingFolder() {
    // The picker writes the chosen folder straight into values_.workingfolder.
    if (pickers_.ChooseFolder(Hwnd(), values_.workingfolder)) WriteValues();
}

void CAppProperties::BrowseIcon() {
    std::optional<EntryPickers::Icon> icon = pickers_.ChooseIcon(Hwnd(), IconPickerStartFile(values_), values_.iconindex);
    if (!icon) return;
    TakeChosenIcon(values_, icon->file, icon->index);
    WriteValues();
}

void CAppProperties::BrowsePicture() {
    std::optional<std::string> picture = pickers_.ChoosePicture(Hwnd());
    if (!picture) return;
    // iconindex keeps its old value.
    TakeChosenPicture(values_, *picture);
    WriteValues();
}

// The shell's table is built on its first use only: most entries are no special link.
const SpecialItems& CAppProperties::LinkItems() const {
    // A single empty table is shared by all non-special paths, so a reference to it can be
    // returned.
    static const SpecialItems kNone;
    return IsSpecialLinkPath(values_.path) ? TheSpecialItems(args_.texts) : kNone;
}

void CAppProperties::ChooseSpecialLink() {
    RECT button{};
    // Screen coordinates of the button, under which the chooser drops down.
    GetWindowRect(Item(IDC_SELECT_SPECIAL_LINK), &button);
    std::optional<std::string> key = pickers_.ChooseSpecialLink(Hwnd(), button);
    if (!key) return;
    const SpecialItems& items = TheSpecialItems(args_.texts);
    const auto found = items.find(*key);
    // A key the table does not hold, such as an empty one, leaves the values as they were.
    if (found == items.end()) return;
    TakeSpecialLink(values_, found->second);
    WriteValues();
}

void CAppProperties::ManageCategories() {
    CCategoriesDlg categories(
        CategoriesDialogArgs{Hwnd(), args_.apps, args_.texts, args_.messenger, args_.onCategoriesChanged});
    if (categories.RunModal(Hwnd()) != IDOK) return;
    // The entry's category renamed there is the entry's category still, as for the entries it holds.
    values_.category = categories.Edits().Renamed(values_.category);
    // The list is refilled so it shows the edited names, and the selection follows the possibly
    // renamed category.
    FillCategories();
}

std::optional<EntryValues> RunEntryProperties(const EntryPropertiesArgs& args) {
    CAppProperties dialog(args);
    if (dialog.RunModal(args.owner) != IDOK) return std::nullopt;
    return dialog.Values();
}

}  // namespace zelk
