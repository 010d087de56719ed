/*
 * Tests the pure pixel arithmetic of image_math. It covers gradient vertices and their
 * interpolation, source-over blending of premultiplied pixels, nearest-neighbour index tables and
 * scaling, mask alpha, premultiplication, alpha caps and size checks. Pixels are 32-bit words with
 * alpha in the top byte, seen through views that carry width, height and row stride. Several tests
 * fill memory outside the picture with marker values to show only the picture is read or written.
 * Expected values are worked out as the integer arithmetic the functions are checked for.
 */
#include "imaging/image_math.h"

#include <gtest/gtest.h>

#include <numeric>

namespace zelk {
namespace {

// Vertex fields are x, y, red, green, blue and alpha. Each colour channel becomes channel × alpha
// / 255, truncated, then shifted left by 8. For example, white at alpha 128 gives 255 × 128 / 255
// = 128, stored as 0x8000.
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

TEST(GradientVertices, SpanTheWholeBitmapFromFirstToSecondColour) {
    // The first vertex sits at the top-left with the first colour and the second at (width,
    // height) with the second. A second alpha of 0 zeroes every channel, even though the colour is
    // blue.
    const auto v = GradientVertices(30, 40, GradientEnds{MakeRgb(255, 0, 0), 255, MakeRgb(0, 0, 255), 0});
    EXPECT_EQ(v[0], (GradientVertex{0, 0, 0xFF00, 0, 0, 0xFF00}));
    EXPECT_EQ(v[1], (GradientVertex{30, 40, 0, 0, 0, 0}));
}

TEST(GradientColorAt, InterpolatesTheSixteenBitChannelsAndKeepsTheHighByte) {
    const GradientVertex red = MakeGradientVertex(0, 0, MakeRgb(255, 0, 0), 255);
    const GradientVertex clear = MakeGradientVertex(0, 100, MakeRgb(255, 0, 0), 0);
    // Each 16-bit channel is interpolated by position over length and only its high byte is kept.
    // Position 0 returns the first vertex's bytes unchanged.
    EXPECT_EQ(GradientColorAt(red, clear, 0, 100), 0xFFFF0000u);
    EXPECT_EQ(GradientColorAt(red, clear, 50, 100), 0x7F7F0000u);  // 0xFF00 / 2 = 0x7F80
    EXPECT_EQ(GradientColorAt(red, clear, 99, 100), 0x02020000u);  // 0xFF00 / 100 = 652
    const GradientVertex white = MakeGradientVertex(0, 0, MakeRgb(255, 255, 255), 128);
    EXPECT_EQ(GradientColorAt(white, white, 7, 10), 0x80808080u);
    // A zero length gives 0 rather than dividing by it.
    EXPECT_EQ(GradientColorAt(red, clear, 0, 0), 0u);
}

// The first argument is the destination and the second the premultiplied source. Each channel
// becomes source + destination × (255 − source alpha) / 255, rounded.
TEST(BlendOver, AddsTheSourceToWhatItsAlphaLeavesOfTheDestination) {
    EXPECT_EQ(BlendOver(0xFF0000FF, 0xFFFF0000), 0xFFFF0000u);  // opaque source replaces
    EXPECT_EQ(BlendOver(0x000000FF, 0x00000000), 0x000000FFu);  // transparent source keeps
    EXPECT_EQ(BlendOver(0x000000FF, 0x80800000), 0x8080007Fu);  // 255 * 127 / 255 = 127
    EXPECT_EQ(BlendOver(0x00FFFFFF, 0x40404040), 0x40FFFFFFu);  // 64 + 255 * 191 / 255
    // Every channel, every alpha: the rounded quotient, with no carry between channels.
    for (std::uint32_t alpha = 0; alpha < 256; alpha += 3) {
        for (std::uint32_t under = 0; under < 256; under += 5) {
            // Every source channel is at most alpha, as in a premultiplied pixel. Each sum
            // therefore stays within 255 and never carries into the next byte.
            const std::uint32_t source = (alpha << 24) | ((alpha / 2) << 16) | (alpha << 8) | (alpha / 3);
            // The green byte runs opposite to the others, so a mix-up between channels would show.
            const std::uint32_t destination = (under << 24) | (under << 16) | ((255 - under) << 8) | under;
            const std::uint32_t blended = BlendOver(destination, source);
            for (int shift = 0; shift < 32; shift += 8) {
                const std::uint32_t expected =
                    ((source >> shift) & 0xFF) + (((destination >> shift) & 0xFF) * (255 - alpha) + 127) / 255;
                ASSERT_EQ((blended >> shift) & 0xFF, expected) << alpha << " " << under << " " << shift;
            }
        }
    }
}

TEST(BlendGradient, FadesFromTheFirstVertexToTheSecondOverTheTarget) {
    // A 4 x 4 target of blue; a red-to-transparent gradient over its middle two columns, top down.
    std::vector<std::uint32_t> target(16, 0x000000FF);
    const auto vertices = GradientVertices(2, 4, GradientEnds{MakeRgb(255, 0, 0), 255, MakeRgb(255, 0, 0), 0});
    // The area is 2 wide and 4 tall, starting at column 1, and false makes it run top to bottom.
    // Row y takes position y of 4, and columns 0 and 3 are left alone. Row 0 is opaque red and
    // replaces the blue.
    BlendGradient(PixelView{target.data(), 4, 4, 4}, Rect{1, 0, 3, 4}, vertices, false);
    EXPECT_EQ(target[0], 0x000000FFu);
    EXPECT_EQ(target[1], 0xFFFF0000u);
    EXPECT_EQ(target[2], 0xFFFF0000u);
    EXPECT_EQ(target[3], 0x000000FFu);
    EXPECT_EQ(target[4 * 3 + 1], BlendOver(0x000000FF, GradientColorAt(vertices[0], vertices[1], 3, 4)));
    EXPECT_EQ(target[4 * 2 + 2], BlendOver(0x000000FF, GradientColorAt(vertices[0], vertices[1], 2, 4)));
}

TEST(BlendGradient, RunsAcrossWhenHorizontalAndTouchesOnlyTheTarget) {
    // The gradient's area sticks out of the target on the left: colours still count from its edge.
    std::vector<std::uint32_t> target(3 * 2, 0);
    const auto vertices = GradientVertices(6, 2, GradientEnds{MakeRgb(0, 0, 255), 255, MakeRgb(0, 255, 0), 255});
    // The area spans columns −3 to 3, six wide, so target column x takes position x + 3 of 6. The
    // target starts at 0 and is transparent, so each pixel ends up as the gradient colour itself.
    BlendGradient(PixelView{target.data(), 3, 2, 3}, Rect{-3, 0, 3, 2}, vertices, true);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(target[static_cast<size_t>(y * 3 + x)], GradientColorAt(vertices[0], vertices[1], x + 3, 6)) << x;
        }
    }
    std::vector<std::uint32_t> untouched(4, 7);
    // The area lies wholly outside the 2 × 2 target, so no pixel changes.
    BlendGradient(PixelView{untouched.data(), 2, 2, 2}, Rect{5, 5, 9, 9}, vertices, true);
    EXPECT_EQ(untouched, (std::vector<std::uint32_t>(4, 7)));
}

