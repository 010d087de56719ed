#include "theme/config_values.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(ConfigValuesTest, HexColoursBecomeColorRefsWithRedInTheLowByte) {
    struct Case {
        const char* text;
        ColorRef expected;
    };
    const Case cases[] = {
        {"FF8000", 0x000080FF},
        {"00FF00", 0x0000FF00},
        {"0000ff", 0x00FF0000},
        {"0x102030", 0x00302010},  // a leading 0x is accepted
        {"#FF0000", 0},            // '#' stops the number at once
        {"", 0},
        {"zz", 0},
        {"12G456", 0x00120000},    // parsing stops at the first non-hex character: 0x12 is blue
        {" -1", 0x00FFFFFF},       // strtol's sign: every low byte set
        {"7BCDEF99", 0x0099EFCD},  // more than six digits: the low three bytes count
        {"ABCDEF99", 0x00FFFFFF},  // beyond a 32-bit long strtol saturates to 7FFFFFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseHexColor(c.text), c.expected);
    }
}

TEST(ConfigValuesTest, CoordinatesReadLikeAtoiWithAnOptionalPercent) {
    struct Case {
        const char* text;
        int value;
        bool percent;
    };
    const Case cases[] = {
        {"10", 10, false},      {"-10", -10, false}, {"50%", 50, true},      {"-25%", -25, true},
        {"  7 %", 7, true},     {"%", 0, true},      {"%30", 0, true},       {"abc", 0, false},
        {"", 0, false},         {"12px", 12, false}, {"12px%3", 12, true},   {"+4", 4, false},
        {"99999999999", 2147483647, false},          {"-99999999999%", -2147483647 - 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Coordinate coordinate = ParseCoordinate(c.text);
        EXPECT_EQ(coordinate.value, c.value);
        EXPECT_EQ(coordinate.percent, c.percent);
    }
}

TEST(ConfigValuesTest, FlagsAreFoundAnywhereInTheLoweredText) {
    struct Case {
        const char* text;
        std::uint32_t flags;
    };
    const Case cases[] = {
        {"centerx", kCenterHorizontally},
        {"CenterY", kCenterVertically},
        {"centerx|centery", kCenterHorizontally | kCenterVertically},
        {"CENTERYCENTERX", kCenterHorizontally | kCenterVertically},
        {"centerxy", kCenterHorizontally},  // a longer word containing centerx counts
        {"center x", 0},
        {"centre", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseCenteringFlags(c.text), c.flags);
    }
}

}  // namespace
}  // namespace zelk
