#include "dialogs/about_rtf.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(AboutRtf, EscapesWhatRtfWouldReadAsCommands) {
    EXPECT_EQ(RtfEscape("plain text"), "plain text");
    EXPECT_EQ(RtfEscape("a\\b{c}d"), "a\\\\b\\{c\\}d");
    EXPECT_EQ(RtfEscape("}{\\rtf1\\field"), "\\}\\{\\\\rtf1\\\\field");
    EXPECT_EQ(RtfEscape("\xFC\x80"), "\\'fc\\'80");
    EXPECT_EQ(RtfEscape("one\r\ntwo"), "one\\line two");
}

TEST(AboutRtf, TheDocumentNamesZelkTheVersionAndTheCredit) {
    const std::string document = AboutDocument("1.1.3", "By {Jo}");
    EXPECT_EQ(document.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Tahoma;}}", 0), 0u);
    EXPECT_NE(document.find("\\b\\f0\\fs32 Zelk\\b0\\fs22  v1.1.3\\cf0\\par"), std::string::npos);
    EXPECT_NE(document.find(" By \\{Jo\\}\\par\\par}"), std::string::npos);
    // Braces balance, so a credit cannot close the document early.
    int depth = 0;
    for (size_t i = 0; i < document.size(); ++i) {
        if (document[i] == '\\') {
            ++i;
            continue;
        }
        depth += document[i] == '{' ? 1 : document[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, i + 1 < document.size() ? 1 : 0) << document.substr(0, i);
    }
    EXPECT_EQ(depth, 0);
}

TEST(AboutRtf, OnlyWebAddressesAreOpened) {
    EXPECT_EQ(WebAddressOf("http://example.org"), "http://example.org");
    EXPECT_EQ(WebAddressOf("HTTPS://example.org/x"), "HTTPS://example.org/x");
    EXPECT_EQ(WebAddressOf("www.example.org"), "http://www.example.org");
    EXPECT_EQ(WebAddressOf("https://"), std::nullopt);
    EXPECT_EQ(WebAddressOf("www."), std::nullopt);
    EXPECT_EQ(WebAddressOf("file:///C:/Windows/system32/calc.exe"), std::nullopt);
    EXPECT_EQ(WebAddressOf("C:\\Windows\\notepad.exe"), std::nullopt);
    EXPECT_EQ(WebAddressOf("mailto:a@b.c"), std::nullopt);
    EXPECT_EQ(WebAddressOf(" http://x"), std::nullopt);
}

TEST(AboutRtf, LinkBoxHoldsTheEscapedText) {
    EXPECT_NE(LinkBoxDocument("More {themes}").find("\\fs17 More \\{themes\\}}}"), std::string::npos);
}

}  // namespace
}  // namespace zelk
