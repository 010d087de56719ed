/*
 * Runs the categories dialog over a CategoryEditor built from the catalogue. Buttons and
 * double-clicks act on the list's selection mark through the editor's Move, Add, Rename and
 * Remove. After each change FillList redraws the rows from editor_.Categories() in order, so row
 * numbers stay equal to the editor's indices. UpdateButtons runs after every handled command,
 * enabling Up, Down, Edit and Delete only while a mark exists. Only OnOk writes the edits into the
 * catalogue and then calls onApplied.
 */
#include "dialogs/categories_dialog_win.h"

#include <commctrl.h>

#include "catalog/app_list.h"
#include "dialogs/dialog_texts_win.h"
#include "dialogs/enter_value_dialog_win.h"
#include "dialogs/reader_label_win.h"
#include "dialogs/reader_name.h"
#include "framework/messenger.h"
#include "framework/text.h"
#include "platform/control_libraries_win.h"
#include "platform/language_table.h"
#include "resources/resource_ids.h"

namespace zelk {
namespace {

constexpr DialogText kTexts[] = {
    {IDC_CATEGORY_UP, "ID_UP"},         {IDC_CATEGORY_DOWN, "ID_DOWN"},     {IDC_CATEGORY_ADD, "ID_ADD"},
    {IDC_CATEGORY_EDIT, "ID_EDIT"},     {IDC_CATEGORY_DELETE, "ID_DELETE"}, {IDOK, "IDOK"},
    {IDCANCEL, "IDCANCEL"},
};

}  // namespace

CCategoriesDlg::CCategoriesDlg(const CategoriesDialogArgs& args)
    : Dialog(IDD_CATEGORIES), args_(args), editor_(args.apps) {
    EnsureCommonControls();
}

bool CCategoriesDlg::OnInitDialog() {
    FillList();
    UpdateButtons();
    ApplyDialogTexts(Hwnd(), kTexts, args_.texts);
    // Language files that predate the caption keep the English one from the template.
    const std::string caption = args_.texts.Text("ID_CATEGORIES_TITLE");
    if (!caption.empty()) SetWindowTextA(Hwnd(), caption.c_str());
    // The list has no label of its own beside it.
    NameForReaders(Item(IDC_CATEGORY_LIST), ReaderName(args_.texts.Text("ID_OPTIONS_CATEGORIES")));
    return true;
}

void CCategoriesDlg::OnOk() {
    // The catalogue changes before onApplied runs, so the callback sees the new categories.
    editor_.ApplyTo(args_.apps);
    if (args_.onApplied) args_.onApplied();
    End(IDOK);
}

bool CCategoriesDlg::OnCommand(int id, int notifyCode, HWND /*control*/) {
    if (notifyCode != BN_CLICKED) return false;
    switch (id) {
        case IDC_CATEGORY_UP: MoveSelected(-1); break;
        case IDC_CATEGORY_DOWN: MoveSelected(+1); break;
        case IDC_CATEGORY_ADD: AddCategory(); break;
        case IDC_CATEGORY_EDIT: EditSelected(); break;
        case IDC_CATEGORY_DELETE: DeleteSelected(); break;
        default: return false;
    }
    // Every handled button can move or clear the selection mark, so the buttons are re-enabled to
    // match.
    UpdateButtons();
    return true;
}

bool CCategoriesDlg::OnNotify(int controlId, NMHDR* header, LRESULT& /*result*/) {
    if (controlId != IDC_CATEGORY_LIST) return false;
    switch (header->code) {
        case NM_CLICK:
        case LVN_KEYDOWN:
        case LVN_ITEMCHANGED:
            UpdateButtons();
            // The buttons follow the selection, but the notification is still reported as
            // unhandled.
            return false;
        case NM_DBLCLK:
            // A double-click does the same as the Edit button.
            EditSelected();
            UpdateButtons();
            return true;
        default:
            return false;
    }
}

int CCategoriesDlg::SelectionMark() const {
    // The selection mark serves as the selected category's index, or -1 when there is none.
    return static_cast<int>(SendMessageA(Item(IDC_CATEGORY_LIST), LVM_GETSELECTIONMARK, 0, 0));
}

void CCategoriesDlg::FillList() {
    HWND list = Item(IDC_CATEGORY_LIST);
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    // The selection mark goes with the items it marked.
    SendMessageA(list, LVM_SETSELECTIONMARK, 0, -1);
    const std::vector<std::string>& names = editor_.Categories();
    for (size_t i = 0; i < names.size(); ++i) {
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<char*>(names[i].c_str());
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
}

void CCategoriesDlg::UpdateButtons() {
    const BOOL enable = SelectionMark() >= 0;
    for (int id : {IDC_CATEGORY_UP, IDC_CATEGORY_DOWN, IDC_CATEGORY_EDIT, IDC_CATEGORY_DELETE})
        EnableWindow(Item(id), enable);
}

void CCategoriesDlg::MoveSelected(int step) {
    // Move returns -1 for no mark, the top row going up or the bottom row going down, and nothing
    // changes then.
    const int position = editor_.Move(SelectionMark(), step);
    if (position < 0) return;
    // FillList clears the mark. Selection, focus and mark are therefore set again on the new
    // position, so repeated Up or Down keeps moving the same category. For example, mark 2 with
    // step -1 leaves row 1 selected.
    FillList();
    HWND list = Item(IDC_CATEGORY_LIST);
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&state));
    SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(position), FALSE);
    UpdateWindow(list);
    SendMessageA(list, LVM_SETSELECTIONMARK, 0, position);
}

