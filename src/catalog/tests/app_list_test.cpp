/*
 * Checks AppList against small XML catalogues: how ReadApps keeps or hands out order numbers,
 * fills defaults and drops entries without a path, how WriteApps and WriteCategories lay out
 * attributes, how AddFromPath builds entries from folders, files and shortcuts, and how categories
 * are read and matched by name. WithElement parses a snippet and passes its root element to a
 * lambda, and PrintApps writes a list under a config root and returns the compact text, so tests
 * compare whole documents as strings.
 */
#include "catalog/app_list.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <climits>

#include "platform/tests/temp_folder.h"

namespace zelk {
namespace {

using testing::TempFolder;

// Parses `xml` and hands its root element to `read`.
template <typename Read>
void WithElement(const std::string& xml, Read read) {
    tinyxml2::XMLDocument document;
    // ASSERT_EQ in a void helper returns from the helper only, so read is not called on a parse
    // failure while the test goes on marked as failed.
    ASSERT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
    read(document.RootElement());
}

std::string PrintApps(const AppList& list) {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = document.NewElement("config");
    document.InsertEndChild(root);
    list.WriteApps(root);
    list.WriteCategories(root);
    // The second argument selects tinyxml2's compact mode, so the printed text has no line breaks
    // or indentation to match.
    tinyxml2::XMLPrinter printer(nullptr, true);
    document.Print(&printer);
    return printer.CStr();
}

TEST(AppListRead, OrdersAreKeptOrHandedOut) {
    AppList list;
    WithElement(
        "<apps>"
        "<app path=\"C:\\a.exe\" order=\"5\"/><app path=\"C:\\b.exe\"/>"
        "<app path=\"C:\\c.exe\" order=\"2\"/><app path=\"C:\\d.exe\"/>"
        "</apps>",
        [&](const tinyxml2::XMLElement* apps) { EXPECT_TRUE(list.ReadApps(apps)); });
    ASSERT_EQ(list.Count(), 4);
    // Orders follow a counter one above the highest order: a keeps 5, b gets 6, c keeps 2 without
    // lowering the counter, d gets 7, and 8 is next.
    const int expected[] = {5, 6, 2, 7};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list.At(i).order, expected[i]) << i;
    EXPECT_EQ(list.NextOrder(), 8);

    AppEntry added;
    added.path = "C:\\e.exe";
    // Append returns the new index and gives the entry the counter's value, 8, advancing it to 9.
    EXPECT_EQ(list.Append(added), 4);
    EXPECT_EQ(list.At(4).order, 8);
    EXPECT_EQ(list.NextOrder(), 9);
}

TEST(AppListRead, OrdersAtTheTopOfTheRangeDoNotOverflow) {
    AppList list;
    // 99999999999 exceeds int and is clamped to INT_MAX; the counter stays there instead of
    // wrapping, so b and the next order are also INT_MAX.
    WithElement("<apps><app path=\"C:\\a.exe\" order=\"99999999999\"/><app path=\"C:\\b.exe\"/><app path=\"C:\\c.exe\"/></apps>",
                [&](const tinyxml2::XMLElement* apps) { list.ReadApps(apps); });
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.At(0).order, INT_MAX);
    EXPECT_EQ(list.At(1).order, INT_MAX);
    EXPECT_EQ(list.NextOrder(), INT_MAX);
}