TEST(NearestSourceIndices, SampleByTruncatedSinglePrecisionFactor) {
    std::vector<int> even(50);
    for (int i = 0; i < 50; ++i) even[static_cast<size_t>(i)] = 2 * i;
    // Index i comes from truncating i × source / destination. For 3 → 2 that gives 0 and 1.5, so 0
    // and 1. For 2 → 5 it gives 0, 0.4, 0.8, 1.2 and 1.6, so 0, 0, 0, 1, 1.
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

TEST(NearestSourceIndices, NeverLeaveTheSourceForAnySizePair) {
    // Destinations run through 1, 4, 13, 40, 121, 364, 1093 and 3280. The test checks that the
    // last index stays below source despite rounding in the factor.
    for (int source = 1; source <= 300; source += 7) {
        for (int destination = 1; destination <= 8192; destination = destination * 3 + 1) {
            const std::vector<int> indices = NearestSourceIndices(source, destination);
            ASSERT_EQ(indices.size(), static_cast<size_t>(destination));
            EXPECT_GE(indices.front(), 0);
            EXPECT_LT(indices.back(), source) << source << " -> " << destination;
        }
    }
}

TEST(ScaleNearest, CopiesWholePixelsFromEverySecondColumnAndEveryRow) {
    // 4 x 2 source, each pixel distinct, into 2 x 2: columns 0 and 2, rows 0 and 1.
    std::uint32_t source[8] = {0xFF000001, 0x80000002, 0x00000003, 0x12345678,
                               0xFF000011, 0x80000012, 0x00000013, 0x9ABCDEF0};
    std::uint32_t destination[4] = {};
    // Halving the width picks columns 0 and 2. Equal heights keep rows 0 and 1. Whole words are
    // copied with their alpha, untouched.
    ScaleNearest(ConstPixelView{source, 4, 2, 4}, PixelView{destination, 2, 2, 2});
    EXPECT_EQ(destination[0], 0xFF000001u);
    EXPECT_EQ(destination[1], 0x00000003u);
    EXPECT_EQ(destination[2], 0xFF000011u);
    EXPECT_EQ(destination[3], 0x00000013u);
}

TEST(ScaleNearest, HonoursRowStridesOnBothSides) {
    // Source rows 3 pixels apart holding 2 pixels; destination rows 4 apart holding 4 pixels.
    std::uint32_t source[6] = {1, 2, 0xDEAD, 3, 4, 0xDEAD};
    std::uint32_t destination[8] = {};
    // Width 2 → 4 maps columns to 0, 0, 1, 1. The 0xDEAD padding past each 2-pixel row never
    // appears, so the source stride is honoured.
    ScaleNearest(ConstPixelView{source, 2, 2, 3}, PixelView{destination, 4, 2, 4});
    EXPECT_EQ(std::vector<std::uint32_t>(destination, destination + 8),
              (std::vector<std::uint32_t>{1, 1, 2, 2, 3, 3, 4, 4}));
}

TEST(ApplyMaskAlpha, TakesTheMaskBlueChannelAsAlphaAndKeepsColour) {
    std::uint32_t image[2] = {0xFF112233, 0x00445566};
    // Only the mask's lowest byte becomes alpha, so 0xFFFFFF00 gives alpha 0. The image's colour
    // bytes are kept, not premultiplied.
    const std::uint32_t mask[2] = {0xFFFFFF00, 0x000000C8};  // blue 0 (red/green set), blue 200
    ASSERT_TRUE(ApplyMaskAlpha(PixelView{image, 2, 1, 2}, ConstPixelView{mask, 2, 1, 2}));
    EXPECT_EQ(image[0], 0x00112233u);
    EXPECT_EQ(image[1], 0xC8445566u);
}

TEST(ApplyMaskAlpha, IgnoresAMaskOfAnotherSize) {
    std::vector<std::uint32_t> image(100 * 100, 0xFF0000FF);
    std::vector<std::uint32_t> mask(99 * 100, 0);
    EXPECT_FALSE(ApplyMaskAlpha(PixelView{image.data(), 100, 100, 100}, ConstPixelView{mask.data(), 99, 100, 99}));
    // On a size mismatch it returns false and leaves the image as it was.
    EXPECT_FALSE(ApplyMaskAlpha(PixelView{image.data(), 100, 100, 100}, ConstPixelView{mask.data(), 100, 99, 100}));
    EXPECT_EQ(image.front(), 0xFF0000FFu);
    EXPECT_EQ(image.back(), 0xFF0000FFu);
}

TEST(Premultiply, ScalesColourByAlphaRounded) {
    EXPECT_EQ(Premultiply(0xFF123456), 0xFF123456u);
    EXPECT_EQ(Premultiply(0x00FFFFFF), 0u);
    EXPECT_EQ(Premultiply(0x80FF0000), 0x80800000u);  // 255 * 128 / 255 = 128
    // Each channel becomes channel × alpha / 255, rounded. For 0x40FF8001, red is 255 × 64 / 255 =
    // 64 (0x40) and green is 128 × 64 / 255 = 32.1 (0x20), and blue rounds down to 0.
    EXPECT_EQ(Premultiply(0x40FF8001), 0x40402000u);  // 128 * 64 / 255 = 32.1, 1 * 64 / 255 rounds to 0
}

TEST(CappedAlpha, LowersToANonNegativeCapOnly) {
    struct Case {
        std::uint8_t alpha;
        int cap;
        std::uint8_t expected;
    };
    // The result is the smaller of alpha and cap. A negative cap leaves alpha as it is, and 0 is a
    // real cap.
    const Case cases[] = {{200, 120, 120}, {200, 250, 200}, {200, -1, 200}, {200, 200, 200},
                          {200, 0, 0},     {255, 300, 255}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CappedAlpha(c.alpha, c.cap), c.expected) << int(c.alpha) << " cap " << c.cap;
    }
}

