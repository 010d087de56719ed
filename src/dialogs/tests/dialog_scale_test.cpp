#include "dialogs/dialog_scale.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(DialogScale, LengthsFollowTheWindowsScaleRoundedToPixels) {
    struct Case {
        int length;
        unsigned dpi;
        int scaled;
    };
    const Case cases[] = {
        {16, 96, 16},  {16, 120, 20},  {16, 144, 24},   {16, 192, 32},   {16, 288, 48},   // tab icons
        {108, 144, 162}, {258, 192, 516}, {258, 288, 774},                               // the about picture
        {3, 120, 4},   {3, 168, 5},    {1, 144, 2},     {-3, 144, -5},   {0, 192, 0},    // halves away from 0
        {7, 0, 7},     {7, 72, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaledForDpi(c.length, c.dpi), c.scaled) << c.length << " at " << c.dpi;
    }
    // Computed wide: a long length at a high scale does not wrap before the division.
    EXPECT_EQ(ScaledForDpi(1000000000, 192), 2000000000);
}

TEST(DialogScale, TheLargePictureIsShownAboveOneHundredPercent) {
    EXPECT_FALSE(UsesLargePicture(72));
    EXPECT_FALSE(UsesLargePicture(96));
    EXPECT_TRUE(UsesLargePicture(97));
    EXPECT_TRUE(UsesLargePicture(120));
    EXPECT_TRUE(UsesLargePicture(288));
    EXPECT_TRUE(UsesLargePicture(480));
}

}  // namespace
}  // namespace zelk
