// The Add Programs dialog: the Start menu's programs in a list with check boxes, icons and their
// Start-menu folders, a filter field, Select all and Select none, and where the checked ones go:
// each under its folder's name as category, or all into one category.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "dialogs/program_choice.h"
#include "framework/dialog_win.h"

namespace zelk {

class LanguageTable;

struct AddProgramsArgs {
    HWND owner = nullptr;
    LanguageTable& texts;
    // The programs to offer, as MergeStartMenu lists them.
    std::vector<StartMenuProgram> programs;
    // The catalogue's categories, offered for "all into one category"; a new name may be typed.
    std::vector<std::string> categories;
    // The category preset for "all into one category".
    std::string preferredCategory;
};

struct ProgramsToAdd {
    std::vector<StartMenuProgram> programs;
    // Empty: each under its Start-menu folder's category.
    std::string oneCategory;
};

class CAddPrograms final : public Dialog {
public:
    explicit CAddPrograms(const AddProgramsArgs& args);
    const ProgramsToAdd& Result() const { return result_; }

protected:
    bool OnInitDialog() override;
    void OnOk() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnNotify(int controlId, NMHDR* header, LRESULT& result) override;

private:
    void SetUpList();
    void FillList();
    void CheckShown(bool checked);
    void ShowPlacement();

    AddProgramsArgs args_;
    ProgramChoice choice_;
    ProgramsToAdd result_;
    // While the list is filled, its own check-box changes are not the user's.
    bool filling_ = false;
};

// The programs to add and where; nothing when cancelled.
std::optional<ProgramsToAdd> RunAddPrograms(const AddProgramsArgs& args);

}  // namespace zelk
