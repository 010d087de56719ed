/*
 * Tests DecodeImageFile and ThemeImage against pictures that GDI+'s own encoders write to the
 * temporary folder. The fixture starts a GDI+ session, records each written file so TearDown
 * deletes it, and Fill paints a whole surface one colour so untouched pixels stay recognisable,
 * mostly kKeyColor. Decoding must give straight ARGB pixels row by row; ThemeImage then takes
 * alpha from an optional mask, draws by nearest neighbour from a cache kept per destination size
 * or scaled without one, clips to the visible rectangle and refuses destinations it cannot draw.
 */
#include "theme/theme_image_win.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "imaging/gdiplus_session_win.h"
#include "imaging/image_decode_win.h"
#include "imaging/paint_surface_win.h"
#include "imaging/tests/test_pictures_win.h"

namespace zelk {
namespace {

using test::Solid;
using test::TempFilePath;
using test::WritePicture;

class ThemeImageTest : public ::testing::Test {
protected:
    // WritePicture needs GDI+ running, and the session member exists before SetUp, so a failed
    // start stops the test here.
    void SetUp() override { ASSERT_TRUE(gdiplus_.Started()); }
    void TearDown() override {
        for (const std::string& file : files_) DeleteFileA(file.c_str());
    }
    std::string Picture(const std::string& name, const wchar_t* mime, int width, int height,
                        const std::function<std::uint32_t(int, int)>& argbAt) {
        const std::string path = TempFilePath(name);
        // Recorded before writing so even a half-written file is removed; the write is only an
        // EXPECT, so the test goes on and the name shows which picture failed.
        files_.push_back(path);
        EXPECT_TRUE(WritePicture(path, mime, width, height, argbAt)) << name;
        return path;
    }
    static void Fill(PaintSurface& surface, ColorRef color) {
        HBRUSH brush = CreateSolidBrush(color);
        RECT all{0, 0, surface.Width(), surface.Height()};
        FillRect(surface.Dc(), &all, brush);
        DeleteObject(brush);
    }

