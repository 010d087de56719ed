// Reading the entries of a ZIP package (theme packages): one entry extracted to a temporary file,
// or a package opened once and its entries read into memory.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zelk {

struct PackageEntryRequest {
    std::string packagePath;
    // Compared with the stored names after their forward slashes became backslashes.
    std::string entryName;
    std::string tempFolder;
    // An entry that would inflate beyond this many bytes is refused.
    unsigned long long maxSize = 0;
};

// The extracted file's path (tempFolder\qtemp_<entry name after its last backslash>), or empty
// when the package cannot be read, lacks the entry, or the entry is too large or corrupt.
std::string ExtractPackageEntry(const PackageEntryRequest& request);

// A package opened once for many reads: its entry names are indexed when it opens, and each entry
// is inflated into memory on request, so reading n entries costs one open and no temporary file.
class PackageArchive {
public:
    explicit PackageArchive(const std::string& packagePath);
    ~PackageArchive();
    PackageArchive(const PackageArchive&) = delete;
    PackageArchive& operator=(const PackageArchive&) = delete;

    // False when the file cannot be read as a ZIP archive; every Read then finds nothing.
    bool IsOpen() const;
    const std::string& Path() const { return path_; }

    // The bytes of the entry whose stored name, with backslashes for its slashes, is `entryName`
    // (the first such entry); none when there is none, or it would inflate beyond `maxSize`, or
    // it is corrupt.
    std::optional<std::string> Read(const std::string& entryName, unsigned long long maxSize);

private:
    struct Archive;
    std::string path_;
    std::unique_ptr<Archive> archive_;
};

}  // namespace zelk
