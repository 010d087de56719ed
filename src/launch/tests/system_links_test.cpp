/*
 * Checks the special-link table and its dispatch without the platform. A fake shell supplies
 * folder names, paths and icons. A fake system logs, in order, each confirmation, action, error
 * report, shell open and output that DispatchSpecialLink asks for. BuildSpecialItems combines the
 * stored rows with the shell and the language texts into items keyed by link name. Dispatch looks
 * up a key exactly. It asks first where the action ends the session, runs the action and reports
 * its failure, then opens the path if there is one and writes out the shell's error text.
 */
#include "launch/system_links.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "framework/messenger.h"
#include "platform/language_table.h"

namespace zelk {
namespace {

// The icon library every row names, with its environment variable left unexpanded.
constexpr const char* kIconFile = "%SystemRoot%\\system32\\shell32.dll";

// A shell that names folder n "Folder n", gives it the path "C:\Folder n" unless told it has no
// such folder, and records the icons asked for.
class FakeShell final : public SpecialLinkShell {
public:
    std::string FolderDisplayName(int folder) override { return "Folder " + std::to_string(folder); }
    std::string FolderPath(int folder) override {
        // An empty string is how the shell reports a folder the system lacks.
        return missing.count(folder) ? std::string() : "C:\\Folder " + std::to_string(folder);
    }
    LinkIconPtr ExtractLargeIcon(const std::string& file, int index) override {
        icons.push_back(file + "|" + std::to_string(index));
        // No icon is made; only the request is recorded.
        return nullptr;
    }
    std::set<int> missing;
    std::vector<std::string> icons;
};

// Records what a dispatch asks of the system, in order.
class FakeSystem final : public SpecialLinkSystem {
public:
    bool RunAction(SystemAction action) override {
        log.push_back("action " + std::to_string(static_cast<int>(action)));
        // The logged number is the enum's value, the same form the Action helper below builds for
        // the expected logs.
        return actionSucceeds;
    }
    bool ConfirmAction(const SpecialItem& item) override {
        log.push_back("confirm " + item.key);
        return agrees;
    }
    void ReportLastError() override { log.push_back("report"); }
    // Returns openResult, the code the dispatch turns into output.
    long long OpenWithShell(const std::string& path, const std::string& parameters) override {
        log.push_back("open " + path + " [" + parameters + "]");
        return openResult;
    }
    void WriteOutput(const std::string& text) override { log.push_back("output " + text); }

