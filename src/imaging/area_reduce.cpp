/*
 * Resamples ARGB pixels by area averaging in two separable passes. AreaWeights gives, for each
 * destination position, the source positions it covers and the fraction each one takes.
 * ReduceByArea applies the column weights along every source row into a buffer of premultiplied
 * channels. It then applies the row weights down that buffer, and only at the end converts back to
 * straight ARGB.
 */
#include "imaging/area_reduce.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zelk {

std::vector<std::vector<AreaWeight>> AreaWeights(int sourceSize, int destinationSize) {
    if (sourceSize <= 0 || destinationSize <= 0) return {};
    std::vector<std::vector<AreaWeight>> weights(static_cast<size_t>(destinationSize));
    // Destination pixel i covers [i * step, (i + 1) * step) of the source.
    const double step = static_cast<double>(sourceSize) / destinationSize;
    for (int i = 0; i < destinationSize; ++i) {
        const double from = i * step;
        // The min keeps rounding in (i + 1) * step from reaching past the source.
        const double to = std::min(static_cast<double>(sourceSize), (i + 1) * step);
        std::vector<AreaWeight>& shares = weights[static_cast<size_t>(i)];
        for (int s = static_cast<int>(std::floor(from)); s < sourceSize && s < to; ++s) {
            // For 3 source pixels into 2, step is 1.5: pixel 0 covers [0, 1.5), taking all of
            // source 0 and half of source 1, so the shares are 1/1.5 ≈ 0.667 and 0.5/1.5 ≈ 0.333.
            const double inside = std::min(to, s + 1.0) - std::max(from, static_cast<double>(s));
            // Shares below rounding noise are no shares.
            if (inside > 1e-9) shares.push_back(AreaWeight{s, inside / (to - from)});
        }
    }
    return weights;
}

namespace {

// Channels premultiplied by alpha (0-1), as doubles: alpha, red, green, blue.
using Channels = std::array<double, 4>;

Channels Spread(std::uint32_t argb) {
    const double alpha = static_cast<double>(argb >> 24) / 255.0;
    // Colours are multiplied by alpha before averaging, so a fully transparent pixel adds nothing
    // to the colour sums.
    return {alpha, ((argb >> 16) & 0xFF) * alpha, ((argb >> 8) & 0xFF) * alpha, (argb & 0xFF) * alpha};
}

std::uint32_t Gather(const Channels& c) {
    const double alpha = std::clamp(c[0], 0.0, 1.0);
    const auto channel = [alpha](double premultiplied) {
        if (alpha <= 0) return 0u;
        // Dividing by the averaged alpha undoes the premultiplication; with no alpha the colour
        // carries no meaning and is set to 0.
        return static_cast<std::uint32_t>(std::clamp(std::lround(premultiplied / alpha), 0l, 255l));
    };
    const auto alphaByte = static_cast<std::uint32_t>(std::lround(alpha * 255.0));
    return alphaByte << 24 | channel(c[1]) << 16 | channel(c[2]) << 8 | channel(c[3]);
}

}  // namespace

void ReduceByArea(const ConstPixelView& source, const PixelView& destination) {
    const auto columns = AreaWeights(source.width, destination.width);
    const auto rows = AreaWeights(source.height, destination.height);
    if (columns.empty() || rows.empty()) return;
    // Across first, into one row of channels per source row; then down.
    std::vector<Channels> across(static_cast<size_t>(source.height) * static_cast<size_t>(destination.width));
    for (int y = 0; y < source.height; ++y) {
        const std::uint32_t* from = source.Row(y);
        Channels* to = &across[static_cast<size_t>(y) * static_cast<size_t>(destination.width)];
        for (int x = 0; x < destination.width; ++x) {
            Channels sum{};
            for (const AreaWeight& share : columns[static_cast<size_t>(x)]) {
                const Channels c = Spread(from[share.source]);
                for (size_t k = 0; k < sum.size(); ++k) sum[k] += c[k] * share.weight;
            }
            to[x] = sum;
        }
    }
    for (int y = 0; y < destination.height; ++y) {
        std::uint32_t* to = destination.Row(y);
        for (int x = 0; x < destination.width; ++x) {
            Channels sum{};
            for (const AreaWeight& share : rows[static_cast<size_t>(y)]) {
                const Channels& c =
                    across[static_cast<size_t>(share.source) * static_cast<size_t>(destination.width) + static_cast<size_t>(x)];
                for (size_t k = 0; k < sum.size(); ++k) sum[k] += c[k] * share.weight;
            }
            to[x] = Gather(sum);
        }
    }
}

}  // namespace zelk
