// Picture files of a theme decoded by Zelk's own PNG decoder. Most changes a fuzzer makes break a
// chunk's CRC, which is refused at once; so each input is also decoded with its CRCs mended, to
// reach the header, the inflating and the filters. A decoded picture must match its header.
#include <zlib.h>

#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_support.h"
#include "imaging/png_decode.h"

namespace {

std::uint32_t BigEndian32(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

// The file with the CRC of every whole chunk after the signature recomputed.
std::vector<std::uint8_t> WithMendedCrcs(const uint8_t* data, size_t size) {
    std::vector<std::uint8_t> file(data, data + size);
    size_t offset = 8;
    while (offset <= size && size - offset >= 12) {
        const std::uint64_t length = BigEndian32(&file[offset]);
        if (length > size - offset - 12) break;
        std::uint8_t* type = &file[offset + 4];
        const auto crc = static_cast<std::uint32_t>(crc32(0, type, static_cast<uInt>(4 + length)));
        for (int i = 0; i < 4; ++i) type[4 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        offset += 12 + length;
    }
    return file;
}

void Check(std::span<const std::uint8_t> file) {
    const std::optional<zelk::DecodedImage> image = zelk::DecodePlainPng(file);
    if (!image) return;
    // Only a file starting with its signature and header gets this far.
    ZELK_FUZZ_REQUIRE(file.size() >= 33);
    ZELK_FUZZ_REQUIRE(image->width == static_cast<int>(BigEndian32(&file[16])));
    ZELK_FUZZ_REQUIRE(image->height == static_cast<int>(BigEndian32(&file[20])));
    ZELK_FUZZ_REQUIRE(zelk::IsDecodableImageSize(image->width, image->height));
    ZELK_FUZZ_REQUIRE(image->pixels.size() == static_cast<size_t>(image->width) * static_cast<size_t>(image->height));
    if (file[25] == 2) {
        for (std::uint32_t pixel : image->pixels) ZELK_FUZZ_REQUIRE(pixel >> 24 == 0xFF);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Check({data, size});
    const std::vector<std::uint8_t> mended = WithMendedCrcs(data, size);
    Check(mended);
    return 0;
}
