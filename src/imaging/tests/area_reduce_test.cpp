#include "imaging/area_reduce.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace zelk {
namespace {

TEST(AreaWeights, EachDestinationPixelAveragesTheSourceItCovers) {
    // Halving: two whole pixels each.
    const auto half = AreaWeights(4, 2);
    ASSERT_EQ(half.size(), 2u);
    EXPECT_EQ(half[0].size(), 2u);
    EXPECT_EQ(half[1][0].source, 2);
    EXPECT_DOUBLE_EQ(half[1][1].weight, 0.5);
    // 3 into 2: 1.5 source pixels each, the middle one shared.
    const auto cut = AreaWeights(3, 2);
    ASSERT_EQ(cut[0].size(), 2u);
    EXPECT_EQ(cut[0][1].source, 1);
    EXPECT_NEAR(cut[0][0].weight, 2.0 / 3, 1e-12);
    EXPECT_NEAR(cut[0][1].weight, 1.0 / 3, 1e-12);
    EXPECT_EQ(cut[1][0].source, 1);
    // Enlarging: each destination pixel lies over one source pixel, or straddles two.
    const auto grow = AreaWeights(2, 3);
    ASSERT_EQ(grow.size(), 3u);
    EXPECT_EQ(grow[0].size(), 1u);
    EXPECT_EQ(grow[1].size(), 2u);
    EXPECT_EQ(grow[2][0].source, 1);
    EXPECT_TRUE(AreaWeights(0, 3).empty());
    EXPECT_TRUE(AreaWeights(3, 0).empty());
}

TEST(AreaWeights, SharesAddUpToOneAndStayInsideTheSourceForAnySizes) {
    for (int source = 1; source <= 40; ++source) {
        for (int destination = 1; destination <= 40; ++destination) {
            const auto weights = AreaWeights(source, destination);
            ASSERT_EQ(weights.size(), static_cast<size_t>(destination));
            double total = 0;
            for (const auto& shares : weights) {
                ASSERT_FALSE(shares.empty()) << source << " -> " << destination;
                double sum = 0;
                for (const AreaWeight& share : shares) {
                    ASSERT_GE(share.source, 0);
                    ASSERT_LT(share.source, source);
                    sum += share.weight;
                }
                EXPECT_NEAR(sum, 1.0, 1e-9) << source << " -> " << destination;
                total += sum;
            }
            EXPECT_NEAR(total, destination, 1e-6);
        }
    }
}

TEST(ReduceByArea, KeepsAOnePixelLineThatSamplingWouldDrop) {
    // 6 x 1 white with one black column at 4, reduced to 2: the right pixel is a third black.
    std::vector<std::uint32_t> source(6, 0xFFFFFFFFu);
    source[4] = 0xFF000000u;
    std::vector<std::uint32_t> destination(2, 0);
    ReduceByArea(ConstPixelView{source.data(), 6, 1, 6}, PixelView{destination.data(), 2, 1, 2});
    EXPECT_EQ(destination[0], 0xFFFFFFFFu);
    EXPECT_EQ(destination[1], 0xFFAAAAAAu);  // 255 * 2 / 3 = 170
}

TEST(ReduceByArea, WeighsColoursByTheirAlpha) {
    // Opaque red beside fully transparent green: the mean is half transparent and pure red.
    const std::uint32_t source[] = {0xFFFF0000u, 0x0000FF00u};
    std::uint32_t destination = 0;
    ReduceByArea(ConstPixelView{source, 2, 1, 2}, PixelView{&destination, 1, 1, 1});
    EXPECT_EQ(destination, 0x80FF0000u);
    // All transparent stays all zero.
    const std::uint32_t clear[] = {0x00FFFFFFu, 0x00FFFFFFu};
    ReduceByArea(ConstPixelView{clear, 2, 1, 2}, PixelView{&destination, 1, 1, 1});
    EXPECT_EQ(destination, 0u);
}

TEST(ReduceByArea, ReducesBothWaysAndHonoursStrides) {
    // A 3 x 3 picture in a 4-wide buffer: the centre blue, the rest white; reduced to 1 x 1 the
    // blue takes a ninth.
    std::vector<std::uint32_t> source(12, 0xFFFFFFFFu);
    source[1 * 4 + 1] = 0xFF0000FFu;
    source[3] = source[7] = source[11] = 0xFF000000u;  // outside the picture: never read
    std::vector<std::uint32_t> destination(3, 0x12345678u);
    ReduceByArea(ConstPixelView{source.data(), 3, 3, 4}, PixelView{destination.data(), 1, 1, 3});
    EXPECT_EQ(destination[0], 0xFFE3E3FFu);  // 255 * 8 / 9 = 226.7
    EXPECT_EQ(destination[1], 0x12345678u);
    // A uniform picture stays uniform at any size.
    std::vector<std::uint32_t> even(7 * 5, 0xFF336699u);
    std::vector<std::uint32_t> small(3 * 2, 0);
    ReduceByArea(ConstPixelView{even.data(), 7, 5, 7}, PixelView{small.data(), 3, 2, 3});
    for (std::uint32_t pixel : small) EXPECT_EQ(pixel, 0xFF336699u);
    // Nothing to do for empty sides.
    ReduceByArea(ConstPixelView{even.data(), 0, 5, 7}, PixelView{small.data(), 3, 2, 3});
    ReduceByArea(ConstPixelView{even.data(), 7, 5, 7}, PixelView{small.data(), 0, 2, 3});
}

}  // namespace
}  // namespace zelk
