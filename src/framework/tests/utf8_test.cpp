/*
 * Checks the UTF-8 reader and converters. Each character is read with its length and validity, and
 * every ill-formed sequence yields replacement characters byte by byte. Stepping back and counting
 * treat such a byte as a character of its own. UTF-16 conversion keeps surrogate pairs both ways,
 * while the exact variant refuses lone surrogates and embedded zeros.
 */
#include "framework/utf8.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(Utf8, ReadsEachCharacterAndReplacesEveryIllFormedByte) {
    struct Case { std::string text; char32_t code; size_t length; bool valid; };
    const Case cases[] = {
        {"a", U'a', 1, true},
        {"\xC3\xA9", U'\u00E9', 2, true},
        {"\xE6\x97\xA5", U'\u65E5', 3, true},
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4, true},
        {"\xC0\xAF", kReplacementCharacter, 1, false},          // overlong '/'
        {"\xE0\x80\xAF", kReplacementCharacter, 1, false},      // overlong, three bytes
        {"\xED\xA0\x80", kReplacementCharacter, 1, false},      // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", kReplacementCharacter, 1, false},  // beyond U+10FFFF
        {"\x80", kReplacementCharacter, 1, false},              // stray continuation
        {"\xE6\x97", kReplacementCharacter, 1, false},          // cut short
        {"\xC3(", kReplacementCharacter, 1, false},
        {"\xFF", kReplacementCharacter, 1, false},
    };
    // Every ill-formed case reads with length 1, so a caller picks up again at the very next byte
    // instead of skipping the rest of the broken sequence.
    for (const Case& c : cases) {
        const Utf8Char read = ReadUtf8Char(c.text, 0);
        EXPECT_EQ(read.code, c.code) << c.text;
        EXPECT_EQ(read.length, c.length) << c.text;
        EXPECT_EQ(read.valid, c.valid) << c.text;
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
    }
    // The cut-short three-byte sequence gives two replacement characters, one per byte, and then
    // 'z' and the accented letter are read normally.
    EXPECT_EQ(ToValidUtf8("a\xE6\x97z\xC3\xA9"), "a\xEF\xBF\xBD\xEF\xBF\xBDz\xC3\xA9");
}

TEST(Utf8, StepsBackOverWholeCharacters) {
    const std::string text = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";  // a é 日 😀
    EXPECT_EQ(PreviousUtf8Start(text, text.size()), 6u);
    EXPECT_EQ(PreviousUtf8Start(text, 6), 3u);
    EXPECT_EQ(PreviousUtf8Start(text, 3), 1u);
    EXPECT_EQ(PreviousUtf8Start(text, 1), 0u);
    // At offset 0 there is nothing before, so PreviousUtf8Start stays at 0.
    EXPECT_EQ(PreviousUtf8Start(text, 0), 0u);
    EXPECT_EQ(CountUtf8Chars(text), 4u);
    // An ill-formed byte is a character of its own, never swallowed with its neighbour.
    EXPECT_EQ(PreviousUtf8Start("\xC3\xA9\x80", 3), 2u);
    EXPECT_EQ(CountUtf8Chars("\xC3\xA9\x80"), 2u);
}

TEST(Utf8, ConvertsToUtf16AndBackWithSurrogatePairs) {
    const std::string text = "Z\xC3\xBCrich \xE6\x97\xA5\xF0\x9F\x98\x80";
    const std::u16string wide = Utf8ToUtf16(text);
    EXPECT_EQ(wide, u"Z\u00FCrich \u65E5\U0001F600");
    EXPECT_EQ(Utf16ToUtf8(wide), text);
    EXPECT_EQ(Utf16ToUtf8Exactly(wide), text);
    // The two-byte overlong sequence becomes two U+FFFD, matching the one-byte lengths read above.
    EXPECT_EQ(Utf8ToUtf16("a\xC0\xAF"), u"a\uFFFD\uFFFD");
}

TEST(Utf8, ALoneSurrogateOrAZeroIsNeverPassedOnAsAnotherName) {
    const std::u16string lones[] = {std::u16string(u"a") + char16_t(0xD83D), std::u16string(1, char16_t(0xDE00)) + u"b",
                                    std::u16string(u"a\0b", 3)};
    // Utf16ToUtf8Exactly gives an empty optional for each of these, while Utf16ToUtf8 puts U+FFFD
    // in place of the lone surrogate.
    for (const std::u16string& lone : lones) EXPECT_FALSE(Utf16ToUtf8Exactly(lone).has_value());
    EXPECT_EQ(Utf16ToUtf8(lones[0]), "a\xEF\xBF\xBD");
    std::string out;
    // AppendUtf8 writes U+FFFD both for a surrogate value and for a value past U+10FFFF.
    AppendUtf8(out, 0xD800);
    AppendUtf8(out, 0x110000);
    EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace zelk
