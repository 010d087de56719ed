/*
 * Tests ThemeManager::LoadImages, which makes a ThemeImage for each bitmap part of the current
 * theme from pictures inside the loaded package. PictureBytes encodes pictures through GDI+ into
 * bytes that go into the package as ZIP entries; after LoadPackage and LoadImages, ImageOf reaches
 * one part's image and DrawElement paints it so colours can be read back. The tests cover masks,
 * parts copied from a base, missing or non-picture entries, an empty temp folder afterwards, and a
 * picture for 200 % that is decoded only when needed and resampled once per display scale.
 */
#include <gtest/gtest.h>

#include "imaging/gdiplus_session_win.h"
#include "imaging/paint_surface_win.h"
#include "imaging/tests/test_pictures_win.h"
#include "theme/tests/theme_package_fixture.h"
#include "theme/picture_scales.h"
#include "theme/theme_image_win.h"

namespace zelk {
namespace {

using testing::ConfigXml;
using testing::MinimalTheme;
using testing::ZipEntrySpec;

// Only name and content are set; the spec's other fields keep their defaults.
ZipEntrySpec Entry(const std::string& name, const std::string& content) {
    ZipEntrySpec entry;
    entry.name = name;
    entry.content = content;
    return entry;
}

class LoadImagesTest : public testing::ThemePackageTest {
protected:
    // The bytes of a picture file written by GDI+.
    std::string PictureBytes(const wchar_t* mime, int width, int height, const std::function<std::uint32_t(int, int)>& argbAt) {
        // Written into the fixture folder, read back as bytes and deleted at once, so only the
        // bytes go into the package and no file is left behind.
        const std::string path = folder / "picture";
        EXPECT_TRUE(test::WritePicture(path, mime, width, height, argbAt));
        const std::string bytes = folder.Read("picture");
        DeleteFileA(path.c_str());
        return bytes;
    }
    ThemeImage* ImageOf(const std::string& element, size_t index = 0) {
        // The raw pointer held by the part, null when LoadImages made no image for it.
        return manager.GetCurrentTheme().elements[element].bitmaps.at(index).image.get();
    }

