// The system's answers about paths, asked through the wide calls. A path's limit is counted in
// characters (UTF-16 units), never in the bytes of its UTF-8 form: a Japanese path of 100
// characters is 300 bytes and still fits. Each call grows its buffer to the length the system
// reports, so an answer is never cut; nothing when the call fails.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace zelk {

std::optional<std::wstring> ExpandedPath(const std::wstring& text);   // ExpandEnvironmentStringsW
std::optional<std::wstring> FullPath(const std::wstring& path);       // GetFullPathNameW
std::optional<std::wstring> LongPath(const std::wstring& path);       // GetLongPathNameW
std::optional<std::wstring> ModulePath(HMODULE module);               // GetModuleFileNameW
std::optional<std::wstring> ProcessModulePath(HANDLE process, HMODULE module);  // GetModuleFileNameExW
std::optional<std::wstring> TemporaryFolder();                        // GetTempPathW
std::optional<std::wstring> KnownFolder(int csidl);                   // SHGetFolderPathW

}  // namespace zelk
