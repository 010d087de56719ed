/*
 * Drives the add-programs dialog through RunAddPrograms with four start-menu programs and checks
 * what it returns. Each step queued with driver.Then gets the dialog window; it reads controls,
 * flips check marks with ToggleRow or sets texts, and clicks buttons. f.Run() shows the dialog and
 * returns the chosen programs, or nothing on cancel, and each test then asserts driver.Finished().
 */
#include <gtest/gtest.h>

#include "dialogs/add_programs_dialog_win.h"
#include "dialogs/tests/dialog_driver_win.h"
#include "platform/language_table.h"
#include "resources/resource_ids.h"

namespace zelk {
namespace {

using testing::Click;
using testing::DialogDriver;
using Names = std::vector<std::string>;

// Language-table lines of the form NAME: text. The dialog title and the folder label shown for a
// program without a folder come from here.
constexpr const char* kTexts =
    "ID_ADDPROGRAMS_TITLE: Add Programs from the Start Menu\nID_SELECT_ALL: Select All\n"
    "ID_ADDPROGRAMS_TOPFOLDER: Programs\nID_ADDPROGRAMS_ADD: Add\nID_ADDPROGRAMS_FOLDER: Start-menu folder\n";

// Shortcut and target paths are built from the name, so no two programs share any field.
StartMenuProgram Program(const std::string& folder, const std::string& name) {
    StartMenuProgram program;
    program.folder = folder;
    program.name = name;
    program.shortcutFile = "C:\\Start\\" + name + ".lnk";
    program.target = "C:\\windows\\" + name + ".exe";
    return program;
}

Names NamesOf(const std::vector<StartMenuProgram>& programs) {
    Names names;
    for (const StartMenuProgram& p : programs) names.push_back(p.name);
    return names;
}

HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_PROGRAMS_LIST); }

