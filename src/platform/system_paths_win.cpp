#include "platform/system_paths_win.h"

#include <psapi.h>
#include <shlobj.h>

#include <functional>

namespace zelk {
namespace {

// The system's long-path limit; a call that asks for more is not answering a path.
constexpr DWORD kMaxWidePath = 32768;

// For calls that return the length written, or the size they need (with its zero) when the
// buffer was too small.
std::optional<std::wstring> AskGrowing(const std::function<DWORD(wchar_t*, DWORD)>& ask) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ask(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::nullopt;
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        if (length > kMaxWidePath) return std::nullopt;
        buffer.assign(length, L'\0');
    }
}

// For calls that fill the buffer and cut what does not fit, saying so only by filling it whole.
std::optional<std::wstring> AskFilling(const std::function<DWORD(wchar_t*, DWORD)>& ask) {
    for (DWORD size = MAX_PATH; size <= kMaxWidePath; size *= 2) {
        std::wstring buffer(size, L'\0');
        const DWORD length = ask(buffer.data(), size);
        if (length == 0) return std::nullopt;
        if (length < size - 1) {
            buffer.resize(length);
            return buffer;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::wstring> ExpandedPath(const std::wstring& text) {
    if (text.empty()) return text;
    // ExpandEnvironmentStringsW counts the terminating zero in what it wrote.
    std::optional<std::wstring> expanded = AskGrowing([&](wchar_t* buffer, DWORD size) {
        const DWORD length = ExpandEnvironmentStringsW(text.c_str(), buffer, size);
        return length == 0 ? 0 : length <= size ? length - 1 : length;
    });
    return expanded;
}

std::optional<std::wstring> FullPath(const std::wstring& path) {
    return AskGrowing([&](wchar_t* buffer, DWORD size) { return GetFullPathNameW(path.c_str(), size, buffer, nullptr); });
}

std::optional<std::wstring> LongPath(const std::wstring& path) {
    return AskGrowing([&](wchar_t* buffer, DWORD size) { return GetLongPathNameW(path.c_str(), buffer, size); });
}

std::optional<std::wstring> ModulePath(HMODULE module) {
    return AskFilling([&](wchar_t* buffer, DWORD size) { return GetModuleFileNameW(module, buffer, size); });
}

std::optional<std::wstring> ProcessModulePath(HANDLE process, HMODULE module) {
    return AskFilling([&](wchar_t* buffer, DWORD size) { return GetModuleFileNameExW(process, module, buffer, size); });
}

std::optional<std::wstring> TemporaryFolder() {
    return AskGrowing([](wchar_t* buffer, DWORD size) { return GetTempPathW(size, buffer); });
}

std::optional<std::wstring> KnownFolder(int csidl) {
    // The shell's folder calls take a buffer of MAX_PATH and no size.
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return std::nullopt;
    return std::wstring(path);
}

}  // namespace zelk
