/*
 * Pixel arithmetic on 0xAARRGGBB values. MakeGradientVertex builds vertices with 16-bit
 * premultiplied channels, GradientColorAt interpolates between two of them, and BlendGradient
 * computes one such colour per column or row and composites it with BlendOver. ScaleNearest
 * samples both axes through NearestSourceIndices. ApplyMaskAlpha and Premultiply turn straight
 * pixels into premultiplied ones. Views give their stride in pixels, so a row may be wider than
 * its width.
 */
#include "imaging/image_math.h"

#include <algorithm>

namespace zelk {
namespace {

// The division truncates before the value is widened to 16 bits: channel 255 at alpha 128 gives
// 32640 / 255 = 128, then 32768.
std::uint16_t PremultipliedChannel(int channel, std::uint8_t alpha) {
    return static_cast<std::uint16_t>((channel * alpha / 255) * 256);
}

}  // namespace

std::optional<ImageSize> DrawableSizeOf(const Rect& rect) {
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
    // Alpha 255 becomes 65280, whose high byte GradientColorAt takes back as 255.
    v.alpha = static_cast<std::uint16_t>(alpha * 256);
    return v;
}

std::array<GradientVertex, 2> GradientVertices(int width, int height, const GradientEnds& ends) {
    return {MakeGradientVertex(0, 0, ends.color1, ends.alpha1),
            MakeGradientVertex(width, height, ends.color2, ends.alpha2)};
}

std::uint32_t GradientColorAt(const GradientVertex& from, const GradientVertex& to, int position, int length) {
    if (length <= 0) return 0;
    // Products are 64-bit so that 16-bit channels times long runs cannot overflow. Example: alpha
    // 65280 to 0 over length 4 at position 1 gives 65280 x 3 / 4 = 48960, then / 256 = 191.
    // Position stays below length, so the `to` colour itself is never reached.
    const auto mix = [&](std::uint32_t a, std::uint32_t b) {
        const std::uint64_t weighted = static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(length - position) +
                                       static_cast<std::uint64_t>(b) * static_cast<std::uint64_t>(position);
        return static_cast<std::uint32_t>(weighted / static_cast<std::uint64_t>(length) / 256) & 0xFF;
    };
    return (mix(from.alpha, to.alpha) << 24) | (mix(from.red, to.red) << 16) | (mix(from.green, to.green) << 8) |
           mix(from.blue, to.blue);
}

std::uint32_t BlendOver(std::uint32_t destination, std::uint32_t source) {
    const std::uint32_t alpha = source >> 24;
    // An opaque source replaces the destination; an all-zero source leaves it unchanged.
    if (alpha == 255) return source;
    if (source == 0) return destination;
    const std::uint32_t keep = 255 - alpha;
    // Two channels per multiplication; (x + 128 + ((x + 128) >> 8)) >> 8 is x / 255 rounded,
    // exactly, for every product of two bytes.
    std::uint32_t redBlue = (destination & 0x00FF00FFu) * keep + 0x00800080u;
    // Example: channel 200 with keep 128 gives 25728, plus 25728 >> 8 = 100 makes 25828, and >> 8
    // gives 100, which is 25600 / 255 rounded.
    redBlue = ((redBlue + ((redBlue >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t alphaGreen = ((destination >> 8) & 0x00FF00FFu) * keep + 0x00800080u;
    // Alpha and green are left in their high bytes, already at bits 8 and 24, so no shift back
    // down is needed.
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    // A premultiplied source channel is at most its alpha and the scaled destination at most
    // `keep`, so each sum stays within 255 and never carries.
    return source + (redBlue | alphaGreen);
}

void BlendGradient(const PixelView& target, const Rect& area, const std::array<GradientVertex, 2>& vertices,
                   bool horizontal) {
    const Rect inside = Intersect(area, Rect{0, 0, target.width, target.height});
    if (inside.IsEmpty()) return;
    // The length comes from the whole area, not the clipped part, so clipped colours match an
    // unclipped fill. `first` is where `inside` begins within `area`: area left -10 and inside
    // left 0 give first 10.
    const int length = horizontal ? area.Width() : area.Height();
    // One colour per column (horizontal) or per row (vertical), computed once.
    std::vector<std::uint32_t> colors(static_cast<size_t>(horizontal ? inside.Width() : inside.Height()));
    const int first = horizontal ? inside.left - area.left : inside.top - area.top;
    for (size_t i = 0; i < colors.size(); ++i) {
        colors[i] = GradientColorAt(vertices[0], vertices[1], first + static_cast<int>(i), length);
    }
    for (int y = inside.top; y < inside.bottom; ++y) {
        std::uint32_t* row = target.Row(y) + inside.left;
        const int width = inside.Width();
        if (horizontal) {
            for (int x = 0; x < width; ++x) row[x] = BlendOver(row[x], colors[static_cast<size_t>(x)]);
            continue;
        }
        const std::uint32_t color = colors[static_cast<size_t>(y - inside.top)];
        // Opaque rows are filled without blending, and fully transparent rows are skipped.
        if (color >> 24 == 255) {
            std::fill(row, row + width, color);
        } else if (color != 0) {
            for (int x = 0; x < width; ++x) row[x] = BlendOver(row[x], color);
        }
    }
}

std::vector<int> NearestSourceIndices(int sourceSize, int destinationSize) {
    std::vector<int> indices;
    // Non-positive sizes give an empty list, which ScaleNearest treats as nothing to draw.
    if (sourceSize <= 0 || destinationSize <= 0) return indices;
    indices.resize(static_cast<size_t>(destinationSize));
    const float factor = static_cast<float>(sourceSize) / static_cast<float>(destinationSize);
    for (int i = 0; i < destinationSize; ++i) {
        // Example: source 10 and destination 4 give factor 2.5 and indices 0, 2, 5, 7.
        const int index = static_cast<int>(static_cast<double>(i) * static_cast<double>(factor));
        // Single-precision rounding must never step past the last source pixel.
        indices[static_cast<size_t>(i)] = std::min(index, sourceSize - 1);
    }
    return indices;
}

void ScaleNearest(const ConstPixelView& source, const PixelView& destination) {
    const std::vector<int> columns = NearestSourceIndices(source.width, destination.width);
    const std::vector<int> rows = NearestSourceIndices(source.height, destination.height);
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
            // The mask's low byte (blue) becomes the alpha; the image's colour bytes are kept.
            pixel[x] = (pixel[x] & 0x00FFFFFFu) | ((maskPixel[x] & 0xFFu) << 24);
        }
    }
    return true;
}

std::uint32_t Premultiply(std::uint32_t argb) {
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 255) return argb;
    if (alpha == 0) return 0;
    // Adding 127 rounds to the nearest value: channel 100 at alpha 128 gives 12927 / 255 = 50.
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
    // A negative maximum leaves the alpha alone. Example: theme 230 with maximum 200 gives 200;
    // theme 150 with maximum 200 stays 150.
    if (maximum >= 0 && themeAlpha >= maximum) return static_cast<std::uint8_t>(std::min(maximum, 255));
    return themeAlpha;
}

}  // namespace zelk