std::string SubItemText(HWND list, int row, int column) {
    char buffer[256] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = buffer;
    // The length in characters for the ANSI message. The zeroed buffer leaves the result empty if
    // the call fails.
    item.cchTextMax = sizeof(buffer);
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

bool RowChecked(HWND list, int row) {
    // In a list view with check boxes, state image 2 is checked and 1 unchecked, so the row's
    // masked state is compared with image 2.
    return (SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) ==
           INDEXTOSTATEIMAGEMASK(2);
}

// What a click on a row's check box does: the list sets the row's check mark and tells the dialog.
void ToggleRow(HWND list, int row) {
    LVITEMA state{};
    state.stateMask = LVIS_STATEIMAGEMASK;
    // Writing the opposite image flips the mark, so calling this twice on a row leaves it as it
    // was.
    state.state = INDEXTOSTATEIMAGEMASK(RowChecked(list, row) ? 1 : 2);
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
}

struct Fixture {
    Fixture() { texts.LoadText(kTexts); }
    std::optional<ProgramsToAdd> Run() {
        // The programs are listed in this order, with the categories Misc and Tools and Tools
        // preset in the category box. The first program has an empty folder, which the list shows
        // as Programs.
        return RunAddPrograms(AddProgramsArgs{driver.Owner(), texts,
                                              {Program("", "Zed Pad"), Program("Accessories", "Notepad"),
                                               Program("Accessories", "Paint"), Program("Games", "Mines")},
                                              {"Misc", "Tools"}, "Tools"});
    }
    DialogDriver driver;
    LanguageTable texts;
};

TEST(AddProgramsDialog, ListsTheProgramsWithTheirFoldersAndAddsTheCheckedOnesEachByFolder) {
    Fixture f;
    std::string title;
    Names rows;
    std::vector<std::string> folders;
    bool categoryEnabled = true;
    std::string preset;
    f.driver.Then(IDC_PROGRAMS_LIST, [&](HWND dialog) {
        title = testing::Text(dialog);
        rows = testing::ListViewTexts(List(dialog));
        for (int row = 0; row < 4; ++row) folders.push_back(SubItemText(List(dialog), row, 1));
        categoryEnabled = testing::IsItemEnabled(dialog, IDC_PROGRAMS_CATEGORY);
        preset = testing::ItemText(dialog, IDC_PROGRAMS_CATEGORY);
        // Rows 1 and 2 end up checked. Row 3 is toggled twice, so it is unchecked again.
        ToggleRow(List(dialog), 1);
        ToggleRow(List(dialog), 3);
        ToggleRow(List(dialog), 3);
        ToggleRow(List(dialog), 2);
        Click(dialog, IDOK);
    });
    const std::optional<ProgramsToAdd> chosen = f.Run();
    ASSERT_TRUE(f.driver.Finished());
    EXPECT_EQ(title, "Add Programs from the Start Menu");
    EXPECT_EQ(rows, (Names{"Zed Pad", "Notepad", "Paint", "Mines"}));
    EXPECT_EQ(folders, (std::vector<std::string>{"Programs", "Accessories", "Accessories", "Games"}));
    // Adding each program by folder is the default, so the category box starts disabled and no
    // single category is returned.
    EXPECT_FALSE(categoryEnabled);
    EXPECT_EQ(preset, "Tools");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(NamesOf(chosen->programs), (Names{"Notepad", "Paint"}));
    EXPECT_EQ(chosen->oneCategory, "");
}

TEST(AddProgramsDialog, TheFilterNarrowsSelectAllAndNoneAndKeepsMarksOfHiddenRows) {
    Fixture f;
    Names filtered;
    std::vector<bool> marks;
    f.driver.Then(IDC_PROGRAMS_LIST, [&](HWND dialog) {
        // The filter matches without regard to case: PAD shows Zed Pad and Notepad, and Select All
        // checks only those two visible rows.
        SetDlgItemTextA(dialog, IDC_PROGRAMS_FILTER, "PAD");
        filtered = testing::ListViewTexts(List(dialog));
        Click(dialog, IDC_PROGRAMS_SELECT_ALL);
    });
    f.driver.Then(IDC_PROGRAMS_LIST, [&](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_PROGRAMS_FILTER, "");
        for (int row = 0; row < 4; ++row) marks.push_back(RowChecked(List(dialog), row));
        // games matches Mines only through its folder Games, so Select All now checks just that
        // row.
        SetDlgItemTextA(dialog, IDC_PROGRAMS_FILTER, "games");
        Click(dialog, IDC_PROGRAMS_SELECT_ALL);
    });
    f.driver.Then(IDC_PROGRAMS_LIST, [&](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_PROGRAMS_FILTER, "zed");
        // Select None unchecks only Zed Pad, the one visible row. Notepad stays checked while
        // hidden.
        Click(dialog, IDC_PROGRAMS_SELECT_NONE);
    });
    f.driver.Then(IDC_PROGRAMS_LIST, [&](HWND dialog) {
        // All into one category, typed anew.
        CheckRadioButton(dialog, IDC_PROGRAMS_PER_FOLDER, IDC_PROGRAMS_ONE_CATEGORY, IDC_PROGRAMS_ONE_CATEGORY);
        // CheckRadioButton only sets the buttons' states. The click tells the dialog, which then
        // enables the category box.
        Click(dialog, IDC_PROGRAMS_ONE_CATEGORY);
    });
    f.driver.Then(IDC_PROGRAMS_LIST, [&](HWND dialog) {
        EXPECT_TRUE(testing::IsItemEnabled(dialog, IDC_PROGRAMS_CATEGORY));
        // The spaces around the typed name are trimmed in the result.
        SetDlgItemTextA(dialog, IDC_PROGRAMS_CATEGORY, " Work ");
        Click(dialog, IDOK);
    });
    const std::optional<ProgramsToAdd> chosen = f.Run();
    ASSERT_TRUE(f.driver.Finished());
    EXPECT_EQ(filtered, (Names{"Zed Pad", "Notepad"}));
    EXPECT_EQ(marks, (std::vector<bool>{true, true, false, false}));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(NamesOf(chosen->programs), (Names{"Notepad", "Mines"}));
    EXPECT_EQ(chosen->oneCategory, "Work");
}

TEST(AddProgramsDialog, CancelAddsNothing) {
    Fixture f;
    f.driver.Then(IDC_PROGRAMS_LIST, [](HWND dialog) {
        // A checked row still gives no result when the dialog is cancelled.
        ToggleRow(List(dialog), 0);
        Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(f.Run());
    EXPECT_TRUE(f.driver.Finished());
}

}  // namespace
}  // namespace zelk
