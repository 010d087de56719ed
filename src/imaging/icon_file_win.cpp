#include "imaging/icon_file_win.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <vector>

#include "imaging/icon_file.h"

namespace zelk {
namespace {

bool ReadFromStart(HANDLE file, std::vector<std::uint8_t>& bytes) {
    DWORD read = 0;
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    return ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size();
}

// False for a file the icon reader must not see.
bool MayReadIcons(const std::string& path) {
    ScopedHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // A name the system finds on its own search path (a bare "shell32.dll") is its business.
    if (!file) return true;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 2) return false;
    std::vector<std::uint8_t> head(static_cast<std::size_t>(size.QuadPart) < kIconHeaderSize ? 2 : kIconHeaderSize);
    if (!ReadFromStart(file.Get(), head)) return false;
    if (head[0] == 'M' && head[1] == 'Z') return true;
    const std::optional<std::size_t> directorySize = IconDirectorySize(head);
    if (!directorySize || static_cast<std::uint64_t>(size.QuadPart) < *directorySize) return false;
    std::vector<std::uint8_t> directory(*directorySize);
    return ReadFromStart(file.Get(), directory) &&
           IconDirectoryFits(directory, static_cast<std::uint64_t>(size.QuadPart));
}

template <typename T>
void Append(std::string& bytes, T value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// The rows of a bitmap, bottom row first, as `bits` bits per pixel.
bool ReadRows(HBITMAP bitmap, int width, int height, WORD bits, std::vector<std::uint8_t>& rows) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bits;
    info.bmiHeader.biCompression = BI_RGB;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } withPalette{info.bmiHeader, {}};
    const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    rows.assign(stride * static_cast<size_t>(height), 0);
    HDC screen = GetDC(nullptr);
    const int read = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), rows.data(),
                               reinterpret_cast<BITMAPINFO*>(&withPalette), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return read == height;
}

}  // namespace

std::optional<std::string> IconFileBytes(HICON icon) {
    ICONINFO parts{};
    if (!icon || !GetIconInfo(icon, &parts)) return std::nullopt;
    ScopedBitmap colour(parts.hbmColor);
    ScopedBitmap mask(parts.hbmMask);
    BITMAP shape{};
    if (!colour || !GetObjectA(colour.Get(), sizeof(shape), &shape) || shape.bmWidth <= 0 || shape.bmHeight <= 0 ||
        shape.bmWidth > 256 || shape.bmHeight > 256)
        return std::nullopt;
    const int width = shape.bmWidth;
    const int height = shape.bmHeight;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> maskRows;
    if (!ReadRows(colour.Get(), width, height, 32, pixels) || !ReadRows(mask.Get(), width, height, 1, maskRows))
        return std::nullopt;
    // An icon without alpha shows through its mask: the alpha is made from it.
    bool anyAlpha = false;
    for (size_t i = 3; i < pixels.size(); i += 4) anyAlpha = anyAlpha || pixels[i] != 0;
    const size_t maskStride = maskRows.size() / static_cast<size_t>(height);
    if (!anyAlpha) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool clear = (maskRows[static_cast<size_t>(y) * maskStride + static_cast<size_t>(x / 8)] >> (7 - x % 8)) & 1;
                pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3] = clear ? 0 : 255;
            }
    }
    const DWORD imageSize = static_cast<DWORD>(sizeof(BITMAPINFOHEADER) + pixels.size() + maskRows.size());
    std::string bytes;
    Append<WORD>(bytes, 0);
    Append<WORD>(bytes, 1);  // an icon
    Append<WORD>(bytes, 1);  // one image
    Append<BYTE>(bytes, static_cast<BYTE>(width == 256 ? 0 : width));
    Append<BYTE>(bytes, static_cast<BYTE>(height == 256 ? 0 : height));
    Append<BYTE>(bytes, 0);
    Append<BYTE>(bytes, 0);
    Append<WORD>(bytes, 1);
    Append<WORD>(bytes, 32);
    Append<DWORD>(bytes, imageSize);
    Append<DWORD>(bytes, 6 + 16);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height * 2;  // the colour rows and the mask rows
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    Append(bytes, header);
    bytes.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
    bytes.append(reinterpret_cast<const char*>(maskRows.data()), maskRows.size());
    return bytes;
}

ScopedIcon ExtractLargeFileIcon(const std::string& path, int index) {
    if (path.empty() || !MayReadIcons(path)) return ScopedIcon();
    HICON large = nullptr;
    ExtractIconExA(path.c_str(), index, &large, nullptr, 1);
    return ScopedIcon(large);
}

}  // namespace zelk
