/*
 * Encodes an Image as a PNG byte stream: each row is packed as RGBA bytes, tried under all five
 * PNG filters and kept under the lowest-scoring one, then all filtered rows are deflated in one
 * zlib call. EncodePng frames the result as IHDR, IDAT and IEND chunks, each with a big-endian
 * length and a CRC, and WritePngFile writes those bytes to a file.
 */
#include "png_writer.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <limits>

namespace zelk::themegen {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kBytesPerPixel = 4;

void PutU32(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// `type` is a four-letter literal whose terminator is not copied; typeAt marks where it lands so
// the CRC runs over bytes already appended.
void PutChunk(Bytes& out, const char (&type)[5], const Bytes& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the chunk type and its data, not the length.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

std::uint8_t Paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int pa = std::abs(p - left);
    const int pb = std::abs(p - up);
    const int pc = std::abs(p - upLeft);
    // Ties go first to left, then to up.
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(pb <= pc ? up : upLeft);
}

// Applies PNG filter `type` to one row; `prior` is the unfiltered row above (zeros for the first).
void FilterRow(int type, const Bytes& row, const Bytes& prior, Bytes& out) {
    out.resize(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
        // The first pixel of a row has nothing to its left, so left and upLeft count as 0.
        const int left = i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0;
        const int up = prior[i];
        const int upLeft = i >= kBytesPerPixel ? prior[i - kBytesPerPixel] : 0;
        int predicted = 0;
        switch (type) {
            case 1: predicted = left; break;
            case 2: predicted = up; break;
            // Integer division floors, as the decoder's average does.
            case 3: predicted = (left + up) / 2; break;
            case 4: predicted = Paeth(left, up, upLeft); break;
            default: break;
        }
        // The cast wraps the difference modulo 256: 3 minus a prediction of 250 stores 9.
        out[i] = static_cast<std::uint8_t>(row[i] - predicted);
    }
}

// The usual heuristic: the filter whose output, read as signed bytes, sums smallest compresses best.
std::uint64_t Cost(const Bytes& filtered) {
    std::uint64_t sum = 0;
    // 0xFF read as -1 costs 1, not 255, so small residuals of either sign score as small.
    for (std::uint8_t b : filtered) sum += static_cast<std::uint64_t>(std::abs(static_cast<std::int8_t>(b)));
    return sum;
}

Bytes FilteredScanlines(const Image& image) {
    const std::size_t rowBytes = static_cast<std::size_t>(image.Width()) * kBytesPerPixel;
    Bytes out;
    out.reserve((rowBytes + 1) * static_cast<std::size_t>(image.Height()));
    Bytes prior(rowBytes, 0);
    Bytes row(rowBytes);
    Bytes best;
    Bytes candidate;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Rgba8& p = image.At(x, y);
            const std::size_t i = static_cast<std::size_t>(x) * kBytesPerPixel;
            row[i] = p.r;
            row[i + 1] = p.g;
            row[i + 2] = p.b;
            row[i + 3] = p.a;
        }
        int bestType = 0;
        std::uint64_t bestCost = std::numeric_limits<std::uint64_t>::max();
        for (int type = 0; type <= 4; ++type) {
            FilterRow(type, row, prior, candidate);
            const std::uint64_t cost = Cost(candidate);
            // Strict less keeps the lowest filter type on a tie; swapping moves the winner into
            // best without a copy, and FilterRow resizes whatever buffer candidate holds next.
            if (cost < bestCost) {
                bestCost = cost;
                bestType = type;
                best.swap(candidate);
            }
        }
        out.push_back(static_cast<std::uint8_t>(bestType));
        out.insert(out.end(), best.begin(), best.end());
        // prior must hold the unfiltered row; a swap suffices because the next row overwrites
        // every byte of `row`.
        prior.swap(row);
    }
    return out;
}

bool Deflate(const Bytes& raw, Bytes& out) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    out.resize(size);
    // compressBound sizes the buffer for any input, and compress2 replaces size with the bytes
    // actually written.
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) return false;
    out.resize(size);
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
    if (image.IsEmpty()) return {};
    // zlib takes 32-bit lengths; a theme picture is never near that.
    const std::uint64_t rawSize =
        (static_cast<std::uint64_t>(image.Width()) * kBytesPerPixel + 1) * static_cast<std::uint64_t>(image.Height());
    // Too large a picture fails the same way as an empty one, with an empty result.
    if (rawSize > std::numeric_limits<uInt>::max() / 2) return {};

    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutU32(header, static_cast<std::uint32_t>(image.Width()));
    PutU32(header, static_cast<std::uint32_t>(image.Height()));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(file, "IHDR", header);

    Bytes compressed;
    if (!Deflate(FilteredScanlines(image), compressed)) return {};
    PutChunk(file, "IDAT", compressed);
    PutChunk(file, "IEND", {});
    return file;
}

bool WritePngFile(const std::string& path, const Image& image) {
    const Bytes data = EncodePng(image);
    // Nothing is opened when encoding fails, so an existing file at `path` is left as it was.
    if (data.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // The flushed stream's state also records a failed open or write.
    return static_cast<bool>(out.flush());
}

}  // namespace zelk::themegen
