/*
 * Runs the Add Programs dialog over a ProgramChoice built from the offered programs. OnInitDialog
 * sets the language texts, builds a two-column check-box list with the shell's icons, fills it and
 * presets the category box. The list is only a view of choice_: the filter and Select all or none
 * change choice_ and rebuild the list with FillList. The user's own check-box clicks reach choice_
 * through OnNotify, which maps each row back by its lParam. OnOk copies the checked programs and
 * the optional single category into result_, which RunAddPrograms returns unless the dialog is
 * cancelled.
 */
#include "dialogs/add_programs_dialog_win.h"

#include <shellapi.h>

#include "dialogs/dialog_texts_win.h"
#include "framework/text.h"
#include "platform/control_libraries_win.h"
#include "platform/language_table.h"
#include "resources/resource_ids.h"

namespace zelk {
namespace {

constexpr DialogText kTexts[] = {
    {IDC_PROGRAMS_FILTER_LABEL, "ID_ADDPROGRAMS_FILTER"},
    {IDC_PROGRAMS_SELECT_ALL, "ID_SELECT_ALL"},
    {IDC_PROGRAMS_SELECT_NONE, "ID_SELECT_NONE"},
    {IDC_PROGRAMS_PER_FOLDER, "ID_ADDPROGRAMS_PERFOLDER"},
    {IDC_PROGRAMS_ONE_CATEGORY, "ID_ADDPROGRAMS_ONECATEGORY"},
    {IDOK, "ID_ADDPROGRAMS_ADD"},
    {IDCANCEL, "IDCANCEL"},
};

constexpr int kNameColumn = 0;
constexpr int kFolderColumn = 1;
// In a list with LVS_EX_CHECKBOXES, state image 1 is the empty box and state image 2 is the ticked
// one.
constexpr UINT kUnchecked = INDEXTOSTATEIMAGEMASK(1);
constexpr UINT kChecked = INDEXTOSTATEIMAGEMASK(2);

void AddColumn(HWND list, int index, const std::string& title, int widthPercent) {
    RECT client{};
    GetClientRect(list, &client);
    // A copy, because LVCOLUMNA takes a non-const char pointer.
    std::string text = title;
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = text.data();
    // A share of the client width, less one vertical scroll bar at the list's DPI, so the columns
    // still fit when the bar appears. For example, a 500-pixel client, a 17-pixel bar and 55 give
    // 483 * 55 / 100 = 265, with integer division.
    column.cx = (client.right - GetSystemMetricsForDpi(SM_CXVSCROLL, GetDpiForWindow(list))) * widthPercent / 100;
    column.iSubItem = index;
    SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

// The shell's small icon of the shortcut, as an index into the system's image list.
int ShortcutIcon(const std::string& shortcutFile) {
    SHFILEINFOA info{};
    // Gives -1 when the shell call fails; that value goes straight into the item's image.
    if (!SHGetFileInfoA(shortcutFile.c_str(), 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON)) return -1;
    return info.iIcon;
}

}  // namespace

CAddPrograms::CAddPrograms(const AddProgramsArgs& args)
    : Dialog(IDD_ADD_PROGRAMS), args_(args), choice_(args.programs) {
    // Runs in the constructor, so it comes before RunModal creates the template's controls.
    EnsureCommonControls();
}

bool CAddPrograms::OnInitDialog() {
    SetWindowTextA(Hwnd(), args_.texts.Text("ID_ADDPROGRAMS_TITLE").c_str());
    ApplyDialogTexts(Hwnd(), kTexts, args_.texts);
    SetUpList();
    FillList();
    HWND categories = Item(IDC_PROGRAMS_CATEGORY);
    for (const std::string& name : args_.categories)
        SendMessageA(categories, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // Uses preferredCategory when it is set, else the first category. For example,
    // preferredCategory "" and categories {"Games", "Tools"} preset "Games"; both empty leave the
    // box empty.
    const std::string preset = args_.preferredCategory.empty() && !args_.categories.empty() ? args_.categories.front()
                                                                                             : args_.preferredCategory;
    SetItemText(IDC_PROGRAMS_CATEGORY, preset);
    // Per-folder placement starts checked, and ShowPlacement then disables the category box to
    // match.
    CheckRadioButton(Hwnd(), IDC_PROGRAMS_PER_FOLDER, IDC_PROGRAMS_ONE_CATEGORY, IDC_PROGRAMS_PER_FOLDER);
    ShowPlacement();
    return true;
}

void CAddPrograms::SetUpList() {
    HWND list = Item(IDC_PROGRAMS_LIST);
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    AddColumn(list, kNameColumn, args_.texts.Text("ID_ADDPROGRAMS_PROGRAM"), 55);
    AddColumn(list, kFolderColumn, args_.texts.Text("ID_ADDPROGRAMS_FOLDER"), 45);
    // The system's image list is shared (the template asks the list not to destroy it).
    SHFILEINFOA info{};
    // With SHGFI_SYSICONINDEX the call returns the system image list's handle; the path only
    // serves to obtain it. ShortcutIcon's indices point into this same list.
    const auto images = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoA("C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    if (images) SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
}

void CAddPrograms::FillList() {
    HWND list = Item(IDC_PROGRAMS_LIST);
    filling_ = true;
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    const std::string topFolder = args_.texts.Text("ID_ADDPROGRAMS_TOPFOLDER");
    int row = 0;
    // Shown() yields indices into Programs() for the current filter. Each row keeps its index in
    // lParam, because row numbers change with every filter.
    for (int index : choice_.Shown()) {
        const StartMenuProgram& program = choice_.Programs()[static_cast<size_t>(index)];
        std::string name = program.name;
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
        item.iItem = row;
        item.pszText = name.data();
        item.lParam = index;
        item.iImage = ShortcutIcon(program.shortcutFile);
        const int inserted = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        // A failed insert gets no folder text or check state, and row does not advance.
        if (inserted < 0) continue;
        std::string folder = program.folder.empty() ? topFolder : program.folder;
        LVITEMA sub{};
        sub.iSubItem = kFolderColumn;
        sub.pszText = folder.data();
        SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(inserted), reinterpret_cast<LPARAM>(&sub));
        LVITEMA state{};
        state.stateMask = LVIS_STATEIMAGEMASK;
        // The tick comes from choice_, so checks survive a change of filter and a rebuild.
        state.state = choice_.IsChecked(index) ? kChecked : kUnchecked;
        SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(inserted), reinterpret_cast<LPARAM>(&state));
        ++row;
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    filling_ = false;
}

void CAddPrograms::CheckShown(bool checked) {
    // choice_ changes first; FillList then shows the new ticks while filling_ keeps OnNotify from
    // echoing them back.
    choice_.CheckShown(checked);
    FillList();
}

void CAddPrograms::ShowPlacement() {
    const bool one = IsDlgButtonChecked(Hwnd(), IDC_PROGRAMS_ONE_CATEGORY) == BST_CHECKED;
    // The category box is usable only while "one category" is chosen.
    EnableWindow(Item(IDC_PROGRAMS_CATEGORY), one);
}

void CAddPrograms::OnOk() {
    result_.programs = choice_.Checked();
    // The name is trimmed; a name of only blanks leaves oneCategory empty, which means each
    // program goes under its folder.
    if (IsDlgButtonChecked(Hwnd(), IDC_PROGRAMS_ONE_CATEGORY) == BST_CHECKED)
        result_.oneCategory = TrimWhite(ItemText(IDC_PROGRAMS_CATEGORY));
    End(IDOK);
}

bool CAddPrograms::OnCommand(int id, int notifyCode, HWND /*control*/) {
    if (id == IDC_PROGRAMS_FILTER) {
        // Only text changes of the filter box refilter the list.
        if (notifyCode != EN_CHANGE) return false;
        choice_.SetFilter(ItemText(IDC_PROGRAMS_FILTER));
        FillList();
        return true;
    }
    if (notifyCode != BN_CLICKED) return false;
    switch (id) {
        case IDC_PROGRAMS_SELECT_ALL: CheckShown(true); return true;
        case IDC_PROGRAMS_SELECT_NONE: CheckShown(false); return true;
        case IDC_PROGRAMS_PER_FOLDER:
        case IDC_PROGRAMS_ONE_CATEGORY: ShowPlacement(); return true;
        default: return false;
    }
}

bool CAddPrograms::OnNotify(int controlId, NMHDR* header, LRESULT& /*result*/) {
    // A rebuild sets every row's check state itself; filling_ keeps those changes from being taken
    // as the user's.
    if (controlId != IDC_PROGRAMS_LIST || header->code != LVN_ITEMCHANGED || filling_) return false;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // The XOR keeps only changes of the state image, which is the check box; selection and focus
    // changes are ignored.
    if (!(change->uChanged & LVIF_STATE) || ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) == 0) return false;
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = change->iItem;
    // The row's lParam is the program's index in Programs(), not its row number.
    if (!SendMessageA(header->hwndFrom, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return false;
    // The new state image is compared with kChecked: image 2 means ticked, anything else unticked.
    choice_.SetChecked(static_cast<int>(item.lParam), (change->uNewState & LVIS_STATEIMAGEMASK) == kChecked);
    return true;
}

std::optional<ProgramsToAdd> RunAddPrograms(const AddProgramsArgs& args) {
    CAddPrograms dialog(args);
    // Result() is read only after OK; any other end gives nothing.
    if (dialog.RunModal(args.owner) != IDOK) return std::nullopt;
    return dialog.Result();
}

}  // namespace zelk
