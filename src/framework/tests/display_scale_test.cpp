#include "framework/display_scale.h"

#include <gtest/gtest.h>

#include <climits>

namespace zelk {
namespace {

struct ScaleCase {
    int percent;
    int dpi;
    int sizeAt100;
    int scaled;
};

// The seven scales Windows offers, each with sizes whose exact products land on a half, just
// below and just above one: the half goes away from zero, as MulDiv rounds.
TEST(DisplayScale, ScalesSizesAtEverySystemScaleRoundingHalvesAwayFromZero) {
    const ScaleCase cases[] = {
        {100, 96, 13, 13},   {100, 96, -7, -7},
        {125, 120, 2, 3},    {125, 120, 6, 8},     {125, 120, 3, 4},   {125, 120, 1, 1},   {125, 120, -2, -3},
        {125, 120, 540, 675}, {125, 120, 13, 16},  {125, 120, -6, -8},
        {150, 144, 1, 2},    {150, 144, 3, 5},     {150, 144, -1, -2}, {150, 144, 540, 810}, {150, 144, 7, 11},
        {175, 168, 2, 4},    {175, 168, 1, 2},     {175, 168, 3, 5},   {175, 168, 5, 9},   {175, 168, 6, 11},
        {175, 168, -2, -4},  {175, 168, -5, -9},   {175, 168, 540, 945},
        {200, 192, 7, 14},   {200, 192, -7, -14},  {200, 192, 0, 0},
        {250, 240, 1, 3},    {250, 240, 3, 8},     {250, 240, -1, -3}, {250, 240, 13, 33},
        {300, 288, 7, 21},   {300, 288, -9, -27},
    };
    for (const ScaleCase& c : cases) {
        const DisplayScale scale = DisplayScale::FromPercent(c.percent);
        EXPECT_EQ(scale.Dpi(), c.dpi) << c.percent << " %";
        EXPECT_EQ(scale.Percent(), c.percent);
        EXPECT_EQ(scale.Scale(c.sizeAt100), c.scaled) << c.percent << " % of " << c.sizeAt100;
    }
}

TEST(DisplayScale, UnscalesPointerPositionsBackToTheSizeTheyCameFrom) {
    for (int percent : {100, 125, 150, 175, 200, 250, 300}) {
        const DisplayScale scale = DisplayScale::FromPercent(percent);
        for (int size = -301; size <= 301; size += 7) {
            EXPECT_EQ(scale.Unscale(scale.Scale(size)), size) << percent << " % " << size;
        }
    }
    // Between two scaled sizes the nearer one wins, halves away from zero.
    const DisplayScale at175 = DisplayScale::FromPercent(175);
    EXPECT_EQ(at175.Unscale(9), 5);   // 5.14
    EXPECT_EQ(at175.Unscale(10), 6);  // 5.71
    EXPECT_EQ(at175.Unscale(-10), -6);
}

TEST(DisplayScale, RectanglesThatShareAnEdgeAt100ShareItScaled) {
    const DisplayScale scale = DisplayScale::FromPercent(125);
    const Rect left = scale.Scale(Rect{-3, 1, 5, 9});
    const Rect right = scale.Scale(Rect{5, 1, 11, 9});
    EXPECT_EQ(left, (Rect{-4, 1, 6, 11}));
    EXPECT_EQ(left.right, right.left);
    EXPECT_EQ(scale.Scale(Point{-6, 7}), (Point{-8, 9}));
}

TEST(DisplayScale, OutOfRangeDpiCountsAsUnscaledAndHugeSizesSaturate) {
    EXPECT_TRUE(DisplayScale(0).IsUnscaled());
    EXPECT_TRUE(DisplayScale(-192).IsUnscaled());
    EXPECT_TRUE(DisplayScale(100000).IsUnscaled());
    EXPECT_FALSE(DisplayScale(97).IsUnscaled());
    const DisplayScale at300 = DisplayScale::FromPercent(300);
    EXPECT_EQ(at300.Scale(INT_MAX), INT_MAX);
    EXPECT_EQ(at300.Scale(INT_MIN), INT_MIN);
    EXPECT_EQ(at300.Unscale(INT_MIN), -715827883);  // -715827882.67
}

// A point laid out at one scale, moved to the same layout at another: what a drag's anchor
// becomes when the launcher is laid out afresh at another scale in the middle of the drag.
TEST(DisplayScale, MovesPointsBetweenScalesThroughTheExactRatio) {
    const DisplayScale at100;
    const DisplayScale at150 = DisplayScale::FromPercent(150);
    const DisplayScale at200 = DisplayScale::FromPercent(200);
    EXPECT_EQ(at200.From(at100, Point{13, -7}), (Point{26, -14}));
    EXPECT_EQ(at100.From(at200, Point{26, -14}), (Point{13, -7}));
    // 150 % to 200 % directly, not through a rounded 100 % position: 7 at 150 % is 9.33 at 200 %.
    EXPECT_EQ(at200.From(at150, Point{7, 3}), (Point{9, 4}));
    EXPECT_EQ(at150.From(at150, Point{7, 3}), (Point{7, 3}));
}

}  // namespace
}  // namespace zelk
