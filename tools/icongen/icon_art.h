// Zelk's program icon: drawn in code at every size it ships in, and packed into a .ico file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelk::icongen {

// Straight (not premultiplied) RGBA, rows top to bottom.
struct RgbaImage {
    int size = 0;  // width and height
    std::vector<std::uint8_t> pixels;  // size * size * 4 bytes

    std::uint8_t Alpha(int x, int y) const { return pixels[(static_cast<std::size_t>(y) * size + x) * 4 + 3]; }
};

// The icon at size x size pixels. Small sizes use a coarser grid so the cells stay readable.
RgbaImage RenderZelkIcon(int size);

// A PNG (8-bit RGBA, no interlace) of the image.
std::vector<std::uint8_t> EncodePng(const RgbaImage& image);

// An icon file holding the images in the given order: 256-pixel images as PNG, smaller ones as
// 32-bit bitmaps with their AND mask, as the shell expects.
std::vector<std::uint8_t> EncodeIco(const std::vector<RgbaImage>& images);

}  // namespace zelk::icongen