    bool actionSucceeds = true;
    bool agrees = true;
    // A code with no error text, so an open that keeps this default writes nothing out.
    long long openResult = 42;
    std::vector<std::string> log;
};

SpecialItems BuildWithTexts(FakeShell& shell) {
    LanguageTable texts;
    // There is no STAND_BY text, so that row's name comes out empty.
    texts.LoadText("SHUTDOWN: Shut Down\nRESTART: Restart\nLOG_OFF: Log Off\nHIBERNATE: Hibernate\n");
    return BuildSpecialItems(shell, texts);
}

std::string Action(SystemAction action) { return "action " + std::to_string(static_cast<int>(action)); }

TEST(SpecialLinks, TheTableHoldsTwentyThreeDistinctKeysInItsStoredOrder) {
    auto rows = SpecialLinkRows();
    ASSERT_EQ(rows.size(), 23u);
    // Rows keep their stored order, which is not the items' key order.
    EXPECT_STREQ(rows.front().key, "MY_NETWORK_PLACES");
    EXPECT_STREQ(rows[13].key, "MY_DOCUMENTS");
    EXPECT_STREQ(rows.back().key, "HIBERNATE");
    std::set<std::string> keys;
    for (const SpecialLinkRow& row : rows) keys.insert(row.key);
    // A duplicate key would leave the set smaller than 23.
    EXPECT_EQ(keys.size(), rows.size());
}

TEST(SpecialLinks, ItemsAreOrderedByteWiseSoABlankComesBeforeAnUnderscore) {
    FakeShell shell;
    SpecialItems items = BuildWithTexts(shell);
    ASSERT_EQ(items.size(), 23u);
    std::vector<std::string> keys;
    for (const auto& [key, item] : items) keys.push_back(key);
    // Keys sort by bytes: a blank (0x20) comes before an underscore (0x5F), so "MY COMPUTER"
    // precedes "MY_DOCUMENTS" whatever follows the separator.
    EXPECT_EQ(keys.front(), "APPLICATION_DATA");
    EXPECT_EQ(keys.back(), "WINDOWS_SYSTEM");
    auto position = [&](const std::string& key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
    EXPECT_LT(position("MY COMPUTER"), position("MY_DOCUMENTS"));
    EXPECT_LT(position("MY VIDEO"), position("MY_NETWORK_PLACES"));
    EXPECT_LT(position("WINDOWS"), position("WINDOWS_SYSTEM"));
}

TEST(SpecialLinks, EachRowTakesItsNamePathParametersAndIcon) {
    struct Case {
        const char* key;
        const char* name;
        const char* path;
        const char* parameters;
        int icon;
        SystemAction action;
    };
    // Each folder row takes its name from the shell's folder name. Rows opened through a fixed
    // program keep that program and its parameters; the others take the shell's path for the
    // folder. Action rows have no path, and their names come from the language texts.
    const Case cases[] = {
        {"TRASHCAN", "Folder 10", "explorer.exe", "::{645FF040-5081-101B-9F08-00AA002F954E}", 32, SystemAction::None},
        {"CONTROL_PANEL", "Folder 3", "control.exe", "", 21, SystemAction::None},
        {"MY COMPUTER", "Folder 17", "explorer.exe", "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", 15, SystemAction::None},
        {"MY_DOCUMENTS", "Folder 5", "explorer.exe", "::{450D8FBA-AD25-11D0-98A8-0800361B1103}", 126, SystemAction::None},
        {"MY MUSIC", "Folder 13", "C:\\Folder 13", "", 128, SystemAction::None},
        {"WINDOWS_SYSTEM", "Folder 37", "C:\\Folder 37", "", 3, SystemAction::None},
        {"SHUTDOWN", "Shut Down", "", "", 27, SystemAction::ShutDown},
        {"RESTART", "Restart", "", "", 27, SystemAction::Restart},
        {"LOG_OFF", "Log Off", "", "", 44, SystemAction::LogOff},
        // A language file without the text leaves the action unnamed.
        {"STAND_BY", "", "", "", 44, SystemAction::StandBy},
        {"HIBERNATE", "Hibernate", "", "", 44, SystemAction::Hibernate},
    };
    FakeShell shell;
    SpecialItems items = BuildWithTexts(shell);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(items.count(c.key), 1u);
        const SpecialItem& item = items.at(c.key);
        EXPECT_EQ(item.key, c.key);
        EXPECT_EQ(item.displayName, c.name);
        EXPECT_EQ(item.path, c.path);
        EXPECT_EQ(item.parameters, c.parameters);
        // The icon location is the library, a comma and a blank, then the icon number.
        EXPECT_EQ(item.iconLocation, std::string(kIconFile) + ", " + std::to_string(c.icon));
        EXPECT_EQ(item.action, c.action);
    }
    // Every icon is asked for once, from the library as written and by its number.
    ASSERT_EQ(shell.icons.size(), 23u);
    EXPECT_EQ(shell.icons.front(), std::string(kIconFile) + "|17");
    // The last request is HIBERNATE's icon 44 rather than WINDOWS_SYSTEM's 3, so icons are asked
    // for in stored row order, not key order.
    EXPECT_EQ(shell.icons.back(), std::string(kIconFile) + "|44");
}

TEST(SpecialLinks, AFolderTheSystemLacksGivesAnEmptyPath) {
    FakeShell shell;
    shell.missing = {13, 5};
    SpecialItems items = BuildWithTexts(shell);
    EXPECT_EQ(items.at("MY MUSIC").path, "");
    // A fixed program does not depend on the folder.
    EXPECT_EQ(items.at("MY_DOCUMENTS").path, "explorer.exe");
}

TEST(SpecialLinks, IconLocationsSplitAtTheFirstComma) {
    struct Case {
        const char* text;
        const char* file;
        int index;
    };
    // Blanks after the comma are skipped, no comma gives index 0, "a,b, 7" splits at the first
    // comma and "b, 7" reads as 0, and an empty text gives an empty file.
    const Case cases[] = {
        {"%SystemRoot%\\system32\\shell32.dll, 27", "%SystemRoot%\\system32\\shell32.dll", 27},
        {"lib.dll,   -3", "lib.dll", -3},
        {"lib.dll,5", "lib.dll", 5},
        {"lib.dll", "lib.dll", 0},
        {"a,b, 7", "a", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        IconLocation location = SplitIconLocation(c.text);
        EXPECT_EQ(location.file, c.file);
        EXPECT_EQ(location.index, c.index);
    }
}

TEST(SpecialLinks, PathsStartingWithAHashNameLinks) {
    EXPECT_EQ(SpecialLinkPath("SHUTDOWN"), "#SHUTDOWN");
    EXPECT_TRUE(IsSpecialLinkPath("#MY COMPUTER"));
    // Only a leading '#' marks a link; a '#' further in a path does not.
    EXPECT_FALSE(IsSpecialLinkPath("C:\\#notes.txt"));
    EXPECT_FALSE(IsSpecialLinkPath(""));
}

TEST(SpecialLinkDispatch, EachLinkAsksTheSystemForItsOwnWork) {
    struct Case {
        const char* key;
        std::vector<std::string> log;
    };
    // STAND_BY and HIBERNATE run without a question, while folders and programs open through the
    // shell with their parameters shown in brackets.
    const Case cases[] = {
        {"SHUTDOWN", {"confirm SHUTDOWN", Action(SystemAction::ShutDown)}},
        {"RESTART", {"confirm RESTART", Action(SystemAction::Restart)}},
        {"LOG_OFF", {"confirm LOG_OFF", Action(SystemAction::LogOff)}},
        {"STAND_BY", {Action(SystemAction::StandBy)}},
        {"HIBERNATE", {Action(SystemAction::Hibernate)}},
        {"TRASHCAN", {"open explorer.exe [::{645FF040-5081-101B-9F08-00AA002F954E}]"}},
        {"CONTROL_PANEL", {"open control.exe []"}},
        {"MY MUSIC", {"open C:\\Folder 13 []"}},
        // Keys match exactly: other letter case, the other separator and unknown keys do nothing.
        {"shutdown", {}},
        {"MY_MUSIC", {}},
        {"NOTHING", {}},
        {"", {}},
    };
    FakeShell shell;
    const SpecialItems items = BuildWithTexts(shell);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A fresh system for each case keeps each log to a single dispatch.
        FakeSystem system;
        DispatchSpecialLink(items, c.key, system);
        EXPECT_EQ(system.log, c.log);
    }
}

TEST(SpecialLinkDispatch, AFolderTheSystemLacksOpensNothing) {
    FakeShell shell;
    shell.missing = {13};
    const SpecialItems items = BuildWithTexts(shell);
    FakeSystem system;
    DispatchSpecialLink(items, "MY MUSIC", system);
    // The empty path opens nothing, and a folder row has no action to run either.
    EXPECT_TRUE(system.log.empty());
}

TEST(SpecialLinkDispatch, TheActionRunsBeforeTheOpenAndAFailureIsReportedInBetween) {
    SpecialItems items;
    SpecialItem item;
    item.key = "BOTH";
    item.path = "tool.exe";
    item.parameters = "-x";
    item.action = SystemAction::LogOff;
    items.emplace(item.key, std::move(item));
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds);
        FakeSystem system;
        system.actionSucceeds = succeeds;
        DispatchSpecialLink(items, "BOTH", system);
        // A failed action is reported, and the open still follows it.
        std::vector<std::string> expected{"confirm BOTH", Action(SystemAction::LogOff)};
        if (!succeeds) expected.push_back("report");
        expected.push_back("open tool.exe [-x]");
        EXPECT_EQ(system.log, expected);
    }
}

