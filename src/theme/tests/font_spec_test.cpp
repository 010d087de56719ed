#include "theme/font_spec.h"

#include <gtest/gtest.h>

#include <climits>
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

// A caption of ten characters in a face whose small sizes are relatively wider, as hinting makes
// them: each character is half the height plus two pixels wide.
bool TenCharactersFit(int height, int width) { return 10 * (height / 2.0 + 2.0) <= width; }

TEST(FitScaledFontHeightTest, ACaptionAtAnyScaleIsItsHundredPercentSelfScaledAndStillFits) {
    // The label rectangle at 100 %: 70 x 14, where the caption fits at 10 pixels.
    constexpr int kWidth = 70;
    constexpr int kHeight = 14;
    const int at100 = FitScaledFontHeight(DisplayScale{}, INT_MAX, kWidth, kHeight, TenCharactersFit);
    ASSERT_EQ(at100, 10);
    EXPECT_EQ(at100, FitFontHeightByPercent(INT_MAX, kHeight, [](int h) { return TenCharactersFit(h, kWidth); }));
    for (const int percent : {125, 150, 175, 200, 300}) {
        const DisplayScale scale = DisplayScale::FromPercent(percent);
        for (const int maximum : {INT_MAX, scale.Scale(kHeight)}) {
            SCOPED_TRACE(::testing::Message() << percent << " % up to " << maximum);
            const int height = FitScaledFontHeight(scale, maximum, scale.Scale(kWidth), scale.Scale(kHeight),
                                                   TenCharactersFit);
            EXPECT_NEAR(height, at100 * percent / 100.0, 1.0);
            EXPECT_TRUE(TenCharactersFit(height, scale.Scale(kWidth)));
        }
    }
}

TEST(FitScaledFontHeightTest, AScaledHeightThatDoesNotFitStepsDownToOneThatDoes) {
    // A face that widens past 20 pixels: 20 fits 200 % of the 100 % fit (10), 19 is the next that does not.
    const auto widening = [](int height, int width) { return 10 * (height / 2.0 + 2.0) + (height >= 20 ? 30 : 0) <= width; };
    const DisplayScale twice = DisplayScale::FromPercent(200);
    EXPECT_EQ(FitScaledFontHeight(twice, INT_MAX, 140, 28, widening), 19);
    // Nothing fits a sliver at 100 % nor scaled.
    EXPECT_EQ(FitScaledFontHeight(twice, INT_MAX, 4, 28, TenCharactersFit), -1);
    // The maximum caps the scaled height as it capped the fit at 100 %.
    EXPECT_LE(FitScaledFontHeight(twice, 12, 400, 28, TenCharactersFit), 12);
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
