// A theme package as extraction reads it: any bytes as the ZIP file, asked for its config.xml and
// a picture with the picture drawn for 200 % beside it, with a small size limit so a lying or huge
// entry is refused quickly.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/package.h"
#include "platform/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zelk;
    const std::string package = fuzz::WriteScratchFile("package.zelktheme", data, size);
    for (const char* entry : {"config.xml", "images\\bg.png", "images\\bg@2x.png"}) {
        const std::string extracted =
            ExtractPackageEntry(PackageEntryRequest{package, entry, fuzz::ScratchFolder(), 1u << 20});
        if (extracted.empty()) continue;
        std::string content;
        ZELK_FUZZ_REQUIRE(ReadWholeFile(extracted, content));
        // Never more than the limit on disk, whatever the headers claimed.
        ZELK_FUZZ_REQUIRE(content.size() <= (1u << 20));
        RemoveFile(extracted);
    }
    return 0;
}
