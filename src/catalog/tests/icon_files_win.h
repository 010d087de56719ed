// Icon files and programs holding icon images of given sizes, each an opaque square of one
// colour, for tests of which image an entry icon is made from.
#pragma once

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "imaging/tests/test_pictures_win.h"

namespace zelk::test {

struct HeldImage {
    int side = 0;
    std::uint32_t rgb = 0;
    bool png = false;  // stored as a PNG, as large icons usually are
};

inline void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.insert(out.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
}
inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

inline std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One image of an icon: an opaque square of one colour, as a bitmap with its mask or as a PNG.
inline std::vector<std::uint8_t> ImageBytes(const HeldImage& held) {
    if (held.png) {
        const std::string path = test::TempFilePath("icon_image.png");
        EXPECT_TRUE(test::WritePicture(path, L"image/png", held.side, held.side, [&](int, int) { return test::Solid(held.rgb); }));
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
inline void PutEntryHead(std::vector<std::uint8_t>& out, int side) {
    const auto stored = static_cast<std::uint8_t>(side >= 256 ? 0 : side);
    out.insert(out.end(), {stored, stored, 0, 0});
    Put16(out, 1);
    Put16(out, 32);
}

inline std::vector<std::uint8_t> IconFileOf(const std::vector<HeldImage>& held) {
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
inline bool WriteProgramWithIcons(const std::string& path, const std::vector<HeldImage>& held, WORD groupId) {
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

// Writes IconFileOf(held) to `path`.
inline bool WriteIconFile(const std::string& path, const std::vector<HeldImage>& held) {
    const std::vector<std::uint8_t> file = IconFileOf(held);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

}  // namespace zelk::test