TEST(AppListRead, EntriesGetTheirDefaultsAndIncompleteOnesAreDropped) {
    TempFolder folder;
    AppList list;
    AppEntry old;
    old.path = "C:\\old.exe";
    list.Append(old);
    WithElement(
        "<apps>"
        "<app path=\"C:\\Tools\\report.final.doc\"/>"
        "<app name=\"No path\" iconpath=\"C:\\i.ico\"/>"
        "<app path=\"\" name=\"Empty path\"/>"
        "<app path=\"C:\\full.exe\" name=\"Full\" cmdline=\"-x\" workingfolder=\"C:\\w\" iconpath=\"C:\\icons.dll\""
        " iconindex=\"7th\" category=\"\" order=\"-1\"/>"
        "<app path=\"" + folder.Path() + "\"/>"
        "<skipped path=\"C:\\other.exe\"/>"
        "</apps>",
        [&](const tinyxml2::XMLElement* apps) { EXPECT_TRUE(list.ReadApps(apps)); });
    ASSERT_EQ(list.Count(), 3);  // the earlier entry is replaced, the two without a path dropped

    const AppEntry& document = list.At(0);
    EXPECT_EQ(document.path, "C:\\Tools\\report.final.doc");
    // The extension and name split at the last dot, so report.final keeps its inner dot.
    EXPECT_EQ(document.extension, "doc");
    EXPECT_EQ(document.name, "report.final");
    // With no iconpath the entry's own path supplies the icon, at index 0.
    EXPECT_EQ(document.iconpath, document.path);
    EXPECT_EQ(document.iconindex, 0);
    EXPECT_EQ(document.category, "general");
    EXPECT_EQ(document.cmdline, "");
    EXPECT_EQ(document.order, 1);  // the counter goes on from the replaced entries
    EXPECT_FALSE(document.running);

    const AppEntry& full = list.At(1);
    EXPECT_EQ(full.name, "Full");
    EXPECT_EQ(full.cmdline, "-x");
    EXPECT_EQ(full.workingfolder, "C:\\w");
    EXPECT_EQ(full.iconpath, "C:\\icons.dll");
    // The text 7th reads as 7: the leading digits count.
    EXPECT_EQ(full.iconindex, 7);
    // An empty category attribute falls back to general just as an absent one does.
    EXPECT_EQ(full.category, "general");
    // The order -1 is not kept; the entry gets the next counter value, 2.
    EXPECT_EQ(full.order, 2);

    // A folder's stock folder icon is replaced by the absent attribute, which falls back to the path.
    const AppEntry& folderEntry = list.At(2);
    EXPECT_EQ(folderEntry.iconpath, folder.Path());
    EXPECT_EQ(folderEntry.iconindex, 0);

    // A null element is refused with false and leaves the list read before untouched.
    EXPECT_FALSE(list.ReadApps(nullptr));
    EXPECT_EQ(list.Count(), 3);
}

TEST(AppListWrite, EveryAttributeInItsPlace) {
    AppList list;
    AppEntry entry;
    entry.path = "C:\\a.exe";
    entry.name = "A & B";
    entry.iconpath = "C:\\a.exe";
    entry.iconindex = 2;
    entry.category = "Tools";
    entry.order = 5;
    list.Append(entry);
    list.Categories() = {"Tools", "Misc"};
    // Attributes come out in a fixed order, empty cmdline and workingfolder are written rather
    // than omitted, and the ampersand in the name is escaped.
    EXPECT_EQ(PrintApps(list),
              "<config><apps><app name=\"A &amp; B\" path=\"C:\\a.exe\" cmdline=\"\" workingfolder=\"\" "
              "iconpath=\"C:\\a.exe\" iconindex=\"2\" category=\"Tools\" order=\"5\"/></apps>"
              "<categories><category name=\"Tools\"/><category name=\"Misc\"/></categories></config>");
    // Writing under a null element is expected to do nothing rather than crash.
    list.WriteApps(nullptr);
    list.WriteCategories(nullptr);
}

TEST(AppListAdd, FromPaths) {
    TempFolder folder;
    // Writing a file inside Projects creates that folder on disk, so the path below names a real
    // folder.
    folder.Write("Projects\\.keep", "");
    AppList list;

    const int folderIndex = list.AddFromPath(folder / "Projects");
    ASSERT_EQ(folderIndex, 0);
    // A folder gets the stock folder icon from SHELL32.dll at index 3, its last path part as name,
    // and order 0 as the first entry of an empty list.
    EXPECT_EQ(list.At(0).iconpath, "%SystemRoot%\\system32\\SHELL32.dll");
    EXPECT_EQ(list.At(0).iconindex, 3);
    EXPECT_EQ(list.At(0).name, "Projects");
    EXPECT_EQ(list.At(0).order, 0);

    ASSERT_EQ(list.AddFromPath("C:\\Docs\\report.final.doc"), 1);
    EXPECT_EQ(list.At(1).extension, "doc");
    EXPECT_EQ(list.At(1).name, "report.final");
    EXPECT_EQ(list.At(1).iconpath, "C:\\Docs\\report.final.doc");
    EXPECT_EQ(list.At(1).category, "general");

    // Only a lower-case .lnk is a shortcut; this one stays a plain file.
    ASSERT_EQ(list.AddFromPath("C:\\Desktop\\Editor.LNK"), 2);
    EXPECT_EQ(list.At(2).path, "C:\\Desktop\\Editor.LNK");
    EXPECT_EQ(list.At(2).extension, "LNK");
    EXPECT_EQ(list.At(2).name, "Editor");

    // The surrounding quotes do not end up in the extension, which is exe.
    ASSERT_EQ(list.AddFromPath("\"C:\\Program Files\\App\\app.exe\""), 3);
    EXPECT_EQ(list.At(3).extension, "exe");

    // A shortcut that cannot be resolved leaves no path, and nothing is added.
    EXPECT_EQ(list.AddFromPath(folder / "missing.lnk"), -1);
    EXPECT_EQ(list.AddFromPath(""), -1);
    EXPECT_EQ(list.Count(), 4);
    // Neither the unresolved shortcut nor the empty path used up an order, so the next is still 4.
    EXPECT_EQ(list.NextOrder(), 4);
}

