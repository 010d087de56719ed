/*
 * Reads entries of ZIP packages through minizip, with the file functions FillPackageFileFunctions
 * supplies. ExtractPackageEntry opens the archive, walks its entries to the wanted name and
 * inflates that one into a temporary file. PackageArchive opens once, remembers where the first
 * entry of each name sits, and inflates entries into memory on request. Both paths compare names
 * through CurrentEntryName, which turns slashes into backslashes, and inflate through the template
 * InflateCurrentEntry, which enforces the size limit by counting the bytes it actually produces.
 * OpenArchive and OutputStream close their handles when they leave scope.
 */
#include "platform/package.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/package_io.h"
#include "platform/paths.h"

namespace zelk {
namespace {

// Owns the handle unzOpen2_64 returns; Get gives null when the open failed, and the destructor
// closes only a real handle.
class OpenArchive {
public:
    OpenArchive(const std::string& path, zlib_filefunc64_def& functions) : file_(unzOpen2_64(path.c_str(), &functions)) {}
    ~OpenArchive() {
        if (file_) unzClose(file_);
    }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;
    unzFile Get() const { return file_; }

private:
    unzFile file_;
};

// Writes through the same function table as the archive and keeps only a reference to it, so that
// table must outlive the stream.
class OutputStream {
public:
    OutputStream(const std::string& path, zlib_filefunc64_def& functions)
        : functions_(functions),
          stream_(functions.zopen64_file(functions.opaque, path.c_str(),
                                         ZLIB_FILEFUNC_MODE_CREATE | ZLIB_FILEFUNC_MODE_WRITE)) {}
    ~OutputStream() { Close(); }
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    bool IsOpen() const { return stream_ != nullptr; }
    // True only when the function accepted every byte; a short write counts as failure.
    bool Write(const char* data, unsigned long size) {
        return functions_.zwrite_file(functions_.opaque, stream_, data, size) == size;
    }
    bool Close() {
        if (!stream_) return true;
        // The handle is cleared before it is closed, so a later Close (the destructor's) returns
        // true and closes nothing twice.
        return functions_.zclose_file(functions_.opaque, std::exchange(stream_, nullptr)) == 0;
    }

private:
    zlib_filefunc64_def& functions_;
    voidpf stream_;
};

// Inflates the current entry, handing each piece to `write`, and counts what is written: the
// header's size is the writer's own claim, so a lying header cannot make the output grow past
// the limit either.
template <typename Write>
bool InflateCurrentEntry(unzFile archive, unsigned long long maxSize, Write write) {
    // When the entry cannot be opened, nothing has to be closed, so it returns at once.
    if (unzOpenCurrentFile(archive) != UNZ_OK) return false;
    // 65535 bytes fit both the unsigned length passed in and the int count returned.
    std::vector<char> buffer(65535);
    unsigned long long written = 0;
    bool ok = true;
    while (ok) {
        int read = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()));
        // Zero means the entry ended normally; a negative count is an error from the reader.
        if (read <= 0) {
            ok = read == 0;
            break;
        }
        written += static_cast<unsigned>(read);
        // The count is checked before the piece is written. With maxSize 100000, the first
        // 65535-byte piece is written, but after the second the total of 131070 exceeds the limit
        // and that piece is not written. Output already written stays for the caller to remove.
        ok = written <= maxSize && write(buffer.data(), static_cast<unsigned long>(read));
    }
    // Also reports a checksum that does not match the bytes read.
    return unzCloseCurrentFile(archive) == UNZ_OK && ok;
}

// Inflates into the file `target`; a failed close counts as failure as much as a failed inflate.
bool InflateCurrentEntry(unzFile archive, zlib_filefunc64_def& functions, const std::string& target,
                         unsigned long long maxSize) {
    OutputStream output(target, functions);
    if (!output.IsOpen()) return false;
    const bool inflated = InflateCurrentEntry(
        archive, maxSize, [&output](const char* data, unsigned long size) { return output.Write(data, size); });
    // Close runs first and always, so the file is closed even when inflating failed.
    return output.Close() && inflated;
}

// The name of the archive's current entry with backslashes for its slashes; none when its
// header cannot be read or the name does not fit a path.
std::optional<std::string> CurrentEntryName(unzFile archive, unz_file_info64& info) {
    // The name buffer is one path long; longer stored names come back cut.
    char name[kMaxPath];
    if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return std::nullopt;
    // A longer stored name was cut to fit and can match no path Zelk uses.
    if (info.size_filename >= sizeof name) return std::string();
    std::string stored(name, info.size_filename);
    std::replace(stored.begin(), stored.end(), '/', '\\');
    return stored;
}

