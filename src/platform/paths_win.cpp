// The file services on Windows, through the wide API: paths are UTF-8 inside and counted in
// characters, never in bytes.
#include <windows.h>
#include <io.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "platform/paths.h"
#include "platform/file_swap_win.h"
#include "platform/windows_version_win.h"
#include "framework/handles_win.h"
#include "framework/wide_text_win.h"
#include "platform/system_paths_win.h"

namespace zelk {
namespace {

DWORD Attributes(const std::string& path) {
    return FitsPathBuffer(path) ? GetFileAttributesW(Widen(path).c_str()) : INVALID_FILE_ATTRIBUTES;
}

// The folder of `path` for a temporary file beside it ("." when the path names none).
std::string FolderOf(const std::string& path) {
    PathParts parts = SplitPath(path);
    std::string folder = parts.drive + parts.folder;
    return folder.empty() ? std::string(".") : folder;
}

bool WriteAll(HANDLE file, const std::string& content) {
    size_t done = 0;
    while (done < content.size()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(content.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, content.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

}  // namespace

bool IsNetworkPath(const std::string& path) { return NetworkPathCheck().IsNetwork(path); }

bool NetworkPathCheck::IsNetwork(const std::string& path) {
    // Environment variables are part of a stored path; what they expand to decides.
    const std::optional<std::wstring> expanded = ExpandedPath(Widen(path));
    const std::string text = expanded ? Narrow(*expanded) : path;
    if (IsUncPath(text)) return true;
    std::string_view rest = text;
    while (!rest.empty() && (rest.front() == '"' || rest.front() == ' ')) rest.remove_prefix(1);
    if (rest.size() < 2 || rest[1] != ':' || !std::isalpha(static_cast<unsigned char>(rest[0]))) return false;
    DriveKind& kind = drives_[static_cast<size_t>(std::toupper(static_cast<unsigned char>(rest[0])) - 'A')];
    if (kind == DriveKind::Unknown) {
        // The drive's kind comes from the system's table of drives, not from the share itself.
        const wchar_t root[] = {static_cast<wchar_t>(rest[0]), L':', L'\\', L'\0'};
        kind = GetDriveTypeW(root) == DRIVE_REMOTE ? DriveKind::Remote : DriveKind::Local;
    }
    return kind == DriveKind::Remote;
}

bool IsDirectory(const std::string& path) {
    DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileExists(const std::string& path) {
    DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void AppendMatches(const std::string& base, const std::string& pattern, std::vector<FoundFile>& results) {
    const std::string search = base + pattern;
    if (!FitsPathBuffer(search)) return;
    WIN32_FIND_DATAW hit{};
    ScopedFindHandle find(FindFirstFileW(Widen(search).c_str(), &hit));
    if (!find) return;
    do {
        FoundFile found;
        found.name = Narrow(hit.cFileName);
        found.folder = base;
        found.fullPath = base + found.name;
        found.isDirectory = (hit.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        results.push_back(found);
    } while (FindNextFileW(find.Get(), &hit));
}

FolderState PrepareFolder(const std::string& path) {
    if (!FitsPathBuffer(path)) return FolderState::NotCreated;
    if (Attributes(path) == INVALID_FILE_ATTRIBUTES && !CreateDirectoryW(Widen(path).c_str(), nullptr))
        return FolderState::NotCreated;
    return _waccess(Widen(path).c_str(), 6) == 0 ? FolderState::Ready : FolderState::NotAccessible;
}

bool CanReadFile(const std::string& path) {
    if (!FileExists(path)) return false;
    ScopedHandle file(CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
}

bool ReadWholeFile(const std::string& path, std::string& content) {
    content.clear();
    if (!FitsPathBuffer(path)) return false;
    ScopedHandle file(CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    char buffer[65536];
    DWORD read = 0;
    for (;;) {
        if (!ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr)) return false;
        if (read == 0) return true;
        content.append(buffer, read);
    }
}

bool WriteFileAtomically(const std::string& path, const std::string& content) {
    if (!FitsPathBuffer(path)) return false;
    // The system writes the temporary name into MAX_PATH characters: a folder that leaves no room
    // for it fails here rather than cut.
    wchar_t temporary[MAX_PATH] = {};
    if (!GetTempFileNameW(Widen(FolderOf(path)).c_str(), L"zlk", 0, temporary)) return false;
    bool ok;
    {
        ScopedHandle file(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ok = file && WriteAll(file.Get(), content) && FlushFileBuffers(file.Get());
    }
    if (!ok) {
        DeleteFileW(temporary);
        return false;
    }
    return SwapInFile(Narrow(temporary), path);
}

bool CopyFileReplacing(const std::string& from, const std::string& to) {
    return FitsPathBuffer(from) && FitsPathBuffer(to) && CopyFileW(Widen(from).c_str(), Widen(to).c_str(), FALSE);
}

bool RemoveFile(const std::string& path) {
    if (!FitsPathBuffer(path)) return false;
    if (DeleteFileW(Widen(path).c_str())) return true;
    DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

AppPaths AppPaths::ForThisProcess() {
    AppPaths paths;
    std::string appData = GetAppDataFolder();
    if (!appData.empty() && (appData.back() == '\\' || appData.back() == '/')) appData.pop_back();
    paths.configFolder = appData + "\\Zelk";
    // No language is loaded yet: the user hears about a missing folder from EnsureConfigFolder.
    PrepareFolder(paths.configFolder);

    // Asked in characters; a program path that does not fit kMaxPath is refused by
    // SetProgramPath, whatever its length in UTF-8.
    const std::string exe = Narrow(ModulePath(nullptr).value_or(std::wstring()));
    paths.SetProgramPath(exe, FitsPathBuffer(exe) ? exe.size() + 1 : exe.size());

    if (const std::optional<std::wstring> temp = TemporaryFolder()) {
        const std::string folder = Narrow(*temp);
        if (FitsPathBuffer(folder)) paths.tempFolder = folder;
    }
    return paths;
}

}  // namespace zelk
