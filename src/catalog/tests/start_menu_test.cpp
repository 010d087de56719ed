/*
 * Tests the Start menu helpers without touching the system: which shortcuts count as companions,
 * how the user's and all users' lists merge, how path keys compare, which category a folder gives,
 * and how ImportPrograms fills an AppList. Program builds a StartMenuProgram with a made-up
 * shortcut file path. Listed reduces a merged list to "folder|name" so that the whole order fits
 * in one expectation. ImportFixture gives each import test a catalogue with two categories and one
 * entry stored under a short path.
 */
#include "catalog/start_menu.h"

#include <gtest/gtest.h>

#include "catalog/app_list.h"

namespace zelk {
namespace {

StartMenuProgram Program(const std::string& folder, const std::string& name, const std::string& target,
                         const std::string& arguments = "") {
    StartMenuProgram program;
    program.folder = folder;
    program.name = name;
    // The shortcut file path is built from folder and name only; nothing in these tests reads it.
    program.shortcutFile = "C:\\Start\\" + folder + "\\" + name + ".lnk";
    program.target = target;
    program.arguments = arguments;
    return program;
}

std::vector<std::string> Listed(const std::vector<StartMenuProgram>& programs) {
    std::vector<std::string> listed;
    // An empty folder shows as a leading "|", which is how the root entries appear in the merge
    // expectation.
    for (const StartMenuProgram& p : programs) listed.push_back(p.folder + "|" + p.name);
    return listed;
}

TEST(StartMenu, CompanionShortcutsAreToldByNameFileNameAndDocument) {
    struct Case {
        const char* name;
        const char* target;
        bool companion;
    };
    // Companions are recognised by words in the name (uninstall, help, readme, what's new), by the
    // target's file name in any letter case, and by a document extension on the target. "Setup
    // Wizard Maker" counts because Setup stands as a whole word, while "Installer" in a name does
    // not.
    const Case cases[] = {
        {"Uninstall Foo", "C:\\Foo\\foo.exe", true},
        {"Foo Help", "C:\\Foo\\foo.exe", true},
        {"ReadMe", "C:\\Foo\\notes.exe", true},
        {"Read me first", "C:\\Foo\\x.exe", true},
        {"What's New in Foo", "C:\\Foo\\foo.exe", true},
        {"Foo", "C:\\Foo\\unins000.exe", true},
        {"Foo", "C:\\Foo\\SETUP.EXE", true},
        {"Foo Manual", "C:\\Foo\\manual.CHM", true},
        {"Licence", "C:\\Foo\\licence.txt", true},
        // Words inside other words, and programs named like documents, stay.
        {"Helper Tool", "C:\\Foo\\helper.exe", false},
        {"Supporter", "C:\\Foo\\s.exe", false},
        {"Setup Wizard Maker", "C:\\Foo\\maker.exe", true},
        {"Foo Installer Builder", "C:\\Foo\\builder.exe", false},
        {"Notepad", "C:\\Windows\\notepad.exe", false},
        {"Docs", "C:\\Foo\\docs", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsCompanionShortcut(Program("Foo", c.name, c.target)), c.companion);
    }
}

TEST(StartMenu, BothRootsMergeByFolderSortAndListAProgramOnce) {
    const std::vector<StartMenuProgram> merged = MergeStartMenu({
        // The user's Programs folder first, then all users'.
        Program("Games", "Mines", "C:\\Games\\mines.exe"),
        Program("", "Zed", "C:\\zed.exe"),
        Program("Accessories", "Paint", "C:\\Windows\\paint.exe"),
        Program("Accessories\\System Tools", "Disk", "C:\\Windows\\disk.exe"),
        Program("accessories", "Notepad", "C:\\Windows\\notepad.exe"),
        Program("accessories", "paint", "c:/windows/PAINT.exe"),
        Program("Accessories", "Paint safe", "C:\\Windows\\paint.exe", "/safe"),
        Program("Games", "Uninstall Games", "C:\\Games\\unins000.exe"),
        Program("", "Alpha", "C:\\alpha.exe"),
    });
    // Folders sort with the root first, and "Accessories\System Tools" comes between "Accessories"
    // and "Games". "accessories" joins the first-seen spelling. The lowercase "paint" repeats
    // Paint with another spelling of the same target and is listed once. "Paint safe" stays
    // because its arguments differ, and the uninstaller is dropped as a companion.
    EXPECT_EQ(Listed(merged), (std::vector<std::string>{"|Alpha", "|Zed", "Accessories|Notepad", "Accessories|Paint",
                                                        "Accessories|Paint safe", "Accessories\\System Tools|Disk",
                                                        "Games|Mines"}));
}

TEST(StartMenu, PathKeysMatchAsWindowsMatchesPaths) {
    // Keys ignore letter case and the kind of slash, drop surrounding quotes as well as doubled
    // and trailing separators, and resolve "." and ".." without climbing above the root. A
    // lowercase backslash UNC path is its own key.
    EXPECT_EQ(PathKey("C:\\Program Files\\Foo\\foo.exe"), PathKey("c:/program files/FOO/Foo.EXE"));
    EXPECT_EQ(PathKey("\"C:\\Tools\\x.exe\""), PathKey("C:\\Tools\\x.exe"));
    EXPECT_EQ(PathKey("C:\\Tools\\.\\bin\\..\\x.exe"), PathKey("C:\\Tools\\x.exe"));
    EXPECT_EQ(PathKey("C:\\Tools\\\\Sub\\"), PathKey("C:\\Tools\\Sub"));
    EXPECT_EQ(PathKey("C:\\..\\x.exe"), PathKey("C:\\x.exe"));
    EXPECT_EQ(PathKey("\\\\server\\share\\a.exe"), "\\\\server\\share\\a.exe");
    EXPECT_EQ(PathKey("\\\\Server\\Share\\A.exe"), PathKey("\\\\server\\share\\a.exe"));
    // Letter case beyond ASCII folds in every script; an accent still makes another folder.
    EXPECT_EQ(PathKey("C:\\B\xC3\x9CRO\\a.exe"), PathKey("C:\\b\xC3\xBCro\\a.exe"));
    EXPECT_EQ(PathKey("C:\\\xD0\x98\xD0\x93\xD0\xA0\xD0\xAB\\a.exe"), PathKey("C:\\\xD0\xB8\xD0\xB3\xD1\x80\xD1\x8B\\A.EXE"));
    EXPECT_NE(PathKey("C:\\B\xC3\xBCro\\a.exe"), PathKey("C:\\Buro\\a.exe"));
    EXPECT_NE(PathKey("C:\\Tools\\x.exe"), PathKey("C:\\Tools\\x.ex"));
    // A UNC path's two leading backslashes are kept, so it never matches the path with a single
    // backslash.
    EXPECT_NE(PathKey("\\\\server\\a.exe"), PathKey("\\server\\a.exe"));
    EXPECT_NE(PathKey("C:\\a\\b.exe"), PathKey("C:\\ab.exe"));
}

TEST(StartMenu, AProgramIsFiledUnderItsFoldersOwnName) {
    // The category is the folder's last component; the root folder falls back to the top category
    // passed in.
    EXPECT_EQ(FolderCategory("Accessories\\System Tools", "Programs"), "System Tools");
    EXPECT_EQ(FolderCategory("Games", "Programs"), "Games");
    EXPECT_EQ(FolderCategory("", "Programs"), "Programs");
}

struct ImportFixture {
    ImportFixture() {
        // The existing entry sits at index 0 under its short path, so entries added by an import
        // start at index 1.
        apps.Categories() = {"Misc", "Games"};
        AppEntry existing;
        existing.SetPath("C:\\PROGRA~1\\Foo\\foo.exe");
        existing.category = "Misc";
        apps.Append(existing);
    }
    AppList apps;
};

TEST(StartMenu, ImportNamesFilesCreatesCategoriesAndSkipsWhatTheCatalogueHas) {
    ImportFixture f;
    StartMenuProgram games = Program("GAMES", "Mines", "C:\\Games\\mines.exe", "-easy");
    games.workingFolder = "C:\\Games";
    games.iconFile = "%SystemRoot%\\icons.dll";
    games.iconIndex = 7;
    const std::vector<StartMenuProgram> chosen = {
        games,
        Program("Accessories\\System Tools", "Disk Check", "C:\\Windows\\disk.exe"),
        // Already in the catalogue under its short name.
        Program("Foo", "Foo", "C:\\Program Files\\Foo\\foo.exe"),
        Program("", "Zed", "C:\\zed.exe"),
        // The same program from another folder.
        Program("Other", "Mines again", "c:\\games\\MINES.EXE"),
    };
    ProgramImport how;
    how.topCategory = "Programs";
    // longForm lengthens only the fixture's short path and returns every other path unchanged.
    how.longForm = [](const std::string& path) {
        return path == "C:\\PROGRA~1\\Foo\\foo.exe" ? std::string("C:\\Program Files\\Foo\\foo.exe") : path;
    };
    // Five programs are chosen: three are added at indexes 1 to 3 (Mines, Disk Check, Zed) and two
    // are skipped. Foo matches the existing entry once longForm lengthens that entry's short path.
    // "Mines again" matches Mines, added earlier in the same call, by path key.
    const ImportResult result = ImportPrograms(f.apps, chosen, how);
    EXPECT_EQ(result.added, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(result.skipped, 2);
    // "GAMES" finds the existing "Games" regardless of case, so only System Tools and Programs are
    // appended, in the order the programs first need them.
    EXPECT_EQ(f.apps.Categories(), (std::vector<std::string>{"Misc", "Games", "System Tools", "Programs"}));
    const AppEntry& mines = f.apps.At(1);
    EXPECT_EQ(mines.name, "Mines");
    EXPECT_EQ(mines.path, "C:\\Games\\mines.exe");
    EXPECT_EQ(mines.cmdline, "-easy");
    EXPECT_EQ(mines.workingfolder, "C:\\Games");
    EXPECT_EQ(mines.iconpath, "%SystemRoot%\\icons.dll");
    EXPECT_EQ(mines.iconindex, 7);
    // The catalogue's own spelling of an existing category.
    EXPECT_EQ(mines.category, "Games");
    EXPECT_EQ(f.apps.At(2).name, "Disk Check");
    EXPECT_EQ(f.apps.At(2).category, "System Tools");
    // Without an icon of the shortcut's own, the program's.
    EXPECT_EQ(f.apps.At(2).iconpath, "C:\\Windows\\disk.exe");
    EXPECT_EQ(f.apps.At(3).category, "Programs");
    // Each new entry comes after the ones before it.
    EXPECT_LT(f.apps.At(1).order, f.apps.At(2).order);
}

TEST(StartMenu, ImportIntoOneCategoryMakesItOnce) {
    ImportFixture f;
    ProgramImport how;
    // oneCategory puts every program in "Work", so neither the folders' categories nor topCategory
    // are created.
    how.oneCategory = "Work";
    how.topCategory = "Programs";
    const ImportResult result = ImportPrograms(
        f.apps, {Program("Games", "Mines", "C:\\Games\\mines.exe"), Program("", "Zed", "C:\\zed.exe")}, how);
    ASSERT_EQ(result.added.size(), 2u);
    EXPECT_EQ(f.apps.Categories(), (std::vector<std::string>{"Misc", "Games", "Work"}));
    EXPECT_EQ(f.apps.At(1).category, "Work");
    EXPECT_EQ(f.apps.At(2).category, "Work");
    // Without a long form, a short path is only itself: the same file under its long name is new.
    const ImportResult again = ImportPrograms(f.apps, {Program("Foo", "Foo", "C:\\Program Files\\Foo\\foo.exe")}, how);
    EXPECT_EQ(again.added.size(), 1u);
}

}  // namespace
}  // namespace zelk
