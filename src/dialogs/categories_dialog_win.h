// The categories dialog: add, rename, reorder and delete the catalogue's categories. It edits
// copies and changes the catalogue only on OK; it does not save the configuration itself.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "dialogs/category_editor.h"
#include "framework/dialog_win.h"

namespace zelk {

class AppList;
class LanguageTable;
class Messenger;

struct CategoriesDialogArgs {
    HWND owner = nullptr;
    AppList& apps;
    LanguageTable& texts;
    // Asks before a category is deleted.
    Messenger& messenger;
    // Runs after OK has changed the catalogue: the launcher window lays itself out again.
    std::function<void()> onApplied;
};

class CCategoriesDlg final : public Dialog {
public:
    explicit CCategoriesDlg(const CategoriesDialogArgs& args);
    // What the user did; after OK the catalogue holds it.
    const CategoryEditor& Edits() const { return editor_; }

protected:
    bool OnInitDialog() override;
    void OnOk() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnNotify(int controlId, NMHDR* header, LRESULT& result) override;

private:
    int SelectionMark() const;
    void FillList();
    void UpdateButtons();
    void MoveSelected(int step);
    void AddCategory();
    void EditSelected();
    void DeleteSelected();
    std::optional<std::string> AskName(const std::string& messageId, const std::string& value);

    CategoriesDialogArgs args_;
    CategoryEditor editor_;
};

// True when the user pressed OK (the catalogue then holds the changes).
bool RunCategoriesDialog(const CategoriesDialogArgs& args);

}  // namespace zelk