TEST(SpecialLinkDispatch, AFailedActionReportsTheSystemError) {
    FakeShell shell;
    const SpecialItems items = BuildWithTexts(shell);
    FakeSystem system;
    system.actionSucceeds = false;
    DispatchSpecialLink(items, "SHUTDOWN", system);
    // The shutdown row has no path, so the report ends the log with no open.
    EXPECT_EQ(system.log, (std::vector<std::string>{"confirm SHUTDOWN", Action(SystemAction::ShutDown), "report"}));
}

TEST(SpecialLinkDispatch, AnActionThatEndsTheSessionRunsNothingWhenTheUserSaysNo) {
    FakeShell shell;
    const SpecialItems items = BuildWithTexts(shell);
    for (const char* key : {"SHUTDOWN", "RESTART", "LOG_OFF"}) {
        SCOPED_TRACE(key);
        FakeSystem system;
        system.agrees = false;
        DispatchSpecialLink(items, key, system);
        // Saying no stops after the question: no action and no report follow.
        EXPECT_EQ(system.log, std::vector<std::string>{std::string("confirm ") + key});
    }
    // A link that opens a path after its action opens nothing either.
    SpecialItems both;
    SpecialItem item;
    item.key = "BOTH";
    item.path = "tool.exe";
    item.action = SystemAction::Restart;
    both.emplace(item.key, std::move(item));
    FakeSystem system;
    system.agrees = false;
    DispatchSpecialLink(both, "BOTH", system);
    // The refusal stops the action and the open alike.
    EXPECT_EQ(system.log, std::vector<std::string>{"confirm BOTH"});
}

