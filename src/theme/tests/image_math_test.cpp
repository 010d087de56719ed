/*
 * Tests the pure pixel arithmetic behind theme drawing. It covers premultiplied 16-bit gradient
 * vertices, nearest-neighbour index tables and the scaling that uses them over strided pixel
 * views, and turning a mask's blue channel into alpha. It also covers premultiplying colour by
 * alpha, capping alpha, and the size bounds that decide whether an image or rectangle may be
 * drawn.
 */
#include "theme/image_math.h"

#include <gtest/gtest.h>

#include <numeric>

namespace zelk {
namespace {

// Expected vertices read x, y, red, green, blue, alpha. Each channel is first scaled by alpha /
// 255, then shifted left by 8, so 255 at full alpha becomes 0xFF00 and 128 becomes 0x8000.
TEST(GradientVertices, PremultiplyEachChannelBeforeWideningTo16Bits) {
    struct Case {
        ColorRef color;
        std::uint8_t alpha;
        GradientVertex expected;
    };
    const Case cases[] = {
        {MakeRgb(255, 0, 0), 255, {0, 0, 0xFF00, 0, 0, 0xFF00}},
        {MakeRgb(255, 0, 0), 0, {0, 0, 0, 0, 0, 0}},
        {MakeRgb(255, 255, 255), 128, {0, 0, 0x8000, 0x8000, 0x8000, 0x8000}},
        // 200 * 100 / 255 = 78.4 and 10 * 100 / 255 = 3.9 truncate before the shift.
        {MakeRgb(200, 10, 1), 100, {0, 0, 78 * 256, 3 * 256, 0, 100 * 256}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeGradientVertex(0, 0, c.color, c.alpha), c.expected) << "alpha " << int(c.alpha);
    }
}

// The first vertex sits at the origin with the first colour. The second sits at the bitmap's width
// and height. Alpha 0 premultiplies the blue end to all zeros.
TEST(GradientVertices, SpanTheWholeBitmapFromFirstToSecondColour) {
    const auto v = GradientVertices(30, 40, GradientEnds{MakeRgb(255, 0, 0), 255, MakeRgb(0, 0, 255), 0});
    EXPECT_EQ(v[0], (GradientVertex{0, 0, 0xFF00, 0, 0, 0xFF00}));
    EXPECT_EQ(v[1], (GradientVertex{30, 40, 0, 0, 0, 0}));
}

// The index for destination i is i times source / destination in float, truncated. 3 to 2 has
// factor 1.5, giving 0 and 1. 2 to 5 has factor 0.4, so 0, 0.4, 0.8, 1.2, 1.6 truncate to 0, 0, 0,
// 1, 1. A zero or negative size on either side gives no indices.
TEST(NearestSourceIndices, SampleByTruncatedSinglePrecisionFactor) {
    std::vector<int> even(50);
    for (int i = 0; i < 50; ++i) even[static_cast<size_t>(i)] = 2 * i;
    EXPECT_EQ(NearestSourceIndices(100, 50), even);
    EXPECT_EQ(NearestSourceIndices(3, 2), (std::vector<int>{0, 1}));
    EXPECT_EQ(NearestSourceIndices(2, 5), (std::vector<int>{0, 0, 0, 1, 1}));
    std::vector<int> same(7);
    std::iota(same.begin(), same.end(), 0);
    EXPECT_EQ(NearestSourceIndices(7, 7), same);
    EXPECT_TRUE(NearestSourceIndices(0, 5).empty());
    EXPECT_TRUE(NearestSourceIndices(5, 0).empty());
    EXPECT_TRUE(NearestSourceIndices(5, -3).empty());
}

// Destinations run 1, 4, 13, 40, 121, 364, 1093 and 3280, and sources 1, 8, ... 295. The last
// index must stay below the source width despite float rounding.
TEST(NearestSourceIndices, NeverLeaveTheSourceForAnySizePair) {
    for (int source = 1; source <= 300; source += 7) {
        for (int destination = 1; destination <= 8192; destination = destination * 3 + 1) {
            const std::vector<int> indices = NearestSourceIndices(source, destination);
            ASSERT_EQ(indices.size(), static_cast<size_t>(destination));
            EXPECT_GE(indices.front(), 0);
            EXPECT_LT(indices.back(), source) << source << " -> " << destination;
        }
    }
}

// Column factor 4 / 2 = 2 and row factor 1. Whole 32-bit values are copied, so zero-alpha pixels
// keep their colour and are not premultiplied.
TEST(ScaleNearest, CopiesWholePixelsFromEverySecondColumnAndEveryRow) {
    // 4 x 2 source, each pixel distinct, into 2 x 2: columns 0 and 2, rows 0 and 1.
    std::uint32_t source[8] = {0xFF000001, 0x80000002, 0x00000003, 0x12345678,
                               0xFF000011, 0x80000012, 0x00000013, 0x9ABCDEF0};
    std::uint32_t destination[4] = {};
    ScaleNearest(ConstPixelView{source, 4, 2, 4}, PixelView{destination, 2, 2, 2});
    EXPECT_EQ(destination[0], 0xFF000001u);
    EXPECT_EQ(destination[1], 0x00000003u);
    EXPECT_EQ(destination[2], 0xFF000011u);
    EXPECT_EQ(destination[3], 0x00000013u);
}

// The 0xDEAD padding past each source row is never read. Factor 0.5 repeats each column twice.
TEST(ScaleNearest, HonoursRowStridesOnBothSides) {
    // Source rows 3 pixels apart holding 2 pixels; destination rows 4 apart holding 4 pixels.
    std::uint32_t source[6] = {1, 2, 0xDEAD, 3, 4, 0xDEAD};
    std::uint32_t destination[8] = {};
    ScaleNearest(ConstPixelView{source, 2, 2, 3}, PixelView{destination, 4, 2, 4});
    EXPECT_EQ(std::vector<std::uint32_t>(destination, destination + 8),
              (std::vector<std::uint32_t>{1, 1, 2, 2, 3, 3, 4, 4}));
}

// Blue is the low byte. 0xFFFFFF00 has blue 0 and makes the pixel fully transparent, while 0xC8 =
// 200 becomes alpha 0xC8. The colour bytes are not premultiplied.
TEST(ApplyMaskAlpha, TakesTheMaskBlueChannelAsAlphaAndKeepsColour) {
    std::uint32_t image[2] = {0xFF112233, 0x00445566};
    const std::uint32_t mask[2] = {0xFFFFFF00, 0x000000C8};  // blue 0 (red/green set), blue 200
    ASSERT_TRUE(ApplyMaskAlpha(PixelView{image, 2, 1, 2}, ConstPixelView{mask, 2, 1, 2}));
    EXPECT_EQ(image[0], 0x00112233u);
    EXPECT_EQ(image[1], 0xC8445566u);
}

// A mismatch in either width or height returns false before any pixel is written.
TEST(ApplyMaskAlpha, IgnoresAMaskOfAnotherSize) {
    std::vector<std::uint32_t> image(100 * 100, 0xFF0000FF);
    std::vector<std::uint32_t> mask(99 * 100, 0);
    EXPECT_FALSE(ApplyMaskAlpha(PixelView{image.data(), 100, 100, 100}, ConstPixelView{mask.data(), 99, 100, 99}));
    EXPECT_FALSE(ApplyMaskAlpha(PixelView{image.data(), 100, 100, 100}, ConstPixelView{mask.data(), 100, 99, 100}));
    EXPECT_EQ(image.front(), 0xFF0000FFu);
    EXPECT_EQ(image.back(), 0xFF0000FFu);
}

// 0x80FF0000 has alpha 128, and red 255 * 128 / 255 = 128 gives 0x80.
TEST(Premultiply, ScalesColourByAlphaRounded) {
    EXPECT_EQ(Premultiply(0xFF123456), 0xFF123456u);
    EXPECT_EQ(Premultiply(0x00FFFFFF), 0u);
    EXPECT_EQ(Premultiply(0x80FF0000), 0x80800000u);  // 255 * 128 / 255 = 128
    EXPECT_EQ(Premultiply(0x40FF8001), 0x40402000u);  // 128 * 64 / 255 = 32.1, 1 * 64 / 255 rounds to 0
}

// A negative cap means no cap. A cap only lowers alpha, so caps of 250 or 300 leave the value as
// it is.
TEST(CappedAlpha, LowersToANonNegativeCapOnly) {
    struct Case {
        std::uint8_t alpha;
        int cap;
        std::uint8_t expected;
    };
    const Case cases[] = {{200, 120, 120}, {200, 250, 200}, {200, -1, 200}, {200, 200, 200},
                          {200, 0, 0},     {255, 300, 255}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CappedAlpha(c.alpha, c.cap), c.expected) << int(c.alpha) << " cap " << c.cap;
    }
}

// Each side must lie in 1 to 8192 inclusive.
TEST(IsDrawableImageSize, RefusesEmptyAndAbsurdSizes) {
    EXPECT_TRUE(IsDrawableImageSize(1, 1));
    EXPECT_TRUE(IsDrawableImageSize(8192, 8192));
    EXPECT_FALSE(IsDrawableImageSize(8193, 1));
    EXPECT_FALSE(IsDrawableImageSize(1, 8193));
    EXPECT_FALSE(IsDrawableImageSize(0, 10));
    EXPECT_FALSE(IsDrawableImageSize(10, -1));
}

// -5 to 95 spans 100 and 10 to 60 spans 50. A right edge left of the left edge, a zero height, an
// extent over 8192, or an extent that does not fit 32 bits (4294967295 for the widest rectangle)
// gives no size.
TEST(DrawableSizeOf, GivesTheSizeOfSaneRectanglesOnly) {
    const auto size = DrawableSizeOf(Rect{-5, 10, 95, 60});
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 100);
    EXPECT_EQ(size->height, 50);
    EXPECT_FALSE(DrawableSizeOf(Rect{10, 0, 5, 10}).has_value());
    EXPECT_FALSE(DrawableSizeOf(Rect{0, 0, 10, 0}).has_value());
    EXPECT_FALSE(DrawableSizeOf(Rect{0, 0, 8193, 10}).has_value());
    EXPECT_FALSE(DrawableSizeOf(Rect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}).has_value());
    EXPECT_FALSE(DrawableSizeOf(Rect{INT32_MAX, 0, INT32_MIN, 10}).has_value());
}

}  // namespace
}  // namespace zelk
