/*
 * Drives the select-value and enter-value dialogs with a DialogDriver. Each test queues an action
 * for the driver, keyed to a control of the dialog. The Run call stays in the modal dialog until
 * that action clicks a button or posts a command that ends it. Values are read inside the action,
 * while the dialog's controls still exist. After the Run call returns, the test checks Finished
 * and the returned optional: empty for Cancel, filled with the chosen item or edited text
 * otherwise.
 */
#include <gtest/gtest.h>

#include "dialogs/enter_value_dialog_win.h"
#include "dialogs/select_value_dialog_win.h"
#include "dialogs/tests/dialog_driver_win.h"
#include "resources/resource_ids.h"

namespace zelk {
namespace {

using testing::Click;
using testing::DialogDriver;
using Texts = std::vector<std::string>;

// Three paths with the same file name in different folders. The tests expect them listed in
// exactly this order.
SelectValueArgs ThreeCopies(HWND owner) {
    return SelectValueArgs{owner, "Running copies", {"C:\\a\\tool.exe", "C:\\b\\tool.exe", "C:\\c\\tool.exe"}};
}

TEST(SelectValueDialog, OpensOnTheFirstValueInTheGivenOrder) {
    DialogDriver driver;
    Texts shown;
    std::string caption;
    int selection = -1;
    driver.Then(IDC_SELECT_LIST, [&](HWND dialog) {
        HWND list = GetDlgItem(dialog, IDC_SELECT_LIST);
        shown = testing::ListBoxTexts(list);
        selection = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
        caption = testing::Text(dialog);
        Click(dialog, IDOK);
    });
    // The call blocks until the queued action has clicked OK.
    std::optional<SelectedValue> result = RunSelectValue(ThreeCopies(driver.Owner()));
    ASSERT_TRUE(driver.Finished());
    EXPECT_FALSE(driver.GaveUp());
    EXPECT_EQ(shown, (Texts{"C:\\a\\tool.exe", "C:\\b\\tool.exe", "C:\\c\\tool.exe"}));
    // Selection 0 shows that the first value is already selected when the dialog opens.
    EXPECT_EQ(selection, 0);
    EXPECT_EQ(caption, "Running copies");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->index, 0);
    EXPECT_EQ(result->value, "C:\\a\\tool.exe");
}

TEST(SelectValueDialog, TheSelectionAtOkOrADoubleClickDecides) {
    struct Case {
        const char* name;
        int index;
        bool doubleClick;
    };
    // Index 2 is confirmed with OK, index 1 by a double-click, so each way of confirming is shown
    // to return the selection made at that moment.
    for (const Case& c : {Case{"ok", 2, false}, Case{"double-click", 1, true}}) {
        SCOPED_TRACE(c.name);
        DialogDriver driver;
        driver.Then(IDC_SELECT_LIST, [&](HWND dialog) {
            HWND list = GetDlgItem(dialog, IDC_SELECT_LIST);
            SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(c.index), 0);
            if (c.doubleClick)
                PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SELECT_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
            else
                Click(dialog, IDOK);
        });
        std::optional<SelectedValue> result = RunSelectValue(ThreeCopies(driver.Owner()));
        ASSERT_TRUE(driver.Finished());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->index, c.index);
        // The same values are built again, without an owner, to look up the expected path.
        EXPECT_EQ(result->value, ThreeCopies(nullptr).values[static_cast<size_t>(c.index)]);
    }
}

TEST(SelectValueDialog, CancelChoosesNothing) {
    DialogDriver driver;
    driver.Then(IDC_SELECT_LIST, [](HWND dialog) {
        // An item is selected before Cancel, so the empty result shows that Cancel discards the
        // selection.
        SendMessageA(GetDlgItem(dialog, IDC_SELECT_LIST), LB_SETCURSEL, 1, 0);
        Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(RunSelectValue(ThreeCopies(driver.Owner())));
    EXPECT_TRUE(driver.Finished());
}

TEST(SelectValueDialog, AnEmptyListIsNotShown) {
    // No driver is set up, yet the call returns nothing, and no dialog is left active.
    EXPECT_FALSE(RunSelectValue(SelectValueArgs{nullptr, "Nothing", {}}));
    EXPECT_EQ(testing::ActiveDialog(), nullptr);
}

TEST(EnterValueDialog, ShowsTitleMessageAndValueAndReturnsTheEditedLine) {
    DialogDriver driver;
    std::string caption;
    std::string message;
    std::string value;
    bool messageReadOnly = false;
    driver.Then(IDC_VALUE_MESSAGE, [&](HWND dialog) {
        caption = testing::Text(dialog);
        message = testing::ItemText(dialog, IDC_VALUE_MESSAGE);
        value = testing::ItemText(dialog, IDC_VALUE_EDIT);
        // The message is expected to be shown in a read-only edit control.
        messageReadOnly = (GetWindowLongA(GetDlgItem(dialog, IDC_VALUE_MESSAGE), GWL_STYLE) & ES_READONLY) != 0;
        // Leading and trailing blanks test that the returned text is not trimmed.
        SetDlgItemTextA(dialog, IDC_VALUE_EDIT, " Office tools ");
        Click(dialog, IDOK);
    });
    std::optional<std::string> result =
        RunEnterValue(EnterValueArgs{driver.Owner(), "Category", "New name of the category:", "Tools"});
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(caption, "Category");
    EXPECT_EQ(message, "New name of the category:");
    EXPECT_EQ(value, "Tools");
    EXPECT_TRUE(messageReadOnly);
    ASSERT_TRUE(result);
    // Taken as typed, blanks included.
    EXPECT_EQ(*result, " Office tools ");
}

TEST(EnterValueDialog, CancelGivesNothing) {
    DialogDriver driver;
    driver.Then(IDC_VALUE_MESSAGE, [](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_VALUE_EDIT, "Typed");
        Click(dialog, IDCANCEL);
    });
    // The initial value is empty, and the text typed before Cancel must not come back.
    EXPECT_FALSE(RunEnterValue(EnterValueArgs{driver.Owner(), "Category", "Name:", ""}));
    EXPECT_TRUE(driver.Finished());
}

}  // namespace
}  // namespace zelk
