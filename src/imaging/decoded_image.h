// A decoded picture as plain 32-bit ARGB pixels, whichever decoder produced it.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/image_math.h"

namespace zelk {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // straight (not premultiplied) ARGB, rows width apart, top-down

    bool IsValid() const { return !pixels.empty(); }
    PixelView View() { return PixelView{pixels.data(), width, height, width}; }
    ConstPixelView View() const { return ConstPixelView{pixels.data(), width, height, width}; }
};

// Picture files larger than this are not read.
inline constexpr std::uint64_t kMaxPictureFileSize = 64ull * 1024 * 1024;

}  // namespace zelk
