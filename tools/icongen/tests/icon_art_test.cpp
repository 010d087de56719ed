/*
 * Tests the program icon renderer and the two encoders. One test checks for clear corners and a
 * solid tile at every shipped size. Another follows the ICO directory offsets across three images.
 * A third pulls the 256 px image out of an ICO and decodes it as PNG with zlib, and the last
 * compares the 20 px bitmap entry, mask included, pixel by pixel.
 */
#include "icon_art.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace zelk::icongen {
namespace {

// Little-endian readers, bounds-checked by at(), plus a big-endian one for PNG fields.
std::uint32_t U16(const std::vector<std::uint8_t>& b, size_t at) { return b.at(at) | (b.at(at + 1) << 8); }
std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }
std::uint32_t U32BigEndian(const std::vector<std::uint8_t>& b, size_t at) {
    return (b.at(at) << 24) | (b.at(at + 1) << 16) | (b.at(at + 2) << 8) | b.at(at + 3);
}

// Decodes what EncodePng writes (IHDR, one IDAT, filter 0 rows) back into RGBA.
std::vector<std::uint8_t> DecodeOwnPng(const std::vector<std::uint8_t>& png, int size) {
    // Offset 16 is the IHDR width: the 8-byte signature comes first, then the chunk's length and
    // type.
    EXPECT_EQ(U32BigEndian(png, 16), static_cast<std::uint32_t>(size));
    EXPECT_EQ(png.at(24), 8);  // bit depth
    EXPECT_EQ(png.at(25), 6);  // RGBA
    // IHDR takes 4 length + 4 type + 13 data + 4 CRC bytes, so IDAT starts at 33.
    size_t at = 33;            // signature 8 + IHDR 25
    std::uint32_t length = U32BigEndian(png, at);
    EXPECT_EQ(std::string(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8), "IDAT");
    // The CRC covers type and data: length + 4 bytes starting at the type.
    std::uint32_t crc = crc32(0, &png[at + 4], length + 4);
    EXPECT_EQ(U32BigEndian(png, at + 8 + length), crc);
    // The exact raw size expected: one filter byte plus size * 4 pixel bytes per row.
    std::vector<std::uint8_t> raw(static_cast<size_t>(size) * (size * 4 + 1));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    EXPECT_EQ(uncompress(raw.data(), &rawSize, &png[at + 8], length), Z_OK);
    EXPECT_EQ(rawSize, raw.size());
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < size; ++y) {
        const std::uint8_t* row = &raw[static_cast<size_t>(y) * (size * 4 + 1)];
        EXPECT_EQ(row[0], 0);
        pixels.insert(pixels.end(), row + 1, row + 1 + size * 4);
    }
    return pixels;
}

TEST(IconArt, EveryShippedSizeHasClearCornersAndASolidTile) {
    for (int size : {16, 20, 24, 32, 40, 48, 64, 256}) {
        SCOPED_TRACE(size);
        RgbaImage image = RenderZelkIcon(size);
        ASSERT_EQ(image.pixels.size(), static_cast<size_t>(size) * size * 4);
        EXPECT_EQ(image.Alpha(0, 0), 0);
        EXPECT_EQ(image.Alpha(size - 1, 0), 0);
        EXPECT_EQ(image.Alpha(0, size - 1), 0);
        EXPECT_EQ(image.Alpha(size / 2, size / 2), 255);
        // A second point in the upper part of the tile, also expected to be fully opaque.
        EXPECT_EQ(image.Alpha(size / 2, size / 6), 255);
    }
}

TEST(IconArt, IcoDirectoryPointsAtEachImage) {
    std::vector<RgbaImage> images{RenderZelkIcon(256), RenderZelkIcon(32), RenderZelkIcon(20)};
    std::vector<std::uint8_t> ico = EncodeIco(images);
    ASSERT_GE(ico.size(), 6u + 3 * 16);
    EXPECT_EQ(U16(ico, 0), 0u);
    EXPECT_EQ(U16(ico, 2), 1u);
    EXPECT_EQ(U16(ico, 4), 3u);
    // Bodies must follow the 54-byte directory back to back: each offset is the previous one plus
    // its length, and the final sum must equal the file size.
    std::uint32_t expectedOffset = 6 + 3 * 16;
    for (size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(images[i].size);
        size_t entry = 6 + 16 * i;
        // The 256 px image's width byte is 0.
        EXPECT_EQ(ico[entry], images[i].size == 256 ? 0 : images[i].size);
        EXPECT_EQ(U16(ico, entry + 6), 32u);
        std::uint32_t bytes = U32(ico, entry + 8);
        std::uint32_t offset = U32(ico, entry + 12);
        EXPECT_EQ(offset, expectedOffset);
        expectedOffset += bytes;
    }
    EXPECT_EQ(expectedOffset, ico.size());
}

TEST(IconArt, LargeImageIsAPngThatDecodesToThePixels) {
    RgbaImage image = RenderZelkIcon(256);
    std::vector<std::uint8_t> ico = EncodeIco({image});
    // The single entry starts at 6, and its offset field is 12 bytes into it.
    std::uint32_t offset = U32(ico, 6 + 12);
    std::vector<std::uint8_t> png(ico.begin() + offset, ico.end());
    // Byte 1 of the PNG signature.
    ASSERT_EQ(png[1], 'P');
    EXPECT_EQ(DecodeOwnPng(png, 256), image.pixels);
}

TEST(IconArt, SmallImageIsABottomUpBitmapWithAMaskOfTheClearPixels) {
    RgbaImage image = RenderZelkIcon(20);
    std::vector<std::uint8_t> ico = EncodeIco({image});
    const size_t at = U32(ico, 6 + 12);
    EXPECT_EQ(U32(ico, at), 40u);
    EXPECT_EQ(U32(ico, at + 4), 20u);
    // The height field is doubled to cover colour rows and mask rows.
    EXPECT_EQ(U32(ico, at + 8), 40u);  // colour rows and mask rows
    const size_t colours = at + 40;
    const size_t mask = colours + 20 * 20 * 4;
    const size_t maskStride = 4;  // 20 bits padded to 32
    // The file must end right after the 20 mask rows.
    EXPECT_EQ(ico.size(), mask + maskStride * 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Image row y is stored as row 19 - y in the bottom-up bitmap.
            const size_t row = static_cast<size_t>(19 - y);
            const std::uint8_t* bgra = &ico[colours + (row * 20 + x) * 4];
            const std::uint8_t* rgba = &image.pixels[(static_cast<size_t>(y) * 20 + x) * 4];
            ASSERT_EQ(bgra[0], rgba[2]);
            ASSERT_EQ(bgra[2], rgba[0]);
            ASSERT_EQ(bgra[3], rgba[3]);
            // A mask bit must be set exactly where alpha is 0.
            bool masked = (ico[mask + row * maskStride + x / 8] & (0x80 >> (x % 8))) != 0;
            ASSERT_EQ(masked, rgba[3] == 0) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace zelk::icongen
