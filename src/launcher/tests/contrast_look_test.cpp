#include "launcher/contrast_look.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

constexpr ColorRef kBlack = MakeRgb(0, 0, 0);
constexpr ColorRef kWhite = MakeRgb(255, 255, 255);
constexpr ColorRef kCyan = MakeRgb(0, 255, 255);
constexpr ColorRef kGreen = MakeRgb(0, 255, 0);
constexpr ColorRef kYellow = MakeRgb(255, 255, 0);

TEST(ContrastLook, TakesTheSystemColoursForEachPart) {
    // A dark high-contrast scheme: white on black, the focus cyan with black text.
    const ContrastLook look = ContrastLookOf({kBlack, kWhite, kCyan, kBlack, kGreen}, kKeyColor);
    EXPECT_EQ(look.background, kBlack);
    EXPECT_EQ(look.text, kWhite);
    EXPECT_EQ(look.focusFill, kCyan);
    EXPECT_EQ(look.focusText, kBlack);
    EXPECT_EQ(look.hintText, kGreen);
    EXPECT_EQ(look.focusFrame, kWhite);
    EXPECT_EQ(look.hotFrame, kCyan);
    EXPECT_EQ(look.focusWidth, 2);
}

TEST(ContrastLook, TheFocusFrameAndHotFrameAlwaysStandOut) {
    struct Case {
        SystemColors colors;
        ColorRef focusFrame;
        ColorRef hotFrame;
    };
    const Case cases[] = {
        // The caption colour is the highlight too: the frame takes the highlight's caption colour.
        {{kBlack, kYellow, kYellow, kBlack, kGreen}, kBlack, kYellow},
        // The highlight is the background: the hot frame takes the caption colour.
        {{kWhite, kBlack, kWhite, kBlack, kGreen}, kBlack, kBlack},
    };
    for (const Case& c : cases) {
        const ContrastLook look = ContrastLookOf(c.colors, kKeyColor);
        EXPECT_EQ(look.focusFrame, c.focusFrame);
        EXPECT_NE(look.focusFrame, look.focusFill);
        EXPECT_EQ(look.hotFrame, c.hotFrame);
        EXPECT_NE(look.hotFrame, look.background);
    }
}

TEST(ContrastLook, NothingIsDrawnInTheKeyColour) {
    constexpr ColorRef key = MakeRgb(1, 2, 3);
    const ContrastLook look = ContrastLookOf({key, key, key, key, key}, key);
    for (ColorRef c : {look.background, look.text, look.focusFill, look.focusText, look.hintText}) {
        EXPECT_NE(c, key);
        EXPECT_EQ(c, MakeRgb(2, 2, 3));
    }
    // A key with full red steps down instead.
    EXPECT_EQ(ContrastLookOf({MakeRgb(255, 0, 0), kBlack, kBlack, kWhite, kBlack}, MakeRgb(255, 0, 0)).background,
              MakeRgb(254, 0, 0));
}

TEST(ContrastLook, TheFocusFrameGrowsWithTheDisplayScaleButNeverBelowTwoPixels) {
    struct Case { int scale; int width; };
    const Case cases[] = {{100, 2}, {125, 3}, {150, 3}, {200, 4}, {300, 6}, {50, 2}, {0, 2}, {-100, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(ContrastLookOf({kBlack, kWhite, kCyan, kBlack, kGreen}, kKeyColor, c.scale).focusWidth, c.width) << c.scale;
    }
}

}  // namespace
}  // namespace zelk
