/*
 * Checks the dialog art: the BMP layout of a small known picture, that each 16 px tab icon has a
 * clear corner and a solid centre and differs from the other four, and that both pictures are
 * fully opaque.
 */
#include "dialog_art.h"

#include <gtest/gtest.h>

#include <set>

namespace zelk::icongen {
namespace {

// Little-endian read; at() throws on output that is too short instead of reading past its end.
std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t at) {
    return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) | (static_cast<std::uint32_t>(b.at(at + 3)) << 24);
}

TEST(DialogArt, BmpRowsArePaddedBottomUpBgr) {
    Picture picture{3, 2, {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255, 13, 14, 15, 255, 16, 17, 18, 255}};
    const std::vector<std::uint8_t> bmp = EncodeBmp(picture);
    // Three pixels take 9 bytes, padded to 12, for each of 2 rows after the 54 header bytes.
    ASSERT_EQ(bmp.size(), 14u + 40u + 2u * 12u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(U32(bmp, 2), bmp.size());
    EXPECT_EQ(U32(bmp, 10), 54u);
    EXPECT_EQ(U32(bmp, 18), 3u);
    EXPECT_EQ(U32(bmp, 22), 2u);
    // The first row stored is the bottom one, blue first, padded to four bytes.
    const std::vector<std::uint8_t> firstRow(bmp.begin() + 54, bmp.begin() + 66);
    // The bottom row's pixels, 10 to 18, in BGR order, then three padding zeros.
    EXPECT_EQ(firstRow, (std::vector<std::uint8_t>{12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0}));
}

TEST(DialogArt, TabIconsAreDistinctPicturesWithTransparentCorners) {
    std::set<std::vector<std::uint8_t>> seen;
    for (TabIcon icon : {TabIcon::Window, TabIcon::Usability, TabIcon::Activation, TabIcon::Updates, TabIcon::Categories}) {
        const RgbaImage image = RenderTabIcon(icon, 16);
        ASSERT_EQ(image.pixels.size(), 16u * 16u * 4u);
        EXPECT_EQ(image.Alpha(0, 0), 0);
        EXPECT_GE(image.Alpha(8, 8), 200);
        // insert fails for a pixel vector already seen, so two identical icons fail this check.
        EXPECT_TRUE(seen.insert(image.pixels).second);
    }
}

TEST(DialogArt, PicturesAreOpaque) {
    for (const Picture& picture : {RenderMonitorPicture(72, 64), RenderAboutPicture(30, 70)}) {
        ASSERT_EQ(picture.pixels.size(), static_cast<size_t>(picture.width * picture.height * 4));
        for (size_t i = 3; i < picture.pixels.size(); i += 4) ASSERT_EQ(picture.pixels[i], 255);
    }
}

}  // namespace
}  // namespace zelk::icongen
