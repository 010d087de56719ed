// Icon and cursor files named as entry icons: a directory the check accepts must name only images
// that can be read from the file, and the check over the directory alone must agree with the
// check over the whole file. The same bytes read as a program's icon group, and the choice of the
// image to draw, must stay within what was read.
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_support.h"
#include "imaging/icon_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const bool sound = zelk::IsSoundIconFile(file);
    const std::optional<std::size_t> directorySize = zelk::IconDirectorySize(file);
    if (directorySize && *directorySize <= size) {
        ZELK_FUZZ_REQUIRE(zelk::IconDirectoryFits(file.first(*directorySize), size) == sound);
    }
    const std::vector<zelk::IconImageInfo> group = zelk::ReadIconGroupImages(file);
    ZELK_FUZZ_REQUIRE(group.size() * zelk::kIconGroupEntrySize + zelk::kIconHeaderSize <= size || group.empty());
    for (int side : {1, 32, 64, 256, 1000}) {
        const std::optional<std::size_t> chosen = zelk::ChooseIconImage(group, side);
        ZELK_FUZZ_REQUIRE(chosen.has_value() == !group.empty());
        if (chosen) ZELK_FUZZ_REQUIRE(*chosen < group.size());
    }
    const std::vector<zelk::IconImageInfo> images = zelk::ReadIconFileImages(file);
    ZELK_FUZZ_REQUIRE(images.empty() != sound);
    for (const zelk::IconImageInfo& image : images) {
        ZELK_FUZZ_REQUIRE(image.width >= 1 && image.width <= 256 && image.height >= 1 && image.height <= 256);
        ZELK_FUZZ_REQUIRE(std::uint64_t{image.location} + image.bytes <= size);
    }
    if (const std::optional<std::size_t> chosen = zelk::ChooseIconImage(images, 48)) {
        ZELK_FUZZ_REQUIRE(*chosen < images.size());
    }
    if (!sound) return 0;
    ZELK_FUZZ_REQUIRE(directorySize && *directorySize <= size);
    for (std::size_t entry = zelk::kIconHeaderSize; entry < *directorySize; entry += zelk::kIconEntrySize) {
        const auto field = [&](std::size_t at) {
            return std::uint64_t{data[at]} | std::uint64_t{data[at + 1]} << 8 | std::uint64_t{data[at + 2]} << 16 |
                   std::uint64_t{data[at + 3]} << 24;
        };
        const std::uint64_t bytes = field(entry + 8);
        const std::uint64_t offset = field(entry + 12);
        ZELK_FUZZ_REQUIRE(bytes >= zelk::kMinIconImageSize && offset >= *directorySize && offset + bytes <= size);
        // Read the first and the last byte as the system's reader would; ASan stops a read past the end.
        volatile std::uint8_t sink = data[offset];
        sink = data[offset + bytes - 1];
        (void)sink;
    }
    return 0;
}
