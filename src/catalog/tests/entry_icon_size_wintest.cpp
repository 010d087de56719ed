// Entry icons are made from the image the icon file or program holds for the size the cells draw
// them at, never from a smaller one stretched; pictures are reduced once to that size.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalog/entry_image_requests.h"
#include "catalog/entry_image_win.h"
#include "framework/handles_win.h"
#include "imaging/gdiplus_session_win.h"
#include "imaging/paint_surface_win.h"
#include "catalog/tests/icon_files_win.h"
#include "imaging/tests/test_pictures_win.h"

namespace zelk {
namespace {

using test::Solid;
using test::TempFilePath;
using test::WritePicture;
using test::HeldImage;
using test::IconFileOf;
using test::WriteIconFile;
using test::WriteProgramWithIcons;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;

class EntryIconSizeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gdiplus_.Started()); }
    void TearDown() override {
        for (const std::string& file : files_) DeleteFileA(file.c_str());
    }
    std::string Track(const std::string& name) {
        files_.push_back(TempFilePath(name));
        return files_.back();
    }
    // The colour in the middle of the image, drawn 1:1 over black.
    static std::uint32_t MiddleColour(const EntryImage& image) {
        PaintSurface surface(image.Width(), image.Height());
        RECT all{0, 0, image.Width(), image.Height()};
        FillRect(surface.Dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        image.Draw(surface.Dc(), Point{0, 0}, ImageSize{image.Width(), image.Height()});
        return surface.Pixels()[(image.Height() / 2) * image.Width() + image.Width() / 2] & 0xFFFFFF;
    }

    GdiplusSession gdiplus_;
    std::vector<std::string> files_;
};

struct SideCase {
    int side;  // the side the cells draw
    int made;  // the side of the image made
    std::uint32_t rgb;  // the colour of the held image it comes from
};

// 32, 48 and 256 pixels held: the image at the drawn size or the next larger one, reduced once.
const SideCase kSideCases[] = {
    {32, 32, kRed},      // 100 %
    {48, 48, kGreen},    // 150 %
    {64, 64, kBlue},     // 200 %: a 32-pixel cell icon at 192 DPI
    {40, 40, kGreen},    // between held sizes
    {96, 96, kBlue},     // 300 %
    {24, 24, kRed},      // smaller than any held
    {300, 256, kBlue},   // larger than any held: the largest, not enlarged
};

TEST_F(EntryIconSizeTest, AnIconFileGivesTheImageOfTheDrawnSizeOrTheNextLarger) {
    for (const bool png : {false, true}) {
        const std::string path = Track(png ? "sizes_png.ico" : "sizes.ico");
        const std::vector<std::uint8_t> file =
            IconFileOf({{32, kRed, false}, {48, kGreen, false}, {256, kBlue, png}});
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                    static_cast<std::streamsize>(file.size()));
        for (const SideCase& c : kSideCases) {
            const IconSourceResult result =
                MakeIconSourceImage(IconSourceKey{path, 0, "ico"}, nullptr, RemoteSources::Open, nullptr, nullptr, c.side);
            ASSERT_TRUE(result.image) << c.side << (png ? " png" : "");
            EXPECT_EQ(result.pixelSize, c.side);
            EXPECT_EQ(result.image->Width(), c.made) << c.side << (png ? " png" : "");
            EXPECT_EQ(result.image->Height(), c.made) << c.side << (png ? " png" : "");
            EXPECT_EQ(MiddleColour(*result.image), c.rgb) << c.side << (png ? " png" : "");
        }
        // Without a drawn size: the system's large-icon size, as before.
        const IconSourceResult plain = MakeIconSourceImage(IconSourceKey{path, 0, "ico"}, nullptr);
        ASSERT_TRUE(plain.image);
        EXPECT_EQ(plain.image->Width(), GetSystemMetrics(SM_CXICON));
        EXPECT_EQ(plain.pixelSize, 0);
    }
}

