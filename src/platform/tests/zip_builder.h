// Builds ZIP archives byte by byte for the package tests, so a test can also write what no
// well-behaved tool would (a header that lies about an entry's size).
#pragma once

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelk::testing {

// One entry to write: raw deflate (method 8) when `deflate` is set, stored as is (method 0)
// otherwise; the CRC always covers the real content.
struct ZipEntrySpec {
    std::string name;
    std::string content;
    bool deflate = true;
    // The uncompressed size the headers claim; the real size when absent.
    std::optional<uint32_t> claimedSize;
};

// Compresses in a single Z_FINISH call into a buffer of deflateBound's size, which holds the whole
// output, then trims to total_out; the negative window bits give a raw stream with no zlib header
// or checksum, as ZIP entries hold.
inline std::string RawDeflate(const std::string& data) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Writes each entry's local header and data in order, gathers the matching central-directory
// records apart, then appends the directory and an end record that counts the entries; all numbers
// are little-endian, and put16 keeps only the low 16 bits.
inline std::string BuildZip(const std::vector<ZipEntrySpec>& entries) {
    auto put16 = [](std::string& out, uint32_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    // Low half first, so 0x04034b50 becomes the bytes 50 4b 03 04.
    auto put32 = [&](std::string& out, uint32_t v) {
        put16(out, v & 0xFFFF);
        put16(out, v >> 16);
    };
    std::string archive;
    std::string directory;
    for (const ZipEntrySpec& entry : entries) {
        const std::string stored = entry.deflate ? RawDeflate(entry.content) : entry.content;
        const uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()), static_cast<uInt>(entry.content.size())));
        // Only the uncompressed-size field carries the claim; the compressed size is always the
        // real stored length, so content of 10 bytes with claimedSize 5 gives headers that say 5.
        const uint32_t size = entry.claimedSize.value_or(static_cast<uint32_t>(entry.content.size()));
        const uint32_t method = entry.deflate ? 8 : 0;
        // Taken before the local header is written, so the directory record points at that
        // header's signature.
        const uint32_t offset = static_cast<uint32_t>(archive.size());
        // Both headers share these fields in this order, so the local header and the central
        // record always agree; the central record puts its "version made by" before them.
        auto common = [&](std::string& out) {
            put16(out, 20);      // version needed
            put16(out, 0);       // flags
            put16(out, method);
            put16(out, 0);       // time
            put16(out, 0x21);    // date: 1980-01-01
            put32(out, crc);
            put32(out, static_cast<uint32_t>(stored.size()));
            put32(out, size);
            put16(out, static_cast<uint32_t>(entry.name.size()));
            put16(out, 0);       // extra field
        };
        put32(archive, 0x04034b50);
        common(archive);
        archive += entry.name + stored;

        put32(directory, 0x02014b50);
        put16(directory, 20);    // version made by
        common(directory);
        put16(directory, 0);     // comment
        put16(directory, 0);     // disk
        put16(directory, 0);     // internal attributes
        put32(directory, 0);     // external attributes
        put32(directory, offset);
        directory += entry.name;
    }
    // The directory starts right after the last entry's data.
    const uint32_t directoryOffset = static_cast<uint32_t>(archive.size());
    archive += directory;
    // End record: two zero disk numbers, the entry count on this disk and in all, the directory's
    // size and offset, and a zero comment length.
    put32(archive, 0x06054b50);
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, static_cast<uint32_t>(entries.size()));
    put16(archive, static_cast<uint32_t>(entries.size()));
    put32(archive, static_cast<uint32_t>(directory.size()));
    put32(archive, directoryOffset);
    put16(archive, 0);
    return archive;
}

}  // namespace zelk::testing
