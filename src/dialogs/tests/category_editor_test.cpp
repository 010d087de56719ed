#include "dialogs/category_editor.h"

#include <gtest/gtest.h>

#include "catalog/app_list.h"
#include "platform/language_table.h"

namespace zelk {
namespace {

using Names = std::vector<std::string>;

// Categories Games, Tools, Web; entries in Tools, tools, Web and Gone (a name not in the list).
AppList MakeCatalogue() {
    AppList apps;
    apps.Categories() = {"Games", "Tools", "Web"};
    for (const char* category : {"Tools", "tools", "Web", "Gone"}) {
        AppEntry entry;
        entry.path = std::string("C:\\") + category + ".exe";
        entry.iconpath = entry.path;
        entry.category = category;
        apps.Append(entry);
    }
    return apps;
}

Names EntryCategoriesOf(const AppList& apps) {
    Names names;
    for (const AppEntry& entry : apps.Entries()) names.push_back(entry.category);
    return names;
}

TEST(CategoryEditor, StartsFromCopiesOfTheCatalogue) {
    AppList apps = MakeCatalogue();
    CategoryEditor editor(apps);
    EXPECT_EQ(editor.Categories(), (Names{"Games", "Tools", "Web"}));
    EXPECT_EQ(editor.EntryCategories(), (Names{"Tools", "tools", "Web", "Gone"}));
    editor.Add("New");
    editor.Rename(1, "Utilities");
    editor.Remove(0);
    // Nothing reaches the catalogue before the edits are applied.
    EXPECT_EQ(apps.Categories(), (Names{"Games", "Tools", "Web"}));
    EXPECT_EQ(EntryCategoriesOf(apps), (Names{"Tools", "tools", "Web", "Gone"}));
}

TEST(CategoryEditor, MovesOnlyWithinTheList) {
    struct Case {
        int index;
        int step;
        int result;
        Names order;
    };
    const Case cases[] = {
        {1, -1, 0, {"Tools", "Games", "Web"}},
        {1, +1, 2, {"Games", "Web", "Tools"}},
        {0, -1, -1, {"Games", "Tools", "Web"}},
        {2, +1, -1, {"Games", "Tools", "Web"}},
        {-1, +1, -1, {"Games", "Tools", "Web"}},
        {3, -1, -1, {"Games", "Tools", "Web"}},
        {0, +2, -1, {"Games", "Tools", "Web"}},
    };
    AppList apps = MakeCatalogue();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.index << " by " << c.step);
        CategoryEditor editor(apps);
        EXPECT_EQ(editor.Move(c.index, c.step), c.result);
        EXPECT_EQ(editor.Categories(), c.order);
        // Moving never touches an entry.
        EXPECT_EQ(editor.EntryCategories(), (Names{"Tools", "tools", "Web", "Gone"}));
    }
}

TEST(CategoryEditor, AddsNamesAsTypedAndRefusesEmptyOnes) {
    AppList apps = MakeCatalogue();
    CategoryEditor editor(apps);
    EXPECT_FALSE(editor.Add(""));
    EXPECT_TRUE(editor.Add(" Web"));
    EXPECT_TRUE(editor.Add("Web"));
    EXPECT_EQ(editor.Categories(), (Names{"Games", "Tools", "Web", " Web", "Web"}));
}

TEST(CategoryEditor, RenamingTakesAlongOnlyEntriesWithTheSameSpelling) {
    AppList apps = MakeCatalogue();
    CategoryEditor editor(apps);
    EXPECT_TRUE(editor.Rename(1, "Utilities"));
    EXPECT_EQ(editor.Categories(), (Names{"Games", "Utilities", "Web"}));
    EXPECT_EQ(editor.EntryCategories(), (Names{"Utilities", "tools", "Web", "Gone"}));
    EXPECT_FALSE(editor.Rename(1, ""));
    EXPECT_FALSE(editor.Rename(3, "Nowhere"));
    EXPECT_FALSE(editor.Rename(-1, "Nowhere"));
    EXPECT_EQ(editor.Categories(), (Names{"Games", "Utilities", "Web"}));
}

// An entry open in the properties dialog follows the renames as the catalogue's entries do.
TEST(CategoryEditor, ANameFollowsTheRenamesInTheirOrder) {
    AppList apps = MakeCatalogue();
    CategoryEditor editor(apps);
    EXPECT_EQ(editor.Renamed("Tools"), "Tools");
    ASSERT_TRUE(editor.Rename(1, "Utilities"));  // Tools -> Utilities
    ASSERT_TRUE(editor.Rename(1, "Kit"));        // Utilities -> Kit
    ASSERT_TRUE(editor.Rename(0, "Tools"));      // Games -> Tools: a new category of the old name
    ASSERT_TRUE(editor.Rename(2, "Net"));        // Web -> Net
    editor.Remove(2);
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"Tools", "Kit"},  // through both renames, not back to the new category of its old name
        {"Games", "Tools"},
        {"tools", "tools"},  // another spelling stays, as its entries do
        {"Web", "Net"},      // renamed, then removed: the entries keep the name they had then
        {"Gone", "Gone"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(editor.Renamed(c.before), c.after) << c.before;
    // The same answers as the entries get.
    EXPECT_EQ(editor.EntryCategories(), (Names{"Kit", "tools", "Net", "Gone"}));
}

