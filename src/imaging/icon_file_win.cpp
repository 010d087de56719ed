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

}  // namespace

ScopedIcon ExtractLargeFileIcon(const std::string& path, int index) {
    if (path.empty() || !MayReadIcons(path)) return ScopedIcon();
    HICON large = nullptr;
    ExtractIconExA(path.c_str(), index, &large, nullptr, 1);
    return ScopedIcon(large);
}

}  // namespace zelk
