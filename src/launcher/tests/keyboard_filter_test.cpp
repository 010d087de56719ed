#include "launcher/keyboard_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/app_list.h"
#include "launcher/tests/test_catalogue.h"

namespace zelk {
namespace {

using test_catalogue::MakeApps;

TEST(FilterText, TakesPrintableCharactersAndGivesThemBackOneByOne) {
    FilterText text;
    EXPECT_FALSE(text.RemoveLast());
    for (char c : std::string("No te")) EXPECT_TRUE(text.Append(c)) << c;
    EXPECT_TRUE(text.Append('\xE4'));  // a letter of the code page above ASCII
    for (char c : {'\b', '\r', '\x1b', '\t', '\x7f', '\0'}) EXPECT_FALSE(text.Append(c)) << int{c};
    EXPECT_EQ(text.Text(), "No te\xE4");
    EXPECT_TRUE(text.RemoveLast());
    EXPECT_EQ(text.Text(), "No te");
    text.Clear();
    EXPECT_TRUE(text.Empty());
}

TEST(FilterText, StopsAtTheLongestName) {
    FilterText text;
    for (size_t i = 0; i < FilterText::kMaxLength; ++i) ASSERT_TRUE(text.Append('a'));
    EXPECT_FALSE(text.Append('a'));
    EXPECT_EQ(text.Text().size(), FilterText::kMaxLength);
}

TEST(TypedTextToShow, ALongTextShowsItsEndAfterAnEllipsis) {
    // Ten pixels a character, "w" twenty.
    const auto widthOf = [](const std::string& text) {
        int width = 0;
        for (char c : text) width += c == 'w' ? 20 : 10;
        return width;
    };
    struct Case {
        std::string text;
        int width;
        std::string shown;
    } cases[] = {
        {"notepad", 70, "notepad"},  // fits exactly
        {"notepad", 69, "...pad"},
        {"notepad", 60, "...pad"},
        {"padword", 79, "...ord"},   // the wide letter does not fit where a narrow one would
        {"padword", 59, "...rd"},
        {"notepad", 40, "...d"},
        {"notepad", 39, "d"},        // not even the ellipsis and a letter: the last letter
        {"notepad", 0, "d"},
        {"", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TypedTextToShow(c.text, c.width, widthOf), c.shown) << c.text << " " << c.width;

    // Whatever the width, the last letter is shown, and as much before it as fits.
    const std::string typed = "a long text typed to find a shortcut";
    for (int width = 0; width < 400; ++width) {
        const std::string shown = TypedTextToShow(typed, width, widthOf);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), 't') << width;
        if (shown.size() > 1 && shown != typed) {
            EXPECT_LE(widthOf(shown), width);
            EXPECT_GT(widthOf("..." + typed.substr(typed.size() - (shown.size() - 3) - 1)), width);
        }
    }
}

TEST(MatchRank, WordBeginningsRankBeforeOtherPlaces) {
    struct Case { const char* name; const char* text; int rank; };
    const Case cases[] = {
        {"notepad", "note", 0},          // the name begins with it
        {"my notes", "note", 0},         // a word begins with it
        {"keynote", "note", 1},          // only inside a word
        {"keynote note", "note", 0},     // inside one word, at the start of another
        {"sticky-notes", "note", 0},     // punctuation starts a word
        {"file(note)", "note", 0},
        {"kn\xE4note", "note", 1},       // a code-page letter continues the word
        {"2note", "note", 1},            // so does a digit
        {"calculator", "note", -1},
        {"no", "note", -1},              // the text is longer than the name
        {"", "a", -1},
        {"anything", "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchRank(c.name, c.text), c.rank) << c.name << " / " << c.text;
}

// Entry indices of the cells, in the grid's visual order.
std::vector<int> VisibleCells(const CategoryItems& items) {
    std::vector<int> cells;
    for (const auto& [index, category] : items) {
        for (const LayoutItem& cell : category.children) cells.push_back(cell.entryIndex);
    }
    return cells;
}

std::vector<int> Categories(const CategoryItems& items) {
    std::vector<int> shown;
    for (const auto& [index, category] : items) shown.push_back(index);
    return shown;
}

TEST(EntryFilter, ShowsTheMatchingCellsRankedWithinTheirCategory) {
    const AppList apps = MakeApps({"Office", "Tools", "Games"}, {
                                                                    {"Keynote", "Office", 0},        // 0
                                                                    {"Notepad", "Tools", 3},         // 1
                                                                    {"Calculator", "Tools", 1},      // 2
                                                                    {"My NOTES", "Office", 1},       // 3
                                                                    {"Chess", "Games", 0},           // 4
                                                                    {"Denote", "Tools", 0},          // 5
                                                                    {"Sticky-Notes", "Nowhere", 2},  // 6: to Office
                                                                });
    struct Case { const char* text; std::vector<int> cells; std::vector<int> categories; };
    const Case cases[] = {
        {"note", {3, 6, 0, 1, 5}, {0, 1}},
        {"NOTE", {3, 6, 0, 1, 5}, {0, 1}},
        {"NoTePaD", {1}, {1}},
        {"c", {6, 2, 4}, {0, 1, 2}},  // inside "Sticky", at the start of "Calculator" and "Chess"
        {"ch", {4}, {2}},
        {"e", {0, 3, 6, 5, 1, 4}, {0, 1, 2}},  // only inside words: by `order`
        {"s ", {}, {}},
        {"zz", {}, {}},
        {"", {0, 3, 6, 5, 2, 1, 4}, {0, 1, 2}},
    };
    EntryFilter filter;
    for (const Case& c : cases) {
        CategoryItems items;
        BuildLayout(LayoutTheme{}, apps, {400, 0, 4}, filter.Match(apps.Entries(), c.text), items);
        EXPECT_EQ(VisibleCells(items), c.cells) << '"' << c.text << '"';
        if (*c.text != '\0') {
            EXPECT_EQ(Categories(items), c.categories) << '"' << c.text << '"';
        }
    }
}

TEST(EntryFilter, FollowsRenamedAndAddedEntries) {
    AppList apps = MakeApps({"Misc"}, {{"Paint", "Misc", 0}, {"Notepad", "Misc", 1}});
    EntryFilter filter;
    ASSERT_EQ(filter.Match(apps.Entries(), "pad").size(), 1u);
    apps.Entries()[0].name = "Padlock";
    apps.Entries().push_back(apps.Entries()[1]);
    apps.Entries().back().name = "Launchpad";
    const std::vector<ShownEntry> shown = filter.Match(apps.Entries(), "pad");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].entryIndex, 0);
    EXPECT_EQ(shown[0].rank, 0);
    EXPECT_EQ(shown[2].entryIndex, 2);
    EXPECT_EQ(shown[2].rank, 1);
    apps.Entries().resize(1);
    EXPECT_EQ(filter.Match(apps.Entries(), "pad").size(), 1u);
}

}  // namespace
}  // namespace zelk
