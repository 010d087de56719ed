/*
 * Decodes PNG files only of the plain 8-bit RGB or RGBA, non-interlaced kind, answering none for
 * anything else so the caller can fall back to GDI+. DecodePlainPng walks the chunks in order with
 * ChunkAt, which checks bounds, type letters and CRC. It requires IHDR first, gathers consecutive
 * IDAT data and stops at an IEND that ends the file. DecodeChecked then bounds the promised size
 * against the compressed input and inflates into a buffer with one spare byte, so the stream must
 * match exactly. Finally it undoes the row filters in place and packs ARGB pixels.
 */
#include "imaging/png_decode.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <new>
#include <string_view>
#include <vector>

namespace zelk {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Four bytes of length, four of type and four of CRC surround each chunk's data.
constexpr std::size_t kChunkFrame = 12;  // length, type, CRC
// The largest length a chunk may declare.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;
// Deflate cannot expand input more than about 1032-fold; a header promising more pixels than its
// compressed data can hold is refused before anything is allocated for them.
constexpr std::uint64_t kMaxInflateRatio = 1032;

// Chunks through which GDI+ may change colours or transparency, or show another picture: a file
// holding one is left to GDI+.
constexpr std::array<std::string_view, 13> kChunksLeftToGdiplus{
    "PLTE", "gAMA", "cHRM", "sRGB", "iCCP", "sBIT", "tRNS", "cICP", "mDCV", "cLLI", "acTL", "fcTL", "fdAT"};

std::uint32_t BigEndian32(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

struct Chunk {
    std::string_view type;
    std::span<const std::uint8_t> data;
};

bool IsLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// An uppercase first letter marks a chunk a decoder must understand to show the picture.
bool IsCritical(std::string_view type) { return type[0] >= 'A' && type[0] <= 'Z'; }

// The chunk at `offset`, when it lies wholly inside the file, has a proper type and its CRC holds.
std::optional<Chunk> ChunkAt(std::span<const std::uint8_t> file, std::size_t offset) {
    // The caller only advances `offset` past chunks already found whole, so it never exceeds the
    // file's size and these subtractions cannot wrap.
    if (file.size() - offset < kChunkFrame) return std::nullopt;
    const std::uint32_t length = BigEndian32(file.data() + offset);
    if (length > kMaxChunkLength || file.size() - offset - kChunkFrame < length) return std::nullopt;
    const std::uint8_t* type = file.data() + offset + 4;
    if (!std::all_of(type, type + 4, IsLetter)) return std::nullopt;
    const std::uint32_t stored = BigEndian32(type + 4 + length);
    // The CRC covers the type and data but not the length.
    if (crc32(crc32(0, Z_NULL, 0), type, 4 + length) != stored) return std::nullopt;
    return Chunk{std::string_view(reinterpret_cast<const char*>(type), 4), {type + 4, length}};
}

struct Header {
    int width = 0;
    int height = 0;
    int channels = 0;
};

std::optional<Header> ReadHeader(std::span<const std::uint8_t> data) {
    // IHDR data is 13 bytes: width, height, depth, colour type, compression, filter and interlace.
    if (data.size() != 13) return std::nullopt;
    const std::uint32_t width = BigEndian32(data.data());
    const std::uint32_t height = BigEndian32(data.data() + 4);
    const std::uint8_t depth = data[8];
    const std::uint8_t colourType = data[9];
    // Only bit depth 8 with colour type 2 (RGB) or 6 (RGBA) is accepted, and the compression,
    // filter and interlace methods must all be 0.
    const bool plain = depth == 8 && (colourType == 2 || colourType == 6) && data[10] == 0 && data[11] == 0 && data[12] == 0;
    // Values above 0x7FFFFFFF are refused before they are cast to int.
    if (!plain || width > kMaxChunkLength || height > kMaxChunkLength) return std::nullopt;
    Header header{static_cast<int>(width), static_cast<int>(height), colourType == 6 ? 4 : 3};
    if (!IsDecodableImageSize(header.width, header.height)) return std::nullopt;
    return header;
}

// Inflates the concatenated pieces into `out`, whose last byte is spare room: the stream must fill
// everything before it exactly. A stream that ends early, runs on, is damaged or is followed by
// more data fails.
bool InflateExactly(const std::vector<std::span<const std::uint8_t>>& pieces, std::vector<std::uint8_t>& out) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_out = out.data();
    // Output room includes the spare byte, so a stream that runs past the expected length writes
    // into it rather than being stopped at the limit.
    stream.avail_out = static_cast<uInt>(out.size());
    bool ended = false;
    bool sound = true;
    for (auto piece = pieces.begin(); sound && piece != pieces.end(); ++piece) {
        if (piece->empty()) continue;
        stream.next_in = const_cast<Bytef*>(piece->data());
        stream.avail_in = static_cast<uInt>(piece->size());
        // With room left for output and input at hand, each call makes progress or fails.
        while (sound && !ended && stream.avail_in > 0 && stream.avail_out > 0) {
            const int status = inflate(&stream, Z_NO_FLUSH);
            ended = status == Z_STREAM_END;
            sound = ended || status == Z_OK;
        }
        // Input left unread, because the stream ended or the output ran out, fails the decode: no
        // data may follow the stream.
        sound = sound && stream.avail_in == 0;
    }
    // Exactly the spare byte must be left unused: for 400 expected bytes, 401 are allotted and 400
    // must be written.
    const bool exact = stream.avail_out == 1;
    // Called on every path once init succeeded, releasing zlib's state.
    inflateEnd(&stream);
    return sound && ended && exact;
}

std::uint8_t Paeth(int left, int up, int upLeft) {
    // Chooses the neighbour closest to left + up - upLeft, with ties going to left, then up.
    // Example: left 10, up 20, upLeft 15 gives estimate 15 and picks upLeft.
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Undoes each row's filter in place; false for an unknown filter type.
bool Unfilter(std::vector<std::uint8_t>& scanlines, std::size_t rowBytes, int height, int channels) {
    // Each stored row is one filter-type byte followed by rowBytes of pixel data.
    const std::size_t pitch = rowBytes + 1;
    const std::size_t step = static_cast<std::size_t>(channels);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        std::uint8_t* row = scanlines.data() + y * pitch + 1;
        // On the first row, the row above reads as zeros.
        const std::uint8_t* prior = y > 0 ? row - pitch : nullptr;
        const std::uint8_t filter = row[-1];
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // Neighbours are the same channel one pixel back, `channels` bytes earlier; before the
            // first pixel they read as 0.
            const int left = i >= step ? row[i - step] : 0;
            const int up = prior ? prior[i] : 0;
            const int upLeft = prior && i >= step ? prior[i - step] : 0;
            int predicted = 0;
            switch (filter) {
                case 0: break;
                case 1: predicted = left; break;
                case 2: predicted = up; break;
                // The average is rounded down.
                case 3: predicted = (left + up) / 2; break;
                case 4: predicted = Paeth(left, up, upLeft); break;
                default: return false;
            }
            // The addition wraps modulo 256 through the uint8_t cast.
            row[i] = static_cast<std::uint8_t>(row[i] + predicted);
        }
    }
    return true;
}

