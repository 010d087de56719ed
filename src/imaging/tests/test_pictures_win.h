// Test helpers: picture files written with GDI+'s own encoders, in the temporary folder.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zelk::test {

inline std::string TempFilePath(const std::string& name) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + "zelk_test_" + name;
}

inline bool FindEncoder(const wchar_t* mimeType, CLSID& clsid) {
    UINT count = 0;
    UINT bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
    std::vector<std::uint8_t> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (std::wstring(codecs[i].MimeType) == mimeType) {
            clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

// A GIF of at most four opaque colours, LZW-coded without compression: every code is a literal,
// and a clear code follows every second one so the code width stays at 3 bits.
inline bool WriteGif(const std::string& path, int width, int height,
                     const std::function<std::uint32_t(int x, int y)>& argbAt) {
    std::vector<std::uint32_t> palette;
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t rgb = argbAt(x, y) & 0xFFFFFF;
            size_t i = 0;
            while (i < palette.size() && palette[i] != rgb) ++i;
            if (i == palette.size()) palette.push_back(rgb);
            if (palette.size() > 4) return false;
            indices.push_back(static_cast<std::uint8_t>(i));
        }
    }
    palette.resize(4, 0);
    std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    auto put16 = [&out](int v) { out.insert(out.end(), {std::uint8_t(v & 0xFF), std::uint8_t((v >> 8) & 0xFF)}); };
    put16(width);
    put16(height);
    out.insert(out.end(), {0x81, 0, 0});  // global colour table of 4 entries
    for (std::uint32_t rgb : palette) out.insert(out.end(), {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)});
    out.push_back(0x2C);
    put16(0);
    put16(0);
    put16(width);
    put16(height);
    out.push_back(0);
    out.push_back(2);  // minimum code size: clear is 4, end is 5
    std::vector<std::uint8_t> codes;
    std::uint32_t accumulator = 0;
    int bits = 0;
    auto emit = [&](std::uint32_t code) {
        accumulator |= code << bits;
        bits += 3;
        while (bits >= 8) {
            codes.push_back(static_cast<std::uint8_t>(accumulator & 0xFF));
            accumulator >>= 8;
            bits -= 8;
        }
    };
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0) emit(4);
        emit(indices[i]);
    }
    emit(5);
    if (bits > 0) codes.push_back(static_cast<std::uint8_t>(accumulator & 0xFF));
    for (size_t at = 0; at < codes.size(); at += 255) {
        const size_t length = std::min<size_t>(255, codes.size() - at);
        out.push_back(static_cast<std::uint8_t>(length));
        out.insert(out.end(), codes.begin() + static_cast<std::ptrdiff_t>(at), codes.begin() + static_cast<std::ptrdiff_t>(at + length));
    }
    out.insert(out.end(), {0x00, 0x3B});
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, out.data(), static_cast<DWORD>(out.size()), &written, nullptr) && written == out.size();
    CloseHandle(file);
    return ok;
}

// Writes a width x height picture whose pixel (x, y) is argbAt(x, y), with the encoder of
// `mimeType` ("image/png", "image/jpeg", "image/bmp"; "image/gif" is written by WriteGif, since
// Wine's GDI+ GIF encoder writes no usable file). GDI+ must be running.
inline bool WritePicture(const std::string& path, const wchar_t* mimeType, int width, int height,
                         const std::function<std::uint32_t(int x, int y)>& argbAt) {
    if (std::wstring(mimeType) == L"image/gif") return WriteGif(path, width, height, argbAt);
    CLSID encoder{};
    if (!FindEncoder(mimeType, encoder)) return false;
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(argbAt(x, y)));
    }
    const std::wstring widePath(path.begin(), path.end());
    return bitmap.Save(widePath.c_str(), &encoder, nullptr) == Gdiplus::Ok;
}

inline std::uint32_t Solid(std::uint32_t rgb) { return 0xFF000000u | rgb; }

}  // namespace zelk::test