TEST(SpecialLinkConfirmation, EachSessionEndingActionAsksItsOwnQuestionWithNoAsTheDefault) {
    struct Case {
        SystemAction action;
        bool asks;
        const char* text;
    };
    const Case cases[] = {
        {SystemAction::ShutDown, true, "shut down?"}, {SystemAction::Restart, true, "restart?"},
        {SystemAction::LogOff, true, "log off?"},     {SystemAction::StandBy, false, ""},
        {SystemAction::Hibernate, false, ""},         {SystemAction::None, false, ""},
    };
    LanguageTable texts;
    texts.LoadText("ID_CONFIRM_SHUTDOWN: shut down?\nID_CONFIRM_RESTART: restart?\nID_CONFIRM_LOGOFF: log off?\n"
                   "DIALOG_CONFIRMATION: please confirm\n");
    // Only its address is used, as an owner that the request carries through unchanged.
    int owner = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        EXPECT_EQ(ActionAsksFirst(c.action), c.asks);
        // Actions that do not end the session build no question.
        if (!c.asks) continue;
        SpecialItem item;
        item.action = c.action;
        const MessageRequest question = ActionConfirmation(item, texts, &owner);
        EXPECT_EQ(question.text, c.text);
        EXPECT_EQ(question.caption, "please confirm");
        EXPECT_EQ(question.buttons, MessageButtons::YesNo);
        EXPECT_EQ(question.icon, MessageIcon::Question);
        EXPECT_TRUE(question.noByDefault);
        EXPECT_EQ(question.owner, &owner);
    }
}

TEST(SpecialLinkDispatch, ShellFailuresAreWrittenOutWithABlankAndALineFeed) {
    struct Case {
        long long code;
        std::string output;
    };
    const Case cases[] = {
        {2, "The specified file was not found."},
        {3, "The specified path was not found."},
        {5, "The operating system denied access to the specified file."},
        {8, "There was not enough memory to complete the operation."},
        {11, "The .exe file is invalid (non-Microsoft Win32\xC2\xAE .exe or error in .exe image)."},
        {26, "A sharing violation occurred."},
        {27, "The file name association is incomplete or invalid."},
        {28, "The DDE transaction could not be completed because the request timed out."},
        {29, "The DDE transaction failed."},
        {30, "The Dynamic Data Exchange (DDE) transaction could not be completed because other DDE transactions "
             "were being processed."},
        {31, "There is no application associated with the given file name extension. This error will also be "
             "returned if you attempt to print a file that is not printable."},
        {32, "The specified dynamic-link library (DLL) was not found."},
        // Success and codes without a text say nothing.
        {0, ""},
        {1, ""},
        {4, ""},
        {33, ""},
        {42, ""},
        {-2, ""},
    };
    FakeShell shell;
    const SpecialItems items = BuildWithTexts(shell);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // ShellOpenErrorText gives the bare text; the dispatch adds the blank and the line feed
        // when it writes it out.
        EXPECT_EQ(ShellOpenErrorText(c.code), c.output);
        FakeSystem system;
        system.openResult = c.code;
        // CONTROL_PANEL opens control.exe with no parameters, so the log holds only the open and
        // any output.
        DispatchSpecialLink(items, "CONTROL_PANEL", system);
        std::vector<std::string> expected{"open control.exe []"};
        // Only a code with a text writes output; 0, 1, 4, 33, 42 and negative codes write nothing.
        if (!c.output.empty()) expected.push_back("output " + c.output + " \n");
        EXPECT_EQ(system.log, expected);
    }
}

}  // namespace
}  // namespace zelk