void CCategoriesDlg::AddCategory() {
    // Cancel or an empty name adds nothing. The list is refilled anyway, which clears the mark and
    // so disables the selection buttons.
    if (std::optional<std::string> name = AskName("ID_ADD_CAT_MSG", "")) editor_.Add(*name);
    FillList();
}

void CCategoriesDlg::EditSelected() {
    const int selected = SelectionMark();
    // The mark is checked against the editor's list before its name is read.
    if (selected < 0 || selected >= static_cast<int>(editor_.Categories().size())) return;
    std::optional<std::string> name = AskName("ID_EDIT_CAL_MSG", editor_.Categories()[static_cast<size_t>(selected)]);
    // An empty name makes Rename return false, and the list and its selection are left as they
    // are.
    if (name && editor_.Rename(selected, *name)) FillList();
}

void CCategoriesDlg::DeleteSelected() {
    const int selected = SelectionMark();
    if (selected < 0 || selected >= static_cast<int>(editor_.Categories().size())) return;
    // The question is worded before the removal, because EffectOfRemoving needs the category still
    // in the list.
    const MessageRequest question = CategoryRemovalQuestion(editor_.Categories()[static_cast<size_t>(selected)],
                                                            editor_.EffectOfRemoving(selected), args_.texts, Hwnd());
    // Only the Yes answer removes the category.
    if (args_.messenger.Show(question) != MessageAnswer::Yes) return;
    editor_.Remove(selected);
    FillList();
}

// The box starts with `value`; Cancel gives nothing.
std::optional<std::string> CCategoriesDlg::AskName(const std::string& messageId, const std::string& value) {
    EnterValueArgs ask;
    ask.owner = Hwnd();
    ask.title = args_.texts.Text("ID_CAT_VALUE_WINDOW_TITLE");
    ask.message = args_.texts.Text(messageId);
    ask.value = value;
    ask.okText = args_.texts.Text("IDOK");
    ask.cancelText = args_.texts.Text("IDCANCEL");
    return RunEnterValue(ask);
}

bool RunCategoriesDialog(const CategoriesDialogArgs& args) {
    CCategoriesDlg dialog(args);
    // Cancel leaves the catalogue untouched, because only OnOk applies the edits.
    return dialog.RunModal(args.owner) == IDOK;
}

}  // namespace zelk
