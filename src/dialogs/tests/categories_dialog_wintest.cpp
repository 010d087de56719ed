/*
 * Tests RunCategoriesDialog on a catalogue of three categories and three entries. Steps queued at
 * IDC_CATEGORY_LIST act on the categories dialog; steps at IDC_VALUE_MESSAGE act on the name
 * prompt that Add and Rename open. The messenger records each question in shown and answers from
 * answers in turn, and the fixture counts calls of the apply callback. Closing with OK makes Run
 * return true, writes the edits into apps and calls the callback once; Cancel returns false and
 * leaves apps as it was.
 */
#include <gtest/gtest.h>

#include "catalog/app_list.h"
#include "dialogs/categories_dialog_win.h"
#include "dialogs/tests/dialog_driver_win.h"
#include "framework/tests/recording_messenger.h"
#include "platform/language_table.h"
#include "resources/resource_ids.h"

namespace zelk {
namespace {

using testing::Click;
using testing::DialogDriver;
using Names = std::vector<std::string>;

// The deletion question is built from ID_DELETE_CATEGORY_MSG plus one of the two MOVES texts,
// joined by a line break, with the names filled in for %s.
constexpr const char* kTexts =
    "ID_UP: Move Up\nID_DOWN: Move Down\nID_ADD: Add...\nID_EDIT: Rename...\nID_DELETE: Delete\n"
    "IDOK: OK\nIDCANCEL: Cancel\nID_CAT_VALUE_WINDOW_TITLE: Category\nID_ADD_CAT_MSG: Name of the new category:\n"
    "ID_EDIT_CAL_MSG: New name of the category:\nID_CATEGORIES_TITLE: Manage Categories\n"
    "ID_DELETE_CATEGORY_MSG: Delete \"%s\"?\nID_DELETE_CATEGORY_MOVES_ONE: One moves to \"%s\".\n"
    "ID_DELETE_CATEGORY_MOVES: %s move to \"%s\".\nDIALOG_CONFIRMATION: Please confirm\n";

// Categories Games, Tools, Web; entries in Tools, tools and Web.
struct Fixture {
    // The entry categories Tools and tools differ only in case, so the tests can show that
    // renaming matches the exact spelling. Each entry's path is built from its category.
    Fixture() {
        texts.LoadText(kTexts);
        apps.Categories() = {"Games", "Tools", "Web"};
        for (const char* category : {"Tools", "tools", "Web"}) {
            AppEntry entry;
            entry.path = std::string("C:\\") + category + ".exe";
            entry.iconpath = entry.path;
            entry.category = category;
            apps.Append(entry);
        }
    }
    bool Run() {
        // The callback only counts its calls, so a test can tell whether the edits were applied.
        return RunCategoriesDialog(CategoriesDialogArgs{driver.Owner(), apps, texts, messenger, [this] { ++applied; }});
    }
    Names EntryCategories() const {
        Names names;
        for (const AppEntry& entry : apps.Entries()) names.push_back(entry.category);
        return names;
    }

    DialogDriver driver;
    AppList apps;
    LanguageTable texts;
    RecordingMessenger messenger;
    int applied = 0;
};

HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_CATEGORY_LIST); }
// The list's selection mark, which is -1 when no item is marked.
int SelectionMark(HWND dialog) { return static_cast<int>(SendMessageA(List(dialog), LVM_GETSELECTIONMARK, 0, 0)); }

// Marks the item as a click does, and tells the dialog about the click.
void ClickItem(HWND dialog, int index) {
    // Marking alone does not reach the dialog; the NM_CLICK notification is what makes it enable
    // the selection buttons.
    testing::MarkListViewItem(List(dialog), index);
    testing::NotifyListView(dialog, IDC_CATEGORY_LIST, NM_CLICK, index);
}

// All four must agree. A mix of enabled and disabled buttons fails both this check and
// SelectionButtonsDisabled.
bool SelectionButtonsEnabled(HWND dialog) {
    return testing::IsItemEnabled(dialog, IDC_CATEGORY_UP) && testing::IsItemEnabled(dialog, IDC_CATEGORY_DOWN) &&
           testing::IsItemEnabled(dialog, IDC_CATEGORY_EDIT) && testing::IsItemEnabled(dialog, IDC_CATEGORY_DELETE);
}

