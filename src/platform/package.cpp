#include "platform/package.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/package_io.h"
#include "platform/paths.h"

namespace zelk {
namespace {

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
    bool Write(const char* data, unsigned long size) {
        return functions_.zwrite_file(functions_.opaque, stream_, data, size) == size;
    }
    bool Close() {
        if (!stream_) return true;
        return functions_.zclose_file(functions_.opaque, std::exchange(stream_, nullptr)) == 0;
    }

private:
    zlib_filefunc64_def& functions_;
    voidpf stream_;
};

// Moves to the entry whose stored name, with backslashes for its slashes, is `entryName`.
bool GoToEntry(unzFile archive, const std::string& entryName, unz_file_info64& info) {
    char name[kMaxPath];
    for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
        if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
        // A longer stored name was cut to fit and can match no path Zelk uses.
        if (info.size_filename >= sizeof name) continue;
        std::string stored(name, info.size_filename);
        std::replace(stored.begin(), stored.end(), '/', '\\');
        if (stored == entryName) return true;
    }
    return false;
}

// Inflates the current entry into `target`, counting what is written: the header's size is the
// writer's own claim, so a lying header cannot make the file grow past the limit either.
bool InflateCurrentEntry(unzFile archive, zlib_filefunc64_def& functions, const std::string& target,
                         unsigned long long maxSize) {
    if (unzOpenCurrentFile(archive) != UNZ_OK) return false;
    OutputStream output(target, functions);
    std::vector<char> buffer(65535);
    unsigned long long written = 0;
    bool ok = output.IsOpen();
    while (ok) {
        int read = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (read <= 0) {
            ok = read == 0;
            break;
        }
        written += static_cast<unsigned>(read);
        ok = written <= maxSize && output.Write(buffer.data(), static_cast<unsigned long>(read));
    }
    ok = output.Close() && ok;
    // Also reports a checksum that does not match the bytes read.
    return unzCloseCurrentFile(archive) == UNZ_OK && ok;
}

}  // namespace

std::string ExtractPackageEntry(const PackageEntryRequest& request) {
    if (!FitsPathBuffer(request.packagePath)) return {};
    size_t backslash = request.entryName.rfind('\\');
    std::string target = AddTrailingSlash(request.tempFolder) + "qtemp_" +
                         (backslash == std::string::npos ? request.entryName : request.entryName.substr(backslash + 1));
    if (!FitsPathBuffer(target)) return {};

    zlib_filefunc64_def functions{};
    FillPackageFileFunctions(functions);
    OpenArchive archive(request.packagePath, functions);
    unz_file_info64 info{};
    if (!archive.Get() || !GoToEntry(archive.Get(), request.entryName, info)) return {};
    if (info.uncompressed_size > request.maxSize) return {};
    if (!RemoveFile(target)) return {};
    if (!InflateCurrentEntry(archive.Get(), functions, target, request.maxSize)) {
        RemoveFile(target);
        return {};
    }
    return target;
}

std::string ExtractPackageEntry(const std::string& packagePath, const std::string& entryName,
                                const std::string& tempFolder) {
    return ExtractPackageEntry(PackageEntryRequest{packagePath, entryName, tempFolder, kMaxPackageEntrySize});
}

}  // namespace zelk