TEST(AppListRead, AShortcutThatCannotBeResolvedNowKeepsItsStoredPath) {
    // Its target may be on a drive that is not attached today: the entry stays, and so does its
    // path when the catalogue is written again.
    AppList list;
    WithElement("<apps><app name=\"Backup\" path=\"E:\\Backup\\run.lnk\" category=\"Tools\"/></apps>",
                [&](const tinyxml2::XMLElement* apps) { EXPECT_TRUE(list.ReadApps(apps)); });
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0).path, "E:\\Backup\\run.lnk");
    EXPECT_EQ(list.At(0).name, "Backup");
    EXPECT_EQ(list.At(0).iconpath, "E:\\Backup\\run.lnk");
    EXPECT_EQ(list.At(0).category, "Tools");
    EXPECT_NE(PrintApps(list).find("path=\"E:\\Backup\\run.lnk\""), std::string::npos) << PrintApps(list);
}

TEST(AppListEntries, RemoveShiftsTheLaterEntries) {
    AppList list;
    for (const char* path : {"C:\\a.exe", "C:\\b.exe", "C:\\c.exe"}) list.AddFromPath(path);
    // Removing index 1 shifts c down to index 1; indices 7 and -1 are out of range and ignored.
    list.RemoveAt(1);
    list.RemoveAt(7);
    list.RemoveAt(-1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.At(0).name, "a");
    EXPECT_EQ(list.At(1).name, "c");
}

TEST(AppListCategories, ReadingNeverLeavesTheListEmpty) {
    AppList list;
    // A null element returns false and still leaves the single default Misc.
    EXPECT_FALSE(list.ReadCategories(nullptr));
    EXPECT_EQ(list.Categories(), std::vector<std::string>{"Misc"});

    WithElement("<categories><category name=\"Games\"/><category/><other name=\"x\"/><category name=\"Tools\"/></categories>",
                [&](const tinyxml2::XMLElement* categories) { EXPECT_TRUE(list.ReadCategories(categories)); });
    // A category element without a name is kept as an empty name, while elements of another tag
    // are skipped.
    EXPECT_EQ(list.Categories(), (std::vector<std::string>{"Games", "", "Tools"}));

    WithElement("<categories/>", [&](const tinyxml2::XMLElement* categories) { EXPECT_TRUE(list.ReadCategories(categories)); });
    // An empty categories element returns true but yields Misc again, since the list is never left
    // empty.
    EXPECT_EQ(list.Categories(), std::vector<std::string>{"Misc"});
}

TEST(AppListCategories, FoundByNameIgnoringCase) {
    AppList list;
    // ResetCategories leaves Misc alone at index 0.
    list.ResetCategories();
    EXPECT_EQ(list.IndexOfCategory("misc"), 0);
    EXPECT_EQ(list.IndexOfCategory("MISC"), 0);
    EXPECT_EQ(list.IndexOfCategory("general"), -1);
    list.Categories() = {"Games", "Tools", "tools", ""};
    // With names differing only by case the first match wins; a prefix such as Tool finds nothing.
    EXPECT_EQ(list.IndexOfCategory("TOOLS"), 1);
    // The empty name is a valid category and is found at index 3.
    EXPECT_EQ(list.IndexOfCategory(""), 3);
    EXPECT_EQ(list.IndexOfCategory("Tool"), -1);
    // Letters beyond ASCII in every script fold too; an accent still makes another name.
    list.Categories() = {"Games", "B\xC3\xBCro", "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B", "\xCE\xA0\xCE\xB1\xCE\xB9\xCF\x87\xCE\xBD\xCE\xAF\xCE\xB4\xCE\xB9\xCE\xB1"};
    EXPECT_EQ(list.IndexOfCategory("B\xC3\x9CRO"), 1);                                   // BÜRO
    EXPECT_EQ(list.IndexOfCategory("b\xC3\xBCRO"), 1);
    EXPECT_EQ(list.IndexOfCategory("Buro"), -1);
    EXPECT_EQ(list.IndexOfCategory("\xD0\x98\xD0\x93\xD0\xA0\xD0\xAB"), 2);          // ИГРЫ
    EXPECT_EQ(list.IndexOfCategory("\xCE\xA0\xCE\x91\xCE\x99\xCE\xA7\xCE\x9D\xCE\x8A\xCE\x94\xCE\x99\xCE\x91"), 3);  // ΠΑΙΧΝΊΔΙΑ
}

}  // namespace
}  // namespace zelk