// Moves to the entry whose stored name, with backslashes for its slashes, is `entryName`.
bool GoToEntry(unzFile archive, const std::string& entryName, unz_file_info64& info) {
    // unzGoToNextFile returns a status other than UNZ_OK past the last entry, which ends the loop.
    for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
        const std::optional<std::string> stored = CurrentEntryName(archive, info);
        // An unreadable header stops the search instead of being skipped.
        if (!stored) return false;
        // Empty results stand for names too long to be real, so they never match.
        if (!stored->empty() && *stored == entryName) return true;
    }
    return false;
}

}  // namespace

std::string ExtractPackageEntry(const PackageEntryRequest& request) {
    if (!FitsPathBuffer(request.packagePath)) return {};
    size_t backslash = request.entryName.rfind('\\');
    // Only the part after the last backslash names the file: entry "skins\a.bmp" gives
    // tempFolder\qtemp_a.bmp.
    std::string target = AddTrailingSlash(request.tempFolder) + "qtemp_" +
                         (backslash == std::string::npos ? request.entryName : request.entryName.substr(backslash + 1));
    if (!FitsPathBuffer(target)) return {};

    zlib_filefunc64_def functions{};
    FillPackageFileFunctions(functions);
    OpenArchive archive(request.packagePath, functions);
    unz_file_info64 info{};
    if (!archive.Get() || !GoToEntry(archive.Get(), request.entryName, info)) return {};
    // The header's size refuses oversized entries early; the count while inflating guards against
    // a header that lies.
    if (info.uncompressed_size > request.maxSize) return {};
    // A file left at the target by an earlier extraction must go first; if it cannot be removed,
    // nothing is extracted.
    if (!RemoveFile(target)) return {};
    if (!InflateCurrentEntry(archive.Get(), functions, target, request.maxSize)) {
        // Drops partial output, so failure never leaves a file behind.
        RemoveFile(target);
        return {};
    }
    return target;
}

std::string ExtractPackageEntry(const std::string& packagePath, const std::string& entryName,
                                const std::string& tempFolder) {
    return ExtractPackageEntry(PackageEntryRequest{packagePath, entryName, tempFolder, kMaxPackageEntrySize});
}

// Keeps the function table beside the open handle so both live as long as the archive.
struct PackageArchive::Archive {
    zlib_filefunc64_def functions{};
    unzFile file = nullptr;
    // The first entry of each name, as the reader finds it again.
    std::map<std::string, unz64_file_pos> entries;
};

// Archive is always allocated, even when opening fails, so IsOpen and the destructor can look at
// it.
PackageArchive::PackageArchive(const std::string& packagePath) : path_(packagePath), archive_(std::make_unique<Archive>()) {
    if (!FitsPathBuffer(packagePath)) return;
    FillPackageFileFunctions(archive_->functions);
    archive_->file = unzOpen2_64(packagePath.c_str(), &archive_->functions);
    if (!archive_->file) return;
    unz_file_info64 info{};
    for (int status = unzGoToFirstFile(archive_->file); status == UNZ_OK; status = unzGoToNextFile(archive_->file)) {
        const std::optional<std::string> stored = CurrentEntryName(archive_->file, info);
        // An unreadable header ends indexing; the entries found before it stay readable.
        if (!stored) break;
        unz64_file_pos position{};
        if (stored->empty() || unzGetFilePos64(archive_->file, &position) != UNZ_OK) continue;
        // emplace keeps the first position stored under a name and ignores later duplicates.
        archive_->entries.emplace(*stored, position);
    }
}

PackageArchive::~PackageArchive() {
    if (archive_->file) unzClose(archive_->file);
}

bool PackageArchive::IsOpen() const { return archive_->file != nullptr; }

std::optional<std::string> PackageArchive::Read(const std::string& entryName, unsigned long long maxSize) {
    if (!IsOpen()) return std::nullopt;
    const auto found = archive_->entries.find(entryName);
    if (found == archive_->entries.end() || unzGoToFilePos64(archive_->file, &found->second) != UNZ_OK) {
        return std::nullopt;
    }
    unz_file_info64 info{};
    // Reading the header again gives this entry's uncompressed size for the early limit check.
    if (!CurrentEntryName(archive_->file, info) || info.uncompressed_size > maxSize) return std::nullopt;
    std::string bytes;
    // The reservation uses the header's size, which the previous check kept at or below maxSize.
    bytes.reserve(static_cast<size_t>(info.uncompressed_size));
    const bool inflated = InflateCurrentEntry(archive_->file, maxSize, [&bytes](const char* data, unsigned long size) {
        bytes.append(data, size);
        return true;
    });
    if (!inflated) return std::nullopt;
    return bytes;
}

}  // namespace zelk
