// Zelk's own PNG decoder must give exactly the pixels GDI+ gives wherever it answers, so that
// nothing a theme draws changes with it. Checked over every picture of the shipped themes and the
// plain files of the portable tests.
#include <minizip/unzip.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/gdiplus_session_win.h"
#include "imaging/image_decode_win.h"
#include "imaging/png_decode.h"
#include "imaging/tests/png_samples.h"
#include "platform/package.h"
#include "test_folders_win.h"

namespace zelk {
namespace {

struct Picture {
    std::string name;
    std::string bytes;
};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::vector<std::string> ShippedThemePackages() {
    const std::string folder = testing::DistFolder() + "\\themes";
    std::vector<std::string> packages;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*.zelktheme").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return packages;
    do {
        packages.push_back(folder + "\\" + found.cFileName);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return packages;
}

// Every .png entry of the package, read as Zelk reads theme pictures.
std::vector<Picture> PicturesIn(const std::string& package) {
    std::vector<std::string> names;
    if (unzFile zip = unzOpen64(package.c_str())) {
        for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
            char name[512] = {};
            if (unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) continue;
            std::string entry = name;
            for (char& c : entry)
                if (c == '/') c = '\\';
            if (EndsWith(entry, ".png")) names.push_back(entry);
        }
        unzClose(zip);
    }
    std::vector<Picture> pictures;
    PackageArchive archive(package);
    for (const std::string& name : names) {
        std::optional<std::string> bytes = archive.Read(name, kMaxPictureFileSize);
        EXPECT_TRUE(bytes) << package << ": " << name;
        if (bytes) pictures.push_back({package + ": " + name, std::move(*bytes)});
    }
    return pictures;
}

void ExpectSameAsGdiplus(const Picture& picture) {
    SCOPED_TRACE(picture.name);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(picture.bytes.data());
    const std::optional<DecodedImage> ours = DecodePlainPng(std::span(bytes, picture.bytes.size()));
    ASSERT_TRUE(ours) << "left to GDI+";
    const DecodedImage system = DecodeImageBytesWithGdiplus(bytes, picture.bytes.size());
    ASSERT_TRUE(system.IsValid());
    EXPECT_EQ(ours->width, system.width);
    EXPECT_EQ(ours->height, system.height);
    EXPECT_EQ(ours->pixels, system.pixels);
    // And the entry point everything else calls gives the same.
    EXPECT_EQ(DecodeImageBytes(bytes, picture.bytes.size()).pixels, system.pixels);
}

TEST(PlainPngDecodeAgainstGdiplus, EveryShippedThemePictureIsDecodedAlikeAndWithoutGdiplus) {
    GdiplusSession gdiplus;
    const std::vector<std::string> packages = ShippedThemePackages();
    ASSERT_FALSE(packages.empty()) << "no themes in " << testing::DistFolder();
    for (const std::string& package : packages) {
        const std::vector<Picture> pictures = PicturesIn(package);
        EXPECT_FALSE(pictures.empty()) << package;
        for (const Picture& picture : pictures) ExpectSameAsGdiplus(picture);
    }
}

TEST(PlainPngDecodeAgainstGdiplus, EveryPlainTestFileIsDecodedAlike) {
    GdiplusSession gdiplus;
    for (const test::DecodablePng& sample : test::DecodablePngs()) {
        ExpectSameAsGdiplus({sample.name, test::PngFileOf(sample.picture, sample.layout)});
    }
}

TEST(PlainPngDecodeAgainstGdiplus, FilesLeftToGdiplusStillDecode) {
    GdiplusSession gdiplus;
    // An RGB file with a transparent colour is GDI+'s: its pixels of that colour become transparent.
    const test::PngPicture picture{2, 1, 3, {1, 2, 3, 9, 9, 9}};
    const std::string transparentColour = test::PngChunk("tRNS", std::string("\0\x01\0\x02\0\x03", 6));
    const std::string file = test::PngFileOf(picture, test::Layout(0, 1, transparentColour));
    const DecodedImage image = DecodeImageBytes(file.data(), file.size());
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.pixels[0] >> 24, 0u);
    EXPECT_EQ(image.pixels[1], 0xFF090909u);
}

}  // namespace
}  // namespace zelk