    // Kept for the whole test because PictureBytes encodes through GDI+, which must be running.
    GdiplusSession gdiplus;
};

TEST_F(LoadImagesTest, LoadsEveryBitmapPartOfTheCurrentThemeWithItsMask) {
    // Makes main current; only its parts get images, as the check on other's plain part shows.
    settings.SetString("subtheme", "main");
    const std::string elements =
        "<elements>"
        "<element name='plain'><bitmap img='images\\face.png' x1='0' y1='0' x2='8' y2='8'/></element>"
        "<element name='masked'><bitmap img='images\\face.png' mask='masks\\face.png' x1='0' y1='0' x2='8' y2='8'/></element>"
        "<element name='copy' base='plain'/>"
        "<element name='gone'><bitmap img='images\\missing.png'/><bitmap img=''/></element>"
        "</elements>";
    const std::string red = PictureBytes(L"image/png", 8, 8, [](int, int) { return test::Solid(0xFF0000); });
    // The mask shares the image's bare file name: the image must still be the red picture.
    const std::string mask = PictureBytes(L"image/png", 8, 8, [](int x, int) { return test::Solid(x < 4 ? 0x000000 : 0xFFFFFF); });
    // config.xml names pictures with backslashes while the ZIP entries use forward slashes, and
    // the two still match.
    const std::string package = WritePackage("pics.zelktheme", {Entry("config.xml", ConfigXml(MinimalTheme("main", "", elements) +
                                                                          MinimalTheme("other", "", elements))),
                                    Entry("images/face.png", red), Entry("masks/face.png", mask)});
    ASSERT_TRUE(manager.LoadPackage(package));
    manager.LoadImages();

    // Only the missing entry is reported; the part with an empty img gets no image and no message.
    EXPECT_EQ(Messages(), (testing::MessageList{{"images\\missing.png: unable to open file", "ERROR"}}));
    ASSERT_NE(ImageOf("plain"), nullptr);
    ASSERT_NE(ImageOf("masked"), nullptr);
    ASSERT_NE(ImageOf("copy"), nullptr);
    EXPECT_NE(ImageOf("copy"), ImageOf("plain"));  // parts copied from a base load their own
    EXPECT_EQ(ImageOf("gone", 0), nullptr);
    EXPECT_EQ(ImageOf("gone", 1), nullptr);
    EXPECT_EQ(ImageOf("plain")->Width(), 8);
    EXPECT_TRUE(manager.themes["other"].elements["plain"].bitmaps[0].image == nullptr);
    EXPECT_TRUE(TempFolderIsEmpty());

    PaintSurface surface(8, 8);
    RECT all{0, 0, 8, 8};
    FillRect(surface.Dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The mask's left half is black, blue 0, so those pixels stay black, and its white right half
    // lets the red through; plain has no mask and covers the same pixel in red.
    manager.DrawElement("masked", surface, Rect{0, 0, 8, 8}, Rect{0, 0, 8, 8});
    EXPECT_EQ(surface.ColorAt(1, 1), MakeRgb(0, 0, 0));
    EXPECT_EQ(surface.ColorAt(6, 1), MakeRgb(255, 0, 0));
    manager.DrawElement("plain", surface, Rect{0, 0, 8, 8}, Rect{0, 0, 8, 8});
    EXPECT_EQ(surface.ColorAt(1, 1), MakeRgb(255, 0, 0));
}

TEST_F(LoadImagesTest, AnEntryThatIsNoPictureOrAMissingMaskIsNoMessage) {
    settings.SetString("subtheme", "main");
    const std::string elements =
        "<elements>"
        "<element name='text'><bitmap img='notes.txt'/></element>"
        "<element name='unmasked'><bitmap img='face.bmp' mask='nowhere.bmp'/></element>"
        "</elements>";
    const std::string blue = PictureBytes(L"image/bmp", 4, 4, [](int, int) { return test::Solid(0x0000FF); });
    const std::string package = WritePackage("odd.zelktheme", {Entry("config.xml", ConfigXml(MinimalTheme("main", "", elements))),
                                   Entry("notes.txt", "just words"), Entry("face.bmp", blue)});
    ASSERT_TRUE(manager.LoadPackage(package));
    manager.LoadImages();
    // notes.txt exists but does not decode, so its part gets an image without pixels; the mask
    // absent from the package leaves the blue picture unmasked.
    EXPECT_TRUE(Messages().empty());
    ASSERT_NE(ImageOf("text"), nullptr);
    EXPECT_FALSE(ImageOf("text")->HasPixels());
    ASSERT_NE(ImageOf("unmasked"), nullptr);
    EXPECT_TRUE(ImageOf("unmasked")->HasPixels());
    EXPECT_TRUE(TempFolderIsEmpty());
}

// A picture drawn for 200 % stands beside the picture config.xml names. Only it has a
// one-pixel checkerboard; the 100 % picture is plain red. A part 4 pixels at 100 % is 8 at 200 %
// and shows the checkerboard 1:1 there, a smooth mix of its colours from 175 % up, and the red
// picture below that.
TEST_F(LoadImagesTest, APictureDrawnFor200PercentIsUsedFrom175PercentUp) {
    settings.SetString("subtheme", "main");
    const std::string elements =
        "<elements>"
        "<element name='badge'><bitmap img='images\\badge.png' x1='0' y1='0' x2='4' y2='4'/></element>"
        "<element name='masked'><bitmap img='images\\badge.png' mask='images\\cut.png' x1='0' y1='0' x2='4' y2='4'/></element>"
        "</elements>";
    // Odd x + y white, even blue, one pixel each.
    const auto checker = [](int x, int y) { return test::Solid((x + y) % 2 ? 0xFFFFFF : 0x0000FF); };
    const std::string red = PictureBytes(L"image/png", 4, 4, [](int, int) { return test::Solid(0xFF0000); });
    const std::string doubled = PictureBytes(L"image/png", 8, 8, checker);
    const std::string cut = PictureBytes(L"image/png", 4, 4, [](int, int) { return test::Solid(0xFFFFFF); });
    const std::string package = WritePackage("scaled.zelktheme", {Entry("config.xml", ConfigXml(MinimalTheme("main", "", elements))),
                                                                   Entry("images/badge.png", red),
                                                                   Entry("images/badge@2x.png", doubled),
                                                                   Entry("images/cut.png", cut)});
    ASSERT_TRUE(manager.LoadPackage(package));
    ASSERT_TRUE(manager.LoadImages());
    EXPECT_TRUE(Messages().empty());
    ASSERT_NE(ImageOf("badge"), nullptr);
    // Not decoded while no scale from 175 % up is shown.
    EXPECT_FALSE(ImageOf("badge")->Pictures()->HoldsDoubled());
    ASSERT_TRUE(ImageOf("badge")->Pictures()->HasDoubled());
    // The mask has no picture for 200 %: the masked part keeps to the 100 % picture.
    EXPECT_FALSE(ImageOf("masked")->Pictures()->HasDoubled());

    // Paints one element on a fresh 12 x 12 black surface at the given scale and resets
    // layoutScale afterwards, so each call stands alone.
    const auto paintAt = [&](int percent, const char* element) {
        auto surface = std::make_unique<PaintSurface>(12, 12);
        RECT all{0, 0, 12, 12};
        FillRect(surface->Dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        manager.layoutScale = DisplayScale::FromPercent(percent);
        manager.DrawElement(element, *surface, Rect{0, 0, 12, 12}, Rect{0, 0, 12, 12});
        manager.layoutScale = DisplayScale{};
        return surface;
    };
    {
        auto at200 = paintAt(200, "badge");
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(at200->ColorAt(x, y), (x + y) % 2 ? MakeRgb(255, 255, 255) : MakeRgb(0, 0, 255)) << x << "," << y;
        EXPECT_EQ(at200->ColorAt(8, 8), MakeRgb(0, 0, 0));  // 8 pixels, not more
    }
    {
        // 7 x 7 from the 8 x 8 checkerboard: smooth blue-white, never red.
        auto at175 = paintAt(175, "badge");
        // At 175 % the 4-pixel part is 7 pixels, so the 8 x 8 picture is shrunk; blue and white
        // both carry full blue, so any mix keeps blue high and red below it, and the edge rows and
        // columns are left unchecked.
        for (int y = 1; y < 6; ++y) {
            for (int x = 1; x < 6; ++x) {
                const ColorRef c = at175->ColorAt(x, y);
                EXPECT_LT(RedOf(c), BlueOf(c)) << x << "," << y;
                EXPECT_GT(BlueOf(c), 200) << x << "," << y;
            }
        }
        EXPECT_EQ(at175->ColorAt(7, 7), MakeRgb(0, 0, 0));
    }
    for (int percent : {100, 150}) {
        auto shown = paintAt(percent, "badge");
        // The last pixel inside the scaled 4-pixel side is red from the 100 % picture, and the one
        // past it is still black.
        const int side = DisplayScale::FromPercent(percent).Scale(4);
        EXPECT_EQ(shown->ColorAt(side - 1, side - 1), MakeRgb(255, 0, 0)) << percent;
        EXPECT_EQ(shown->ColorAt(side, side), MakeRgb(0, 0, 0)) << percent;
    }
    // The masked part at 200 % shows red, the scaled 100 % picture, not the checkerboard.
    EXPECT_EQ(paintAt(200, "masked")->ColorAt(3, 4), MakeRgb(255, 0, 0));

    // Each scale's picture was made once and is kept; a call-up at one scale lets go of the rest.
    PictureScales& scales = *ImageOf("badge")->Pictures();
    // Counted before painting 175 % and 150 % again: an unchanged count means those sizes were
    // kept, not resampled.
    const int made = scales.ResampleCount();
    paintAt(175, "badge");
    paintAt(150, "badge");
    EXPECT_EQ(scales.ResampleCount(), made);
    EXPECT_EQ(scales.ScalesKept(), 2u);  // 175 % and 150 %; 200 % is the picture itself
    // Keeping only 150 % drops the 175 % copy and the decoded 200 % pixels; the next paint at 200
    // % decodes them again, where x 1, y 0 is odd and so white.
    manager.KeepPictureScale(DisplayScale::FromPercent(150));
    EXPECT_EQ(scales.ScalesKept(), 1u);
    // Shown at 150 % only, the 200 % picture's pixels are let go, and decoded again when needed.
    EXPECT_FALSE(scales.HoldsDoubled());
    EXPECT_EQ(paintAt(200, "badge")->ColorAt(1, 0), MakeRgb(255, 255, 255));
    EXPECT_TRUE(scales.HoldsDoubled());
}

}  // namespace
}  // namespace zelk
