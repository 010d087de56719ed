// Native stand-ins for the file services, so the portable core runs in the native tests. Zelk's
// paths use backslashes; here both backslashes and slashes separate folders.
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/paths.h"

namespace zelk {
namespace {

// Turns Zelk's backslashes into the slashes the system expects.
std::string NativePath(const std::string& path) {
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

// Over-long paths are refused before the system is asked.
bool Stat(const std::string& path, struct stat& info) {
    return FitsPathBuffer(path) && stat(NativePath(path).c_str(), &info) == 0;
}

bool WriteAll(int fd, const std::string& content) {
    size_t done = 0;
    while (done < content.size()) {
        // write may accept only part of the data, so the loop resumes after what was written.
        ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A result of zero is a failure too, or the loop could run forever.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string EnvironmentOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // An unset or empty variable gives the fallback.
    return value && *value ? value : fallback;
}

}  // namespace

// Without drive letters, only the share form counts as network.
bool IsNetworkPath(const std::string& path) { return IsUncPath(path); }
bool NetworkPathCheck::IsNetwork(const std::string& path) { return IsUncPath(path); }

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return Stat(path, info) && S_ISDIR(info.st_mode);
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return Stat(path, info) && !S_ISDIR(info.st_mode);
}

void AppendMatches(const std::string& base, const std::string& pattern, std::vector<FoundFile>& results) {
    // The search splits at its last slash: base "prog\themes\" and "*.zip" list "prog/themes/" for
    // names matching "*.zip", ignoring case as Windows does.
    const std::string search = NativePath(base + pattern);
    if (!FitsPathBuffer(search)) return;
    size_t slash = search.rfind('/');
    std::string listed = slash == std::string::npos ? "./" : search.substr(0, slash + 1);
    std::string namePattern = slash == std::string::npos ? search : search.substr(slash + 1);

    std::vector<std::string> names;
    if (DIR* dir = opendir(listed.c_str())) {
        while (dirent* hit = readdir(dir))
            if (fnmatch(namePattern.c_str(), hit->d_name, FNM_CASEFOLD) == 0) names.push_back(hit->d_name);
        closedir(dir);
    }
    // The system lists in no particular order here; sorted, the native runs are repeatable.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        FoundFile found;
        found.name = name;
        // folder and fullPath keep the caller's base with backslashes; only the directory check
        // uses the native path.
        found.folder = base;
        found.fullPath = base + name;
        found.isDirectory = IsDirectory(listed + name);
        results.push_back(found);
    }
}

FolderState PrepareFolder(const std::string& path) {
    if (!FitsPathBuffer(path)) return FolderState::NotCreated;
    const std::string native = NativePath(path);
    struct stat info {};
    // mkdir runs only when stat fails, and creates one level.
    if (stat(native.c_str(), &info) != 0 && mkdir(native.c_str(), 0777) != 0) return FolderState::NotCreated;
    // Ready needs both read and write access; otherwise the folder exists but is reported as not
    // accessible.
    return access(native.c_str(), R_OK | W_OK) == 0 ? FolderState::Ready : FolderState::NotAccessible;
}

bool CanReadFile(const std::string& path) {
    // FileExists comes first, so folders, which fopen may open, are never reported as readable.
    if (!FileExists(path)) return false;
    std::FILE* file = std::fopen(NativePath(path).c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& content) {
    content.clear();
    // Folders are refused here for the same reason: opening one could succeed.
    if (!FitsPathBuffer(path) || IsDirectory(path)) return false;
    std::FILE* file = std::fopen(NativePath(path).c_str(), "rb");
    if (!file) return false;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, n);
    // fread stops at end of file or on an error; ferror tells them apart.
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool WriteFileAtomically(const std::string& path, const std::string& content) {
    if (!FitsPathBuffer(path)) return false;
    const std::string native = NativePath(path);
    // mkstemp replaces the X's with a unique name beside the target, so the rename stays on one
    // file system.
    std::string temporary = native + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    // fsync before the rename makes the content reach the disk before the name points at it.
    bool ok = WriteAll(fd, content) && fsync(fd) == 0;
    // close runs even after a failed write, so the descriptor is never leaked.
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), native.c_str()) == 0;
    // On any failure the temporary file goes, and the old file is untouched.
    if (!ok) unlink(temporary.c_str());
    return ok;
}

bool CopyFileReplacing(const std::string& from, const std::string& to) {
    std::string content;
    // The whole file is held in memory between reading and writing.
    return ReadWholeFile(from, content) && WriteFileAtomically(to, content);
}

bool RemoveFile(const std::string& path) {
    if (!FitsPathBuffer(path)) return false;
    // A file already missing counts as removed.
    return unlink(NativePath(path).c_str()) == 0 || errno == ENOENT;
}

AppPaths AppPaths::ForThisProcess() {
    AppPaths paths;
    std::string appData = EnvironmentOr("XDG_CONFIG_HOME", "");
    // Without XDG_CONFIG_HOME, HOME/.config is used; with HOME unset as well, that is "/.config".
    if (appData.empty()) appData = EnvironmentOr("HOME", "") + "/.config";
    if (!appData.empty() && (appData.back() == '/' || appData.back() == '\\')) appData.pop_back();
    paths.configFolder = appData + "/Zelk";
    // The result is dropped here; failure is reported later through EnsureConfigFolder.
    PrepareFolder(paths.configFolder);

    char exe[kMaxPath] = {};
    // readlink writes no terminating zero; a result that fills the space may have been cut, so
    // only shorter ones are kept.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0 && static_cast<size_t>(n) < sizeof exe - 1) paths.exePath.assign(exe, static_cast<size_t>(n));
    size_t slash = paths.exePath.rfind('/');
    // No slash leaves programFolder empty, and themesFolder then becomes "\themes".
    if (slash != std::string::npos) paths.programFolder = paths.exePath.substr(0, slash);
    paths.themesFolder = paths.programFolder + "\\themes";
    // TMPDIR, or /tmp, with a backslash appended unless it already ends in a separator.
    paths.tempFolder = AddTrailingSlash(EnvironmentOr("TMPDIR", "/tmp"));
    return paths;
}

}  // namespace zelk
