#include "framework/text_fold.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/utf8.h"

namespace zelk {
namespace {

TEST(TextFold, FoldCaseTakesEveryScriptsCapitalsToOneForm) {
    struct Case { const char* text; const char* folded; };
    const Case cases[] = {
        {"Notepad 2", "notepad 2"},
        {"\xC3\x84RGER \xC3\x89T\xC3\x89", "\xC3\xA4rger \xC3\xA9t\xC3\xA9"},                  // ÄRGER ÉTÉ: accents stay
        {"\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2 \xD0\x81", "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD1\x91"},  // ПРИВЕТ Ё
        {"\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x9F\xCE\xA3", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xBF\xCF\x83"},  // ΣΟΦΟΣ
        {"\xCF\x83\xCE\xBF\xCF\x86\xCF\x8C\xCF\x82", "\xCF\x83\xCE\xBF\xCF\x86\xCF\x8C\xCF\x83"},  // σοφός: final sigma as σ
        {"\xD4\xB2\xD4\xB1\xD5\x80", "\xD5\xA2\xD5\xA1\xD5\xB0"},                                // Armenian ԲԱՀ
        {"\xEF\xBC\xA1\xEF\xBC\xBA", "\xEF\xBD\x81\xEF\xBD\x9A"},                                // full-width ＡＺ
        {"\xC4\x80\xC4\x82\xC5\xB8", "\xC4\x81\xC4\x83\xC3\xBF"},                                // ĀĂŸ: Latin Extended-A
        {"\xE1\xBA\x9E", "\xC3\x9F"},                                                            // ẞ to ß, one for one
        {"\xC4\xB0", "\xC4\xB0"},                                                                // İ has no simple fold
        {"\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xAE", "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xAE"},  // 日本 🎮
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},                                                // Deseret 𐐀 beyond the BMP
        {"A\xFF" "B", "a\xEF\xBF\xBD" "b"},                                                      // an ill-formed byte
    };
    for (const Case& c : cases) EXPECT_EQ(FoldCase(c.text), c.folded) << c.text;
}

TEST(TextFold, SearchFoldingAlsoTakesTheAccentsOff) {
    struct Case { const char* text; const char* folded; };
    const Case cases[] = {
        {"Caf\xC3\xA9", "cafe"},                                      // Café
        {"Cafe\xCC\x81", "cafe"},                                     // the accent typed apart
        {"Z\xC3\xBCrich", "zurich"},                                  // Zürich
        {"\xC3\x85NGSTR\xC3\x96M \xC3\x87", "angstrom c"},            // ÅNGSTRÖM Ç
        {"\xE1\xBB\x86", "e"},                                        // Ệ: two accents
        {"\xCE\x86\xCE\x88", "\xCE\xB1\xCE\xB5"},                     // ΆΈ to αε
        {"\xCE\x90", "\xCE\xB9"},                                     // ΐ
        {"\xCF\x82", "\xCF\x83"},                                     // ς
        {"\xD0\x99\xD0\x81", "\xD0\xB8\xD0\xB5"},                     // ЙЁ: the breve and diaeresis go too
        {"\xE2\x84\xAB", "a"},                                        // the Ångström sign
        {"\xEF\xBC\xA3\xEF\xBD\x81\xEF\xBD\x86\xEF\xBD\x85", "\xEF\xBD\x83\xEF\xBD\x81\xEF\xBD\x86\xEF\xBD\x85"},  // full-width stays full-width
        {"\xE3\x81\x8C\xE3\x81\x8B", "\xE3\x81\x8C\xE3\x81\x8B"},     // が is not か
        {"\xED\x95\x9C\xEA\xB8\x80", "\xED\x95\x9C\xEA\xB8\x80"},     // 한글 stays whole
        {"\xE0\xA4\x95\xE0\xA5\x81", "\xE0\xA4\x95\xE0\xA5\x81"},     // कु: the vowel sign spells the word
        {"\xC3\x9F", "\xC3\x9F"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FoldForSearch(c.text), c.folded) << c.text;
}

// A folded name is folded once and kept: folding it again must not change it, and the result must
// stay UTF-8 whatever came in. Checked over every code point.
TEST(TextFold, FoldingIsStableAndValidForEveryCodePoint) {
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        std::string text;
        AppendUtf8(text, code);
        const std::string cased = FoldCase(text);
        const std::string searched = FoldForSearch(text);
        ASSERT_TRUE(IsValidUtf8(cased)) << std::hex << static_cast<unsigned>(code);
        ASSERT_TRUE(IsValidUtf8(searched)) << std::hex << static_cast<unsigned>(code);
        ASSERT_EQ(FoldCase(cased), cased) << std::hex << static_cast<unsigned>(code);
        ASSERT_EQ(FoldForSearch(searched), searched) << std::hex << static_cast<unsigned>(code);
        // What differs in case only searches alike.
        ASSERT_EQ(FoldForSearch(cased), searched) << std::hex << static_cast<unsigned>(code);
    }
}

TEST(TextFold, WordsEndAtPunctuationSymbolsAndSpaces) {
    struct Case { char32_t code; bool continues; };
    const Case cases[] = {
        {U'a', true}, {U'7', true}, {U'\u00E9', true}, {U'\u0436', true}, {U'\u65E5', true}, {U'\u0301', true},
        {U'\u0663', true},  // an Arabic-Indic digit
        {U' ', false}, {U'-', false}, {U'(', false}, {U'_', false}, {U'\u00A0', false}, {U'\u3000', false},
        {U'\u30FB', false}, {U'\u3001', false}, {U'\u2014', false}, {U'\u00AB', false}, {U'\u2122', false},
        {U'\U0001F3AE', false},
    };
    for (const Case& c : cases) EXPECT_EQ(ContinuesWord(c.code), c.continues) << std::hex << static_cast<unsigned>(c.code);
}

}  // namespace
}  // namespace zelk