bool SelectionButtonsDisabled(HWND dialog) {
    return !testing::IsItemEnabled(dialog, IDC_CATEGORY_UP) && !testing::IsItemEnabled(dialog, IDC_CATEGORY_DOWN) &&
           !testing::IsItemEnabled(dialog, IDC_CATEGORY_EDIT) && !testing::IsItemEnabled(dialog, IDC_CATEGORY_DELETE);
}

TEST(CategoriesDialog, OpensWithTheCategoriesLanguageTextsAndNoSelection) {
    Fixture f;
    Names shown;
    Names labels;
    std::string caption;
    bool disabled = false;
    bool enabledAfterClick = false;
    f.driver.Then(IDC_CATEGORY_LIST, [&](HWND dialog) {
        shown = testing::ListViewTexts(List(dialog));
        caption = testing::Text(dialog);
        // Every label comes from the language table loaded from kTexts.
        for (int id : {IDC_CATEGORY_UP, IDC_CATEGORY_DOWN, IDC_CATEGORY_ADD, IDC_CATEGORY_EDIT, IDC_CATEGORY_DELETE, IDOK,
                       IDCANCEL})
            labels.push_back(testing::ItemText(dialog, id));
        // With no item marked yet, Up, Down, Rename and Delete are all disabled; clicking item 1
        // enables all four.
        disabled = SelectionButtonsDisabled(dialog);
        ClickItem(dialog, 1);
        enabledAfterClick = SelectionButtonsEnabled(dialog);
        Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(f.Run());
    ASSERT_TRUE(f.driver.Finished());
    EXPECT_EQ(shown, (Names{"Games", "Tools", "Web"}));
    EXPECT_EQ(caption, "Manage Categories");
    EXPECT_EQ(labels, (Names{"Move Up", "Move Down", "Add...", "Rename...", "Delete", "OK", "Cancel"}));
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(enabledAfterClick);
    EXPECT_EQ(f.applied, 0);
}

TEST(CategoriesDialog, AddAppendsTheTypedNameAndOkAppliesIt) {
    Fixture f;
    std::string title;
    std::string message;
    std::string start;
    Names afterAdd;
    // Add opens the name prompt, so the next step waits on the prompt's message control.
    f.driver.Then(IDC_CATEGORY_LIST, [](HWND dialog) { Click(dialog, IDC_CATEGORY_ADD); });
    f.driver.Then(IDC_VALUE_MESSAGE, [&](HWND dialog) {
        title = testing::Text(dialog);
        message = testing::ItemText(dialog, IDC_VALUE_MESSAGE);
        start = testing::ItemText(dialog, IDC_VALUE_EDIT);
        SetDlgItemTextA(dialog, IDC_VALUE_EDIT, "Web");
        Click(dialog, IDOK);
    });
    f.driver.Then(IDC_CATEGORY_LIST, [&](HWND dialog) {
        afterAdd = testing::ListViewTexts(List(dialog));
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(f.Run());
    ASSERT_TRUE(f.driver.Finished());
    EXPECT_FALSE(f.driver.GaveUp());
    EXPECT_EQ(title, "Category");
    EXPECT_EQ(message, "Name of the new category:");
    EXPECT_EQ(start, "");
    // A name that exists already is added again.
    EXPECT_EQ(afterAdd, (Names{"Games", "Tools", "Web", "Web"}));
    EXPECT_EQ(f.apps.Categories(), afterAdd);
    EXPECT_EQ(f.applied, 1);
}

TEST(CategoriesDialog, AnEmptyOrCancelledNameAddsNothing) {
    Fixture f;
    f.driver.Then(IDC_CATEGORY_LIST, [](HWND dialog) { Click(dialog, IDC_CATEGORY_ADD); });
    // OK on the empty prompt adds nothing, and the later Cancel drops the typed Office. The
    // categories dialog's own OK still returns true with the list unchanged.
    f.driver.Then(IDC_VALUE_MESSAGE, [](HWND dialog) { Click(dialog, IDOK); });
    f.driver.Then(IDC_CATEGORY_LIST, [](HWND dialog) { Click(dialog, IDC_CATEGORY_ADD); });
    f.driver.Then(IDC_VALUE_MESSAGE, [](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_VALUE_EDIT, "Office");
        Click(dialog, IDCANCEL);
    });
    f.driver.Then(IDC_CATEGORY_LIST, [](HWND dialog) { Click(dialog, IDOK); });
    EXPECT_TRUE(f.Run());
    ASSERT_TRUE(f.driver.Finished());
    EXPECT_EQ(f.apps.Categories(), (Names{"Games", "Tools", "Web"}));
}

TEST(CategoriesDialog, RenamingTakesAlongEntriesWithTheSameSpelling) {
    // A double-click on a marked item opens the same rename prompt as the Rename button, so both
    // paths must give the same result.
    for (bool byDoubleClick : {false, true}) {
        SCOPED_TRACE(byDoubleClick ? "double-click" : "button");
        Fixture f;
        std::string message;
        std::string start;
        f.driver.Then(IDC_CATEGORY_LIST, [&](HWND dialog) {
            if (byDoubleClick) {
                testing::MarkListViewItem(List(dialog), 1);
                testing::NotifyListView(dialog, IDC_CATEGORY_LIST, NM_DBLCLK, 1);
            } else {
                ClickItem(dialog, 1);
                Click(dialog, IDC_CATEGORY_EDIT);
            }
        });
        f.driver.Then(IDC_VALUE_MESSAGE, [&](HWND dialog) {
            message = testing::ItemText(dialog, IDC_VALUE_MESSAGE);
            start = testing::ItemText(dialog, IDC_VALUE_EDIT);
            SetDlgItemTextA(dialog, IDC_VALUE_EDIT, "Utilities");
            Click(dialog, IDOK);
        });
        f.driver.Then(IDC_CATEGORY_LIST, [](HWND dialog) { Click(dialog, IDOK); });
        EXPECT_TRUE(f.Run());
        ASSERT_TRUE(f.driver.Finished());
        EXPECT_FALSE(f.driver.GaveUp());
        EXPECT_EQ(message, "New name of the category:");
        // The rename prompt starts with the marked category's current name.
        EXPECT_EQ(start, "Tools");
        EXPECT_EQ(f.apps.Categories(), (Names{"Games", "Utilities", "Web"}));
        // Only the entry spelled Tools follows the rename; tools differs in case and keeps its
        // text.
        EXPECT_EQ(f.EntryCategories(), (Names{"Utilities", "tools", "Web"}));
    }
}

TEST(CategoriesDialog, UpAndDownMoveTheMarkedCategoryWithinTheList) {
    Fixture f;
    Names afterDown;
    int markAfterDown = -1;
    Names afterSecondDown;
    Names afterUpAtTop;
    f.driver.Then(IDC_CATEGORY_LIST, [&](HWND dialog) {
        ClickItem(dialog, 0);
        // Down on Games at index 0 swaps it with Tools, and the selection mark moves with it to
        // index 1.
        Click(dialog, IDC_CATEGORY_DOWN);
    });
    f.driver.Then(IDC_CATEGORY_LIST, [&](HWND dialog) {
        afterDown = testing::ListViewTexts(List(dialog));
        markAfterDown = SelectionMark(dialog);
        Click(dialog, IDC_CATEGORY_DOWN);
    });
    f.driver.Then(IDC_CATEGORY_LIST, [&](HWND dialog) {
        afterSecondDown = testing::ListViewTexts(List(dialog));
        // Down on the last one stays put.
        Click(dialog, IDC_CATEGORY_DOWN);
    });
    f.driver.Then(IDC_CATEGORY_LIST, [&](HWND dialog) {
        // Tools is now at index 0, so Up leaves the order as it is.
        ClickItem(dialog, 0);
        Click(dialog, IDC_CATEGORY_UP);
    });
    f.driver.Then(IDC_CATEGORY_LIST, [&](HWND dialog) {
        afterUpAtTop = testing::ListViewTexts(List(dialog));
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(f.Run());
    ASSERT_TRUE(f.driver.Finished());
    EXPECT_EQ(afterDown, (Names{"Tools", "Games", "Web"}));
    EXPECT_EQ(markAfterDown, 1);
    EXPECT_EQ(afterSecondDown, (Names{"Tools", "Web", "Games"}));
    EXPECT_EQ(afterUpAtTop, (Names{"Tools", "Web", "Games"}));
    EXPECT_EQ(f.apps.Categories(), (Names{"Tools", "Web", "Games"}));
    // Moving categories never changes an entry's category text.
    EXPECT_EQ(f.EntryCategories(), (Names{"Tools", "tools", "Web"}));
}

TEST(CategoriesDialog, DeleteAsksFirstAndLeavesTheEntriesTheirCategory) {
    Fixture f;
    // The answers are used in order: No to the first Delete question and Yes to the second.
    f.messenger.answers = {MessageAnswer::No, MessageAnswer::Yes};
    HWND dialogWindow = nullptr;
    Names afterNo;
    Names afterYes;
    int markAfterYes = 0;
    f.driver.Then(IDC_CATEGORY_LIST, [&](HWND dialog) {
        dialogWindow = dialog;
        ClickItem(dialog, 2);
        Click(dialog, IDC_CATEGORY_DELETE);
    });
    f.driver.Then(IDC_CATEGORY_LIST, [&](HWND dialog) {
        afterNo = testing::ListViewTexts(List(dialog));
        // Web is still marked after the No, so this Delete asks again and the Yes removes it.
        Click(dialog, IDC_CATEGORY_DELETE);
    });
    f.driver.Then(IDC_CATEGORY_LIST, [&](HWND dialog) {
        afterYes = testing::ListViewTexts(List(dialog));
        markAfterYes = SelectionMark(dialog);
        // Nothing is marked now, so a second Delete does nothing.
        Click(dialog, IDC_CATEGORY_DELETE);
    });
    f.driver.Then(IDC_CATEGORY_LIST, [](HWND dialog) { Click(dialog, IDOK); });
    EXPECT_TRUE(f.Run());
    ASSERT_TRUE(f.driver.Finished());
    ASSERT_EQ(f.messenger.shown.size(), 2u);
    const MessageRequest& question = f.messenger.shown[0];
    // Web holds one entry with exactly that spelling, so the one-entry text is added, naming
    // Games, the first category left.
    EXPECT_EQ(question.text, "Delete \"Web\"?\nOne moves to \"Games\".");
    EXPECT_EQ(question.caption, "Please confirm");
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    // The question is owned by the categories dialog window itself.
    EXPECT_EQ(question.owner, dialogWindow);
    EXPECT_EQ(afterNo, (Names{"Games", "Tools", "Web"}));
    EXPECT_EQ(afterYes, (Names{"Games", "Tools"}));
    // After deletion no item is marked, so the third Delete asks nothing, and shown holds only two
    // requests.
    EXPECT_EQ(markAfterYes, -1);
    EXPECT_EQ(f.apps.Categories(), (Names{"Games", "Tools"}));
    // The entry in Web keeps its category text after Web is removed from the list.
    EXPECT_EQ(f.EntryCategories(), (Names{"Tools", "tools", "Web"}));
}

TEST(CategoriesDialog, CancelLeavesTheCatalogueAsItWas) {
    Fixture f;
    f.driver.Then(IDC_CATEGORY_LIST, [](HWND dialog) {
        ClickItem(dialog, 1);
        Click(dialog, IDC_CATEGORY_EDIT);
    });
    f.driver.Then(IDC_VALUE_MESSAGE, [](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_VALUE_EDIT, "Utilities");
        Click(dialog, IDOK);
    });
    f.driver.Then(IDC_CATEGORY_LIST, [](HWND dialog) {
        ClickItem(dialog, 0);
        Click(dialog, IDC_CATEGORY_DELETE);
    });
    f.driver.Then(IDC_CATEGORY_LIST, [](HWND dialog) {
        ClickItem(dialog, 0);
        Click(dialog, IDC_CATEGORY_DOWN);
    });
    f.driver.Then(IDC_CATEGORY_LIST, [](HWND dialog) { Click(dialog, IDCANCEL); });
    // Rename, delete and move all took place in the dialog, yet Cancel discards every one and
    // never calls the callback.
    EXPECT_FALSE(f.Run());
    ASSERT_TRUE(f.driver.Finished());
    EXPECT_FALSE(f.driver.GaveUp());
    EXPECT_EQ(f.apps.Categories(), (Names{"Games", "Tools", "Web"}));
    EXPECT_EQ(f.EntryCategories(), (Names{"Tools", "tools", "Web"}));
    EXPECT_EQ(f.applied, 0);
}

}  // namespace
}  // namespace zelk
