/*
 * Keeps local copies of remote icon sources in one folder. CopyOf names each copy by a hash of the
 * lower-cased path and index plus an extension. KeepIcon and KeepPicture write the bytes there
 * through Keep. KeepOnly deletes every file in the folder that CopyOf would not name for a listed
 * source. An empty folder makes CopyOf return empty and the other methods write or delete nothing.
 */
#include "catalog/remote_icon_cache_win.h"

#include <cstdint>
#include <cstdio>
#include <set>

#include "catalog/app_entry.h"
#include "framework/text.h"
#include "imaging/icon_file_win.h"
#include "platform/paths.h"

namespace zelk {
namespace {

// FNV-1a: a name for the copy that no source's text can steer out of the folder.
std::uint64_t NameHash(const IconSourceKey& source) {
    std::uint64_t hash = 14695981039346656037ull;
    // Lower-casing makes sources that differ only in letter case share one copy; the zero byte
    // keeps path and index apart.
    const std::string key = ToLowerAscii(source.iconpath) + '\0' + std::to_string(source.iconindex);
    for (const char c : key) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The picture's own extension (so the decoder knows it), else "ico".
std::string CopyExtension(const IconSourceKey& source) {
    if (!IsImageFile(source.iconpath)) return "ico";
    const size_t dot = source.iconpath.rfind('.');
    // IsImageFile already found a dot here, so dot is not npos.
    return ToLowerAscii(source.iconpath.substr(dot + 1));
}

}  // namespace

std::string RemoteIconCache::CopyOf(const IconSourceKey& source) const {
    if (folder_.empty()) return {};
    char name[32] = {};
    // Sixteen hex digits and a dot take 17 of the 32 bytes.
    std::snprintf(name, sizeof(name), "%016llx.", static_cast<unsigned long long>(NameHash(source)));
    return AddTrailingSlash(folder_) + name + CopyExtension(source);
}

bool RemoteIconCache::KeepIcon(const IconSourceKey& source, HICON icon) const {
    const std::optional<std::string> bytes = IconFileBytes(icon);
    return bytes && Keep(source, *bytes);
}

bool RemoteIconCache::KeepPicture(const IconSourceKey& source, const std::string& bytes) const {
    return !bytes.empty() && Keep(source, bytes);
}

void RemoteIconCache::KeepOnly(const std::vector<IconSourceKey>& sources) const {
    if (folder_.empty()) return;
    std::set<std::string> named;
    // Both sides are lower-cased, so the comparison ignores letter case in the folder and the file
    // names.
    for (const IconSourceKey& source : sources) named.insert(ToLowerAscii(CopyOf(source)));
    std::vector<FoundFile> found;
    FindFiles(AddTrailingSlash(folder_), "*", found, false);
    for (const FoundFile& file : found)
        if (!file.isDirectory && !named.count(ToLowerAscii(file.fullPath))) RemoveFile(file.fullPath);
}

bool RemoteIconCache::Keep(const IconSourceKey& source, const std::string& bytes) const {
    if (folder_.empty()) return false;
    // The result is not checked, since the folder usually exists already; the write that follows
    // reports the outcome.
    CreateDirectoryA(folder_.c_str(), nullptr);
    return WriteFileAtomically(CopyOf(source), bytes);
}

}  // namespace zelk
