// Extraction of one entry of a ZIP package (theme packages) to a temporary file.
#pragma once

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

}  // namespace zelk
