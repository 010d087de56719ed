#include "launcher/keyboard_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalog/app_list.h"
#include "framework/text_cut.h"
#include "framework/utf8.h"
#include "launcher/tests/test_catalogue.h"

namespace zelk {
namespace {

using test_catalogue::MakeApps;

TEST(FilterText, TakesPrintableCharactersAndGivesThemBackOneByOne) {
    FilterText text;
    EXPECT_FALSE(text.RemoveLast());
    for (char c : std::string("No te")) EXPECT_TRUE(text.Append(static_cast<char32_t>(c))) << c;
    EXPECT_TRUE(text.Append(U'\u00E4'));      // ä
    EXPECT_TRUE(text.Append(U'\u0416'));      // Ж
    EXPECT_TRUE(text.Append(U'\U0001F600'));  // an emoji beyond the BMP
    for (char32_t c : {U'\b', U'\r', U'\x1b', U'\t', U'\x7f', U'\0', U'\u0085', char32_t{0xD83D}, char32_t{0xDE00}, char32_t{0x110000}})
        EXPECT_FALSE(text.Append(c)) << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(text.Text(), "No te\xC3\xA4\xD0\x96\xF0\x9F\x98\x80");
    EXPECT_TRUE(text.RemoveLast());
    EXPECT_EQ(text.Text(), "No te\xC3\xA4\xD0\x96");
    text.Clear();
    EXPECT_TRUE(text.Empty());
}

// Backspace takes back what the user sees as one character, never a part of its bytes.
TEST(FilterText, BackspaceTakesAWholeCharacterWithItsMarks) {
    struct Case { const char* typed; const char* left; };
    const Case cases[] = {
        {"ab", "a"},
        {"a\xF0\x9F\x98\x80", "a"},                      // a four-byte character (a surrogate pair when typed)
        {"ae\xCC\x81", "a"},                             // e with a combining acute
        {"ae\xCC\x81\xCC\xA3", "a"},                     // and a second mark
        {"a\xE0\xA4\x95\xE0\xA5\x81", "a"},              // कु: a letter and its vowel sign
        {"a\xE2\x9D\xA4\xEF\xB8\x8F", "a"},              // ❤ with its variation selector
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5"},    // 日本
        {"\xCC\x81", ""},                                // a mark alone
    };
    for (const Case& c : cases) {
        FilterText text;
        ASSERT_TRUE(text.AppendText(c.typed)) << c.typed;
        EXPECT_TRUE(text.RemoveLast()) << c.typed;
        EXPECT_EQ(text.Text(), c.left) << c.typed;
    }
}

TEST(FilterText, CommittedTextLeavesOutWhatCannotBeTyped) {
    FilterText text;
    EXPECT_FALSE(text.AppendText(""));
    EXPECT_FALSE(text.AppendText("\r\n\t"));
    EXPECT_TRUE(text.AppendText("\xE6\x97\xA5\r\xFF\xE6\x9C\xAC"));  // 日, CR, an ill-formed byte, 本
    EXPECT_EQ(text.Text(), "\xE6\x97\xA5\xE6\x9C\xAC");
}

// The limit counts characters, so a name in any script can be typed out in full.
TEST(FilterText, StopsAtTheLongestName) {
    for (char32_t code : {U'a', U'\u0416', U'\u65E5', U'\U0001F600'}) {
        FilterText text;
        for (size_t i = 0; i < FilterText::kMaxLength; ++i) ASSERT_TRUE(text.Append(code)) << i;
        EXPECT_FALSE(text.Append(code));
        EXPECT_FALSE(text.AppendText("x"));
        // Room again after Backspace, for one character.
        EXPECT_TRUE(text.RemoveLast());
        EXPECT_TRUE(text.Append(code));
        EXPECT_FALSE(text.Append(U'a'));
    }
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

// Beyond ASCII the cut falls between letters: never inside a character's bytes, never between a
// letter and its accent, whatever the width.
TEST(TypedTextToShow, CutsOnlyBetweenLetters) {
    // Ten pixels a character, nothing for a mark (it sits on its letter).
    const auto widthOf = [](const std::string& text) {
        int width = 0;
        for (size_t at = 0; at < text.size();) {
            const Utf8Char c = ReadUtf8Char(text, at);
            width += IsMark(c.code) ? 0 : 10;
            at += c.length;
        }
        return width;
    };
    // Жи, e + acute, 日本, an emoji, कु.
    const std::string typed = "\xD0\x96\xD0\xB8 e\xCC\x81\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x98\x80\xE0\xA4\x95\xE0\xA5\x81";
    const std::vector<size_t> starts = LetterBoundaries(typed);
    for (int width = 0; width < 120; ++width) {
        const std::string shown = TypedTextToShow(typed, width, widthOf);
        ASSERT_TRUE(IsValidUtf8(shown)) << width;
        const std::string rest = shown.rfind("...", 0) == 0 ? shown.substr(3) : shown;
        ASSERT_FALSE(rest.empty()) << width;
        const size_t cut = typed.size() - rest.size();
        EXPECT_EQ(typed.substr(cut), rest) << width;
        EXPECT_NE(std::find(starts.begin(), starts.end(), cut), starts.end()) << width << ": " << shown;
    }
    EXPECT_EQ(TypedTextToShow(typed, 0, widthOf), "\xE0\xA4\x95\xE0\xA5\x81");  // the last letter, whole
    EXPECT_EQ(TypedTextToShow(typed, 50, widthOf), "...\xF0\x9F\x98\x80\xE0\xA4\x95\xE0\xA5\x81");
    EXPECT_EQ(TypedTextToShow("abc" + typed.substr(4), 80, widthOf),
              "...e\xCC\x81\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x98\x80\xE0\xA4\x95\xE0\xA5\x81");  // the accent kept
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
        {"kn\xC3\xA4note", "note", 1},   // a letter beyond ASCII continues the word
        {"\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB", "\xD0\xB0\xD0\xB9", 1},  // "ай" inside "файл"
        {"\xD0\xBC\xD0\xBE\xD0\xB9 \xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB", "\xD1\x84\xD0\xB0", 0},  // "фа" starts a word of "мой файл"
        {"\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB\xE3\x83\xBB\xE3\x83\xA1\xE3\x83\xA2", "\xE3\x83\xA1", 0},  // after the katakana middle dot
        {"caf\xC3\xA9\xE2\x80\x94" "bar", "bar", 0},  // after an em dash
        {"x\xC2\xA0note", "note", 0},   // after a no-break space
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

// Typing finds names in every script, whatever their letter case and accents.
TEST(EntryFilter, FindsNamesInEveryScriptIgnoringCaseAndAccents) {
    const AppList apps = MakeApps({"Misc"}, {
                                                {"Caf\xC3\xA9 Manager", "Misc", 0},                                  // 0 Café
                                                {"Z\xC3\xBCrich Maps", "Misc", 1},                                   // 1 Zürich
                                                {"\xD0\x91\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBD\xD0\xBE\xD1\x82", "Misc", 2},  // 2 Блокнот
                                                {"\xCE\x97\xCE\xBB\xCE\xB9\xCE\xBF\xCF\x82", "Misc", 3},             // 3 Ηλιος
                                                {"\xE3\x83\xA1\xE3\x83\xA2\xE5\xB8\xB3", "Misc", 4},                 // 4 メモ帳
                                                {"\xF0\x9F\x8E\xAE Games", "Misc", 5},                               // 5 🎮 Games
                                                {"\xEF\xBC\xAE\xEF\xBD\x8F\xEF\xBD\x94\xEF\xBD\x85", "Misc", 6},     // 6 Ｎｏｔｅ
                                            });
    struct Case { const char* text; std::vector<int> found; };
    const Case cases[] = {
        {"cafe", {0}},
        {"CAF\xC3\x89", {0}},                                  // CAFÉ
        {"zurich", {1}},
        {"\xD0\xB1\xD0\xbb\xD0\xbe\xD0\xba", {2}},             // блок
        {"\xD0\x91\xD0\x9B\xD0\x9E\xD0\x9A", {2}},             // БЛОК
        {"\xCE\xAE\xCE\xBB\xCE\xB9\xCE\xBF\xCF\x83", {3}},     // ήλιοσ: accent and final sigma
        {"\xCE\x97\xCE\x9B\xCE\x99\xCE\x9F\xCE\xA3", {3}},     // ΗΛΙΟΣ
        {"\xE3\x83\xA1\xE3\x83\xA2", {4}},                     // メモ
        {"\xF0\x9F\x8E\xAE", {5}},
        {"games", {5}},
        {"\xEF\xBD\x8E\xEF\xBD\x8F", {6}},                     // ｎｏ
        {"\xD0\xB0", {}},                                      // a Cyrillic а is not a Latin a
    };
    EntryFilter filter;
    for (const Case& c : cases) {
        std::vector<int> found;
        for (const ShownEntry& shown : filter.Match(apps.Entries(), c.text)) {
            found.push_back(shown.entryIndex);
            EXPECT_EQ(shown.rank, 0) << c.text;
        }
        EXPECT_EQ(found, c.found) << c.text;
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
