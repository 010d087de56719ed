#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(CodePage, TellsUtf8FromOtherBytes) {
    struct Case {
        const char* text;
        bool utf8;
    };
    const Case cases[] = {
        {"", true},
        {"plain ASCII <xml/>", true},
        {"Caf\xC3\xA9", true},
        {"\xE2\x82\xAC euro", true},
        {"\xF0\x9F\x98\x80", true},
        {"Caf\xE9", false},              // Latin-1 / Windows-1252
        {"\xC3", false},                 // cut short
        {"\xC0\xAF", false},             // overlong
        {"\xED\xA0\x80", false},         // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", false},     // beyond U+10FFFF
        {"\x80 stray continuation", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.utf8) << c.text;
}

TEST(CodePage, ReadsLegacyBytesAndLeavesAsciiAsItIs) {
    EXPECT_EQ(LegacyToUtf8("Caf\xE9 B\xFCro"), "Caf\xC3\xA9 B\xC3\xBCro");
    EXPECT_EQ(LegacyToUtf8("C:\\Tools\\x.exe"), "C:\\Tools\\x.exe");
    EXPECT_EQ(LegacyToUtf8(""), "");
}

TEST(CodePage, ReadsTheNamedCodePagesAndRefusesWhatTheyCannotHold) {
    struct Case {
        unsigned codePage;
        const char* bytes;
        std::optional<std::string> utf8;
    };
    const Case cases[] = {
        {1252, "\x80 \x93q\x94 \xE9", "\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D \xC3\xA9"},
        {28591, "\x80 \xE9", "\xC2\x80 \xC3\xA9"},
        {20127, "plain", "plain"},
        {kCodePageUtf8, "\xE6\x97\xA5\xF0\x9F\x98\x80", "\xE6\x97\xA5\xF0\x9F\x98\x80"},
        {kCodePageUtf8, "caf\xE9", std::nullopt},
        {4242424, "text", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CodePageToUtf8(c.bytes, c.codePage), c.utf8) << c.codePage << " " << c.bytes;
}

TEST(CodePage, ReadsATextFileAsUtf8WhenItIsElseInTheLegacyCodePage) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {"", ""},
        {"\xEF\xBB\xBF", ""},
        {"\xEF\xBB\xBF<a \xD0\x96/>", "<a \xD0\x96/>"},
        {"<a \xCE\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80/>", "<a \xCE\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80/>"},
        {"<a caf\xE9/>", "<a caf\xC3\xA9/>"},
        // A mark says UTF-8 even when a byte after it is damaged.
        {"\xEF\xBB\xBF\xE9t\xC3\xA9", "\xEF\xBF\xBDt\xC3\xA9"},
        // Mostly UTF-8: only the stray byte is read in the legacy code page.
        {"<a \xD0\x96\xD0\x96 caf\xE9/>", "<a \xD0\x96\xD0\x96 caf\xC3\xA9/>"},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE9", "\xE6\x97\xA5\xE6\x9C\xAC\xC3\xA9"},
        // Mostly legacy: a sequence that happens to be well-formed UTF-8 does not make it UTF-8.
        {"caf\xE9 \xC3\xA9 b\xFCro", "caf\xC3\xA9 \xC3\x83\xC2\xA9 b\xC3\xBCro"},
        // Only a leading mark is one.
        {"x\xEF\xBB\xBF", "x\xEF\xBB\xBF"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFileToUtf8(c.bytes), c.utf8) << c.bytes;
}

}  // namespace
}  // namespace zelk
