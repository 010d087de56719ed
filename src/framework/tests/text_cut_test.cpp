#include "framework/text_cut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelk {
namespace {

// Letters as the reader sees them: a character with the marks after it.
TEST(TextCut, LettersKeepTheirMarksAndWholeCharacters) {
    struct Case { std::string text; std::vector<size_t> boundaries; };
    const Case cases[] = {
        {"", {0}},
        {"ab", {0, 1, 2}},
        {"e\xCC\x81x", {0, 3, 4}},                           // e + combining acute, x
        {"a\xCC\x81\xCC\xA3", {0, 5}},                       // two marks on one letter
        {"\xD0\x96\xD0\xB8", {0, 2, 4}},                     // Жи
        {"\xE6\x97\xA5\xF0\x9F\x98\x80", {0, 3, 7}},         // 日 and an emoji beyond the BMP
        {"\xE2\x9D\xA4\xEF\xB8\x8F!", {0, 6, 7}},            // ❤ with its variation selector
        {"\xE0\xA4\x95\xE0\xA5\x81\xE0\xA4\xB2", {0, 6, 9}}, // कु ल: the vowel sign goes with its letter
        {"\xCC\x81" "a", {0, 2, 3}},                         // a mark with no letter before it
        {"a\xFF\xCC\x81", {0, 1, 4}},                        // an ill-formed byte is a letter of its own
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LetterBoundaries(c.text), c.boundaries) << c.text;
        // Stepping back from the end meets the same boundaries.
        std::vector<size_t> back{c.text.size()};
        for (size_t at = c.text.size(); at > 0;) {
            at = PreviousLetterStart(c.text, at);
            back.insert(back.begin(), at);
        }
        EXPECT_EQ(back, c.boundaries) << c.text;
    }
}

TEST(TextCut, MarksAreKnownByTheirCategory) {
    for (char32_t mark : {U'\u0301', U'\u0308', U'\u0483', U'\u05B4', U'\u0941', U'\u0903', U'\u20DD', U'\uFE0F', U'\u3099'})
        EXPECT_TRUE(IsMark(mark)) << std::hex << static_cast<unsigned>(mark);
    for (char32_t other : {U'a', U'\u00B4', U'\u02CA', U'\u0915', U'\u200D', U'\U0001F3FB'})
        EXPECT_FALSE(IsMark(other)) << std::hex << static_cast<unsigned>(other);
}

}  // namespace
}  // namespace zelk
