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

TEST(CodePage, ConvertsBothWaysAndLeavesAsciiAsItIs) {
    EXPECT_EQ(SystemToUtf8("Caf\xE9 B\xFCro"), "Caf\xC3\xA9 B\xC3\xBCro");
    EXPECT_EQ(Utf8ToSystem("Caf\xC3\xA9 B\xC3\xBCro"), "Caf\xE9 B\xFCro");
    EXPECT_EQ(SystemToUtf8("C:\\Tools\\x.exe"), "C:\\Tools\\x.exe");
    EXPECT_EQ(Utf8ToSystem("C:\\Tools\\x.exe"), "C:\\Tools\\x.exe");
    // A character the code page lacks.
    EXPECT_EQ(Utf8ToSystem("\xE4\xB8\xAD"), "?");
}

}  // namespace
}  // namespace zelk
