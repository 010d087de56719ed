// Test helpers: picture files written with GDI+'s own encoders, in the temporary folder.
#pragma once

#include <windows.h>
#include <gdiplus.h>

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

// Writes a width x height picture whose pixel (x, y) is argbAt(x, y), with the encoder of
// `mimeType` ("image/png", "image/jpeg", "image/bmp", "image/gif"). GDI+ must be running.
inline bool WritePicture(const std::string& path, const wchar_t* mimeType, int width, int height,
                         const std::function<std::uint32_t(int x, int y)>& argbAt) {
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
