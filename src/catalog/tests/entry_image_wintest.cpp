/*
 * Tests how entry images are loaded and drawn on Windows. It covers pictures decoded through GDI+,
 * icons taken from .ico files, programs and libraries, and the shell's fallback icons for
 * registered or unknown file types. Each test builds its source on disk or in HKEY_CLASSES_ROOT,
 * loads it through AppEntry or EntryImage, and checks the result by drawing onto a PaintSurface
 * over black and reading pixels back. The fixture asserts that its GDI+ session started before
 * each test. After each test it deletes every path handed out by Track and every registry key
 * recorded by RegisterType, so sources must be made through those helpers to be cleaned up.
 */
#include "catalog/entry_image_win.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "catalog/app_entry.h"
#include "catalog/entry_image_requests.h"
#include "imaging/gdiplus_session_win.h"
#include "imaging/image_decode_win.h"
#include "imaging/paint_surface_win.h"
#include "imaging/tests/test_pictures_win.h"

namespace zelk {
namespace {

using test::Solid;
using test::TempFilePath;
using test::WritePicture;

// Side of every icon WriteIcon writes; the tests index drawn pixels as row * kIconSide + column.
constexpr int kIconSide = 32;

// A one-image .ico file of 32 x 32 pixels at 32 bits: `argbAt` gives the colour bitmap, `maskBitAt`
// the AND mask (1 = transparent).
void WriteIcon(const std::string& path, const std::function<std::uint32_t(int, int)>& argbAt,
               const std::function<bool(int, int)>& maskBitAt) {
    const int maskStride = 4;  // 32 bits per row, already a multiple of 4 bytes
    // Size of the image that follows the directory: header, 32 x 32 colour pixels of 4 bytes each,
    // and 32 mask rows of 4 bytes, so 40 + 4096 + 128 = 4264 with the 40-byte BITMAPINFOHEADER.
    const std::uint32_t imageBytes = sizeof(BITMAPINFOHEADER) + kIconSide * kIconSide * 4 + kIconSide * maskStride;
    std::vector<std::uint8_t> file;
    // Numbers are written low byte first as the icon format stores them; put32 is two put16 calls,
    // low half first.
    auto put16 = [&file](std::uint16_t v) { file.insert(file.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); };
    auto put32 = [&](std::uint32_t v) {
        put16(static_cast<std::uint16_t>(v));
        put16(static_cast<std::uint16_t>(v >> 16));
    };
    // Directory header: reserved zero, type 1 for an icon, then a count of one image.
    put16(0);  // icon directory
    put16(1);
    put16(1);
    // Entry width and height as single bytes, then colour count and reserved byte, both zero.
    file.insert(file.end(), {kIconSide, kIconSide, 0, 0});  // directory entry
    put16(1);
    put16(32);
    put32(imageBytes);
    // The image starts right after the 6-byte header and the one 16-byte entry, at offset 22.
    put32(6 + 16);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = kIconSide;
    header.biHeight = kIconSide * 2;  // colour and mask
    header.biPlanes = 1;
    header.biBitCount = 32;
    const auto* headerBytes = reinterpret_cast<const std::uint8_t*>(&header);
    file.insert(file.end(), headerBytes, headerBytes + sizeof(header));
    for (int y = kIconSide - 1; y >= 0; --y) {  // bottom-up rows
        // Each value from argbAt is stored as given, alpha byte included, so a test controls
        // whether the icon has any alpha at all.
        for (int x = 0; x < kIconSide; ++x) put32(argbAt(x, y));
    }
    // Mask rows are bottom-up too; a set bit is 0x80 shifted right by the column within its byte,
    // so x = 0 is the top bit of byte 0 and x = 9 is 0x40 in byte 1.
    for (int y = kIconSide - 1; y >= 0; --y) {
        std::uint8_t row[maskStride] = {};
        for (int x = 0; x < kIconSide; ++x) {
            if (maskBitAt(x, y)) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        file.insert(file.end(), row, row + maskStride);
    }
    // The temporary stream is flushed and closed at the end of this statement, before any caller
    // reads the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

class EntryImageTest : public ::testing::Test {
protected:
    // Every test decodes or draws through GDI+, so a session that did not start ends the test at
    // once.
    void SetUp() override { ASSERT_TRUE(gdiplus_.Started()); }
    void TearDown() override {
        // Files go first, then registry trees; RegDeleteTreeA removes a key with all its subkeys,
        // so DefaultIcon and shell\open\command under a program id go with it.
        for (const std::string& file : files_) DeleteFileA(file.c_str());
        for (const std::string& key : keys_) RegDeleteTreeA(HKEY_CLASSES_ROOT, key.c_str());
    }
    // Returns a temp path and records it for deletion in TearDown; the file itself is not created
    // here.
    std::string Track(const std::string& name) {
        files_.push_back(TempFilePath(name));
        return files_.back();
    }
    void SetClassValue(const std::string& key, const std::string& value) {
        HKEY handle = nullptr;
        // Creates the key if it is missing and writes `value` as its unnamed default string; the
        // size passed counts the terminating zero.
        ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
        RegCloseKey(handle);
    }
    // Records both the extension and the program id for deletion, then points the extension's
    // default value at the program id; the program id key appears only once a later SetClassValue
    // writes beneath it.
    void RegisterType(const std::string& extension, const std::string& programId) {
        keys_.push_back(extension);
        keys_.push_back(programId);
        SetClassValue(extension, programId);
    }
    // The alpha of each pixel of the image, read back from a surface it was drawn on at its size.
    static std::vector<std::uint32_t> Drawn(const EntryImage& image) {
        PaintSurface surface(image.Width(), image.Height());
        RECT all{0, 0, image.Width(), image.Height()};
        // Black backdrop, so a fully transparent pixel reads back as zero and a half-transparent
        // one as its colour blended with black.
        FillRect(surface.Dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // Drawn at the image's own size so each index maps one to one to an image pixel.
        image.Draw(surface.Dc(), Point{0, 0}, ImageSize{image.Width(), image.Height()});
        const std::uint32_t* pixels = surface.Pixels();
        // Pixels are read as 32-bit values; the tests take red from bits 16-23, green from 8-15
        // and blue from 0-7.
        return std::vector<std::uint32_t>(pixels, pixels + image.Width() * image.Height());
    }

    GdiplusSession gdiplus_;
    std::vector<std::string> files_;
    std::vector<std::string> keys_;
};

// Each case spells its extension in a different letter case; iconWidth is preset to 7 to show that
// a picture leaves it alone.
TEST_F(EntryImageTest, PictureFilesAreDecodedWhateverTheCaseOfTheirExtension) {
    struct Case {
        const char* name;
        const wchar_t* mime;
    };
    for (const Case& c : {Case{"pic.PNG", L"image/png"}, Case{"pic.Jpeg", L"image/jpeg"}, Case{"pic.bmp", L"image/bmp"},
                          Case{"pic.GIF", L"image/gif"}}) {
        const std::string path = Track(c.name);
        ASSERT_TRUE(WritePicture(path, c.mime, 24, 12, [](int, int) { return Solid(0x00FF00); }));
        AppEntry entry;
        entry.iconpath = path;
        entry.iconWidth = 7;
        entry.LoadEntryImage();
        ASSERT_TRUE(entry.image) << c.name;
        ASSERT_TRUE(entry.image->IsValid()) << c.name;
        EXPECT_EQ(entry.image->Width(), 24);
        EXPECT_EQ(entry.image->Height(), 12);
        EXPECT_EQ(entry.iconWidth, 7);  // only icons set the icon size
        // Decoded once: the file can go and the image still draws.
        DeleteFileA(path.c_str());
        // Pixel (5, 5) of the 24-wide image is at 5 * 24 + 5 = 125; its green channel, bits 8-15,
        // must be near full.
        const std::uint32_t pixel = Drawn(*entry.image)[5 * 24 + 5];
        EXPECT_GT(static_cast<int>((pixel >> 8) & 0xFF), 200) << c.name;
    }
}

// Text saved under a .png name: loading still gives an image object, but an invalid one, and
// drawing it must leave the black backdrop at (4, 4).
TEST_F(EntryImageTest, AnUnreadablePictureGivesAnImageThatDrawsNothing) {
    const std::string path = Track("broken.png");
    std::ofstream(path) << "not a picture";
    AppEntry entry;
    entry.iconpath = path;
    entry.LoadEntryImage();
    ASSERT_TRUE(entry.image);
    EXPECT_FALSE(entry.image->IsValid());
    PaintSurface surface(8, 8);
    RECT all{0, 0, 8, 8};
    FillRect(surface.Dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    entry.image->Draw(surface.Dc(), Point{0, 0}, ImageSize{8, 8});
    EXPECT_EQ(surface.ColorAt(4, 4), MakeRgb(0, 0, 0));
}

// Loading an icon also sets the entry's icon size to the system large-icon metrics.
TEST_F(EntryImageTest, AnIconWithoutAlphaTakesItsTransparencyFromTheMask) {
    const std::string path = Track("masked.ico");
    // No alpha anywhere; the mask marks the left half transparent.
    WriteIcon(path, [](int, int) { return 0x00FF0000u; }, [](int x, int) { return x < 16; });
    AppEntry entry;
    entry.iconpath = path;
    entry.LoadEntryImage();
    ASSERT_TRUE(entry.image);
    ASSERT_TRUE(entry.image->IsValid());
    EXPECT_EQ(entry.iconWidth, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(entry.iconHeight, GetSystemMetrics(SM_CYICON));
    const std::vector<std::uint32_t> drawn = Drawn(*entry.image);
    // Index 10 * 32 + 3 is row 10, column 3, inside the masked left half; column 20 lies in the
    // unmasked right half.
    EXPECT_EQ(drawn[10 * kIconSide + 3] & 0xFFFFFF, 0x000000u);   // mask bit 1: transparent over black
    EXPECT_EQ(drawn[10 * kIconSide + 20] & 0xFFFFFF, 0xFF0000u);  // mask bit 0: opaque red
}

TEST_F(EntryImageTest, AnIconWithAlphaKeepsItEvenWhereTheMaskSaysTransparent) {
    const std::string path = Track("alpha.ico");
    // Opaque red on the left, half-transparent red on the right; the mask claims all transparent.
    WriteIcon(path, [](int x, int) { return x < 16 ? 0xFFFF0000u : 0x80FF0000u; }, [](int, int) { return true; });
    AppEntry entry;
    // SetIconSource loads the image itself, with no separate LoadEntryImage call.
    entry.SetIconSource(path, 0);
    ASSERT_TRUE(entry.image);
    const std::vector<std::uint32_t> drawn = Drawn(*entry.image);
    EXPECT_EQ(drawn[5 * kIconSide + 2] & 0xFFFFFF, 0xFF0000u);
    // Column 30 is red at alpha 0x80 over black, so its red channel comes out near 0x80 = 128.
    const int halfRed = static_cast<int>((drawn[5 * kIconSide + 30] >> 16) & 0xFF);
    EXPECT_NEAR(halfRed, 128, 2);
}

TEST_F(EntryImageTest, AnIconFileWhoseDirectoryPointsOutsideItGivesNoIcon) {
    // Two entries that each claim 2 GB at an offset of 2 GB, in a file of 38 bytes.
    const std::string hostile = Track("hostile.ico");
    std::string bytes("\x00\x00\x01\x00\x02\x00", 6);
    for (int i = 0; i < 2; ++i) bytes += std::string("\x20\x20\x00\x00\x01\x00\x20\x00\xff\xff\xff\x7f\xf0\xff\xff\x7f", 16);
    std::ofstream(hostile, std::ios::binary) << bytes;
    // A sound icon cut one byte short of its image.
    const std::string sound = Track("sound.ico");
    WriteIcon(sound, [](int, int) { return 0xFFFF0000u; }, [](int, int) { return false; });
    const std::string cut = Track("cut.ico");
    {
        std::ifstream in(sound, std::ios::binary);
        std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() - 1);
    }
    // The intact file is accepted, so the cut copy is refused only for its missing last byte.
    EXPECT_TRUE(ExtractLargeIcon(sound, 0));
    for (const std::string& path : {hostile, cut}) {
        EXPECT_FALSE(ExtractLargeIcon(path, 0)) << path;
        AppEntry entry;
        // An unregistered extension, so the only fallback left is the shell's plain icon.
        entry.extension = ".zelk-no-such-type";
        entry.SetIconSource(path, 0);
        // Refused: the shell's plain icon for the type stands in, and the source stays as stored.
        ASSERT_TRUE(entry.image) << path;
        EXPECT_EQ(entry.image->Width(), GetSystemMetrics(SM_CXICON)) << path;
        EXPECT_EQ(entry.iconpath, path);
    }
}

// A 16000 x 4 picture, green in the left half and blue in the right. The decoder keeps its full
// size, but the entry image is reduced to kMaxEntryPictureSide wide and its height drops to 1.
TEST_F(EntryImageTest, APanoramaWiderThanAnySurfaceIsReducedForTheCells) {
    const std::string path = Track("panorama.png");
    ASSERT_TRUE(WritePicture(path, L"image/png", 16000, 4, [](int x, int) { return Solid(x < 8000 ? 0x00FF00 : 0x0000FF); }));
    const DecodedImage decoded = DecodeImageFile(path);
    EXPECT_EQ(decoded.width, 16000);
    EXPECT_EQ(decoded.height, 4);
    AppEntry entry;
    entry.iconpath = path;
    entry.LoadEntryImage();
    ASSERT_TRUE(entry.image);
    ASSERT_TRUE(entry.image->IsValid());
    EXPECT_EQ(entry.image->Width(), kMaxEntryPictureSide);
    EXPECT_EQ(entry.image->Height(), 1);
    const std::vector<std::uint32_t> drawn = Drawn(*entry.image);
    // Column 10 comes from the green half and column kMaxEntryPictureSide - 10 from the blue half,
    // so both halves survive the reduction in their order.
    EXPECT_GT(static_cast<int>((drawn[10] >> 8) & 0xFF), 200);
    EXPECT_GT(static_cast<int>(drawn[kMaxEntryPictureSide - 10] & 0xFF), 200);
}

TEST_F(EntryImageTest, IconsComeFromExecutablesAndLibraries) {
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    AppEntry entry;
    // Index 3 of shell32.dll gives an icon at the system large-icon width.
    entry.SetIconSource(std::string(system) + "\\shell32.dll", 3);
    ASSERT_TRUE(entry.image);
    EXPECT_TRUE(entry.image->IsValid());
    EXPECT_EQ(entry.image->Width(), GetSystemMetrics(SM_CXICON));

    // A source without icons and no registered type gets the shell's icon of a plain document
    // or program, and keeps its source.
    for (const char* extension : {".zelk-no-such-type", ".exe", ""}) {
        AppEntry none;
        none.extension = extension;
        // kernel32.dll at index 0 gives no icon here, so the fallback runs for each extension,
        // including .exe and the empty one.
        none.SetIconSource(std::string(system) + "\\kernel32.dll", 0);
        ASSERT_TRUE(none.image) << extension;
        EXPECT_TRUE(none.image->IsValid()) << extension;
        EXPECT_EQ(none.iconpath, std::string(system) + "\\kernel32.dll");
        EXPECT_EQ(none.iconindex, 0);
    }
}

TEST_F(EntryImageTest, IconSourcesWithEnvironmentVariablesAreExpanded) {
    // What a folder entry gets as its icon source; the text itself is kept.
    AppEntry folder;
    folder.extension = ".zelk-no-such-type";
    // The variable is expanded only for loading; iconpath keeps the unexpanded text.
    folder.SetIconSource("%SystemRoot%\\system32\\SHELL32.dll", 3);
    ASSERT_TRUE(folder.image);
    EXPECT_TRUE(folder.image->IsValid());
    EXPECT_EQ(folder.iconpath, "%SystemRoot%\\system32\\SHELL32.dll");

    // A picture named through a variable.
    const std::string path = Track("env-pic.png");
    ASSERT_TRUE(WritePicture(path, L"image/png", 16, 16, [](int, int) { return Solid(0x0000FF); }));
    // The temp path is split at its last backslash. The folder goes into a variable and the name
    // keeps its leading backslash, so the source reads as the variable followed by that name.
    const size_t slash = path.rfind('\\');
    SetEnvironmentVariableA("ZELK_TEST_PICTURES", path.substr(0, slash).c_str());
    AppEntry picture;
    picture.SetIconSource("%ZELK_TEST_PICTURES%" + path.substr(slash), 0);
    // The variable is removed straight after SetIconSource, so the 16-pixel width shows the
    // picture was decoded during that call.
    SetEnvironmentVariableA("ZELK_TEST_PICTURES", nullptr);
    ASSERT_TRUE(picture.image);
    EXPECT_EQ(picture.image->Width(), 16);
}

TEST_F(EntryImageTest, AMaskOfAWidthThatIsNotAMultipleOf16IsReadRowByRow) {
    // A 24 x 24 icon made in memory: GDI pads mask rows to 4 bytes.
    const int side = 24;
    const BITMAPINFO info = TopDown32BitInfo(side, side);
    void* bits = nullptr;
    ScopedBitmap color(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(color);
    // 0x000000FF is blue with alpha zero, so the icon has no alpha and its mask alone decides
    // transparency.
    std::fill_n(static_cast<std::uint32_t*>(bits), side * side, 0x000000FFu);  // blue, no alpha
    std::vector<std::uint8_t> maskBits(4 * side, 0x00);  // CreateBitmap rows are 2-byte aligned: 4 bytes for 24
    for (int y = 0; y < side; ++y) maskBits[static_cast<size_t>(y) * 4] = (y % 2) ? 0x80 : 0x00;  // odd rows: pixel 0 transparent
    ScopedBitmap mask(CreateBitmap(side, side, 1, 1, maskBits.data()));
    // An icon (not a cursor) with hotspot 0, 0, built from the 1-bit mask and the colour bitmap.
    ICONINFO parts{TRUE, 0, 0, mask.Get(), color.Get()};
    ScopedIcon icon(CreateIconIndirect(&parts));
    ASSERT_TRUE(icon);

    const std::shared_ptr<EntryImage> image = EntryImage::FromIcon(icon.Get());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Width(), side);
    const std::vector<std::uint32_t> drawn = Drawn(*image);
    for (int y = 0; y < side; ++y) {
        // Column 0 loses its blue on odd rows, where the mask bit is set, and column 1 stays blue
        // on every row.
        EXPECT_EQ(drawn[static_cast<size_t>(y) * side] & 0xFF, (y % 2) ? 0x00u : 0xFFu) << "row " << y;
        EXPECT_EQ(drawn[static_cast<size_t>(y) * side + 1] & 0xFF, 0xFFu) << "row " << y;
    }
}

TEST_F(EntryImageTest, TheCacheIsBuiltOncePerDrawnSize) {
    const std::string path = Track("cache.png");
    ASSERT_TRUE(WritePicture(path, L"image/png", 32, 32, [](int, int) { return Solid(0xFF0000); }));
    const std::shared_ptr<EntryImage> image = EntryImage::FromPictureFile(path);
    PaintSurface surface(100, 100);
    // Two draws at 48 x 48 in different places share one cache build, so the cache depends on the
    // drawn size, not on the position.
    image->Draw(surface.Dc(), Point{0, 0}, ImageSize{48, 48});
    image->Draw(surface.Dc(), Point{50, 50}, ImageSize{48, 48});
    EXPECT_EQ(image->CacheBuildCount(), 1);
    // A new size, 20 x 20, builds again.
    image->Draw(surface.Dc(), Point{0, 0}, ImageSize{20, 20});
    EXPECT_EQ(image->CacheBuildCount(), 2);
    // (60, 60) and (90, 90) lie in the second 48 x 48 draw at (50, 50), which the later 20 x 20
    // draw at the origin does not reach.
    EXPECT_EQ(surface.ColorAt(60, 60), MakeRgb(255, 0, 0));
    EXPECT_EQ(surface.ColorAt(90, 90), MakeRgb(255, 0, 0));
    image->Draw(surface.Dc(), Point{0, 0}, ImageSize{9000, 9000});
    image->Draw(surface.Dc(), Point{0, 0}, ImageSize{0, 10});
    // A 9000-square size and a zero width leave the build count at 2, so neither of them builds a
    // cache.
    EXPECT_EQ(image->CacheBuildCount(), 2);
}

TEST_F(EntryImageTest, FileTypesGiveTheirDefaultIconOrTheirProgram) {
    RegisterType(".zelktesticon", "ZelkTest.IconType");
    // This type has both a DefaultIcon and an open command; the DefaultIcon text is returned
    // unchanged.
    SetClassValue("ZelkTest.IconType\\DefaultIcon", "C:\\lib\\types.dll,-17");
    SetClassValue("ZelkTest.IconType\\shell\\open\\command", "\"C:\\ignored.exe\" \"%1\"");
    RegisterType(".zelktestcmd", "ZelkTest.CommandType");
    SetClassValue("ZelkTest.CommandType\\shell\\open\\command", "\"C:\\Program Files\\Ed\\ed.exe\" \"%1\"");
    RegisterType(".zelktestbare", "ZelkTest.BareType");
    SetClassValue("ZelkTest.BareType\\shell\\open\\command", "C:\\tools\\view.exe %1");
    RegisterType(".zelktestorphan", "ZelkTest.MissingType");

    EXPECT_EQ(GetFileTypeIcon(".zelktesticon"), "C:\\lib\\types.dll,-17");
    // The leading dot is optional.
    EXPECT_EQ(GetFileTypeIcon("zelktesticon"), "C:\\lib\\types.dll,-17");
    // Without DefaultIcon, the open command's program is taken without its quotes, and ",0" is
    // appended.
    EXPECT_EQ(GetFileTypeIcon(".zelktestcmd"), "C:\\Program Files\\Ed\\ed.exe,0");
    EXPECT_EQ(GetFileTypeIcon(".zelktestbare"), "C:\\tools\\view.exe,0");
    // An extension pointing at a program id with no key of its own gives an empty source.
    EXPECT_EQ(GetFileTypeIcon(".zelktestorphan"), "");
    EXPECT_EQ(GetFileTypeIcon(".zelk-no-such-type"), "");

    // A default value that is not a string counts as absent.
    RegisterType(".zelktestdword", "ZelkTest.DwordType");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, ".zelktestdword", 0, KEY_WRITE, &key), ERROR_SUCCESS);
    const DWORD number = 5;
    // The DWORD replaces the extension's default string, so the program id can no longer be read
    // from it.
    RegSetValueExA(key, nullptr, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
    RegCloseKey(key);
    EXPECT_EQ(GetFileTypeIcon(".zelktestdword"), "");
}

TEST_F(EntryImageTest, AnEntryWithoutIconFallsBackToItsTypesIcon) {
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    RegisterType(".zelktestdoc", "ZelkTest.Document");
    SetClassValue("ZelkTest.Document\\DefaultIcon", std::string(system) + "\\shell32.dll,4");

    AppEntry document;
    document.extension = ".zelktestdoc";
    document.iconpath = "C:\\no\\such\\letter.zelktestdoc";
    document.iconindex = 9;
    // EnsureIconSource replaces both fields with the type's DefaultIcon, split at its comma into
    // the path and index 4.
    document.EnsureIconSource();
    EXPECT_EQ(document.iconpath, std::string(system) + "\\shell32.dll");
    EXPECT_EQ(document.iconindex, 4);

    document.iconpath = "C:\\no\\such\\letter.zelktestdoc";
    // Back to the missing path; LoadEntryImage still ends with a valid image.
    document.LoadEntryImage();
    ASSERT_TRUE(document.image);
    EXPECT_TRUE(document.image->IsValid());

    // With no registered icon either, the source stays as it was rather than being emptied.
    AppEntry orphan;
    orphan.extension = ".zelk-no-such-type";
    orphan.iconpath = "E:\\removable\\custom.ico";
    orphan.iconindex = 2;
    orphan.EnsureIconSource();
    EXPECT_EQ(orphan.iconpath, "E:\\removable\\custom.ico");
    EXPECT_EQ(orphan.iconindex, 2);
}

TEST_F(EntryImageTest, CopiesOfAnEntryShareOneImage) {
    const std::string path = Track("shared.bmp");
    ASSERT_TRUE(WritePicture(path, L"image/bmp", 4, 4, [](int, int) { return Solid(0xFFFFFF); }));
    AppEntry original;
    original.SetIconSource(path, 0);
    // Copying an entry copies the shared pointer, so both point at one EntryImage. Clearing the
    // original's source afterwards leaves the copy's image alive and valid.
    AppEntry copy = original;
    EXPECT_EQ(copy.image.get(), original.image.get());
    original.SetIconSource("", 0);
    ASSERT_TRUE(copy.image);
    EXPECT_TRUE(copy.image->IsValid());
}

}  // namespace
}  // namespace zelk