// Each side must be 1 to 8192 on its own.
TEST(IsDrawableImageSize, RefusesEmptyAndAbsurdSizes) {
    EXPECT_TRUE(IsDrawableImageSize(1, 1));
    EXPECT_TRUE(IsDrawableImageSize(8192, 8192));
    EXPECT_FALSE(IsDrawableImageSize(8193, 1));
    EXPECT_FALSE(IsDrawableImageSize(1, 8193));
    EXPECT_FALSE(IsDrawableImageSize(0, 10));
    EXPECT_FALSE(IsDrawableImageSize(10, -1));
}

TEST(IsDecodableImageSize, BoundsThePixelCountNotTheSides) {
    struct Case {
        int width;
        int height;
        bool decodable;
    };
    // Only the product is bounded, at 8192 × 8192 = 67108864 pixels, so 16000 × 4 passes. 65536 ×
    // 65536 is 2^32, which wraps to 0 in 32 bits and must still be refused.
    const Case cases[] = {
        {1, 1, true},
        {8192, 8192, true},
        {16000, 4, true},
        {4, 16000, true},
        {8192 * 8192, 1, true},
        {8192 * 8192 + 1, 1, false},
        {8193, 8192, false},
        {65536, 65536, false},  // the product does not fit 32 bits
        {2147483647, 2147483647, false},
        {0, 10, false},
        {10, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDecodableImageSize(c.width, c.height), c.decodable) << c.width << " x " << c.height;
    }
}

TEST(DrawableSizeOf, GivesTheSizeOfSaneRectanglesOnly) {
    // Width is right − left and height is bottom − top, so this gives 100 × 50. The last two
    // rectangles have differences that do not fit in an int.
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