TEST(CategoryEditor, RemovingLeavesTheEntriesTheirCategoryText) {
    AppList apps = MakeCatalogue();
    CategoryEditor editor(apps);
    EXPECT_FALSE(editor.Remove(3));
    EXPECT_FALSE(editor.Remove(-1));
    EXPECT_TRUE(editor.Remove(2));
    EXPECT_EQ(editor.Categories(), (Names{"Games", "Tools"}));
    editor.ApplyTo(apps);
    EXPECT_EQ(apps.Categories(), (Names{"Games", "Tools"}));
    EXPECT_EQ(EntryCategoriesOf(apps), (Names{"Tools", "tools", "Web", "Gone"}));
}

TEST(CategoryEditor, RemovingSaysHowManyEntriesMoveToTheFirstCategoryLeft) {
    AppList apps = MakeCatalogue();
    apps.Append(AppEntry{});
    apps.At(4).category = "Web";
    struct Case {
        int index;
        int moving;
        const char* movesTo;
    };
    // Web holds two entries, Tools one ("tools" is another spelling, which stays), Games none.
    const Case cases[] = {{2, 2, "Games"}, {1, 1, "Games"}, {0, 0, "Tools"}, {3, 0, ""}, {-1, 0, ""}};
    CategoryEditor editor(apps);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const CategoryEditor::Removal removal = editor.EffectOfRemoving(c.index);
        EXPECT_EQ(removal.movingEntries, c.moving);
        EXPECT_EQ(removal.movesTo, c.movesTo);
    }
    // After a rename the entries are counted under the new name; the last category left leads to
    // the default one; a name another category still has keeps its entries there.
    editor.Rename(2, "Net");
    EXPECT_EQ(editor.EffectOfRemoving(2).movingEntries, 2);
    editor.Add("Net");
    EXPECT_EQ(editor.EffectOfRemoving(2).movingEntries, 0);
    CategoryEditor single(apps);
    single.Remove(2);
    single.Remove(1);
    EXPECT_EQ(single.EffectOfRemoving(0).movesTo, "Misc");
}

TEST(CategoryEditor, TheRemovalQuestionNamesTheCategoryAndWhereItsEntriesGo) {
    LanguageTable texts;
    texts.LoadText("ID_DELETE_CATEGORY_MSG: Delete \"%s\"?\nID_DELETE_CATEGORY_MOVES_ONE: Its entry moves to \"%s\".\n"
                   "ID_DELETE_CATEGORY_MOVES: Its %s entries move to \"%s\".\nDIALOG_CONFIRMATION: Confirm\n");
    struct Case {
        int moving;
        const char* text;
    };
    const Case cases[] = {
        {0, "Delete \"Web\"?"},
        {1, "Delete \"Web\"?\nIts entry moves to \"Games\"."},
        {90, "Delete \"Web\"?\nIts 90 entries move to \"Games\"."},
    };
    int owner = 0;
    for (const Case& c : cases) {
        const MessageRequest question = CategoryRemovalQuestion("Web", {c.moving, "Games"}, texts, &owner);
        EXPECT_EQ(question.text, c.text);
        EXPECT_EQ(question.caption, "Confirm");
        EXPECT_EQ(question.buttons, MessageButtons::YesNo);
        EXPECT_EQ(question.owner, &owner);
    }
}

TEST(CategoryEditor, ApplyingGivesTheCatalogueTheEditedNamesAndEntries) {
    AppList apps = MakeCatalogue();
    CategoryEditor editor(apps);
    editor.Rename(1, "Utilities");
    editor.Move(2, -1);
    editor.Add("Office");
    editor.ApplyTo(apps);
    EXPECT_EQ(apps.Categories(), (Names{"Games", "Web", "Utilities", "Office"}));
    EXPECT_EQ(EntryCategoriesOf(apps), (Names{"Utilities", "tools", "Web", "Gone"}));
    EXPECT_EQ(apps.IndexOfCategory("utilities"), 2);
}

TEST(CategoryEditor, RemovingEveryNameLeavesTheDefaultCategory) {
    AppList apps = MakeCatalogue();
    CategoryEditor editor(apps);
    while (editor.Remove(0)) {
    }
    EXPECT_TRUE(editor.Categories().empty());
    editor.ApplyTo(apps);
    EXPECT_EQ(apps.Categories(), (Names{"Misc"}));
}

}  // namespace
}  // namespace zelk
