/*
 * Tests PictureScales, which serves a picture at any DisplayScale. It works from a 100 % picture
 * and an optional 200 % picture, which is either given or decoded on demand. At 100 % and 200 % it
 * returns the source pictures themselves. Other scales are resampled once from the better source
 * and cached per scale, and KeepOnly lets go of cached scales, and of a deferred 200 % picture,
 * that a chosen scale does not need. The single-colour pictures let the middle pixel show which
 * source a scale used.
 */
#include "theme/picture_scales.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace zelk {
namespace {

// One colour throughout, so any pixel of a resampled copy tells its source.
std::shared_ptr<const DecodedImage> Filled(int width, int height, std::uint32_t argb) {
    auto image = std::make_shared<DecodedImage>();
    image->width = width;
    image->height = height;
    image->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), argb);
    return image;
}

constexpr std::uint32_t kRed = 0xFFFF0000u;   // only the 100 % picture
constexpr std::uint32_t kBlue = 0xFF0000FFu;  // only the 200 % picture

// The mark goes before the last dot of the final path part only. The dot in "back.v2" is a
// directory's, so "plain" without extension gets "@2x" at the end. Either slash separates parts.
TEST(DoubleScaleName, PutsTheMarkBeforeTheExtensionOfTheLastPart) {
    EXPECT_EQ(DoubleScaleName("images\\card_tl.png"), "images\\card_tl@2x.png");
    EXPECT_EQ(DoubleScaleName("back.v2\\plain"), "back.v2\\plain@2x");
    EXPECT_EQ(DoubleScaleName("a.b.png"), "a.b@2x.png");
    EXPECT_EQ(DoubleScaleName("images/x.png"), "images/x@2x.png");
}

struct SourceCase {
    int percent;
    std::uint32_t colour;  // which picture it came from
    int width;
};

// From 175 % up the 200 % picture is the source, below it the 100 % one; exactly at 200 % the
// 200 % picture is shown as it is, and at 100 % the package's picture.
TEST(PictureScales, EachScaleDrawsFromTheRightPictureAtTheScaledSize) {
    // Widths follow scale.Scale(10): 125 % gives 12.5, which becomes 13, and 175 % gives 17.5,
    // which becomes 18. 20 * 175 / 200 from the 200 % picture gives the same 18.
    const auto base = Filled(10, 6, kRed);
    const auto doubled = Filled(20, 12, kBlue);
    const SourceCase cases[] = {{100, kRed, 10},  {125, kRed, 13},  {150, kRed, 15}, {175, kBlue, 18},
                                {200, kBlue, 20}, {250, kBlue, 25}, {300, kBlue, 30}};
    for (const SourceCase& c : cases) {
        // A fresh object per case, so no scale cached by an earlier case hides a wrong source.
        PictureScales scales(base, doubled);
        const DisplayScale scale = DisplayScale::FromPercent(c.percent);
        const auto shown = scales.At(scale);
        ASSERT_TRUE(shown) << c.percent;
        EXPECT_EQ(shown->width, c.width) << c.percent;
        EXPECT_EQ(shown->height, scale.Scale(6)) << c.percent;
        EXPECT_EQ(shown->pixels.at(shown->pixels.size() / 2), c.colour) << c.percent;
        EXPECT_EQ(scales.SizeAt(scale).width, c.width);
    }
    // The two exact scales hand back the very pictures given, so nothing is resampled.
    PictureScales scales(base, doubled);
    EXPECT_EQ(scales.At(DisplayScale{}), base);
    EXPECT_EQ(scales.At(DisplayScale::FromPercent(200)), doubled);
    EXPECT_EQ(scales.ResampleCount(), 0);
}

// A null pointer and a default-constructed image both count as no 200 % picture. So 200 % is 4
// resampled to 8 from red.
TEST(PictureScales, WithoutA200PercentPictureEveryScaleComesFromThe100PercentOne) {
    for (const auto& doubled : {std::shared_ptr<const DecodedImage>{}, std::make_shared<const DecodedImage>()}) {
        PictureScales scales(Filled(4, 4, kRed), doubled);
        EXPECT_FALSE(scales.HasDoubled());
        const auto shown = scales.At(DisplayScale::FromPercent(200));
        EXPECT_EQ(shown->width, 8);
        EXPECT_EQ(shown->pixels.front(), kRed);
    }
}

