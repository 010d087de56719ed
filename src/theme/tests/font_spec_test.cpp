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

}  // namespace
}  // namespace zelk