std::optional<DecodedImage> DecodeChecked(const Header& header, const std::vector<std::span<const std::uint8_t>>& idat) {
    // Computed in 64 bits so that width times height times channels cannot overflow.
    const std::uint64_t rowBytes = std::uint64_t(header.width) * std::uint64_t(header.channels);
    const std::uint64_t expected = std::uint64_t(header.height) * (rowBytes + 1);
    std::uint64_t compressed = 0;
    for (const auto& piece : idat) compressed += piece.size();
    // Refused before allocating. Example: 1000x1000 RGBA promises 4,001,000 bytes, which needs at
    // least 3877 compressed bytes. The uInt limit keeps expected + 1 within zlib's avail_out.
    if (expected > compressed * kMaxInflateRatio || expected >= std::numeric_limits<uInt>::max()) return std::nullopt;

    std::vector<std::uint8_t> scanlines;
    DecodedImage image;
    try {
        // One spare byte past the expected scanlines, as InflateExactly requires.
        scanlines.resize(static_cast<std::size_t>(expected) + 1);
        if (!InflateExactly(idat, scanlines)) return std::nullopt;
        if (!Unfilter(scanlines, static_cast<std::size_t>(rowBytes), header.height, header.channels)) return std::nullopt;
        image.pixels.resize(static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    image.width = header.width;
    image.height = header.height;
    const bool alpha = header.channels == 4;
    std::uint32_t* pixel = image.pixels.data();
    for (std::size_t y = 0; y < static_cast<std::size_t>(header.height); ++y) {
        const std::uint8_t* source = scanlines.data() + y * (rowBytes + 1) + 1;
        for (int x = 0; x < header.width; ++x, source += header.channels) {
            // RGB pixels get alpha 255. Source bytes R, G and B fill the red, green and blue bytes
            // of 0xAARRGGBB.
            const std::uint32_t a = alpha ? source[3] : 0xFF;
            *pixel++ = a << 24 | std::uint32_t{source[0]} << 16 | std::uint32_t{source[1]} << 8 | source[2];
        }
    }
    return image;
}

}  // namespace

std::optional<DecodedImage> DecodePlainPng(std::span<const std::uint8_t> file) {
    if (file.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), file.begin())) {
        return std::nullopt;
    }
    std::optional<Header> header;
    std::vector<std::span<const std::uint8_t>> idat;
    // Set by the first other chunk after IDAT data, since the image data must come in consecutive
    // IDAT chunks.
    bool idatClosed = false;
    std::size_t offset = kSignature.size();
    for (;;) {
        const std::optional<Chunk> chunk = ChunkAt(file, offset);
        if (!chunk) return std::nullopt;
        // ChunkAt confirmed that the whole chunk lies inside the file, so offset stays within its
        // size.
        offset += kChunkFrame + chunk->data.size();
        if (!header) {
            // The first chunk must be a valid IHDR.
            if (chunk->type != "IHDR" || !(header = ReadHeader(chunk->data))) return std::nullopt;
            continue;
        }
        if (chunk->type == "IEND") {
            // IEND must be empty, end the file exactly and follow at least one IDAT.
            if (!chunk->data.empty() || offset != file.size() || idat.empty()) return std::nullopt;
            return DecodeChecked(*header, idat);
        }
        if (chunk->type == "IDAT") {
            if (idatClosed) return std::nullopt;
            idat.push_back(chunk->data);
            continue;
        }
        if (!idat.empty()) idatClosed = true;
        const bool leftToGdiplus =
            std::find(kChunksLeftToGdiplus.begin(), kChunksLeftToGdiplus.end(), chunk->type) != kChunksLeftToGdiplus.end();
        // Ancillary chunks not in the list, such as text, are skipped. Listed ones, and any other
        // critical chunk (a second IHDR included), make the decode answer none.
        if (leftToGdiplus || IsCritical(chunk->type)) return std::nullopt;
    }
}

}  // namespace zelk
