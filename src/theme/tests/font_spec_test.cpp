#include "theme/font_spec.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelk {
namespace {

TEST(FitFontHeightTest, FirstTryIsJustBelowTheSmallerOfMaximumAndRectHeight) {
    struct Case {
        int maximum;
        int rectHeight;
        int firstHeight;
    };
    // 0.01f lies below 0.01, so 100 % of the base truncates one pixel short.
    const Case cases[] = {{20, 30, 19}, {40, 30, 29}, {30, 30, 29}, {1, 30, 0}, {0, 30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.maximum << " in " << c.rectHeight);
        std::vector<int> tried;
        const int height = FitFontHeightByPercent(c.maximum, c.rectHeight, [&](int h) {
            tried.push_back(h);
            return true;  // nothing to measure: every text fits at once
        });
        EXPECT_EQ(height, c.firstHeight);
        EXPECT_EQ(tried, std::vector<int>{c.firstHeight});
    }
}

TEST(FitFontHeightTest, StepsDownOnePercentUntilTheTextsFit) {
    std::vector<int> tried;
    // Fits from 14 pixels on: base 20 gives 19 (100 %), 18 (95 %)... down to the first height <= 14.
    const int height = FitFontHeightByPercent(20, 100, [&](int h) {
        tried.push_back(h);
        return h <= 14;
    });
    EXPECT_EQ(height, 14);
    ASSERT_FALSE(tried.empty());
    EXPECT_EQ(tried.front(), 19);
    for (size_t i = 1; i < tried.size(); ++i) EXPECT_LE(tried[i], tried[i - 1]);
    // 75 % of 20 is 14.99..., the first percentage that reaches 14.
    EXPECT_EQ(tried.size(), 26u);
}

TEST(FitFontHeightTest, GivesUpAfterTwoPercentWithMinusOne) {
    std::vector<int> tried;
    const int height = FitFontHeightByPercent(200, 200, [&](int h) {
        tried.push_back(h);
        return false;
    });
    EXPECT_EQ(height, -1);
    ASSERT_EQ(tried.size(), 99u);  // 100 % down to 2 %
    EXPECT_EQ(tried.front(), 199);
    EXPECT_EQ(tried.back(), 3);  // trunc(200 * 2 * 0.0099999998)
}

TEST(FontSpecTest, CopiesCarryTheDescriptionOnly) {
    FontSpec original("Tahoma", 12, true, false);
    FontSpec copy = original;
    EXPECT_TRUE(copy.SameDescription(original));

    FontSpec assigned;
    assigned = original;
    EXPECT_EQ(assigned.face, "Tahoma");
    EXPECT_EQ(assigned.size, 12);
    EXPECT_TRUE(assigned.bold);
    EXPECT_FALSE(assigned.italics);

    const FontSpec defaults;
    EXPECT_EQ(defaults.face, "Arial");
    EXPECT_EQ(defaults.size, 10);
    EXPECT_FALSE(defaults.bold || defaults.italics);
}

// Themes name their fonts in any script ("ＭＳ ゴシック"); the LOGFONT field holds 31 UTF-16 units.
TEST(FaceNameUnitsTest, KeepsWholeCharactersWithinThirtyOneUnits) {
    struct Case {
        const char* what;
        std::string face;
        std::u16string units;
    };
    const std::u16string x30(30, u'x');
    const Case cases[] = {
        {"empty", "", u""},
        {"ASCII", "Tahoma", u"Tahoma"},
        {"full-width Japanese", "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF",
         u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF"},
        {"Cyrillic", "\xD0\xA8\xD1\x80\xD0\xB8\xD1\x84\xD1\x82", u"\u0428\u0440\u0438\u0444\u0442"},
        {"31 units exactly", std::string(31, 'y'), std::u16string(31, u'y')},
        {"cut at 31", std::string(40, 'x'), std::u16string(31, u'x')},
        {"a pair that fits whole", std::string(29, 'x') + "\xF0\x9F\x98\x80", std::u16string(29, u'x') + u"\U0001F600"},
        {"a pair across the end is left out", std::string(30, 'x') + "\xF0\x9F\x98\x80z", x30},
        {"a character of three bytes is one unit", std::string(30, 'x') + "\xE6\x97\xA5zz", x30 + u"\u65E5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FaceNameUnits(c.face), c.units);
        EXPECT_LE(FaceNameUnits(c.face).size(), kFaceNameUnits);
    }
}

}  // namespace
}  // namespace zelk
