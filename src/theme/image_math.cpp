/*
 * Pixel arithmetic for theme drawing on 32-bit pixels with alpha in the top byte. It covers
 * clipping a rectangle to a drawable size, gradient vertices with 16-bit premultiplied channels,
 * nearest-neighbour scaling through precomputed index tables, copying alpha from a mask,
 * premultiplying colours and capping a theme's alpha.
 */
#include "theme/image_math.h"

#include <algorithm>

namespace zelk {
namespace {

std::uint16_t PremultipliedChannel(int channel, std::uint8_t alpha) {
    // The division truncates, then the 8-bit result moves to the high byte of 16 bits. Example:
    // channel 200 at alpha 128 gives 100, then 25600.
    return static_cast<std::uint16_t>((channel * alpha / 255) * 256);
}

}  // namespace

std::optional<ImageSize> DrawableSizeOf(const Rect& rect) {
    // Extents are computed in 64 bits, so opposite extreme coordinates cannot overflow. Empty,
    // inverted and oversized rectangles give no size.
    const std::int64_t width = static_cast<std::int64_t>(rect.right) - rect.left;
    const std::int64_t height = static_cast<std::int64_t>(rect.bottom) - rect.top;
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return std::nullopt;
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

GradientVertex MakeGradientVertex(int x, int y, ColorRef color, std::uint8_t alpha) {
    GradientVertex v;
    v.x = x;
    v.y = y;
    v.red = PremultipliedChannel(RedOf(color), alpha);
    v.green = PremultipliedChannel(GreenOf(color), alpha);
    v.blue = PremultipliedChannel(BlueOf(color), alpha);
    // Alpha 255 becomes 65280.
    v.alpha = static_cast<std::uint16_t>(alpha * 256);
    return v;
}

// The top-left vertex carries the first colour and alpha; the bottom-right vertex at (width,
// height) carries the second.
std::array<GradientVertex, 2> GradientVertices(int width, int height, const GradientEnds& ends) {
    return {MakeGradientVertex(0, 0, ends.color1, ends.alpha1),
            MakeGradientVertex(width, height, ends.color2, ends.alpha2)};
}

std::vector<int> NearestSourceIndices(int sourceSize, int destinationSize) {
    std::vector<int> indices;
    if (sourceSize <= 0 || destinationSize <= 0) return indices;
    indices.resize(static_cast<size_t>(destinationSize));
    // Example: source 3 and destination 5 give factor 0.6, so the indices are 0, 0, 1, 1, 2.
    const float factor = static_cast<float>(sourceSize) / static_cast<float>(destinationSize);
    for (int i = 0; i < destinationSize; ++i) {
        const int index = static_cast<int>(static_cast<double>(i) * static_cast<double>(factor));
        // Single-precision rounding must never step past the last source pixel.
        indices[static_cast<size_t>(i)] = std::min(index, sourceSize - 1);
    }
    return indices;
}

void ScaleNearest(const ConstPixelView& source, const PixelView& destination) {
    const std::vector<int> columns = NearestSourceIndices(source.width, destination.width);
    const std::vector<int> rows = NearestSourceIndices(source.height, destination.height);
    // An empty table means a side of zero or less, and nothing is copied.
    if (columns.empty() || rows.empty()) return;
    for (int y = 0; y < destination.height; ++y) {
        const std::uint32_t* from = source.Row(rows[static_cast<size_t>(y)]);
        std::uint32_t* to = destination.Row(y);
        for (int x = 0; x < destination.width; ++x) to[x] = from[columns[static_cast<size_t>(x)]];
    }
}

bool ApplyMaskAlpha(const PixelView& image, const ConstPixelView& mask) {
    if (image.width != mask.width || image.height != mask.height) return false;
    for (int y = 0; y < image.height; ++y) {
        std::uint32_t* pixel = image.Row(y);
        const std::uint32_t* maskPixel = mask.Row(y);
        for (int x = 0; x < image.width; ++x) {
            // The mask's lowest byte becomes the alpha and the colour bytes stay. If the sizes
            // differ, the image is left untouched.
            pixel[x] = (pixel[x] & 0x00FFFFFFu) | ((maskPixel[x] & 0xFFu) << 24);
        }
    }
    return true;
}

std::uint32_t Premultiply(std::uint32_t argb) {
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 255) return argb;
    if (alpha == 0) return 0;
    // Adding 127 rounds to nearest. Example: red 255 at alpha 128 gives (32640 + 127) / 255 = 128.
    auto scale = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
    return (alpha << 24) | (scale((argb >> 16) & 0xFF) << 16) | (scale((argb >> 8) & 0xFF) << 8) |
           scale(argb & 0xFF);
}

void PremultiplyAll(const PixelView& pixels) {
    for (int y = 0; y < pixels.height; ++y) {
        std::uint32_t* row = pixels.Row(y);
        for (int x = 0; x < pixels.width; ++x) row[x] = Premultiply(row[x]);
    }
}

std::uint8_t CappedAlpha(std::uint8_t themeAlpha, int maximum) {
    // A negative maximum means no cap. Example: theme alpha 200 with maximum 150 gives 150, and
    // theme alpha 100 stays 100.
    if (maximum >= 0 && themeAlpha >= maximum) return static_cast<std::uint8_t>(std::min(maximum, 255));
    return themeAlpha;
}

}  // namespace zelk
