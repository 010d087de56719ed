/*
 * Tests the plain PNG decoder on files built byte by byte by the png_samples helpers. The first
 * test decodes every sample in DecodablePngs and compares the size and pixels with ArgbOf of the
 * picture. The second pins down channel order on two tiny pictures. The third gathers a catalogue
 * of named files, most of them the file that does decode with one change or pieces of it, and
 * expects each to give no image. Every test reaches the decoder only through Decode.
 */
#include "imaging/png_decode.h"

#include <gtest/gtest.h>

#include <functional>

#include "imaging/tests/png_samples.h"

namespace zelk {
namespace {

using namespace test;

// Views the string's bytes as an unsigned byte span over the same storage, so the decoder reads
// the test's bytes as they are.
std::optional<DecodedImage> Decode(const std::string& file) {
    return DecodePlainPng(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
}

TEST(PlainPngDecode, GivesThePixelsOfEveryPlainFile) {
    for (const DecodablePng& sample : DecodablePngs()) {
        SCOPED_TRACE(sample.name);
        // PngFileOf filters, compresses and chunks the picture as the sample's layout says, so the
        // layout changes only the file and never the expected pixels.
        const std::optional<DecodedImage> image = Decode(PngFileOf(sample.picture, sample.layout));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, sample.picture.width);
        EXPECT_EQ(image->height, sample.picture.height);
        EXPECT_EQ(image->pixels, ArgbOf(sample.picture));
    }
}

TEST(PlainPngDecode, PlacesChannelsAsStraightArgb) {
    // Two RGBA pixels: 11 22 33 44 must become 0x44112233, with the fourth byte moved to the top
    // as alpha.
    const PngPicture rgba{2, 1, 4, {0x11, 0x22, 0x33, 0x44, 0xAA, 0xBB, 0xCC, 0x00}};
    // An RGB picture one pixel wide and two tall, with no alpha byte, so both pixels must come out
    // with alpha 0xFF.
    const PngPicture rgb{1, 2, 3, {0x11, 0x22, 0x33, 0xFE, 0xDC, 0xBA}};
    const std::optional<DecodedImage> fromRgba = Decode(PngFileOf(rgba));
    const std::optional<DecodedImage> fromRgb = Decode(PngFileOf(rgb));
    ASSERT_TRUE(fromRgba && fromRgb);
    // A transparent pixel keeps its colour: nothing is premultiplied.
    EXPECT_EQ(fromRgba->pixels, (std::vector<std::uint32_t>{0x44112233u, 0x00AABBCCu}));
    EXPECT_EQ(fromRgb->pixels, (std::vector<std::uint32_t>{0xFF112233u, 0xFFFEDCBAu}));
}

struct NotMine {
    std::string name;
    std::string file;
};

std::vector<NotMine> FilesLeftToTheSystem() {
    // The same picture, seed and all-filters layout that the last test first shows to decode, so
    // every refusal below comes from its one change.
    const PngPicture picture = NoisyPicture(6, 4, 4, 42);
    const std::string sound = PngFileOf(picture, Layout(-1));
    const std::string rows = FilteredRows(picture, -1);
    // Header data matching that picture: 6 by 4, 8 bits a channel, colour type 6 as PngFileOf
    // writes for four channels.
    const std::string ihdr = IhdrData(6, 4, 8, 6);
    const auto withChunk = [&](const std::string& type, const std::string& data) {
        // The extra chunk goes between IHDR and the first IDAT, and the file is otherwise the
        // sound one.
        return PngFileOf(picture, Layout(-1, 1, PngChunk(type, data)));
    };
    const auto changed = [&](std::size_t at) {
        std::string file = sound;
        // Flips the lowest bit of one byte, which breaks that chunk's CRC or the signature. For
        // example 8 + 8 + 13 is past the signature, the IHDR length and type and its 13 data
        // bytes, so it is the first CRC byte.
        file[at] = static_cast<char>(file[at] ^ 0x01);
        return file;
    };
    std::string badFilter = rows;
    // Rows start with their filter type byte, and 5 is past the five types 0 to 4.
    badFilter[0] = 5;
    const std::string iend = PngChunk("IEND", "");
    // An empty IEND chunk is 12 bytes (length, type, CRC) and always ends the file, so this cuts
    // off exactly that chunk.
    const std::string withoutIend = sound.substr(0, sound.size() - iend.size());
    std::vector<NotMine> files{
        {"empty", ""},
        {"signature only", kPngSignature},
        {"changed signature", changed(1)},
        {"changed IHDR CRC", changed(8 + 8 + 13)},
        {"changed IDAT byte", changed(8 + 25 + 10)},
        {"changed IEND CRC", changed(sound.size() - 1)},
        {"truncated", sound.substr(0, sound.size() - 5)},
        {"truncated in the data", sound.substr(0, 8 + 25 + 20)},
        {"missing IEND", withoutIend},
        {"bytes after IEND", sound + "x"},
        {"IEND with data", withoutIend + PngChunk("IEND", "x")},
        {"no IDAT", kPngSignature + PngChunk("IHDR", ihdr) + iend},
        {"IHDR not first", kPngSignature + PngChunk("tEXt", std::string("a\0b", 3)) + sound.substr(8)},
        {"IHDR too long", PngFileOf(ihdr + "x", ZlibCompressed(rows))},
        {"16 bits a channel", PngFileOf(IhdrData(3, 4, 16, 6), ZlibCompressed(rows))},
        {"4 bits a channel", PngFileOf(IhdrData(6, 4, 4, 2), ZlibCompressed(rows))},
        {"palette", PngFileOf(IhdrData(24, 4, 8, 3), ZlibCompressed(rows), Layout(0, 1, PngChunk("PLTE", std::string(768, 'p'))))},
        {"grey with alpha", PngFileOf(IhdrData(12, 4, 8, 4), ZlibCompressed(rows))},
        {"interlaced", PngFileOf(IhdrData(6, 4, 8, 6, 1), ZlibCompressed(rows))},
        {"other compression method", PngFileOf(ihdr.substr(0, 10) + std::string("\x01\0\0", 3), ZlibCompressed(rows))},
        {"other filter method", PngFileOf(ihdr.substr(0, 10) + std::string("\0\x01\0", 3), ZlibCompressed(rows))},
        {"zero width", PngFileOf(IhdrData(0, 4, 8, 6), ZlibCompressed(rows))},
        {"zero height", PngFileOf(IhdrData(6, 0, 8, 6), ZlibCompressed(rows))},
        {"width beyond 31 bits", PngFileOf(IhdrData(0x80000006u, 4, 8, 6), ZlibCompressed(rows))},
        {"too many pixels", PngFileOf(IhdrData(100000, 100000, 8, 6), ZlibCompressed(rows))},
        {"more pixels than the data can hold", PngFileOf(IhdrData(4000, 4000, 8, 6), ZlibCompressed(rows))},
        {"too much data", PngFileOf(ihdr, ZlibCompressed(rows + std::string(1, '\0')))},
        {"too little data", PngFileOf(ihdr, ZlibCompressed(rows.substr(0, rows.size() - 1)))},
        {"data after the stream", PngFileOf(ihdr, ZlibCompressed(rows) + "x")},
        {"a second stream across two IDATs", PngFileOf(ihdr, ZlibCompressed(rows) + ZlibCompressed(""), Layout(0, 2))},
        {"raw deflate without zlib header", PngFileOf(ihdr, ZlibCompressed(rows).substr(2))},
        {"bad filter type", PngFileOf(ihdr, ZlibCompressed(badFilter))},
        {"gamma", withChunk("gAMA", std::string("\0\0\xB1\x8F", 4))},
        {"chromaticities", withChunk("cHRM", std::string(32, '\x01'))},
        {"sRGB intent", withChunk("sRGB", std::string(1, '\0'))},
        {"colour profile", withChunk("iCCP", std::string("p\0\0x", 4))},
        {"significant bits", withChunk("sBIT", "\x05\x05\x05\x05")},
        {"transparency", PngFileOf(NoisyPicture(2, 2, 3), Layout(0, 1, PngChunk("tRNS", std::string(6, '\0'))))},
        {"suggested palette in RGB", PngFileOf(NoisyPicture(2, 2, 3), Layout(0, 1, PngChunk("PLTE", "abc")))},
        {"animation control", withChunk("acTL", std::string(8, '\0'))},
        {"unknown critical chunk", withChunk("ABCD", "x")},
        {"chunk type not letters", withChunk("ab1d", "x")},
        {"second IHDR", withChunk("IHDR", ihdr)},
        {"chunk between IDATs", [&] {
             // The stream is cut in half so a tEXt chunk can sit between two IDAT chunks that each
             // hold valid compressed bytes.
             const std::string stream = ZlibCompressed(rows);
             const std::size_t half = stream.size() / 2;
             return kPngSignature + PngChunk("IHDR", ihdr) + PngChunk("IDAT", stream.substr(0, half)) +
                    PngChunk("tEXt", std::string("a\0b", 3)) + PngChunk("IDAT", stream.substr(half)) + iend;
         }()},
    };
    return files;
}

TEST(PlainPngDecode, LeavesEveryOtherFileToTheSystem) {
    // The unchanged file decodes, so each refusal below comes from its one change.
    ASSERT_TRUE(Decode(PngFileOf(NoisyPicture(6, 4, 4, 42), Layout(-1))));
    for (const NotMine& sample : FilesLeftToTheSystem()) {
        // The name is printed on failure because all the files share one expectation.
        EXPECT_FALSE(Decode(sample.file)) << sample.name;
    }
}

}  // namespace
}  // namespace zelk
