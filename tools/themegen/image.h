// An 8-bit RGBA picture with straight (not premultiplied) alpha: what a PNG file holds and what
// the theme engine decodes into its 32-bit ARGB bitmaps.
#pragma once

#include <cstdint>
#include <vector>

namespace zelk::themegen {

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

class Image {
public:
    Image() = default;
    Image(int width, int height) : width_(width), height_(height), pixels_(Count(width, height)) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsEmpty() const { return pixels_.empty(); }

    Rgba8& At(int x, int y) { return pixels_[Index(x, y)]; }
    const Rgba8& At(int x, int y) const { return pixels_[Index(x, y)]; }
    const std::vector<Rgba8>& Pixels() const { return pixels_; }

    friend bool operator==(const Image&, const Image&) = default;

private:
    static std::size_t Count(int width, int height) {
        return width > 0 && height > 0 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) : 0;
    }
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba8> pixels_;
};

}  // namespace zelk::themegen
