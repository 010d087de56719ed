/*
 * Resizes a straight-ARGB picture in two separable passes of a Catmull-Rom cubic. TapsFor turns a
 * source and destination extent into a list of taps per destination pixel. The horizontal pass
 * unpacks each source row to premultiplied floats and writes an intermediate that is the new width
 * by the source height. The vertical pass then combines those rows and packs the result back to
 * straight ARGB. Weights are computed once per axis and shared by every row or column, and
 * same-size requests skip filtering and copy rows directly.
 */
#include "imaging/image_resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zelk {
namespace {

// Catmull-Rom (a = -0.5): sharp without ringing much, and exact on a 1:1 grid.
double CubicWeight(double x) {
    constexpr double a = -0.5;
    x = std::fabs(x);
    // Inner lobe: 1 at x = 0, 0 at x = 1, and 0.5625 at x = 0.5.
    if (x < 1.0) return ((a + 2.0) * x - (a + 3.0)) * x * x + 1.0;
    // Outer lobe, negative between 1 and 2: x = 1.5 gives -0.0625, and at x = 2 it reaches 0,
    // beyond which the weight is zero.
    if (x < 2.0) return ((a * x - 5.0 * a) * x + 8.0 * a) * x - 4.0 * a;
    return 0.0;
}

// Which source pixels make one destination pixel, and how much each.
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Taps> TapsFor(int sourceSize, int destinationSize) {
    const double ratio = static_cast<double>(sourceSize) / destinationSize;
    // When shrinking, the kernel is stretched by the ratio so it reaches every source pixel it
    // covers; when enlarging it keeps its natural half-width of 2. Example 200 to 100: ratio 2,
    // support 4, and destination pixel 0, centred at source 1.0, takes taps 0 to 5.
    const double widen = std::max(1.0, ratio);
    const double support = 2.0 * widen;
    std::vector<Taps> taps(static_cast<size_t>(destinationSize));
    for (int i = 0; i < destinationSize; ++i) {
        // Centres are matched at pixel middles. On a 1:1 axis the offsets j + 0.5 - centre are
        // whole numbers, where the weight is 1 at 0 and 0 elsewhere, so that axis passes through
        // unchanged.
        const double centre = (i + 0.5) * ratio;
        // Clamped to the picture, so taps near the edges are fewer and their raw weights sum to
        // less than 1 until normalised.
        const int first = std::max(0, static_cast<int>(std::floor(centre - support)));
        const int last = std::min(sourceSize - 1, static_cast<int>(std::ceil(centre + support)));
        Taps& t = taps[static_cast<size_t>(i)];
        t.first = first;
        double sum = 0.0;
        for (int j = first; j <= last; ++j) {
            const double w = CubicWeight((j + 0.5 - centre) / widen);
            t.weights.push_back(static_cast<float>(w));
            sum += w;
        }
        // Normalised, so a flat area stays flat right up to the picture's edges.
        if (sum != 0.0) {
            for (float& w : t.weights) w = static_cast<float>(w / sum);
        }
    }
    return taps;
}

using Premultiplied = std::array<float, 4>;  // a, r, g, b

Premultiplied Unpack(std::uint32_t argb) {
    const float a = static_cast<float>(argb >> 24);
    // Colour is scaled by alpha/255 while alpha keeps its 0-255 scale: 0x80FF0000 becomes a 128, r
    // 128.
    const float k = a / 255.0f;
    return {a, static_cast<float>((argb >> 16) & 0xFF) * k, static_cast<float>((argb >> 8) & 0xFF) * k,
            static_cast<float>(argb & 0xFF) * k};
}

std::uint32_t Pack(const Premultiplied& p) {
    const float a = std::clamp(p[0], 0.0f, 255.0f);
    // Anything under half a step of alpha packs as fully transparent black, so no colour is
    // divided by a near-zero alpha.
    if (a < 0.5f) return 0;
    const auto channel = [a](float value) {
        // Undoes premultiplication: r 128 at alpha 128 comes back as 255.
        return static_cast<std::uint32_t>(std::lround(std::clamp(value * 255.0f / a, 0.0f, 255.0f)));
    };
    return (static_cast<std::uint32_t>(std::lround(a)) << 24) | (channel(p[1]) << 16) | (channel(p[2]) << 8) |
           channel(p[3]);
}

}  // namespace

DecodedImage ResampleImage(const ConstPixelView& source, int width, int height) {
    DecodedImage out;
    // Refusals return `out` before its size or pixels are set.
    if (!source.pixels || source.width <= 0 || source.height <= 0 || !IsDecodableImageSize(width, height)) return out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (width == source.width && height == source.height) {
        // Copied row by row through Row(y) into the dense destination.
        for (int y = 0; y < height; ++y) std::copy_n(source.Row(y), width, out.pixels.begin() + std::ptrdiff_t{y} * width);
        return out;
    }
    // Across first, into premultiplied rows of the new width, then down.
    const std::vector<Taps> across = TapsFor(source.width, width);
    // Intermediate of width times source.height premultiplied pixels. Filtering across first means
    // each source row is unpacked only once.
    std::vector<Premultiplied> rows(static_cast<size_t>(width) * static_cast<size_t>(source.height));
    std::vector<Premultiplied> line(static_cast<size_t>(source.width));
    for (int y = 0; y < source.height; ++y) {
        const std::uint32_t* from = source.Row(y);
        for (int x = 0; x < source.width; ++x) line[static_cast<size_t>(x)] = Unpack(from[x]);
        for (int x = 0; x < width; ++x) {
            const Taps& t = across[static_cast<size_t>(x)];
            Premultiplied sum{};
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const Premultiplied& p = line[static_cast<size_t>(t.first) + k];
                for (size_t c = 0; c < 4; ++c) sum[c] += p[c] * t.weights[k];
            }
            rows[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = sum;
        }
    }
    const std::vector<Taps> down = TapsFor(source.height, height);
    for (int y = 0; y < height; ++y) {
        const Taps& t = down[static_cast<size_t>(y)];
        for (int x = 0; x < width; ++x) {
            Premultiplied sum{};
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const Premultiplied& p =
                    rows[(static_cast<size_t>(t.first) + k) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                for (size_t c = 0; c < 4; ++c) sum[c] += p[c] * t.weights[k];
            }
            // The cubic's negative lobes may overshoot: no colour above its alpha.
            sum[0] = std::clamp(sum[0], 0.0f, 255.0f);
            // Keeping each colour at most its alpha also keeps Pack's division within 0-255.
            for (size_t c = 1; c < 4; ++c) sum[c] = std::clamp(sum[c], 0.0f, sum[0]);
            out.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = Pack(sum);
        }
    }
    return out;
}

}  // namespace zelk
