#include "imaging/icon_file_win.h"

#include <windows.h>
#include <shellapi.h>

#include <climits>
#include <optional>
#include <cstdint>
#include <span>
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

// Icon files larger than this are left to the system's reader: no icon file holds that much.
constexpr LONGLONG kMaxIconFileSize = 16ll * 1024 * 1024;

// The image bytes of one icon, made at its own size.
ScopedIcon IconFromImage(const std::uint8_t* bytes, std::uint32_t size, const IconImageInfo& image) {
    return ScopedIcon(CreateIconFromResourceEx(const_cast<PBYTE>(bytes), size, TRUE, 0x00030000, image.width,
                                               image.height, LR_DEFAULTCOLOR));
}

// The chosen image of `images` for each side; an image chosen for an earlier side too is made
// only once (the later slot stays empty).
template <typename MakeIcon>
std::vector<ScopedIcon> IconsForSides(const std::vector<IconImageInfo>& images, std::span<const int> sides,
                                      MakeIcon make) {
    std::vector<ScopedIcon> icons(sides.size());
    std::vector<std::optional<std::size_t>> chosen(sides.size());
    for (std::size_t i = 0; i < sides.size(); ++i) {
        chosen[i] = ChooseIconImage(images, sides[i]);
        bool made = false;
        for (std::size_t j = 0; j < i; ++j) made = made || chosen[j] == chosen[i];
        if (chosen[i] && !made) icons[i] = make(images[*chosen[i]]);
    }
    return icons;
}

// An icon file: its directory is read and the chosen images handed to the system alone. Only
// index 0 exists in an icon file. Nothing when the file is not a sound icon file.
std::vector<ScopedIcon> IconFileImagesForSides(const std::string& path, std::span<const int> sides) {
    ScopedHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.Get(), &size) || size.QuadPart < static_cast<LONGLONG>(kIconHeaderSize) ||
        size.QuadPart > kMaxIconFileSize)
        return {};
    // Only a file that starts as an icon file is read whole.
    std::vector<std::uint8_t> head(kIconHeaderSize);
    if (!ReadFromStart(file.Get(), head) || !IconDirectorySize(head)) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
    if (!ReadFromStart(file.Get(), bytes)) return {};
    const std::vector<IconImageInfo> images = ReadIconFileImages(bytes);
    return IconsForSides(images, sides, [&bytes](const IconImageInfo& image) {
        return IconFromImage(bytes.data() + image.location, image.bytes, image);
    });
}

struct GroupSearch {
    int wanted = 0;  // how many groups to pass over first
    int seen = 0;
    LPWSTR found = nullptr;
    std::wstring foundName;  // a named group's name, which must outlive the enumeration
};

BOOL CALLBACK NoteIconGroup(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
    GroupSearch& search = *reinterpret_cast<GroupSearch*>(param);
    if (search.seen++ != search.wanted) return TRUE;
    if (IS_INTRESOURCE(name)) {
        search.found = name;
    } else {
        search.foundName = name;
    }
    return FALSE;
}

// The bytes of a resource of `module`, which lives as long as the module is loaded.
std::span<const std::uint8_t> ResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
    HRSRC info = FindResourceW(module, name, type);
    HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return {};
    return std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(bytes), SizeofResource(module, info));
}

// An executable or library: the icon group at `index` (counted in the system's order, or a
// resource number when negative), and the chosen images of it.
std::vector<ScopedIcon> ProgramIconsForSides(const std::string& path, int index, std::span<const int> sides) {
    ScopedModule module(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    if (!module) return {};
    GroupSearch search;
    LPCWSTR group = nullptr;
    if (index < 0) {
        if (index == INT_MIN || -index > 0xFFFF) return {};
        group = MAKEINTRESOURCEW(-index);
    } else {
        search.wanted = index;
        EnumResourceNamesW(module.Get(), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, NoteIconGroup,
                           reinterpret_cast<LONG_PTR>(&search));
        group = search.found ? search.found : search.foundName.empty() ? nullptr : search.foundName.c_str();
    }
    if (!group) return {};
    const std::vector<IconImageInfo> images = ReadIconGroupImages(ResourceBytes(module.Get(), group, MAKEINTRESOURCEW(14)));
    return IconsForSides(images, sides, [&module](const IconImageInfo& image) {
        if (image.location == 0 || image.location > 0xFFFF) return ScopedIcon();
        const std::span<const std::uint8_t> bytes =
            ResourceBytes(module.Get(), MAKEINTRESOURCEW(image.location), MAKEINTRESOURCEW(3) /* RT_ICON */);
        if (bytes.size() < kMinIconImageSize) return ScopedIcon();
        return IconFromImage(bytes.data(), static_cast<std::uint32_t>(bytes.size()), image);
    });
}

bool AnyIcon(const std::vector<ScopedIcon>& icons) {
    for (const ScopedIcon& icon : icons)
        if (icon) return true;
    return false;
}

}  // namespace

SizedIcons ExtractFileIconsForSides(const std::string& path, int index, int largest, int rest) {
    SizedIcons result;
    if (path.empty() || !MayReadIcons(path)) return result;
    const int sides[] = {largest, rest};
    const std::span<const int> asked(sides, rest > 0 && rest < largest ? 2 : 1);
    // Whatever its name says: a program maps as one, and anything else may be an icon file.
    std::vector<ScopedIcon> icons = ProgramIconsForSides(path, index, asked);
    if (!AnyIcon(icons) && index == 0) icons = IconFileImagesForSides(path, asked);
    if (!icons.empty() && icons[0]) {
        result.largest = std::move(icons[0]);
        if (icons.size() > 1) result.rest = std::move(icons[1]);
        return result;
    }
    // Whatever Zelk could not read itself (an old 16-bit program, an icon file under another
    // name): the system's reader picks an image near the size and scales it there.
    HICON sized = nullptr;
    if (PrivateExtractIconsA(path.c_str(), index, largest, largest, &sized, nullptr, 1, 0) == 1 && sized) {
        result.largest = ScopedIcon(sized);
        return result;
    }
    result.largest = ExtractLargeFileIcon(path, index);
    return result;
}

ScopedIcon ExtractFileIconForSide(const std::string& path, int index, int side) {
    return std::move(ExtractFileIconsForSides(path, index, side, 0).largest);
}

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
