// A session-ending special link asks in a real message box over the window the user clicked in,
// and the power call is made only after a Yes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/tests/dialog_driver_win.h"
#include "framework/message_box_win.h"
#include "launch/system_links_win.h"
#include "platform/language_table.h"

namespace zelk {
namespace {

// Records each power call; never calls the system.
struct RecordedCalls {
    // One string per power call, in the order made; an exit entry carries its flags so a shutdown
    // can be told from other exits.
    std::vector<std::string> calls;
    PowerCalls Calls() {
        PowerCalls power;
        // Each lambda captures this, so the returned PowerCalls must not outlive this
        // RecordedCalls. Each answers success so the caller goes on as after a real call.
        power.exitWindows = [this](UINT flags, DWORD) {
            calls.push_back("exit " + std::to_string(flags));
            return TRUE;
        };
        power.suspend = [this](BOOLEAN, BOOLEAN, BOOLEAN) {
            calls.push_back("suspend");
            return static_cast<BOOLEAN>(TRUE);
        };
        power.setPowerState = [this](BOOL, BOOL) {
            calls.push_back("power");
            return TRUE;
        };
        return power;
    }
};

// Builds the same text the exitWindows recorder writes, so Exit(EWX_SHUTDOWN) matches a recorded
// shutdown.
std::string Exit(UINT flags) { return "exit " + std::to_string(flags); }

LanguageTable ActionTexts() {
    LanguageTable table;
    // Only the action's own text; the test adds the question and the caption to this table.
    table.LoadText("SHUTDOWN: Shut Down\n");
    return table;
}

// The real question box, answered as a user would: Enter takes its default button.
TEST(PowerConfirmation, ShutDownAsksOverItsOwnerAndEnterAnswersNoSoNothingIsCalled) {
    LanguageTable texts = ActionTexts();
    texts.LoadText("ID_CONFIRM_SHUTDOWN: Shut down now?\nDIALOG_CONFIRMATION: Please confirm\n");
    SpecialItems items;
    SpecialItem shutDown;
    shutDown.key = "SHUTDOWN";
    shutDown.action = SystemAction::ShutDown;
    items.emplace(shutDown.key, std::move(shutDown));
    struct Answer {
        const char* how;
        std::vector<std::string> calls;
    };
    // Enter must take the default button, No, and leave no calls; a click on Yes must give exactly
    // one shutdown exit.
    const Answer answers[] = {{"enter", {}}, {"yes", {Exit(EWX_SHUTDOWN)}}};
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.how);
        testing::DialogDriver driver;
        MessageBoxMessenger messenger;
        RecordedCalls recorded;
        // The driver's window is the owner, so the test can check that the box is owned by the
        // window the user clicked in.
        WindowsSpecialLinkSystem system(SpecialLinkContext{messenger, texts, driver.Owner()}, recorded.Calls());
        std::string text;
        std::string caption;
        HWND owner = nullptr;
        bool noIsDefault = false;
        // Starting opposite to the expected results makes the checks fail if the handler never
        // reads the box.
        bool yesIsDefault = true;
        driver.Then(IDNO, [&](HWND box) {
            for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                if (testing::Text(child) == "Shut down now?") text = testing::Text(child);
            caption = testing::Text(box);
            owner = GetWindow(box, GW_OWNER);
            // The low four bits of a button's style hold its type, so matching BS_DEFPUSHBUTTON
            // tells which button Enter would press.
            noIsDefault = (GetWindowLongA(GetDlgItem(box, IDNO), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
            yesIsDefault = (GetWindowLongA(GetDlgItem(box, IDYES), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
            if (std::string(answer.how) == "yes") {
                testing::Click(box, IDYES);
                return;
            }
            // Key down and up go to the focused control as a user's Enter would, so the box picks
            // its default button by itself.
            PostMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
            PostMessageA(GetFocus(), WM_KEYUP, VK_RETURN, 0);
        });
        // Returns only once the box has been answered, so everything the handler noted is set
        // before the checks below.
        DispatchSpecialLink(items, "SHUTDOWN", system);
        // ASSERT stops this pass when the driver did not finish, before it checks values the
        // handler may never have set.
        ASSERT_TRUE(driver.Finished());
        EXPECT_FALSE(driver.GaveUp());
        EXPECT_EQ(caption, "Please confirm");
        EXPECT_EQ(owner, driver.Owner());
        EXPECT_TRUE(noIsDefault);
        EXPECT_FALSE(yesIsDefault);
        EXPECT_EQ(recorded.calls, answer.calls);
        EXPECT_EQ(text, "Shut down now?");
    }
}

}  // namespace
}  // namespace zelk