    GdiplusSession gdiplus_;
    std::vector<std::string> files_;
};

// True when a and b differ by at most tolerance: Near(230, 255, 40) holds, Near(200, 255, 40) does
// not.
bool Near(int a, int b, int tolerance) { return std::abs(a - b) <= tolerance; }

TEST_F(ThemeImageTest, DecodesEveryPictureFormatToStraightArgb) {
    struct Case {
        const char* name;
        const wchar_t* mime;
        int tolerance;  // JPEG is lossy
    };
    const Case cases[] = {{"d.png", L"image/png", 0}, {"d.bmp", L"image/bmp", 0}, {"d.gif", L"image/gif", 0},
                          {"d.jpg", L"image/jpeg", 40}};
    for (const Case& c : cases) {
        // Left half red, right half blue: distinct enough to survive JPEG and a GIF palette.
        const std::string path = Picture(c.name, c.mime, 16, 8, [](int x, int) { return Solid(x < 8 ? 0xFF0000 : 0x0000FF); });
        const DecodedImage decoded = DecodeImageFile(path);
        ASSERT_TRUE(decoded.IsValid()) << c.name;
        EXPECT_EQ(decoded.width, 16);
        EXPECT_EQ(decoded.height, 8);
        // Pixels are row-major at 16 per row: 2 * 16 + 2 is x 2, y 2 in the red half, and 5 * 16 +
        // 13 is x 13, y 5 in the blue half; red sits in bits 16 to 23 and blue in bits 0 to 7.
        const std::uint32_t left = decoded.pixels[2 * 16 + 2];
        const std::uint32_t right = decoded.pixels[5 * 16 + 13];
        EXPECT_EQ(left >> 24, 0xFFu) << c.name;
        EXPECT_TRUE(Near((left >> 16) & 0xFF, 255, c.tolerance) && Near(left & 0xFF, 0, c.tolerance)) << c.name << std::hex << left;
        EXPECT_TRUE(Near((right >> 16) & 0xFF, 0, c.tolerance) && Near(right & 0xFF, 255, c.tolerance)) << c.name << std::hex << right;
    }
}

TEST_F(ThemeImageTest, KeepsThePngAlphaAndRefusesWhatIsNotAPicture) {
    const std::string png = Picture("alpha.png", L"image/png", 4, 4, [](int x, int) { return x < 2 ? 0x80FF0000u : 0x00000000u; });
    const DecodedImage decoded = DecodeImageFile(png);
    ASSERT_TRUE(decoded.IsValid());
    // Straight alpha: half-transparent red keeps red at 0xFF, where premultiplying would have
    // lowered it.
    EXPECT_EQ(decoded.pixels[0], 0x80FF0000u);
    EXPECT_EQ(decoded.pixels[3] >> 24, 0u);

    const std::string text = TempFilePath("not_a_picture.png");
    files_.push_back(text);
    HANDLE file = CreateFileA(text.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, "hello, world", 12, &written, nullptr);
    CloseHandle(file);
    // Text under a .png name and a file that does not exist both decode to an invalid image.
    EXPECT_FALSE(DecodeImageFile(text).IsValid());
    EXPECT_FALSE(DecodeImageFile(TempFilePath("missing.png")).IsValid());

    // A ThemeImage loaded from that text has no pixels and draws nothing, so the key colour at the
    // centre survives.
    ThemeImage image;
    image.Load(text, std::nullopt);
    EXPECT_FALSE(image.HasPixels());
    PaintSurface surface(20, 20);
    Fill(surface, kKeyColor);
    image.destination = Rect{0, 0, 20, 20};
    image.Draw(surface, Rect{0, 0, 20, 20}, ImageDrawMode::NearestCache);
    EXPECT_EQ(surface.ColorAt(10, 10), kKeyColor);
}

TEST_F(ThemeImageTest, TakesAlphaFromTheMaskBlueChannelOnlyWhenTheSizesMatch) {
    const auto red = [](int, int) { return Solid(0xFF0000); };
    const std::string image = Picture("masked.bmp", L"image/bmp", 100, 100, red);
    // Blue carries the alpha; red and green of the mask must not matter.
    const std::string mask = Picture("mask.bmp", L"image/bmp", 100, 100,
                                     [](int x, int) { return Solid(x < 50 ? 0xFFFF00 : 0x0000C8); });
    // At 99 pixels wide against the picture's 100, this mask is ignored and the image stays
    // opaque, as when the mask file does not exist.
    const std::string narrowMask = Picture("mask99.bmp", L"image/bmp", 99, 100, [](int, int) { return Solid(0); });

    ThemeImage masked;
    masked.Load(image, mask);
    ThemeImage unmasked;
    unmasked.Load(image, narrowMask);
    ThemeImage missingMask;
    missingMask.Load(image, TempFilePath("no_such_mask.bmp"));
    ASSERT_TRUE(masked.HasPixels());
    EXPECT_EQ(masked.Width(), 100);

    PaintSurface surface(100, 100);
    for (ThemeImage* drawn : {&masked, &unmasked, &missingMask}) {
        Fill(surface, MakeRgb(0, 0, 0));
        drawn->destination = Rect{0, 0, 100, 100};
        drawn->Draw(surface, Rect{0, 0, 100, 100}, ImageDrawMode::NearestCache);
        if (drawn == &masked) {
            EXPECT_EQ(surface.ColorAt(10, 10), MakeRgb(0, 0, 0));  // mask blue 0: transparent
            // Red 255 at alpha 200 over black gives 255 * 200 / 255 = 200, allowing 1 for
            // rounding.
            EXPECT_TRUE(Near(RedOf(surface.ColorAt(90, 10)), 200, 1));  // mask blue 200
        } else {
            EXPECT_EQ(surface.ColorAt(10, 10), MakeRgb(255, 0, 0));
            EXPECT_EQ(surface.ColorAt(90, 90), MakeRgb(255, 0, 0));
        }
    }
}

TEST_F(ThemeImageTest, ScalesByNearestNeighbourIntoACacheBuiltOncePerSize) {
    // Even columns red, odd columns blue: halving the width keeps only the red ones.
    const std::string path = Picture("stripes.png", L"image/png", 100, 50,
                                     [](int x, int) { return Solid(x % 2 == 0 ? 0xFF0000 : 0x0000FF); });
    ThemeImage image;
    image.Load(path, std::nullopt);
    PaintSurface surface(120, 120);
    Fill(surface, kKeyColor);

    // Halving 100 columns into 50 takes every second source column from 0, all even and so red;
    // the destination's right and bottom edges are exclusive, so x 60 and y 60 stay untouched.
    image.destination = Rect{10, 10, 60, 60};
    image.Draw(surface, image.destination, ImageDrawMode::NearestCache);
    image.Draw(surface, image.destination, ImageDrawMode::NearestCache);
    EXPECT_EQ(image.CacheBuildCount(), 1);
    for (int x = 10; x < 60; ++x) ASSERT_EQ(surface.ColorAt(x, 30), MakeRgb(255, 0, 0)) << x;
    EXPECT_EQ(surface.ColorAt(9, 30), kKeyColor);
    EXPECT_EQ(surface.ColorAt(60, 30), kKeyColor);
    EXPECT_EQ(surface.ColorAt(30, 60), kKeyColor);

    // Moving without resizing reuses the cache; a new size rebuilds it once.
    image.destination = Rect{20, 20, 70, 70};
    image.Draw(surface, image.destination, ImageDrawMode::NearestCache);
    EXPECT_EQ(image.CacheBuildCount(), 1);
    image.destination = Rect{0, 0, 100, 50};
    image.Draw(surface, image.destination, ImageDrawMode::NearestCache);
    image.Draw(surface, image.destination, ImageDrawMode::NearestCache);
    EXPECT_EQ(image.CacheBuildCount(), 2);
    // At 100 x 50 the picture is drawn 1:1, so odd column 1 is blue.
    EXPECT_EQ(surface.ColorAt(1, 5), MakeRgb(0, 0, 255));
}

TEST_F(ThemeImageTest, KeepsCopiesOfTheLastFewSizesItWasDrawnAt) {
    // One part drawn in blocks of different heights within each paint: no size is rebuilt twice
    // while no more than a few sizes take turns.
    const std::string path = Picture("card.png", L"image/png", 10, 10, [](int, int) { return Solid(0x808080); });
    ThemeImage image;
    image.Load(path, std::nullopt);
    PaintSurface surface(100, 100);
    // Width and position never change, so only the height picks the cache entry.
    const auto drawAtHeight = [&](int height) {
        image.destination = Rect{0, 0, 50, height};
        image.Draw(surface, image.destination, ImageDrawMode::NearestCache);
    };
    for (int paint = 0; paint < 3; ++paint) {
        for (int height : {20, 35, 50}) drawAtHeight(height);
    }
    // Nine draws over three paints build each of the three heights once.
    EXPECT_EQ(image.CacheBuildCount(), 3);
    for (int height : {60, 70, 80}) drawAtHeight(height);  // pushes out 20 and 35, keeps 50
    EXPECT_EQ(image.CacheBuildCount(), 6);
    drawAtHeight(50);
    EXPECT_EQ(image.CacheBuildCount(), 6);
    drawAtHeight(20);
    // 50, drawn last before the three new heights, is still held, while 20 has been dropped and is
    // built again.
    EXPECT_EQ(image.CacheBuildCount(), 7);
}

TEST_F(ThemeImageTest, DrawsOnlyUnderTheVisibleRectangleFromTheMatchingCacheOffset) {
    // Each column has its own red value, so the offset into the cache shows.
    const std::string path = Picture("ramp.png", L"image/png", 64, 8, [](int x, int) { return Solid((x * 4) << 16); });
    ThemeImage image;
    image.Load(path, std::nullopt);
    PaintSurface surface(100, 20);
    Fill(surface, kKeyColor);
    // The destination is 64 x 8, the picture's own size, so columns map 1:1; visible x 40 is
    // destination column 40 - 10 = 30, red 120, and visible x 49 is column 39, red 156.
    image.destination = Rect{10, 5, 74, 13};
    image.Draw(surface, Rect{40, 0, 50, 20}, ImageDrawMode::NearestCache);
    EXPECT_EQ(surface.ColorAt(39, 8), kKeyColor);
    EXPECT_EQ(surface.ColorAt(40, 8), MakeRgb(30 * 4, 0, 0));
    EXPECT_EQ(surface.ColorAt(49, 8), MakeRgb(39 * 4, 0, 0));
    EXPECT_EQ(surface.ColorAt(50, 8), kKeyColor);
    // y 4 lies above the destination's top of 5, so it stays untouched even inside the visible
    // rectangle.
    EXPECT_EQ(surface.ColorAt(45, 4), kKeyColor);
}

TEST_F(ThemeImageTest, ScaledModeDrawsTheWholeDestinationWithoutACache) {
    const std::string path = Picture("green.png", L"image/png", 8, 8, [](int, int) { return Solid(0x00FF00); });
    ThemeImage image;
    image.Load(path, std::nullopt);
    PaintSurface surface(40, 40);
    Fill(surface, kKeyColor);
    image.destination = Rect{4, 4, 36, 36};
    // The visible rectangle covers one pixel, yet Scaled mode paints the whole destination and
    // builds no cache; (2, 2) lies outside the destination.
    image.Draw(surface, Rect{0, 0, 1, 1}, ImageDrawMode::Scaled);
    EXPECT_EQ(image.CacheBuildCount(), 0);
    EXPECT_EQ(surface.ColorAt(20, 20), MakeRgb(0, 255, 0));
    EXPECT_EQ(surface.ColorAt(2, 2), kKeyColor);
}

TEST_F(ThemeImageTest, RefusesAbsurdAndInvertedDestinations) {
    const std::string path = Picture("small.png", L"image/png", 4, 4, [](int, int) { return Solid(0xFFFFFF); });
    ThemeImage image;
    image.Load(path, std::nullopt);
    PaintSurface surface(20, 20);
    Fill(surface, kKeyColor);
    // Too wide, too tall, inverted, and one whose width INT32_MAX - INT32_MIN does not fit in an
    // int; each is drawn in both modes and none may build a cache or paint a pixel.
    for (const Rect& destination : {Rect{0, 0, 9000, 10}, Rect{0, 0, 10, 100000}, Rect{15, 15, 5, 5},
                                    Rect{INT32_MIN, 0, INT32_MAX, 10}}) {
        image.destination = destination;
        image.Draw(surface, Rect{0, 0, 20, 20}, ImageDrawMode::NearestCache);
        image.Draw(surface, Rect{0, 0, 20, 20}, ImageDrawMode::Scaled);
    }
    EXPECT_EQ(image.CacheBuildCount(), 0);
    EXPECT_EQ(surface.ColorAt(7, 7), kKeyColor);
}

}  // namespace
}  // namespace zelk
