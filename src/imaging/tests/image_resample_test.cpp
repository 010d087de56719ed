#include "imaging/image_resample.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace zelk {
namespace {

DecodedImage Filled(int width, int height, std::uint32_t argb) {
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), argb);
    return image;
}

int Channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

TEST(ResampleImage, AFlatPictureStaysFlatAtEverySizeUpAndDown) {
    const DecodedImage flat = Filled(10, 7, 0xC0336699u);
    for (const auto& [w, h] : {std::pair{13, 9}, std::pair{15, 11}, std::pair{20, 14}, std::pair{6, 4}, std::pair{1, 1},
                               std::pair{30, 21}}) {
        const DecodedImage out = ResampleImage(flat.View(), w, h);
        ASSERT_EQ(out.width, w);
        ASSERT_EQ(out.height, h);
        for (std::uint32_t p : out.pixels) EXPECT_EQ(p, 0xC0336699u) << w << "x" << h;
    }
}

TEST(ResampleImage, TheSameSizeIsAnExactCopyAndBadSizesGiveNothing) {
    DecodedImage source = Filled(3, 2, 0);
    for (size_t i = 0; i < source.pixels.size(); ++i) source.pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 40);
    EXPECT_EQ(ResampleImage(source.View(), 3, 2).pixels, source.pixels);
    EXPECT_FALSE(ResampleImage(source.View(), 0, 2).IsValid());
    EXPECT_FALSE(ResampleImage(source.View(), 5, -1).IsValid());
    EXPECT_FALSE(ResampleImage(ConstPixelView{}, 5, 5).IsValid());
}

// Transparent pixels carry whatever colour the file holds; filtered straight, they would tint the
// edge of an opaque shape. Premultiplied, an opaque red square next to transparent green stays red.
TEST(ResampleImage, TransparentPixelsLendNoColourToTheEdges) {
    DecodedImage source = Filled(8, 8, 0x0000FF00u);  // transparent green
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) source.pixels[static_cast<size_t>(y * 8 + x)] = 0xFFFF0000u;
    const DecodedImage out = ResampleImage(source.View(), 12, 12);
    bool someEdge = false;
    for (std::uint32_t p : out.pixels) {
        if ((p >> 24) == 0) continue;
        EXPECT_EQ(Channel(p, 8), 0) << std::hex << p;
        EXPECT_EQ(Channel(p, 0), 0) << std::hex << p;
        someEdge = someEdge || ((p >> 24) > 0 && (p >> 24) < 255);
    }
    EXPECT_TRUE(someEdge);  // the edge is smooth, not cut
}

// Shrinking averages what it covers rather than picking every other pixel: a one-pixel
// checkerboard of black and white shrunk to half becomes even grey, where nearest-neighbour
// sampling would give all black or all white.
TEST(ResampleImage, ShrinkingAveragesInsteadOfSkippingPixels) {
    DecodedImage source = Filled(16, 16, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) source.pixels[static_cast<size_t>(y * 16 + x)] = (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
    const DecodedImage out = ResampleImage(source.View(), 8, 8);
    for (int y = 2; y < 6; ++y) {
        for (int x = 2; x < 6; ++x) {
            const std::uint32_t p = out.pixels[static_cast<size_t>(y * 8 + x)];
            EXPECT_NEAR(Channel(p, 16), 128, 8) << x << "," << y;
            EXPECT_EQ(p >> 24, 0xFFu);
        }
    }
}

}  // namespace
}  // namespace zelk
