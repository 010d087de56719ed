/*
 * Ties the text helpers to the C library behaviour they copy: atoi-like and strtol-like parsing
 * that saturates, %s-only formatting that never reads its arguments as formats, and trimming and
 * lower-casing that touch ASCII only.
 */
#include "framework/text.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(ParseLeadingInt, ReadsLikeAtoi) {
    struct Case { const char* text; int value; };
    // Too many digits saturate to INT_MAX or INT_MIN instead of wrapping, and a sign followed by a
    // space reads no digits, so the result is 0.
    const Case cases[] = {
        {"540", 540}, {"  -12px", -12}, {"+7", 7}, {"abc", 0}, {"", 0}, {"12%", 12},
        {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}, {"- 5", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseLeadingInt(c.text), c.value) << c.text;
}

TEST(ParseLeadingHex, ReadsLikeStrtolBase16) {
    EXPECT_EQ(ParseLeadingHex("FF8000"), 0xFF8000);
    EXPECT_EQ(ParseLeadingHex("0x00ff00"), 0x00FF00);
    // A leading '#' is not a hex digit, so no digits are read and the result is 0.
    EXPECT_EQ(ParseLeadingHex("#FF0000"), 0);
    EXPECT_EQ(ParseLeadingHex("12zz"), 0x12);
    EXPECT_EQ(ParseLeadingHex("0x"), 0);
}

TEST(FormatText, SeveralArgumentsFillTheirPlacesInTurn) {
    EXPECT_EQ(FormatTextWith("Its %s entries move to %s.", {"90", "Games"}), "Its 90 entries move to Games.");
    // Arguments are not read again as formats; places beyond the arguments stay as written.
    EXPECT_EQ(FormatTextWith("%s|%s|%s %d 100%%", {"%s", "b"}), "%s|b|%s %d 100%");
    EXPECT_EQ(FormatTextWith("none", {}), "none");
}

TEST(FormatText, ExpandsOnlyOneStringArgument) {
    EXPECT_EQ(FormatText("Use %s now?", "german"), "Use german now?");
    EXPECT_EQ(FormatText("100%% %s %s %d", "x"), "100% x %s %d");
}

TEST(TextHelpers, TrimLowerReplace) {
    EXPECT_EQ(TrimWhite("  a b \r\n"), "a b");
    EXPECT_EQ(ToLowerAscii("MiSc\xC4"), "misc\xC4");
    EXPECT_EQ(ReplaceAll("a\\nb\\n", "\\n", "\n"), "a\nb\n");
}

}  // namespace
}  // namespace zelk
