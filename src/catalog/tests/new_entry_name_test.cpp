/*
 * Tests how a new entry is named from the file the user chose and its resolved target. A describe
 * callback supplies program descriptions.
 */
#include "catalog/new_entry_name.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

// Returns a description for two fixed paths and an empty string for any other; blank.exe's
// description is three spaces.
std::string Describe(const std::string& path) {
    if (path == "C:\\Windows\\notepad.exe") return "Notepad";
    if (path == "C:\\Tools\\blank.exe") return "   ";
    return "";
}

// A .lnk name, in any case and with its quotes stripped, wins. Otherwise a description that is not
// blank is used, of the target or of the chosen file when there is no target. Otherwise the chosen
// file's name without its last extension is used, so report.final.doc gives report.final.
TEST(NewEntryName, ShortcutThenDescriptionThenFileName) {
    struct Case {
        const char* chosen;
        const char* target;
        const char* name;
    };
    const Case cases[] = {
        {"C:\\Start\\My Editor.lnk", "C:\\Windows\\notepad.exe", "My Editor"},
        {"C:\\Start\\Upper.LNK", "C:\\Windows\\notepad.exe", "Upper"},
        {"\"C:\\Start\\Quoted.lnk\"", "C:\\Windows\\notepad.exe", "Quoted"},
        {"C:\\Windows\\notepad.exe", "C:\\Windows\\notepad.exe", "Notepad"},
        {"C:\\Windows\\notepad.exe", "", "Notepad"},
        {"C:\\Tools\\report.final.doc", "C:\\Tools\\report.final.doc", "report.final"},
        // A description of blanks is none.
        {"C:\\Tools\\blank.exe", "C:\\Tools\\blank.exe", "blank"},
        // A shortcut's target described is still named after the shortcut.
        {"C:\\Start\\Pad.lnk", "C:\\Windows\\notepad.exe", "Pad"},
        {"C:\\Tools\\run.bat", "C:\\Tools\\run.bat", "run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(NewEntryName(c.chosen, c.target, Describe), c.name);
    }
}

TEST(NewEntryName, OffWindowsProgramsDescribeNothing) {
    // Called without a describe function, a forward-slash path is named by its last part.
    EXPECT_EQ(NewEntryName("/usr/bin/env", "/usr/bin/env"), "env");
}

}  // namespace
}  // namespace zelk
