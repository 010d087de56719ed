#include <gtest/gtest.h>

#include "imaging/gdiplus_session_win.h"
#include "imaging/paint_surface_win.h"
#include "imaging/tests/test_pictures_win.h"
#include "theme/tests/theme_package_fixture.h"
#include "theme/theme_image_win.h"

namespace zelk {
namespace {

using testing::ConfigXml;
using testing::MinimalTheme;
using testing::ZipEntrySpec;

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
        const std::string path = folder / "picture";
        EXPECT_TRUE(test::WritePicture(path, mime, width, height, argbAt));
        const std::string bytes = folder.Read("picture");
        DeleteFileA(path.c_str());
        return bytes;
    }
    ThemeImage* ImageOf(const std::string& element, size_t index = 0) {
        return manager.GetCurrentTheme().elements[element].bitmaps.at(index).image.get();
    }

    GdiplusSession gdiplus;
};

TEST_F(LoadImagesTest, LoadsEveryBitmapPartOfTheCurrentThemeWithItsMask) {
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
    const std::string package = WritePackage("pics.zelktheme", {Entry("config.xml", ConfigXml(MinimalTheme("main", "", elements) +
                                                                          MinimalTheme("other", "", elements))),
                                    Entry("images/face.png", red), Entry("masks/face.png", mask)});
    ASSERT_TRUE(manager.LoadPackage(package));
    manager.LoadImages();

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
    EXPECT_TRUE(Messages().empty());
    ASSERT_NE(ImageOf("text"), nullptr);
    EXPECT_FALSE(ImageOf("text")->HasPixels());
    ASSERT_NE(ImageOf("unmasked"), nullptr);
    EXPECT_TRUE(ImageOf("unmasked")->HasPixels());
    EXPECT_TRUE(TempFolderIsEmpty());
}

}  // namespace
}  // namespace zelk
