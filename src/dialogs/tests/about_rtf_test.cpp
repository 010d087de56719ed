/*
 * Tests the RTF helpers behind the about box. RtfEscape turns UTF-8 text into ASCII-only RTF.
 * AboutDocument and LinkBoxDocument wrap escaped text in complete documents, and WebAddressOf
 * decides which clicked link text may be opened. ReadEscaped reads the escaped controls back into
 * UTF-16, so a round trip can be compared with Utf8ToUtf16 of the input.
 */
#include "dialogs/about_rtf.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/utf8.h"

namespace zelk {
namespace {

TEST(AboutRtf, EscapesWhatRtfWouldReadAsCommands) {
    EXPECT_EQ(RtfEscape("plain text"), "plain text");
    // Backslash and both braces start RTF control words and groups, so each gets a backslash in
    // front. The "}{\\rtf1" case shows that a credit cannot open a nested document.
    EXPECT_EQ(RtfEscape("a\\b{c}d"), "a\\\\b\\{c\\}d");
    EXPECT_EQ(RtfEscape("}{\\rtf1\\field"), "\\}\\{\\\\rtf1\\\\field");
    // A CR LF pair becomes one \line control. The space after it ends the control word, so the
    // next letter is not read as part of it.
    EXPECT_EQ(RtfEscape("one\r\ntwo"), "one\\line two");
}

// Beyond ASCII every character is \uN? with N the signed 16-bit UTF-16 unit, so the document
// shows any script whatever the reader's code page.
TEST(AboutRtf, WritesCharactersBeyondAsciiAsUnicodeEscapes) {
    struct Case {
        const char* what;
        std::string text;
        std::string escaped;
    };
    const Case cases[] = {
        {"first beyond ASCII", "\xC2\x80", "\\u128?"},
        {"Latin", "Caf\xC3\xA9", "Caf\\u233?"},
        {"Cyrillic", "\xD0\x96\xD0\xB0", "\\u1046?\\u1072?"},
        {"Greek", "\xCE\xA9", "\\u937?"},
        {"Japanese", "\xE6\x97\xA5", "\\u26085?"},
        {"last positive", "\xE7\xBF\xBF", "\\u32767?"},
        {"first negative", "\xE8\x80\x80", "\\u-32768?"},
        {"full-width M", "\xEF\xBC\xAD", "\\u-211?"},
        {"emoji: a surrogate pair", "\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},
        {"last code point", "\xF4\x8F\xBF\xBF", "\\u-9217?\\u-8193?"},
        {"a digit after an escape", "\xC3\xA9" "5", "\\u233?5"},
        {"ill-formed bytes", "\xFC\x80", "\\u-3?\\u-3?"},
        {"cut short", "a\xE6\x97", "a\\u-3?\\u-3?"},
        {"mixed", "{\xCE\xA9}\\\n", "\\{\\u937?\\}\\\\\\line "},
    };
    // The digit case shows why every escape ends in ?: the fallback closes the number, so a
    // following 5 is not read as part of it.
    for (const Case& c : cases) EXPECT_EQ(RtfEscape(c.text), c.escaped) << c.what;
}

// A reader of the few controls RtfEscape writes: what a rich-text box makes of the escaped text.
std::u16string ReadEscaped(std::string_view rtf) {
    std::u16string text;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] != '\\') {
            // Plain bytes are copied one to one. That is enough because RtfEscape writes only
            // ASCII, as the document test checks byte by byte.
            text += static_cast<char16_t>(rtf[i]);
        } else if (rtf.substr(i, 6) == "\\line ") {
            text += u'\n';
            // Five here plus the loop's own increment step over all six characters of "\line ".
            i += 5;
        } else if (rtf.substr(i, 2) == "\\u") {
            size_t end = i + 2;
            while (end < rtf.size() && rtf[end] != '?') ++end;
            // A negative N converts modulo 65536 into char16_t. So -10179 reads back as the unit
            // 55357, which is what the comparison with Utf8ToUtf16 needs.
            text += static_cast<char16_t>(std::stoi(std::string(rtf.substr(i + 2, end - i - 2))));
            // This lands on the ?, and the loop's increment then steps past it.
            i = end;  // the fallback character is skipped
        } else {
            // Any other backslash escapes the next character, so \{ reads back as { and a doubled
            // backslash as one.
            text += static_cast<char16_t>(rtf[++i]);
        }
    }
    return text;
}

TEST(AboutRtf, EscapedTextReadsBackAsItself) {
    const std::string texts[] = {
        "\xD0\x9F\xD0\xB5\xD1\x80\xD0\xB5\xD0\xB2\xD0\xBE\xD0\xB4: \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD {\\}",
        "\xCE\x9C\xCE\xB5\xCF\x84\xCE\xAC\xCF\x86\xCF\x81\xCE\xB1\xCF\x83\xCE\xB7\nline two",
        "\xE7\xBF\xBB\xE8\xA8\xB3 \xF0\x9F\x98\x80\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5 e\xCC\x81",
        "\\u1046? is no escape, \\'e9 neither",
    };
    // The last text looks like RTF escapes. Reading it back unchanged shows its backslashes were
    // escaped rather than passed through.
    for (const std::string& text : texts) EXPECT_EQ(ReadEscaped(RtfEscape(text)), Utf8ToUtf16(text)) << text;
}

TEST(AboutRtf, TheDocumentNamesZelkTheVersionAndTheCredit) {
    const std::string document = AboutDocument("1.1.3", "By {Jo} \xE6\x97\xA5");
    // rfind with position 0 can only match at the start, so this checks that the document opens
    // with this header.
    EXPECT_EQ(document.rfind("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset1 Tahoma;}}", 0), 0u);
    // No code page of its own: every character beyond ASCII is an escape, one fallback each.
    EXPECT_EQ(document.find("ansicpg"), std::string::npos);
    EXPECT_LT(document.find("\\uc1"), document.find("\\u26085?"));
    EXPECT_NE(document.find("\\b\\f0\\fs32 Zelk\\b0\\fs22  v1.1.3\\cf0\\par"), std::string::npos);
    EXPECT_NE(document.find(" By \\{Jo\\} \\u26085?\\par\\par}"), std::string::npos);
    // Braces balance, so a credit cannot close the document early.
    int depth = 0;
    for (size_t i = 0; i < document.size(); ++i) {
        // A backslash and the character after it are skipped together, so escaped braces and a
        // doubled backslash never count.
        if (document[i] == '\\') {
            ++i;
            continue;
        }
        depth += document[i] == '{' ? 1 : document[i] == '}' ? -1 : 0;
        // Depth must stay at least 1 until the last character, which alone may bring it to 0. An
        // unescaped brace in the credit would close the outer group early and fail here.
        ASSERT_GE(depth, i + 1 < document.size() ? 1 : 0) << document.substr(0, i);
    }
    EXPECT_EQ(depth, 0);
    for (char c : document) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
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
    // The escaped text comes last, right before the two closing braces at the end.
    EXPECT_NE(LinkBoxDocument("More {themes}").find("\\fs17 More \\{themes\\}}}"), std::string::npos);
    const std::string greek = LinkBoxDocument("\xCE\x98\xCE\xAD\xCE\xBC\xCE\xB1\xCF\x84\xCE\xB1");  // Θέματα
    EXPECT_NE(greek.find("\\fs17 \\u920?\\u941?\\u956?\\u945?\\u964?\\u945?}}"), std::string::npos);
    EXPECT_EQ(greek.find("ansicpg"), std::string::npos);
    EXPECT_LT(greek.find("\\uc1"), greek.find("\\u920?"));
}

}  // namespace
}  // namespace zelk
