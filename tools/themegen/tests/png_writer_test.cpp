// The PNG encoder is checked against an independent reader written here: chunk framing and
// CRCs, the header, zlib inflate of the pixel data, and the reversal of all five row filters.
#include "png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace zelk::themegen {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Big-endian, the byte order of PNG lengths, CRCs and IHDR sizes.
std::uint32_t ReadU32(const Bytes& b, std::size_t at) {
    return (static_cast<std::uint32_t>(b[at]) << 24) | (static_cast<std::uint32_t>(b[at + 1]) << 16) |
           (static_cast<std::uint32_t>(b[at + 2]) << 8) | static_cast<std::uint32_t>(b[at + 3]);
}

// chunkTypes keeps chunk order; filtersUsed lets the round-trip case confirm that each filter was
// reversed at least once.
struct Decoded {
    Image image;
    std::vector<std::string> chunkTypes;
    std::set<int> filtersUsed;
};

// Computed separately from the encoder's Paeth with its own absolute values; ties prefer a, then
// b.
int PaethPredictor(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p;
    const int pb = p > b ? p - b : b - p;
    const int pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Reads an 8-bit RGBA, non-interlaced PNG; fails the calling test on any framing fault.
Decoded DecodeRgbaPng(const Bytes& file) {
    Decoded out;
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(file.size() > 8 && std::equal(signature.begin(), signature.end(), file.begin()));
    std::size_t at = 8;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Bytes compressed;
    // Each chunk carries 12 bytes of framing around its data: length, type and CRC, four bytes
    // each.
    while (at + 12 <= file.size()) {
        const std::uint32_t length = ReadU32(file, at);
        EXPECT_LE(at + 12 + length, file.size());
        // A length running past the end stops the walk instead of reading out of range.
        if (at + 12 + length > file.size()) return out;
        const std::string type(file.begin() + static_cast<long>(at + 4), file.begin() + static_cast<long>(at + 8));
        const std::uint8_t* data = file.data() + at + 8;
        // The CRC starts at the type, four bytes in, and covers type plus data.
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), file.data() + at + 4, 4 + length);
        EXPECT_EQ(ReadU32(file, at + 8 + length), static_cast<std::uint32_t>(crc)) << "CRC of " << type;
        out.chunkTypes.push_back(type);
        if (type == "IHDR") {
            EXPECT_EQ(length, 13u);
            // Width and height are the first two words of the data; bytes 8 to 12 are bit depth,
            // colour type, compression, filter method and interlace.
            width = ReadU32(file, at + 8);
            height = ReadU32(file, at + 12);
            EXPECT_EQ(data[8], 8) << "bit depth";
            EXPECT_EQ(data[9], 6) << "colour type RGBA";
            EXPECT_EQ(data[10], 0);
            EXPECT_EQ(data[11], 0);
            EXPECT_EQ(data[12], 0) << "interlace";
        } else if (type == "IDAT") {
            // Data of every IDAT chunk is joined, since PNG lets pixel data span several of them.
            compressed.insert(compressed.end(), data, data + length);
        }
        at += 12 + length;
    }
    // Any trailing bytes too short for a chunk leave at short of the file size.
    EXPECT_EQ(at, file.size()) << "bytes after the last chunk";

    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // One filter byte plus four bytes a pixel per row; comparing rawSize catches inflated data
    // that comes up short.
    Bytes raw((stride + 1) * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    EXPECT_EQ(uncompress(raw.data(), &rawSize, compressed.data(), static_cast<uLong>(compressed.size())), Z_OK);
    EXPECT_EQ(rawSize, raw.size());

    out.image = Image(static_cast<int>(width), static_cast<int>(height));
    Bytes prior(stride, 0);
    Bytes row(stride);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* line = raw.data() + y * (stride + 1);
        const int filter = line[0];
        out.filtersUsed.insert(filter);
        for (std::size_t i = 0; i < stride; ++i) {
            // a reads `row` at i - 4, already rebuilt for this row because reconstruction runs
            // left to right; b and c come from the previous row.
            const int a = i >= 4 ? row[i - 4] : 0;
            const int b = prior[i];
            const int c = i >= 4 ? prior[i - 4] : 0;
            int predicted = 0;
            switch (filter) {
                case 0: break;
                case 1: predicted = a; break;
                case 2: predicted = b; break;
                case 3: predicted = (a + b) / 2; break;
                case 4: predicted = PaethPredictor(a, b, c); break;
                default: ADD_FAILURE() << "filter " << filter; break;
            }
            // Adding the prediction modulo 256 undoes the encoder's subtraction.
            row[i] = static_cast<std::uint8_t>(line[1 + i] + predicted);
        }
        for (std::uint32_t x = 0; x < width; ++x) {
            out.image.At(static_cast<int>(x), static_cast<int>(y)) = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2],
                                                                      row[x * 4 + 3]};
        }
        // prior takes a copy of the reconstructed row for the next line's up and upLeft.
        prior = row;
    }
    return out;
}

