// What Zelk says before and after a launch: a session-ending special link asks first (No starts
// nothing), and a launch the system refuses is reported with the entry's name and the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher_driver.h"
#include "resources/resource_ids.h"
#include "zelk_harness.h"

namespace zelk::e2e {
namespace {

bool IsDefaultButton(HWND box, int id) {
    return (GetWindowLongA(GetDlgItem(box, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

class MessagesE2E : public ::testing::Test {
protected:
    UserStateScope state_;
    LauncherSession session_;
};

TEST_F(MessagesE2E, AShutDownEntryAsksOverTheLauncherAndNoShutsNothingDown) {
    WriteCatalogue({CatalogueEntry{"Shut Down", "#SHUTDOWN"}});
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    const std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 1u);
    ClickOn(CenterOf(cells[0]));
    HWND box = session_.Zelk().WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetWindow(box, GW_OWNER), launcher);
    EXPECT_NE(MessageBoxText(box).find("shut down the computer"), std::string::npos) << MessageBoxText(box);
    // No is what Enter answers.
    EXPECT_TRUE(IsDefaultButton(box, IDNO));
    EXPECT_FALSE(IsDefaultButton(box, IDYES));
    ASSERT_TRUE(PressButton(box, IDNO));
    ASSERT_TRUE(WaitForWindowGone(box));
    // A shut-down under Wine ends every program of the prefix, this test's too; a refused one
    // would be reported in a box.
    Settle(1500);
    EXPECT_TRUE(session_.Zelk().IsRunning());
    EXPECT_EQ(session_.Zelk().WaitForMessageBox(500), nullptr);
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

TEST_F(MessagesE2E, AMissingFilesLaunchSaysWhyAndYesOpensTheEntrysProperties) {
    const std::string missing = "C:\\zelk-nowhere\\gone.exe";
    WriteCatalogue({CatalogueEntry{"Gone Tool", missing}});
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    const std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 1u);
    ClickOn(CenterOf(cells[0]));
    HWND box = session_.Zelk().WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetWindow(box, GW_OWNER), launcher);
    const std::string text = MessageBoxText(box);
    EXPECT_NE(text.find("\"Gone Tool\""), std::string::npos) << text;
    // The system's reason stands between the first line and the question.
    const size_t reason = text.find("\n\n");
    const size_t question = text.find("Do you want to open its properties");
    ASSERT_NE(reason, std::string::npos) << text;
    ASSERT_NE(question, std::string::npos) << text;
    EXPECT_GT(question, reason + 4) << text;
    // Nothing started: the launcher is still there behind the message.
    EXPECT_TRUE(IsWindowVisible(launcher));

    ASSERT_TRUE(PressButton(box, IDYES));
    HWND properties = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (HWND window : session_.Zelk().Windows())
                if (IsWindowVisible(window) && GetDlgItem(window, IDC_ENTRY_PATH)) properties = window;
            return properties != nullptr;
        },
        kShowTimeoutMs));
    EXPECT_EQ(WindowText(GetDlgItem(properties, IDC_ENTRY_PATH)), missing);
    EXPECT_EQ(WindowText(GetDlgItem(properties, IDC_ENTRY_NAME)), "Gone Tool");
    PostMessageA(properties, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(WaitForWindowGone(properties));
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace zelk::e2e
