// Where Zelk keeps its files, and the small path and file routines the subsystems share.
// Paths are single-byte (system code page) texts with backslashes; every path fits 260
// characters including the terminating zero, and a longer one is refused (empty result).
#pragma once

#include <string>
#include <vector>

namespace zelk {

class Messenger;
class LanguageTable;

inline constexpr size_t kMaxPath = 260;

struct AppPaths {
    std::string configFolder;  // %APPDATA%\Zelk
    std::string programFolder; // folder of Zelk.exe, no trailing backslash
    std::string tempFolder;    // the system's temporary folder, with a trailing backslash
    std::string exePath;
    std::string themesFolder;  // programFolder + "\themes"

    std::string ConfigFile() const;     // AddTrailingSlash(configFolder) + "Zelk_config.xml"
    std::string LanguagesFolder() const;  // programFolder + "\languages\"
    std::string ThemesFolder() const;     // programFolder + "\themes\"

    // Fills every field from the running process (platform), ensuring the configuration folder.
    static AppPaths ForThisProcess(Messenger& messenger, LanguageTable& texts);
};

struct FoundFile {
    std::string name;
    std::string fullPath;
    std::string folder;
    bool isDirectory = false;
};

std::string AddTrailingSlash(const std::string& text);
// Drops a leading double quote and cuts at the next one; texts of kMaxPath or more characters
// give an empty result.
std::string CopyPath(const std::string& source);
std::string FileTitle(const std::string& path);
std::string ReplaceFileName(const std::string& path, const std::string& newName);

// Platform services.
bool IsDirectory(const std::string& path);
bool FileExists(const std::string& path);
void FindFiles(const std::string& folder, const std::string& pattern, std::vector<FoundFile>& results, bool recurse);
// Creates the folder (one level) when missing and checks it is readable and writable; says why
// not through the messenger ("CREATEDIRFAILED" / "CREATEDIRPERMISSIONS", caption "DIALOG_ERROR").
bool EnsureFolder(const std::string& path, Messenger& messenger, LanguageTable& texts);
// Replaces `path` with `content` atomically: a temporary file in the same folder, flushed, then
// renamed over the old file. False when anything failed; the old file is then untouched.
bool WriteFileAtomically(const std::string& path, const std::string& content);

// Extracts one entry of a ZIP package to tempFolder\qtemp_<name>; empty when the package is not
// a ZIP, lacks the entry, or the entry would inflate beyond kMaxPackageEntrySize.
inline constexpr unsigned long long kMaxPackageEntrySize = 64ull * 1024 * 1024;
std::string ExtractPackageEntry(const std::string& packagePath, const std::string& entryName,
                                const std::string& tempFolder);

}  // namespace zelk
