// Pixel arithmetic of theme drawing that needs no window system: gradient vertex colours,
// nearest-neighbour scaling, mask alpha, premultiplication and the layered window's alpha cap.
// Pixels are 32-bit 0xAARRGGBB values (blue in the lowest byte), the layout GDI's 32-bit DIBs and
// GDI+'s ARGB bitmaps share.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/geometry.h"

namespace zelk {

// Images, caches and surfaces larger than this on either side are refused: they would cost
// hundreds of megabytes and no theme needs them.
inline constexpr int kMaxImageSide = 8192;

constexpr bool IsDrawableImageSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

// Decoded pictures are bounded by their pixel count, the same as the largest drawable square, not
// by their sides: a panorama far wider than any surface is still read and then scaled down.
inline constexpr std::int64_t kMaxDecodedPixels = std::int64_t{kMaxImageSide} * kMaxImageSide;

constexpr bool IsDecodableImageSize(int width, int height) {
    return width > 0 && height > 0 && std::int64_t{width} * height <= kMaxDecodedPixels;
}

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The width and height of a rectangle when IsDrawableImageSize accepts them; none for an empty,
// inverted or absurd rectangle (computed wide, so extreme coordinates cannot overflow).
std::optional<ImageSize> DrawableSizeOf(const Rect& rect);

// A corner of a gradient rectangle with 16-bit channels, colours premultiplied by their alpha.
struct GradientVertex {
    int x = 0;
    int y = 0;
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    std::uint16_t alpha = 0;
    friend bool operator==(const GradientVertex&, const GradientVertex&) = default;
};

// Each channel becomes trunc(channel * alpha / 255) * 256, the alpha alpha * 256.
GradientVertex MakeGradientVertex(int x, int y, ColorRef color, std::uint8_t alpha);

struct GradientEnds {
    ColorRef color1 = 0;
    std::uint8_t alpha1 = 255;
    ColorRef color2 = 0;
    std::uint8_t alpha2 = 255;
};

// The two vertices of a gradient filling a width x height bitmap: (0, 0) and (width, height).
std::array<GradientVertex, 2> GradientVertices(int width, int height, const GradientEnds& ends);

// The premultiplied ARGB colour GDI's GradientFill gives at `position` (0 to length - 1) of a run
// of `length` pixels from `from` to `to`: each 16-bit channel interpolated linearly, then its
// high byte.
std::uint32_t GradientColorAt(const GradientVertex& from, const GradientVertex& to, int position, int length);

// Composites a premultiplied source pixel (no channel above its alpha) over a destination pixel,
// per channel: source + destination x (255 - source alpha) / 255, rounded.
std::uint32_t BlendOver(std::uint32_t destination, std::uint32_t source);

// For each of `destinationSize` positions the nearest source position: trunc(i * f) with
// f = source / destination held in single precision and the product in double precision.
std::vector<int> NearestSourceIndices(int sourceSize, int destinationSize);

struct ConstPixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // in pixels
    const std::uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
};

struct PixelView {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // in pixels
    std::uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
    operator ConstPixelView() const { return ConstPixelView{pixels, width, height, stride}; }
};

// Fills the destination by nearest-neighbour sampling of the source, copying whole pixels.
// Nothing happens when either side is empty.
void ScaleNearest(const ConstPixelView& source, const PixelView& destination);

// Composites a gradient over `target`: its two vertices span `area` (target coordinates), its
// colour changes from left to right when horizontal, else from top to bottom. Only the part of
// `area` inside the target is touched.
void BlendGradient(const PixelView& target, const Rect& area, const std::array<GradientVertex, 2>& vertices,
                   bool horizontal);

// Gives each pixel the blue channel of the mask pixel at the same place as its alpha (white is
// opaque, black transparent). A mask of another size is ignored: returns false, nothing changed.
bool ApplyMaskAlpha(const PixelView& image, const ConstPixelView& mask);

// Straight ARGB to premultiplied ARGB (what AlphaBlend with a source alpha expects).
std::uint32_t Premultiply(std::uint32_t argb);
void PremultiplyAll(const PixelView& pixels);

// The layered window's alpha: the theme's, lowered to `maximum` when maximum is not negative.
std::uint8_t CappedAlpha(std::uint8_t themeAlpha, int maximum);

}  // namespace zelk