using PixelFunction = Rgba8 (*)(int x, int y);

Image MakeImage(int w, int h, PixelFunction f) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.At(x, y) = f(x, y);
    return image;
}

// Keeps the low 8 bits, so ramps longer than 256 wrap back to 0, as the 300-wide and 260-tall
// cases do.
std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(v & 0xFF); }

TEST(PngWriter, RoundTripsEveryPixel) {
    struct Case {
        const char* name;
        int w;
        int h;
        PixelFunction pixel;
    };
    const Case cases[] = {
        {"single pixel", 1, 1, [](int, int) { return Rgba8{12, 200, 7, 255}; }},
        {"fully transparent", 5, 3, [](int, int) { return Rgba8{}; }},
        {"horizontal ramp", 300, 4, [](int x, int) { return Rgba8{Byte(x), Byte(x * 2), Byte(255 - x), 255}; }},
        {"vertical ramp", 3, 260, [](int, int y) { return Rgba8{Byte(y), 0, Byte(y / 2), Byte(255 - y)}; }},
        {"diagonal", 33, 17, [](int x, int y) { return Rgba8{Byte(x * 7 + y * 5), Byte(x * y), Byte(x + y), Byte(x * 3)}; }},
        {"noise", 41, 29,
         [](int x, int y) {
             const unsigned h = (static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u) * 2654435761u;
             return Rgba8{Byte(static_cast<int>(h >> 24)), Byte(static_cast<int>(h >> 16)),
                          Byte(static_cast<int>(h >> 8)), Byte(static_cast<int>(h))};
         }},
        {"soft disc", 64, 64,
         [](int x, int y) {
             const int d2 = (x - 32) * (x - 32) + (y - 32) * (y - 32);
             // Alpha falls linearly from 255 at (32, 32) to 0 at distance 30, where d2 reaches
             // 900.
             const int a = d2 >= 900 ? 0 : 255 - d2 * 255 / 900;
             return Rgba8{Byte(80 + x), Byte(160 - y), 230, Byte(a)};
         }},
    };
    std::set<int> filters;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image original = MakeImage(c.w, c.h, c.pixel);
        const Decoded decoded = DecodeRgbaPng(EncodePng(original));
        EXPECT_EQ(decoded.chunkTypes, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
        ASSERT_EQ(decoded.image.Width(), c.w);
        ASSERT_EQ(decoded.image.Height(), c.h);
        EXPECT_TRUE(decoded.image == original);
        filters.insert(decoded.filtersUsed.begin(), decoded.filtersUsed.end());
    }
    // The pictures above are varied enough that the adaptive choice picks every filter at least
    // once; otherwise the round trip would not have covered all five reconstructions.
    EXPECT_EQ(filters, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(PngWriter, CompressesFlatAreas) {
    const Image flat = MakeImage(256, 256, [](int, int) { return Rgba8{30, 34, 44, 255}; });
    // The raw filtered data is (1024 + 1) × 256 bytes; a single colour must come out under 1024.
    EXPECT_LT(EncodePng(flat).size(), 1024u);
}

TEST(PngWriter, RefusesPicturesWithoutPixels) {
    EXPECT_TRUE(EncodePng(Image()).empty());
    // A zero width makes the pixel count 0, so the image is empty.
    EXPECT_TRUE(EncodePng(Image(0, 5)).empty());
    // Fails before opening a file, since encoding gives no bytes.
    EXPECT_FALSE(WritePngFile(::testing::TempDir() + "zelk_empty.png", Image()));
}

TEST(PngWriter, WritesTheEncodedBytesToAFile) {
    const Image image = MakeImage(7, 5, [](int x, int y) { return Rgba8{Byte(x * 30), Byte(y * 40), 9, 200}; });
    const std::string path = ::testing::TempDir() + "zelk_png_writer_test.png";
    ASSERT_TRUE(WritePngFile(path, image));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    Bytes read;
    // Reads the file back one byte at a time until EOF.
    for (int ch = std::fgetc(f); ch != EOF; ch = std::fgetc(f)) read.push_back(static_cast<std::uint8_t>(ch));
    std::fclose(f);
    // The file is removed before the comparisons, so it is gone whether they pass or fail.
    std::remove(path.c_str());
    EXPECT_EQ(read, EncodePng(image));
    EXPECT_TRUE(DecodeRgbaPng(read).image == image);
}

}  // namespace
}  // namespace zelk::themegen
