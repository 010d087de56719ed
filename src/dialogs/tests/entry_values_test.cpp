/*
 * Checks the free functions that move values between the entry dialog's EntryValues, an AppEntry
 * and an AppList: copying fields both ways, adding one entry or one entry per chosen file, and
 * taking a chosen file, picture, icon or special link into the values. Most tests start from
 * SomeValues(), so each expectation shows which of its fields an operation keeps and which it
 * replaces. Further tests cover how a category is picked from the listed names, how icon text is
 * formatted, and how the path field shows and reads back a special link.
 */
#include "dialogs/entry_values.h"

#include <gtest/gtest.h>

#include <vector>

#include "catalog/app_list.h"
#include "launch/system_links.h"

namespace zelk {
namespace {

// Icon file that a special link's iconLocation joins to its number with ", ", so the tests can
// split the text back into path and index.
constexpr const char* kShell32 = "%SystemRoot%\\system32\\shell32.dll";

// Fills every field with a distinct value, so a field that an operation leaves alone still shows
// through in the expectations.
EntryValues SomeValues() {
    EntryValues values;
    values.name = "Editor";
    values.path = "C:\\Tools\\edit.exe";
    values.cmdline = "-n";
    values.workingfolder = "C:\\Work";
    values.category = "Tools";
    values.iconpath = "C:\\Tools\\edit.ico";
    values.iconindex = 4;
    // iconText is built the same way the dialog builds it, giving "C:\Tools\edit.ico, 4" and
    // keeping it consistent with iconpath and iconindex.
    values.iconText = FormatIconText(values.iconpath, values.iconindex);
    return values;
}

// The entry holds SomeValues().
void ExpectSomeValues(const AppEntry& entry) {
    EXPECT_EQ(entry.path, "C:\\Tools\\edit.exe");
    // The extension is not in EntryValues; the entry derives "exe" from the path, without the dot.
    EXPECT_EQ(entry.extension, "exe");
    EXPECT_EQ(entry.name, "Editor");
    EXPECT_EQ(entry.cmdline, "-n");
    EXPECT_EQ(entry.workingfolder, "C:\\Work");
    EXPECT_EQ(entry.iconpath, "C:\\Tools\\edit.ico");
    EXPECT_EQ(entry.iconindex, 4);
    EXPECT_EQ(entry.category, "Tools");
}

// A name equal to the category, ignoring case in any script, wins; otherwise the first listed name
// that begins with it is shown; -1 when none does or the list is empty.
TEST(EntryValues, TheCategoryShownIsTheEntrysOwnElseTheFirstBeginningWithIt) {
    // "B\xC3\xBCro" is "Büro", "B\xC3\x9CRO" its capitals; "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B" is "Игры".
    struct Case {
        std::vector<std::string> listed;
        std::string category;
        int shown;
    };
    const Case cases[] = {
        {{"Games", "Tools", "Web"}, "to", 1},
        {{"Games", "Tools", "Web"}, "TOOLS", 1},
        // The entry lives in "Tools", not in the first name that begins with its own.
        {{"Tools 2", "Tools"}, "tools", 1},
        {{"B\xC3\x9CRO-2", "B\xC3\xBCro"}, "B\xC3\x9CRO", 1},
        {{"B\xC3\x9CRO-2", "B\xC3\xBCro"}, "b\xC3\xBC", 0},
        {{"Games", "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B"}, "\xD0\xB8\xD0\x93", 1},
        {{"Games", "Web"}, "Office", -1},
        {{}, "Misc", -1},
    };
    // The category is streamed into the failure message so a failing case can be told apart.
    for (const Case& c : cases) EXPECT_EQ(CategoryToShow(c.listed, c.category), c.shown) << c.category;
}

TEST(EntryValues, TheIconTextJoinsFileAndNumber) {
    EXPECT_EQ(FormatIconText("C:\\a.dll", 3), "C:\\a.dll, 3");
    // With no icon file the text stays empty whatever the index, so -1 and 0 give the same result.
    EXPECT_EQ(FormatIconText("", -1), "");
    EXPECT_EQ(FormatIconText("", 0), "");
}

TEST(EntryValues, AnEntryAndItsValuesCarryTheSameFields) {
    AppEntry entry;
    entry.SetPath("C:\\Tools\\old.exe");
    // The old path is overwritten, and the extension is derived again from the new path.
    ApplyValuesToEntry(SomeValues(), entry, nullptr);
    ExpectSomeValues(entry);

    // Reading the values back rebuilds iconText from iconpath and iconindex.
    const EntryValues back = ValuesOfEntry(entry);
    EXPECT_EQ(back.name, "Editor");
    EXPECT_EQ(back.path, "C:\\Tools\\edit.exe");
    EXPECT_EQ(back.cmdline, "-n");
    EXPECT_EQ(back.workingfolder, "C:\\Work");
    EXPECT_EQ(back.category, "Tools");
    EXPECT_EQ(back.iconText, "C:\\Tools\\edit.ico, 4");
}

TEST(EntryValues, ANewShortcutNeedsAPath) {
    AppList apps;
    EntryValues empty;
    empty.category = "Tools";
    // Without a path nothing is added, even though a category is set, and -1 signals the failure.
    EXPECT_EQ(AddEntryFromValues(apps, empty), -1);
    EXPECT_EQ(apps.Count(), 0);

    // On success the index of the new entry is returned; as the first entry of an empty list it
    // gets index 0 and order 0.
    const int index = AddEntryFromValues(apps, SomeValues());
    ASSERT_EQ(index, 0);
    ExpectSomeValues(apps.At(index));
    EXPECT_EQ(apps.At(index).order, 0);
}

TEST(EntryValues, SeveralChosenFilesBecomeAnEntryEachInTheCategory) {
    AppList apps;
    EntryValues values = SomeValues();
    // A shortcut that cannot be resolved (none can off Windows) adds nothing.
    values.files = {"C:\\Tools\\first.exe", "C:\\Start\\broken.lnk", "C:\\Tools\\run.cmd"};
    // Files take the place of the single path: the return value is the index of the first entry
    // added, here 0, and the unresolved shortcut is skipped rather than failing the whole call.
    EXPECT_EQ(AddEntryFromValues(apps, values), 0);
    ASSERT_EQ(apps.Count(), 2);
    // Each name is the file name without its folder and extension.
    EXPECT_EQ(apps.At(0).name, "first");
    EXPECT_EQ(apps.At(0).path, "C:\\Tools\\first.exe");
    EXPECT_EQ(apps.At(1).name, "run");
    EXPECT_EQ(apps.At(1).path, "C:\\Tools\\run.cmd");
    for (const AppEntry& entry : apps.Entries()) {
        // The single entry's values are not spread over the others.
        EXPECT_EQ(entry.category, "Tools");
        EXPECT_EQ(entry.cmdline, "");
        // Each entry's icon is its own file, not the shared iconpath from SomeValues().
        EXPECT_EQ(entry.iconpath, entry.path);
    }
    values.files = {"C:\\Start\\broken.lnk"};
    // When every file is skipped the result is -1, as with a missing path, and the list keeps its
    // two entries.
    EXPECT_EQ(AddEntryFromValues(apps, values), -1);
    EXPECT_EQ(apps.Count(), 2);
}

TEST(EntryValues, AChosenFileBringsItsOwnNameAndIconButKeepsTheCategory) {
    EntryValues values = SomeValues();
    TakeChosenFile(values, "C:\\Docs\\report.final.doc", nullptr);
    EXPECT_EQ(values.path, "C:\\Docs\\report.final.doc");
    // Only the text after the last dot is dropped, so "report.final.doc" becomes "report.final".
    EXPECT_EQ(values.name, "report.final");
    EXPECT_EQ(values.cmdline, "");
    EXPECT_EQ(values.workingfolder, "");
    EXPECT_EQ(values.iconpath, "C:\\Docs\\report.final.doc");
    EXPECT_EQ(values.iconindex, 0);
    EXPECT_EQ(values.iconText, "C:\\Docs\\report.final.doc, 0");
    EXPECT_EQ(values.category, "Tools");
}

TEST(EntryValues, TheIconPickerStartsOnThePathWhenTheIconIsAPicture) {
    struct Case {
        const char* iconpath;
        const char* start;
    };
    // A picture is recognised by its extension regardless of case (PNG, jpeg); the picker then
    // opens on the program path, since a picture holds no icons to choose from.
    const Case cases[] = {
        {"C:\\Pictures\\logo.PNG", "C:\\Tools\\edit.exe"},
        {"C:\\Pictures\\logo.jpeg", "C:\\Tools\\edit.exe"},
        {"C:\\Tools\\edit.ico", "C:\\Tools\\edit.ico"},
        {"C:\\Windows\\shell32.dll", "C:\\Windows\\shell32.dll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iconpath);
        EntryValues values = SomeValues();
        values.iconpath = c.iconpath;
        EXPECT_EQ(IconPickerStartFile(values), c.start);
    }
}

TEST(EntryValues, APictureKeepsTheIconNumberAndAnIconReplacesBoth) {
    EntryValues values = SomeValues();
    TakeChosenPicture(values, "C:\\Pictures\\logo.png");
    EXPECT_EQ(values.iconpath, "C:\\Pictures\\logo.png");
    // A picture's text is its bare path, with no ", index" suffix, though the old index 4 is kept.
    EXPECT_EQ(values.iconText, "C:\\Pictures\\logo.png");
    EXPECT_EQ(values.iconindex, 4);
    // A chosen icon sets file and index together and rewrites the text as "file, index".
    TakeChosenIcon(values, "C:\\Tools\\more.dll", 7);
    EXPECT_EQ(values.iconpath, "C:\\Tools\\more.dll");
    EXPECT_EQ(values.iconindex, 7);
    EXPECT_EQ(values.iconText, "C:\\Tools\\more.dll, 7");
}

TEST(EntryValues, ASpecialLinkGivesItsPathNameAndIcon) {
    SpecialItem link;
    link.key = "SHUTDOWN";
    link.displayName = "Shut Down";
    link.iconLocation = std::string(kShell32) + ", 27";
    link.action = SystemAction::ShutDown;
    EntryValues values = SomeValues();
    TakeSpecialLink(values, link);
    // The stored path is "#" followed by the link's key.
    EXPECT_EQ(values.path, "#SHUTDOWN");
    EXPECT_EQ(values.name, "Shut Down");
    EXPECT_EQ(values.cmdline, "");
    EXPECT_EQ(values.workingfolder, "");
    EXPECT_EQ(values.iconText, std::string(kShell32) + ", 27");
    // iconLocation is split at its ", ", giving the file here and 27 as iconindex.
    EXPECT_EQ(values.iconpath, kShell32);
    EXPECT_EQ(values.iconindex, 27);
    EXPECT_EQ(values.category, "Tools");
}

TEST(EntryValues, ThePathFieldShowsASpecialLinkByItsNameAndKeepsTheLink) {
    SpecialItems items;
    SpecialItem shutDown;
    shutDown.key = "SHUTDOWN";
    shutDown.displayName = "Shut Down";
    items.emplace(shutDown.key, std::move(shutDown));
    struct Case {
        const char* stored;
        const char* shown;
        const char* typed;
        const char* saved;
    };
    // Each case checks both directions: how a stored path is shown, and what is saved when the
    // shown text is replaced by the typed text.
    const Case cases[] = {
        {"#SHUTDOWN", "Shut Down", "Shut Down", "#SHUTDOWN"},
        // A path typed over the name is the new path, even the link's own key.
        {"#SHUTDOWN", "Shut Down", "C:\\tool.exe", "C:\\tool.exe"},
        {"#SHUTDOWN", "Shut Down", "#RESTART", "#RESTART"},
        // Unknown links and ordinary paths show as they are.
        {"#NOTHING", "#NOTHING", "#NOTHING", "#NOTHING"},
        {"C:\\a.exe", "C:\\a.exe", "Shut Down", "Shut Down"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(PathFieldText(c.stored, items), c.shown);
        // Typed text equal to the shown name keeps the stored link; anything else, including
        // another link's key, is saved as typed.
        EXPECT_EQ(PathFromField(c.typed, c.stored, items), c.saved);
    }
}

}  // namespace
}  // namespace zelk
