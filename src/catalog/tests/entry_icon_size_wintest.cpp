// Entry icons are made from the image the icon file or program holds for the size the cells draw
// them at, never from a smaller one stretched; pictures are reduced once to that size.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalog/entry_image_requests.h"
#include "catalog/entry_image_win.h"
#include "framework/handles_win.h"
#include "imaging/gdiplus_session_win.h"
#include "imaging/paint_surface_win.h"
#include "imaging/tests/test_pictures_win.h"

namespace zelk {
namespace {

using test::Solid;
using test::TempFilePath;
using test::WritePicture;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;

struct HeldImage {
    int side = 0;
    std::uint32_t rgb = 0;
    bool png = false;  // stored as a PNG, as large icons usually are
};

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.insert(out.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One image of an icon: an opaque square of one colour, as a bitmap with its mask or as a PNG.
std::vector<std::uint8_t> ImageBytes(const HeldImage& held) {
    if (held.png) {
        const std::string path = TempFilePath("icon_image.png");
        EXPECT_TRUE(WritePicture(path, L"image/png", held.side, held.side, [&](int, int) { return Solid(held.rgb); }));
        std::vector<std::uint8_t> bytes = ReadAll(path);
        DeleteFileA(path.c_str());
        return bytes;
    }
    std::vector<std::uint8_t> out;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = held.side;
    header.biHeight = held.side * 2;  // colour and mask
    header.biPlanes = 1;
    header.biBitCount = 32;
    const auto* headerBytes = reinterpret_cast<const std::uint8_t*>(&header);
    out.insert(out.end(), headerBytes, headerBytes + sizeof(header));
    for (int i = 0; i < held.side * held.side; ++i) Put32(out, 0xFF000000u | held.rgb);
    const int maskStride = ((held.side + 31) / 32) * 4;
    out.resize(out.size() + static_cast<size_t>(maskStride * held.side), 0);  // all opaque
    return out;
}

// The directory entry's fields up to the size (width, height, colours, reserved, planes, bits).
void PutEntryHead(std::vector<std::uint8_t>& out, int side) {
    const auto stored = static_cast<std::uint8_t>(side >= 256 ? 0 : side);
    out.insert(out.end(), {stored, stored, 0, 0});
    Put16(out, 1);
    Put16(out, 32);
}

std::vector<std::uint8_t> IconFileOf(const std::vector<HeldImage>& held) {
    std::vector<std::vector<std::uint8_t>> images;
    for (const HeldImage& image : held) images.push_back(ImageBytes(image));
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(held.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * held.size());
    for (size_t i = 0; i < held.size(); ++i) {
        PutEntryHead(out, held[i].side);
        Put32(out, static_cast<std::uint32_t>(images[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const std::vector<std::uint8_t>& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}

// A copy of the tests' small program that holds `held` as its first icon group, resource number
// `groupId`, with icon resources numbered from 1.
bool WriteProgramWithIcons(const std::string& path, const std::vector<HeldImage>& held, WORD groupId) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder = self;
    folder = folder.substr(0, folder.find_last_of('\\') + 1);
    if (!CopyFileA((folder + "zelk_described_program.exe").c_str(), path.c_str(), FALSE)) return false;
    HANDLE update = BeginUpdateResourceA(path.c_str(), FALSE);
    if (!update) return false;
    std::vector<std::uint8_t> group;
    Put16(group, 0);
    Put16(group, 1);
    Put16(group, static_cast<std::uint32_t>(held.size()));
    bool written = true;
    for (size_t i = 0; i < held.size(); ++i) {
        std::vector<std::uint8_t> image = ImageBytes(held[i]);
        const WORD id = static_cast<WORD>(i + 1);
        written = written && UpdateResourceA(update, MAKEINTRESOURCEA(3), MAKEINTRESOURCEA(id), 0, image.data(),
                                             static_cast<DWORD>(image.size()));
        PutEntryHead(group, held[i].side);
        Put32(group, static_cast<std::uint32_t>(image.size()));
        Put16(group, id);
    }
    written = written && UpdateResourceA(update, MAKEINTRESOURCEA(14), MAKEINTRESOURCEA(groupId), 0, group.data(),
                                         static_cast<DWORD>(group.size()));
    return EndUpdateResourceA(update, !written) && written;
}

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

TEST_F(EntryIconSizeTest, PicturesAreReducedOnceToTheDrawnSizeAndKeptPerSize) {
    const std::string path = Track("wide.png");
    ASSERT_TRUE(WritePicture(path, L"image/png", 300, 200, [](int x, int) { return Solid(x < 150 ? kRed : kBlue); }));
    EntryPictures pictures;
    const std::shared_ptr<EntryImage> at64 = pictures.Get(path, 64);
    const std::shared_ptr<EntryImage> at32 = pictures.Get(path, 32);
    ASSERT_TRUE(at64 && at64->IsValid() && at32 && at32->IsValid());
    EXPECT_EQ(at64->Width(), 64);
    EXPECT_EQ(at64->Height(), 43);
    EXPECT_EQ(at32->Width(), 32);
    EXPECT_EQ(at32->Height(), 21);
    EXPECT_EQ(pictures.Get(path, 64), at64);  // each size decoded once
    EXPECT_NE(at64, at32);
    // The high-quality reduction keeps the halves apart: the edges stay pure.
    PaintSurface surface(64, 43);
    at64->Draw(surface.Dc(), Point{0, 0}, ImageSize{64, 43});
    EXPECT_EQ(surface.ColorAt(2, 20), MakeRgb(255, 0, 0));
    EXPECT_EQ(surface.ColorAt(61, 20), MakeRgb(0, 0, 255));
    // Without a drawn size the picture keeps its own size.
    EXPECT_EQ(pictures.Get(path)->Width(), 300);
}

}  // namespace
}  // namespace zelk
