/*
 * Tests the Windows special links against the real shell and system: the table has 23 items
 * carrying the shell's folder names and paths and the language's action names, and the program
 * builds that table only once. They also check that icons come from the system and that a list
 * view gets one row and one image per item with an icon. Each system action must make its one
 * power call through recorded functions, and a failure must be reported as the system's error
 * text.
 */
#include "launch/system_links_win.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <vector>

#include "framework/tests/recording_messenger.h"
#include "platform/language_table.h"

namespace zelk {
namespace {

// Gives the action keys the texts that the assertions below expect, one "KEY: text" pair per line.
LanguageTable ActionTexts() {
    LanguageTable table;
    table.LoadText("SHUTDOWN: Shut Down\nRESTART: Restart\nLOG_OFF: Log Off\nSTAND_BY: Stand By\nHIBERNATE: Hibernate\n");
    return table;
}

// Holds COM initialised as a single-threaded apartment for the life of a test, so the shell
// lookups can run; copying is deleted so each CoInitializeEx is matched by exactly one
// CoUninitialize.
class ComScope {
public:
    ComScope() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ComScope() { CoUninitialize(); }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
};

TEST(SpecialLinksWin, FoldersTakeTheShellsNamesAndPaths) {
    ComScope com;
    ShellSpecialLinks shell;
    LanguageTable texts = ActionTexts();
    const SpecialItems items = BuildSpecialItems(shell, texts);
    // ASSERT stops the test here, so the at() lookups below never run against a table of the wrong
    // size.
    ASSERT_EQ(items.size(), 23u);
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    // Compared without case, since the shell's spelling of the Windows folder may differ in case
    // from GetWindowsDirectoryA's.
    EXPECT_STRCASEEQ(items.at("WINDOWS").path.c_str(), windows);
    for (const char* key : {"WINDOWS", "WINDOWS_SYSTEM", "PROGRAM_FILES", "MY_DOCUMENTS", "CONTROL_PANEL", "TRASHCAN"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(items.at(key).displayName.empty());
    }
    EXPECT_EQ(items.at("SHUTDOWN").displayName, "Shut Down");
    // The control panel item starts an executable, not a folder path.
    EXPECT_EQ(items.at("CONTROL_PANEL").path, "control.exe");
}

TEST(SpecialLinksWin, TheProgramBuildsItsTableOnce) {
    ComScope com;
    LanguageTable texts = ActionTexts();
    const SpecialItems& first = TheSpecialItems(texts);
    EXPECT_EQ(first.size(), 23u);
    // The same address on the second call shows that the table is kept and handed back, not built
    // again.
    EXPECT_EQ(&TheSpecialItems(texts), &first);
}

TEST(SpecialLinksWin, IconsComeFromTheSystemIconLibrary) {
    ComScope com;
    ShellSpecialLinks shell;
    LanguageTable texts = ActionTexts();
    const SpecialItems items = BuildSpecialItems(shell, texts);
    for (const char* key : {"SHUTDOWN", "WINDOWS", "MY COMPUTER"}) {
        SCOPED_TRACE(key);
        EXPECT_NE(SpecialItemIcon(items.at(key)), nullptr);
    }
}

TEST(SpecialLinksWin, TheListShowsEveryLinkWithAnIcon) {
    ComScope com;
    // Registers the common control classes so that the list view window below can be created.
    InitCommonControls();
    ShellSpecialLinks shell;
    LanguageTable texts = ActionTexts();
    const SpecialItems items = BuildSpecialItems(shell, texts);
    HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_POPUP | LVS_ICON, 0, 0, 400, 400, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(list, nullptr);
    HIMAGELIST images = ImageList_Create(32, 32, ILC_COLOR32, 10, 5);
    FillSpecialLinkList(items, images, list);
    std::vector<std::string> expected;
    // Only items with an icon become rows, in the map's iteration order, which the rows must
    // follow.
    for (const auto& [key, item] : items)
        if (SpecialItemIcon(item)) expected.push_back(item.displayName);
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    ASSERT_EQ(count, static_cast<int>(expected.size()));
    EXPECT_EQ(ImageList_GetImageCount(images), count);
    for (int i = 0; i < count; ++i) {
        char text[MAX_PATH] = {};
        LVITEMA row{};
        row.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
        row.iItem = i;
        row.pszText = text;
        row.cchTextMax = sizeof(text);
        ASSERT_TRUE(SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&row)));
        EXPECT_EQ(std::string(text), expected[static_cast<size_t>(i)]);
        // Each row's image index equals its row index, so images are added in row order.
        EXPECT_EQ(row.iImage, i);
        // lParam points into `items`, so the table must outlive the list that refers to it.
        EXPECT_EQ(reinterpret_cast<const SpecialItem*>(row.lParam)->displayName, expected[static_cast<size_t>(i)]);
    }
    DestroyWindow(list);
    ImageList_Destroy(images);
}

// Records which power call an action makes; never calls the system.
struct RecordedCalls {
    std::vector<std::string> calls;
    // Sets what every recorded function returns, so a test can drive the failure path without
    // touching the system.
    bool succeed = true;
    PowerCalls Calls() {
        PowerCalls power;
        // The lambdas capture `this`, so this object must outlive the PowerCalls built from it.
        power.exitWindows = [this](UINT flags, DWORD reason) {
            calls.push_back("exit " + std::to_string(flags) + " " + std::to_string(reason));
            return succeed ? TRUE : FALSE;
        };
        power.suspend = [this](BOOLEAN hibernate, BOOLEAN force, BOOLEAN noWake) {
            // The three flags are joined without spaces: "suspend 000" means all three were false.
            calls.push_back("suspend " + std::to_string(hibernate) + std::to_string(force) + std::to_string(noWake));
            return static_cast<BOOLEAN>(succeed);
        };
        power.setPowerState = [this](BOOL suspend, BOOL force) {
            calls.push_back("power " + std::to_string(suspend) + std::to_string(force));
            return succeed ? TRUE : FALSE;
        };
        return power;
    }
};

// The call string expected for an ExitWindows action: the action's flags with the planned-reason
// flag.
std::string Exit(UINT flags) { return "exit " + std::to_string(flags) + " " + std::to_string(SHTDN_REASON_FLAG_PLANNED); }

TEST(SpecialLinksWin, EachActionMakesItsOwnPowerCall) {
    struct Case {
        SystemAction action;
        std::string call;
    };
    const Case cases[] = {
        {SystemAction::ShutDown, Exit(EWX_SHUTDOWN)},   {SystemAction::Restart, Exit(EWX_REBOOT)},
        {SystemAction::LogOff, Exit(EWX_LOGOFF)},       {SystemAction::StandBy, "suspend 000"},
        {SystemAction::Hibernate, "power 00"},
    };
    RecordingMessenger messenger;
    LanguageTable texts = ActionTexts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Each action runs once succeeding and once failing; RunAction returns the call's result,
        // and either way exactly one call is recorded.
        for (bool succeed : {true, false}) {
            RecordedCalls recorded;
            recorded.succeed = succeed;
            WindowsSpecialLinkSystem system(SpecialLinkContext{messenger, texts}, recorded.Calls());
            EXPECT_EQ(system.RunAction(c.action), succeed);
            EXPECT_EQ(recorded.calls, std::vector<std::string>{c.call});
        }
    }
    // RunAction shows nothing itself, even on failure; reporting is left to ReportLastError.
    EXPECT_TRUE(messenger.shown.empty());
}

TEST(SpecialLinksWin, AFailedActionShowsTheSystemsErrorText) {
    RecordingMessenger messenger;
    LanguageTable texts = ActionTexts();
    RecordedCalls recorded;
    recorded.succeed = false;
    WindowsSpecialLinkSystem system(SpecialLinkContext{messenger, texts}, recorded.Calls());
    EXPECT_FALSE(system.RunAction(SystemAction::ShutDown));
    // Set after the failing action so that the report reads this known code.
    SetLastError(ERROR_PRIVILEGE_NOT_HELD);
    system.ReportLastError();
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].caption, "error");
    EXPECT_EQ(messenger.shown[0].owner, nullptr);
    // Only checked for being non-empty, as the wording is the system's.
    EXPECT_FALSE(messenger.shown[0].text.empty());
}

}  // namespace
}  // namespace zelk
