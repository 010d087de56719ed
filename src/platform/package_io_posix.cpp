/*
 * Gives minizip the C stream functions, with an open function that turns backslashes into slashes
 * and maps minizip's mode flags to fopen modes.
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/package_io.h"

namespace zelk {
namespace {

// The C-stream functions of the ZIP reader work on the FILE this returns.
voidpf OpenWithNativeSeparators(voidpf, const void* filename, int mode) {
    if (!filename) return nullptr;
    std::string path = static_cast<const char*>(filename);
    std::replace(path.begin(), path.end(), '\\', '/');
    const char* how = nullptr;
    // Read-only opens "rb", an existing file "r+b", a created one "wb" (emptied); any other mode
    // gives null.
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ)
        how = "rb";
    else if (mode & ZLIB_FILEFUNC_MODE_EXISTING)
        how = "r+b";
    else if (mode & ZLIB_FILEFUNC_MODE_CREATE)
        how = "wb";
    return how ? std::fopen(path.c_str(), how) : nullptr;
}

}  // namespace

void FillPackageFileFunctions(zlib_filefunc64_def& functions) {
    fill_fopen64_filefunc(&functions);
    // Only opening is replaced; the other functions work on the FILE it returns.
    functions.zopen64_file = &OpenWithNativeSeparators;
}

}  // namespace zelk
