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

TEST(ContrastSizes, GrowWithTheLaunchersScaleButNeverBelowTheirSizeAt100) {
    struct Case { int dpi; ContrastSizes sizes; };
    const Case cases[] = {
        {96, {2, 1, 6, 2}},  {120, {3, 1, 8, 3}},  {144, {3, 2, 9, 3}}, {192, {4, 2, 12, 4}},
        {288, {6, 3, 18, 6}}, {48, {2, 1, 6, 2}},  // below 100 %: kept at 100 %'s
        {0, {2, 1, 6, 2}},   // an unset scale counts as 100 %
    };
    for (const Case& c : cases) EXPECT_EQ(ContrastSizesAt(DisplayScale(c.dpi)), c.sizes) << c.dpi;
}

TEST(RunningMarkRect, SitsInsideTheFocusFrameOrNotAtAll) {
    const ContrastSizes at100 = ContrastSizesAt(DisplayScale(96));
    const ContrastSizes at200 = ContrastSizesAt(DisplayScale(192));
    struct Case { Rect cell; ContrastSizes sizes; Rect mark; };
    const Case cases[] = {
        {Rect{100, 0, 200, 100}, at100, Rect{104, 4, 110, 10}},
        {Rect{200, 0, 400, 200}, at200, Rect{208, 8, 220, 20}},
        // Just large enough: the mark keeps clear of the frame on the far side too.
        {Rect{0, 0, 14, 14}, at100, Rect{4, 4, 10, 10}},
        {Rect{0, 0, 13, 40}, at100, Rect{}},
        {Rect{0, 0, 40, 13}, at100, Rect{}},
        {Rect{}, at100, Rect{}},
    };
    for (const Case& c : cases) EXPECT_EQ(RunningMarkRect(c.cell, c.sizes), c.mark) << c.cell.left << "," << c.cell.right;
}

}  // namespace
}  // namespace zelk
