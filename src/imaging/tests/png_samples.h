// Test helpers: PNG files written byte by byte with zlib, so a test can also write files no
// well-behaved encoder would (a wrong CRC, a stray chunk, too much picture data).
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace zelk::test {

// Unfiltered picture rows: `channels` bytes per pixel (R, G, B and, for 4, A).
struct PngPicture {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<std::uint8_t> bytes;
};

// Bytes that vary without pattern, so every filter's every branch is taken somewhere.
inline PngPicture NoisyPicture(int width, int height, int channels, std::uint32_t seed = 1) {
    PngPicture picture{width, height, channels, {}};
    picture.bytes.resize(static_cast<std::size_t>(width) * height * channels);
    for (std::uint8_t& b : picture.bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(seed >> 16);
    }
    return picture;
}

// What a decoder must give for the picture: straight 0xAARRGGBB, opaque without an alpha channel.
inline std::vector<std::uint32_t> ArgbOf(const PngPicture& picture) {
    std::vector<std::uint32_t> argb;
    for (std::size_t i = 0; i < picture.bytes.size(); i += picture.channels) {
        const std::uint8_t* p = &picture.bytes[i];
        const std::uint32_t alpha = picture.channels == 4 ? p[3] : 0xFF;
        argb.push_back(alpha << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]);
    }
    return argb;
}

inline void PutBigEndian32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

inline std::string PngChunk(const std::string& type, const std::string& data) {
    std::string chunk;
    PutBigEndian32(chunk, static_cast<std::uint32_t>(data.size()));
    chunk += type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), static_cast<uInt>(type.size() + data.size()));
    PutBigEndian32(chunk, static_cast<std::uint32_t>(crc));
    return chunk;
}

inline std::string IhdrData(std::uint32_t width, std::uint32_t height, int depth, int colourType, int interlace = 0) {
    std::string data;
    PutBigEndian32(data, width);
    PutBigEndian32(data, height);
    data += {static_cast<char>(depth), static_cast<char>(colourType), 0, 0, static_cast<char>(interlace)};
    return data;
}

inline int PaethOf(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
    return pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
}

// Each row with its filter type byte in front: `filter` for every row, or, when negative, the
// five types in turn.
inline std::string FilteredRows(const PngPicture& picture, int filter) {
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * picture.channels;
    const std::size_t step = static_cast<std::size_t>(picture.channels);
    std::string out;
    for (int y = 0; y < picture.height; ++y) {
        const int type = filter >= 0 ? filter : y % 5;
        const std::uint8_t* row = picture.bytes.data() + y * rowBytes;
        const std::uint8_t* prior = y > 0 ? row - rowBytes : nullptr;
        out += static_cast<char>(type);
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int left = i >= step ? row[i - step] : 0;
            const int up = prior ? prior[i] : 0;
            const int upLeft = prior && i >= step ? prior[i - step] : 0;
            const int predicted = type == 1 ? left : type == 2 ? up : type == 3 ? (left + up) / 2
                                : type == 4 ? PaethOf(left, up, upLeft) : 0;
            out += static_cast<char>((row[i] - predicted) & 0xFF);
        }
    }
    return out;
}

inline std::string ZlibCompressed(const std::string& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
              static_cast<uLong>(data.size()), Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

struct PngLayout {
    int filter = 0;     // as FilteredRows takes it
    int idatCount = 1;  // the compressed data split into this many IDAT chunks
    std::string beforeData;  // whole chunks between IHDR and the first IDAT
    std::string afterData;   // whole chunks between the last IDAT and IEND
};

inline PngLayout Layout(int filter, int idatCount = 1, std::string beforeData = {}, std::string afterData = {}) {
    return PngLayout{filter, idatCount, std::move(beforeData), std::move(afterData)};
}

inline const std::string kPngSignature("\x89PNG\r\n\x1A\n", 8);

// A PNG file of the given header data and zlib stream.
inline std::string PngFileOf(const std::string& ihdr, const std::string& stream, const PngLayout& layout = {}) {
    std::string file = kPngSignature + PngChunk("IHDR", ihdr) + layout.beforeData;
    const std::size_t piece = stream.size() / layout.idatCount + 1;
    for (int i = 0; i < layout.idatCount; ++i) {
        const std::size_t from = std::min(stream.size(), i * piece);
        file += PngChunk("IDAT", stream.substr(from, i + 1 == layout.idatCount ? std::string::npos : piece));
    }
    return file + layout.afterData + PngChunk("IEND", "");
}

inline std::string PngFileOf(const PngPicture& picture, const PngLayout& layout = {}) {
    const std::string ihdr = IhdrData(picture.width, picture.height, 8, picture.channels == 4 ? 6 : 2);
    return PngFileOf(ihdr, ZlibCompressed(FilteredRows(picture, layout.filter)), layout);
}

struct DecodablePng {
    std::string name;
    PngPicture picture;
    PngLayout layout;
};

// Files of the plain kind Zelk decodes itself, each with the picture it holds.
inline std::vector<DecodablePng> DecodablePngs() {
    const std::string text = PngChunk("tEXt", std::string("Comment\0drawn for Zelk", 22));
    std::vector<DecodablePng> cases;
    for (int filter = 0; filter <= 4; ++filter) {
        const std::string type = std::to_string(filter);
        cases.push_back({"rgba, filter " + type, NoisyPicture(7, 5, 4, 10 + filter), Layout(filter)});
        cases.push_back({"rgb, filter " + type, NoisyPicture(7, 5, 3, 20 + filter), Layout(filter)});
    }
    cases.push_back({"rgba, all filters", NoisyPicture(13, 11, 4, 3), Layout(-1)});
    cases.push_back({"rgb, all filters", NoisyPicture(13, 11, 3, 4), Layout(-1)});
    cases.push_back({"one pixel wide", NoisyPicture(1, 9, 4, 5), Layout(-1)});
    cases.push_back({"one pixel tall", NoisyPicture(9, 1, 3, 6), Layout(-1)});
    cases.push_back({"single pixel", NoisyPicture(1, 1, 4, 7), Layout(4)});
    cases.push_back({"several IDAT chunks", NoisyPicture(31, 17, 4, 8), Layout(-1, 5)});
    cases.push_back({"text before and after the data", NoisyPicture(10, 10, 4, 9), Layout(-1, 2, text, text)});
    return cases;
}

}  // namespace zelk::test
