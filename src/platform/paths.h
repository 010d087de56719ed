// Where Zelk keeps its files, and the small path and file routines the subsystems share.
// Paths are UTF-8 texts with backslashes; every path fits 260 characters (UTF-16 units, as the
// system counts them, whatever its UTF-8 length) including the terminating zero, and a longer one
// is refused (empty result, false, nothing found) rather than cut.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/utf8.h"

namespace zelk {

class Messenger;
class LanguageTable;

inline constexpr size_t kMaxPath = 260;

// True when the path fits a buffer of kMaxPath characters including the terminating zero. A
// character beyond ASCII takes two to four bytes in UTF-8 but one or two units in the system's
// buffers: the units are counted.
inline bool FitsPathBuffer(const std::string& path) {
    return path.size() < kMaxPath || Utf8ToUtf16(path).size() < kMaxPath;
}

struct AppPaths {
    std::string configFolder;  // %APPDATA%\Zelk
    std::string programFolder; // folder of Zelk.exe, no trailing backslash
    std::string tempFolder;    // the system's temporary folder, with a trailing backslash
    std::string exePath;
    std::string themesFolder;  // programFolder + "\themes"

    std::string ConfigFile() const;       // AddTrailingSlash(configFolder) + "Zelk_config.xml"
    std::string LanguagesFolder() const;  // programFolder + "\languages\"
    std::string ThemesFolder() const;     // programFolder + "\themes\"

    // Fills every field from the running process (platform) and creates the configuration
    // folder. No language is loaded yet at that point, so nothing is said if that fails: call
    // EnsureConfigFolder once the language file is loaded to tell the user in their language.
    static AppPaths ForThisProcess();
    // Sets exePath, programFolder and themesFolder from the path the system wrote for the running
    // module into a buffer of `bufferSize` characters (`written` holds what it returned). A path
    // that filled the buffer may have been cut, so it is refused like an empty one or one without
    // a folder: all three stay empty, and start-up stops (HasProgramFolder) rather than look for
    // its libraries and packages at the drive's root.
    void SetProgramPath(const std::string& written, size_t bufferSize);
    bool HasProgramFolder() const { return !programFolder.empty(); }
    bool EnsureConfigFolder(Messenger& messenger, LanguageTable& texts) const;
};

struct FoundFile {
    std::string name;
    std::string fullPath;
    std::string folder;
    bool isDirectory = false;
};

// Appends a backslash unless the text ends with a backslash or a slash ("" gives "\").
std::string AddTrailingSlash(const std::string& text);
// Drops a leading double quote and cuts at the next one; a result of kMaxPath or more
// characters is refused (empty).
std::string CopyPath(const std::string& source);

// The parts of a path as the C runtime's splitter gives them: "C:", "\dir\", "name", ".ext".
struct PathParts {
    std::string drive;
    std::string folder;
    std::string name;
    std::string extension;  // with its dot
};
PathParts SplitPath(const std::string& path);
std::string FileTitle(const std::string& path);
// Drive, folder and extension of `path` around `newName`.
std::string ReplaceFileName(const std::string& path, const std::string& newName);

// Whether the path, quoted or not, names a share by its server ("\\host\share\x", "//host/x",
// "\\?\UNC\host\x"); the device forms "\\?\C:\" and "\\.\" are local.
bool IsUncPath(const std::string& path);

// Platform services (Win32; a POSIX stand-in for the native tests, which reads backslashes as
// separators).
// Whether opening the path would reach another machine: a UNC path, or on Windows a drive letter
// mapped to a share. Decided without touching the file system's contents.
bool IsNetworkPath(const std::string& path);
// The same for many paths in one pass: the kind of each drive letter is asked once. The question
// is a trip to the system (milliseconds under Wine) and a catalogue names the same few drives
// again and again. One pass only: drives are mapped to shares and unmapped while Zelk runs.
class NetworkPathCheck {
public:
    bool IsNetwork(const std::string& path);

private:
    enum class DriveKind : unsigned char { Unknown, Local, Remote };
    // The portable stand-in has no drive letters and never asks.
    [[maybe_unused]] std::array<DriveKind, 26> drives_{};
};
bool IsDirectory(const std::string& path);
// True when a file (not a folder) exists at the path.
bool FileExists(const std::string& path);
// True when the path names a file that this process can open for reading now.
bool CanReadFile(const std::string& path);
void FindFiles(const std::string& folder, const std::string& pattern, std::vector<FoundFile>& results, bool recurse);
// One wildcard search of `base` (ending in a separator) followed by `pattern`, appended to results.
void AppendMatches(const std::string& base, const std::string& pattern, std::vector<FoundFile>& results);

enum class FolderState { Ready, NotAccessible, NotCreated };
// Creates the folder (one level; the parent must exist) when missing and checks that it is
// readable and writable.
FolderState PrepareFolder(const std::string& path);
// PrepareFolder, saying why not through the messenger ("CREATEDIRFAILED" or
// "CREATEDIRPERMISSIONS" with the path, caption "DIALOG_ERROR").
bool EnsureFolder(const std::string& path, Messenger& messenger, LanguageTable& texts);

// The whole file as bytes; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& content);
// Replaces `path` with `content` atomically: a temporary file in the same folder, flushed, then
// renamed over the old file in one step. False when anything failed; the old file is then
// untouched. A process killed at any moment leaves the old file or the new one, never neither.
bool WriteFileAtomically(const std::string& path, const std::string& content);
// Copies a file, replacing any file at `to`.
bool CopyFileReplacing(const std::string& from, const std::string& to);
// Deletes a file; true when it is gone (also when there was none).
bool RemoveFile(const std::string& path);

// Extracts one entry of a ZIP package to tempFolder\qtemp_<name>; empty when the package is not
// a ZIP, lacks the entry, or the entry would inflate beyond kMaxPackageEntrySize. The caller
// deletes the file when done with it.
inline constexpr unsigned long long kMaxPackageEntrySize = 64ull * 1024 * 1024;
std::string ExtractPackageEntry(const std::string& packagePath, const std::string& entryName,
                                const std::string& tempFolder);

}  // namespace zelk