TEST_F(EntryIconSizeTest, AProgramsIconGroupGivesItsImagesTheSameWay) {
    const std::string path = Track("sized_icons.exe");
    ASSERT_TRUE(WriteProgramWithIcons(path, {{32, kRed, false}, {48, kGreen, false}, {256, kBlue, true}}, 7));
    for (const int index : {0, -7}) {  // the first group, and the group by its resource number
        for (const SideCase& c : kSideCases) {
            const IconSourceResult result = MakeIconSourceImage(IconSourceKey{path, index, "exe"}, nullptr,
                                                                RemoteSources::Open, nullptr, nullptr, c.side);
            ASSERT_TRUE(result.image) << index << " at " << c.side;
            EXPECT_EQ(result.image->Width(), c.made) << index << " at " << c.side;
            EXPECT_EQ(MiddleColour(*result.image), c.rgb) << index << " at " << c.side;
        }
    }
    // A group number the program does not hold gives no icon of its own.
    EXPECT_FALSE(ExtractIconForSide(path, 1, 32));
    EXPECT_FALSE(ExtractIconForSide(path, -8, 32));
}

TEST_F(EntryIconSizeTest, AShellLibraryIconFollowsTheDrawnSize) {
    // The folder icon that Zelk gives every folder entry.
    for (const int side : {32, 48, 64}) {
        const IconSourceResult result = MakeIconSourceImage(
            IconSourceKey{"%SystemRoot%\\system32\\shell32.dll", 3, ""}, nullptr, RemoteSources::Open, nullptr, nullptr, side);
        ASSERT_TRUE(result.image) << side;
        // 32 and 48 are held by every system library; beyond, the next larger image if there is
        // one, else the largest: never the 32-pixel one stretched.
        if (side <= 48) {
            EXPECT_EQ(result.image->Width(), side);
        }
        EXPECT_GT(result.image->Width(), side == 64 ? 32 : 0);
        EXPECT_LE(result.image->Width(), side);
    }
}

TEST_F(EntryIconSizeTest, PicturesAreReducedOnceToTheDrawnSquareAndKeptPerSize) {
    const std::string path = Track("wide.png");
    ASSERT_TRUE(WritePicture(path, L"image/png", 300, 200, [](int x, int) { return Solid(x < 150 ? kRed : kBlue); }));
    EntryPictures pictures;
    const std::shared_ptr<EntryImage> at64 = pictures.Get(path, 64);
    const std::shared_ptr<EntryImage> at32 = pictures.Get(path, 32);
    ASSERT_TRUE(at64 && at64->IsValid() && at32 && at32->IsValid());
    // The cells fit every picture into their icon square: made exactly that, it is drawn 1:1.
    EXPECT_EQ(at64->Width(), 64);
    EXPECT_EQ(at64->Height(), 64);
    EXPECT_EQ(at32->Width(), 32);
    EXPECT_EQ(at32->Height(), 32);
    EXPECT_EQ(pictures.Get(path, 64), at64);  // each size decoded once
    EXPECT_NE(at64, at32);
    // The high-quality reduction keeps the halves apart: the edges stay pure.
    PaintSurface surface(64, 64);
    at64->Draw(surface.Dc(), Point{0, 0}, ImageSize{64, 64});
    EXPECT_EQ(surface.ColorAt(2, 20), MakeRgb(255, 0, 0));
    EXPECT_EQ(surface.ColorAt(61, 20), MakeRgb(0, 0, 255));
    EXPECT_EQ(at64->CacheBuildCount(), 1);
    // Without a drawn size the picture keeps its own size and shape.
    EXPECT_EQ(pictures.Get(path)->Width(), 300);
    EXPECT_EQ(pictures.Get(path)->Height(), 200);
}