// Resampled once per scale and kept; a call-up at one scale lets go of the others.
TEST(PictureScales, ResamplesOncePerScaleAndKeepsOnlyTheScalesInUse) {
    // Asking twice for the same scale returns the cached pointer, so two scales cost two
    // resamples.
    PictureScales scales(Filled(10, 6, kRed), Filled(20, 12, kBlue));
    const auto at150 = scales.At(DisplayScale::FromPercent(150));
    EXPECT_EQ(scales.At(DisplayScale::FromPercent(150)), at150);
    const auto at175 = scales.At(DisplayScale::FromPercent(175));
    EXPECT_EQ(scales.At(DisplayScale::FromPercent(175)), at175);
    EXPECT_EQ(scales.ResampleCount(), 2);
    EXPECT_EQ(scales.ScalesKept(), 2u);
    scales.KeepOnly(DisplayScale::FromPercent(175));
    EXPECT_EQ(scales.ScalesKept(), 1u);
    EXPECT_EQ(scales.At(DisplayScale::FromPercent(175)), at175);
    scales.At(DisplayScale::FromPercent(150));
    EXPECT_EQ(scales.ResampleCount(), 3);
    // 100 % needs no resampled copy, so keeping only it leaves nothing cached.
    scales.KeepOnly(DisplayScale{});
    EXPECT_EQ(scales.ScalesKept(), 0u);
}

// A 200 % picture decoded on demand: not at 100-150 %, once from 175 % up, and let go again
// when only a lower scale is kept.
TEST(PictureScales, ADeferredDoubledPictureIsDecodedOnlyForTheScalesThatUseIt) {
    int decodes = 0;
    const auto doubled = Filled(20, 12, kBlue);
    // The decoder counts its calls, so the test can see exactly when the 200 % picture is decoded.
    PictureScales scales(Filled(10, 6, kRed), PictureScales::DoubledDecoder([&] {
                             ++decodes;
                             return doubled;
                         }));
    for (const int percent : {100, 125, 150}) {
        EXPECT_EQ(scales.At(DisplayScale::FromPercent(percent))->pixels.front(), kRed) << percent;
    }
    EXPECT_EQ(decodes, 0);
    EXPECT_FALSE(scales.HoldsDoubled());
    // 200 % decodes and returns the decoded picture itself, and 175 % then resamples from that one
    // decode.
    EXPECT_EQ(scales.At(DisplayScale::FromPercent(200)), doubled);
    EXPECT_EQ(scales.At(DisplayScale::FromPercent(175))->pixels.front(), kBlue);
    EXPECT_EQ(decodes, 1);
    scales.KeepOnly(DisplayScale::FromPercent(200));
    EXPECT_TRUE(scales.HoldsDoubled());
    // Keeping only 150 % drops the decoded picture, so the next 200 % request decodes it a second
    // time.
    scales.KeepOnly(DisplayScale::FromPercent(150));
    EXPECT_FALSE(scales.HoldsDoubled());
    EXPECT_EQ(scales.At(DisplayScale::FromPercent(200)), doubled);
    EXPECT_EQ(decodes, 2);

    // A decode that gives nothing is tried once; every scale then comes from the 100 % picture.
    int failures = 0;
    // An empty result counts as failure. Two requests still call the decoder only once, and both
    // fall back to the red 100 % picture.
    PictureScales failing(Filled(4, 4, kRed), PictureScales::DoubledDecoder([&] {
                              ++failures;
                              return PictureScales::Pixels{};
                          }));
    EXPECT_EQ(failing.At(DisplayScale::FromPercent(200))->pixels.front(), kRed);
    EXPECT_EQ(failing.At(DisplayScale::FromPercent(250))->pixels.front(), kRed);
    EXPECT_FALSE(failing.HasDoubled());
    EXPECT_EQ(failures, 1);
}

// No picture gives null at every scale and a zero size. A default image instead gives a non-null
// copy that reports itself invalid.
TEST(PictureScales, APictureThatIsNoneStaysNone) {
    PictureScales empty(nullptr);
    EXPECT_EQ(empty.At(DisplayScale::FromPercent(200)), nullptr);
    EXPECT_EQ(empty.SizeAt(DisplayScale::FromPercent(200)).width, 0);
    PictureScales broken(std::make_shared<const DecodedImage>());
    const auto shown = broken.At(DisplayScale::FromPercent(150));
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->IsValid());
}

}  // namespace
}  // namespace zelk
