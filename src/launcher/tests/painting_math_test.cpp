/*
 * Checks that MixRect and MixColor blend a normal and a mouse-over value by a hover fraction,
 * truncating toward zero, and that TriggerRect places a square of the given size in one of four
 * monitor corners, each with its own element name, rejecting any other corner.
 */
#include <gtest/gtest.h>

#include "launcher/hover_mix.h"
#include "launcher/trigger_placement.h"

namespace zelk {
namespace {

TEST(MixRect, MovesEachEdgeByTheHoverValue) {
    const Rect normal{10, 10, 50, 40};
    const Rect mouseOver{5, 0, 61, 45};
    EXPECT_EQ(MixRect(normal, mouseOver, 0.0f), normal);
    EXPECT_EQ(MixRect(normal, mouseOver, 1.0f), mouseOver);
    // Half-way, truncated toward zero: 7.5 -> 7, 5, 55.5 -> 55, 42.5 -> 42.
    EXPECT_EQ(MixRect(normal, mouseOver, 0.5f), (Rect{7, 5, 55, 42}));
    // Truncation toward zero on negatives: -10 + (-11 × 0.5) = -15.5 gives -15, not -16.
    EXPECT_EQ(MixRect(Rect{-10, -10, 0, 0}, Rect{-21, -21, 0, 0}, 0.5f), (Rect{-15, -15, 0, 0}));
}

TEST(MixColor, BlendsEachChannelTruncated) {
    const ColorRef normal = MakeRgb(0, 100, 255);
    const ColorRef mouseOver = MakeRgb(255, 101, 0);
    EXPECT_EQ(MixColor(normal, mouseOver, 0.0f), normal);
    EXPECT_EQ(MixColor(normal, mouseOver, 1.0f), mouseOver);
    // Red 127.5 and blue 127.5 truncate to 127; green 100.5 truncates to 100.
    EXPECT_EQ(MixColor(normal, mouseOver, 0.5f), MakeRgb(127, 100, 127));
    EXPECT_EQ(MixColor(MakeRgb(200, 0, 0), MakeRgb(100, 0, 0), 0.25f), MakeRgb(175, 0, 0));
}

TEST(TriggerRect, PutsTheSquareInTheConfiguredCorner) {
    const Rect monitor{0, 0, 1920, 1080};
    struct Case { int corner; Rect square; const char* element; };
    const Case cases[] = {
        {TRIGGER_CORNER_TL, {0, 0, 32, 32}, "triggerTL"},
        {TRIGGER_CORNER_TR, {1888, 0, 1920, 32}, "triggerTR"},
        {TRIGGER_CORNER_BR, {1888, 1048, 1920, 1080}, "triggerBR"},
        {TRIGGER_CORNER_BL, {0, 1048, 32, 1080}, "triggerBL"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TriggerRect(monitor, c.corner, 32), c.square) << c.corner;
        EXPECT_STREQ(TriggerElementName(c.corner), c.element);
    }
    // A monitor left of and above the primary: the bottom-left square ends at the monitor's
    // bottom, 824, and starts 10 above, at 814.
    EXPECT_EQ(TriggerRect(Rect{-1280, -200, 0, 824}, TRIGGER_CORNER_BL, 10), (Rect{-1280, 814, -1270, 824}));
    // Corners outside the four named ones give no rectangle and a null name.
    for (int corner : {-1, 4}) {
        EXPECT_FALSE(TriggerRect(monitor, corner, 32).has_value());
        EXPECT_EQ(TriggerElementName(corner), nullptr);
    }
}

}  // namespace
}  // namespace zelk