// Drawn 1:1 over black, the picture's pixels as the cell shows them.
std::vector<std::uint32_t> DrawnPixels(const EntryImage& image, int side) {
    PaintSurface surface(side, side);
    RECT all{0, 0, side, side};
    FillRect(surface.Dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    image.Draw(surface.Dc(), Point{0, 0}, ImageSize{side, side});
    return std::vector<std::uint32_t>(surface.Pixels(), surface.Pixels() + side * side);
}

TEST_F(EntryIconSizeTest, FineDetailReducedToTheCellComesOutAsItsAverageNotAsAliasedStripes) {
    struct Pattern {
        const char* name;
        int width;
        int height;
        std::function<bool(int x, int y)> white;
    };
    const Pattern patterns[] = {
        {"columns", 256, 256, [](int x, int) { return x % 2 == 0; }},
        {"rows", 256, 256, [](int, int y) { return y % 2 == 0; }},
        {"checks", 256, 256, [](int x, int y) { return (x + y) % 2 == 0; }},
        {"panorama columns", 480, 120, [](int x, int) { return x % 2 == 0; }},
        {"two-pixel checks", 200, 200, [](int x, int y) { return (x / 2 + y / 2) % 2 == 0; }},
    };
    for (const Pattern& p : patterns) {
        SCOPED_TRACE(p.name);
        const std::string path = Track(std::string(p.name) + ".png");
        ASSERT_TRUE(WritePicture(path, L"image/png", p.width, p.height,
                                 [&](int x, int y) { return Solid(p.white(x, y) ? 0xFFFFFF : 0x000000); }));
        const std::shared_ptr<EntryImage> image = EntryImage::FromPictureFile(path, 32);
        ASSERT_TRUE(image && image->IsValid());
        ASSERT_EQ(image->Width(), 32);
        int darkest = 255;
        int lightest = 0;
        for (const std::uint32_t pixel : DrawnPixels(*image, 32)) {
            for (const int channel : {int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)}) {
                darkest = std::min(darkest, channel);
                lightest = std::max(lightest, channel);
            }
        }
        // Half white, half black: mid grey everywhere, edges included.
        EXPECT_GE(darkest, 112);
        EXPECT_LE(lightest, 143);
    }
}

TEST_F(EntryIconSizeTest, ARaisedCellsLargerIconIsMadeForItsOwnSizeBesideTheRestingOne) {
    const std::string iconPath = Track("raised.ico");
    ASSERT_TRUE(WriteIconFile(iconPath, {{32, kRed, false}, {48, kGreen, false}, {256, kBlue, true}}));
    const std::string programPath = Track("raised.exe");
    ASSERT_TRUE(WriteProgramWithIcons(programPath, {{32, kRed, false}, {48, kGreen, false}, {256, kBlue, true}}, 7));
    struct Case {
        IconSides sides;
        int made;               // the image's own side: the raised one
        std::uint32_t raised;   // the colour drawn raised
        int rest;               // the resting image beside it (0: the same image serves)
        std::uint32_t resting;  // the colour drawn at rest
    };
    const Case cases[] = {
        {{32, 48}, 48, kGreen, 32, kRed},   // each from the file's own image
        {{32, 40}, 40, kGreen, 32, kRed},   // raised between held sizes: the 48 reduced
        {{40, 44}, 44, kGreen, 40, kGreen}, // both from the 48
        {{64, 96}, 96, kBlue, 64, kBlue},   // 200 %
        {{48, 48}, 48, kGreen, 0, kGreen},  // a theme that does not raise its icons
    };
    for (const std::string& path : {iconPath, programPath}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << path << " at " << c.sides.rest << " / " << c.sides.hover);
            const IconSourceResult result = MakeIconSourceImage(IconSourceKey{path, 0, "ico"}, nullptr,
                                                                RemoteSources::Open, nullptr, nullptr, c.sides);
            ASSERT_TRUE(result.image);
            EXPECT_EQ(result.pixelSize, c.sides);
            EXPECT_EQ(result.image->Width(), c.made);
            EXPECT_EQ(result.image->RestSize().width, c.rest);
            EXPECT_EQ(MiddleColour(*result.image), c.raised);
            const std::vector<std::uint32_t> resting = DrawnPixels(*result.image, c.sides.rest);
            EXPECT_EQ(resting[static_cast<size_t>(c.sides.rest * c.sides.rest / 2 + c.sides.rest / 2)] & 0xFFFFFF, c.resting);
        }
    }
    // A picture: both squares made from the full picture.
    const std::string picture = Track("raised.png");
    ASSERT_TRUE(WritePicture(picture, L"image/png", 90, 60, [](int, int) { return Solid(kGreen); }));
    const std::shared_ptr<EntryImage> image = EntryImage::FromPictureFile(picture, IconSides{32, 48});
    ASSERT_TRUE(image && image->IsValid());
    EXPECT_EQ(image->Width(), 48);
    EXPECT_EQ(image->Height(), 48);
    EXPECT_EQ(image->RestSize().width, 32);
    EXPECT_EQ(image->RestSize().height, 32);
}

}  // namespace
}  // namespace zelk
