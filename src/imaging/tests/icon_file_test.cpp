/*
 * Checks the icon-file parsing functions against headers and directories built byte by byte in
 * little-endian order. IconFile and Directory each write a 6-byte header (reserved, type, count)
 * and then one entry per image, and can pad with zeros to a chosen length. That lets a case place
 * an image ending exactly at the end of the file, or one byte past it. The tests cover which files
 * count as sound, how much of a file the directory takes, reading entries from files and from
 * program groups, and which image is chosen for a cell side.
 */
#include "imaging/icon_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zelk {
namespace {

struct Image {
    std::uint32_t bytes;
    std::uint32_t offset;
};

// Writes only the low 16 bits, low byte first: 0x1234 gives 0x34 then 0x12. Anything above bit 15
// is dropped, so callers split 32-bit values into two calls.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// An icon file's header and directory, then zero bytes up to `fileSize`.
std::vector<std::uint8_t> IconFile(std::uint32_t reserved, std::uint32_t type, std::uint32_t count,
                                   const std::vector<Image>& images, std::size_t fileSize) {
    std::vector<std::uint8_t> file;
    PutWord(file, reserved);
    PutWord(file, type);
    PutWord(file, count);
    for (const Image& image : images) {
        // These 8 bytes plus the 8 of size and offset make each file entry 16 bytes long. The
        // directory therefore takes 6 + 16 × count bytes, and a single image can start at byte 22
        // at the earliest.
        file.insert(file.end(), {32, 32, 0, 0, 1, 0, 32, 0});  // width, height, colours, planes, bits
        PutWord(file, image.bytes & 0xFFFF);
        PutWord(file, image.bytes >> 16);
        PutWord(file, image.offset & 0xFFFF);
        PutWord(file, image.offset >> 16);
    }
    // Only grows the file. The count written need not match the entries given, which lets a case
    // claim more entries than its bytes hold.
    if (file.size() < fileSize) file.resize(fileSize);
    return file;
}

TEST(IconFile, TheDirectoryMustNameImagesInsideTheFile) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        bool sound;
    };
    // Worked bounds: an image at 22 of 40 bytes ends at 62, so a 62-byte file is sound and a
    // 61-byte one is not. For two images, 38 + 50 = 88 and 88 + 60 = 148, so an offset of 89 ends
    // one byte past the file. An offset of 0x20 plus a size of 0xFFFFFFF0 wraps to 0x10 in 32
    // bits.
    const Case cases[] = {
        {"one icon image", IconFile(0, 1, 1, {{40, 22}}, 62), true},
        {"a cursor", IconFile(0, 2, 1, {{100, 22}}, 122), true},
        {"two images back to back", IconFile(0, 1, 2, {{50, 38}, {60, 88}}, 148), true},
        {"an image ending one byte past the file", IconFile(0, 1, 1, {{40, 22}}, 61), false},
        {"two images, the second outside", IconFile(0, 1, 2, {{50, 38}, {60, 89}}, 148), false},
        {"reserved field set", IconFile(1, 1, 1, {{40, 22}}, 62), false},
        {"type of neither icon nor cursor", IconFile(0, 3, 1, {{40, 22}}, 62), false},
        {"no images", IconFile(0, 1, 0, {}, 62), false},
        {"directory longer than the file", IconFile(0, 1, 3, {{40, 54}}, 30), false},
        {"image inside the directory", IconFile(0, 1, 1, {{40, 6}}, 62), false},
        {"image smaller than a bitmap header", IconFile(0, 1, 1, {{39, 22}}, 62), false},
        // Offset and size that wrap around in 32 bits.
        {"offset and size overflowing", IconFile(0, 1, 1, {{0xFFFFFFF0u, 0x20}}, 62), false},
        {"huge entries", IconFile(0, 1, 2, {{0x7FFFFFFF, 0x7FFFFFF0}, {0x7FFFFFFF, 0x7FFFFFF0}}, 38), false},
        {"shorter than a header", {0, 0, 1, 0, 1}, false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSoundIconFile(c.file), c.sound) << c.name;
    }
}

// The size comes from the header alone, as 6 + 16 × count, even when no entries follow. A zero
// count gives nothing, and so does a header whose first word is not zero.
TEST(IconFile, TheHeaderTellsHowMuchOfTheFileTheDirectoryTakes) {
    EXPECT_EQ(IconDirectorySize(IconFile(0, 1, 1, {}, 0)), 22u);
    EXPECT_EQ(IconDirectorySize(IconFile(0, 2, 0xFFFF, {}, 0)), 6u + 0xFFFFu * 16u);
    EXPECT_EQ(IconDirectorySize(IconFile(0, 1, 0, {}, 0)), std::nullopt);
    const std::vector<std::uint8_t> executable{'M', 'Z', 0x90, 0, 3, 0};
    EXPECT_EQ(IconDirectorySize(executable), std::nullopt);
}

TEST(IconFile, OnlyTheDirectoryIsNeededWithTheFileSize) {
    const std::vector<std::uint8_t> file = IconFile(0, 1, 2, {{50, 38}, {60, 88}}, 148);
    // Two entries take 6 + 2 × 16 = 38 bytes. The second image ends at 88 + 60 = 148, so a file
    // size of 147 is too short.
    const std::span<const std::uint8_t> directory = std::span(file).first(38);
    EXPECT_TRUE(IconDirectoryFits(directory, 148));
    EXPECT_FALSE(IconDirectoryFits(directory, 147));
    // A directory cut short is no directory.
    EXPECT_FALSE(IconDirectoryFits(std::span(file).first(37), 148));
}

// A directory entry: width and height as stored (0 for 256), bits per pixel, size and where.
struct Entry {
    std::uint8_t width;
    std::uint8_t height;
    std::uint16_t bits;
    std::uint32_t bytes;
    std::uint32_t location;
};

// An icon file (16-byte entries with offsets) or a program's icon group (14-byte entries with
// resource numbers).
std::vector<std::uint8_t> Directory(const std::vector<Entry>& entries, bool group, std::size_t fileSize = 0) {
    std::vector<std::uint8_t> out;
    PutWord(out, 0);
    PutWord(out, 1);
    PutWord(out, static_cast<std::uint32_t>(entries.size()));
    for (const Entry& e : entries) {
        out.insert(out.end(), {e.width, e.height, 0, 0, 1, 0});
        PutWord(out, e.bits);
        PutWord(out, e.bytes & 0xFFFF);
        PutWord(out, e.bytes >> 16);
        PutWord(out, e.location & 0xFFFF);
        // A group entry stores its location as one 16-bit resource number and has no high half.
        // That makes each group entry 14 bytes instead of 16.
        if (!group) PutWord(out, e.location >> 16);
    }
    if (out.size() < fileSize) out.resize(fileSize);
    return out;
}

TEST(IconFile, ImagesAreReadFromFilesAndProgramGroups) {
    // The directory ends at 38. The images occupy 54 to 94 and 94 to 194, so the file is 194 bytes
    // long and cutting it to 193 leaves the second image outside.
    const std::vector<std::uint8_t> file = Directory({{32, 32, 32, 40, 54}, {0, 0, 32, 100, 94}}, false, 194);
    const std::vector<IconImageInfo> fromFile = ReadIconFileImages(file);
    ASSERT_EQ(fromFile.size(), 2u);
    EXPECT_EQ(fromFile[0], (IconImageInfo{32, 32, 32, 40, 54}));
    EXPECT_EQ(fromFile[1], (IconImageInfo{256, 256, 32, 100, 94}));  // a stored 0 is 256
    // A file whose images reach past its end gives nothing to read.
    EXPECT_TRUE(ReadIconFileImages(std::span(file).first(193)).empty());

    // A group holds 6 + 2 × 14 = 34 bytes with no image data after it. 0xFFFF is the largest
    // resource number a 16-bit location can carry.
    const std::vector<std::uint8_t> group = Directory({{48, 48, 8, 2000, 7}, {16, 16, 32, 1000, 0xFFFF}}, true);
    const std::vector<IconImageInfo> fromGroup = ReadIconGroupImages(group);
    ASSERT_EQ(fromGroup.size(), 2u);
    EXPECT_EQ(fromGroup[0], (IconImageInfo{48, 48, 8, 2000, 7}));
    EXPECT_EQ(fromGroup[1], (IconImageInfo{16, 16, 32, 1000, 0xFFFF}));
    // Cut by one byte, or with a cursor's type, it is no icon group.
    EXPECT_TRUE(ReadIconGroupImages(std::span(group).first(group.size() - 1)).empty());
    std::vector<std::uint8_t> cursor = group;
    // Byte 2 is the low byte of the type word, so this turns the group's type into the cursor
    // type.
    cursor[2] = 2;
    EXPECT_TRUE(ReadIconGroupImages(cursor).empty());
    // An empty group has a count of 0 and is refused, like an icon file with no images.
    EXPECT_TRUE(ReadIconGroupImages(Directory({}, true)).empty());
}

TEST(IconFile, TheImageDrawnIsTheSmallestAtLeastAsLargeAsTheCell) {
    std::vector<IconImageInfo> usual;
    // Indices 0 to 5 hold sides 16, 24, 32, 48, 64 and 256. The size and offset fields play no
    // part in the choice.
    for (int side : {16, 24, 32, 48, 64, 256}) usual.push_back(IconImageInfo{side, side, 32, 40, 0});
    const std::vector<IconImageInfo> sparse = {{32, 32, 32, 40, 0}, {48, 48, 32, 40, 0}, {256, 256, 32, 40, 0}};
    // Several depths of one size (listed shallow first) and a wide image counted by its longer side.
    const std::vector<IconImageInfo> depths = {
        {32, 32, 4, 40, 0}, {32, 32, 32, 40, 0}, {32, 32, 8, 40, 0}, {48, 16, 32, 40, 0}};
    struct Case {
        const char* name;
        const std::vector<IconImageInfo>& images;
        int side;
        std::size_t chosen;
    };
    // Worked picks: a side of 40 has no exact match, so it takes 48 at index 3. In sparse, 64
    // takes 256 at index 2. Among the depths, 32 takes the 32-bit image at index 1 over the 4- and
    // 8-bit ones. 40 and 100 both take the 48 × 16 image at index 3, which counts as 48: for 100,
    // no image is large enough, so the largest is taken.
    const Case cases[] = {
        {"exact 32 at 100 %", usual, 32, 2},
        {"48 at 150 %", usual, 48, 3},
        {"64 at 200 %", usual, 64, 4},
        {"between sizes takes the next larger", usual, 40, 3},
        {"beyond 64 the 256 image", usual, 96, 5},
        {"smaller than any", usual, 8, 0},
        {"64 wanted, only 48 and 256 held", sparse, 64, 2},
        {"32 wanted", sparse, 32, 0},
        {"33 wanted", sparse, 33, 1},
        {"larger than every image: the largest", sparse, 300, 2},
        {"deepest colours among one size", depths, 32, 1},
        {"a wide image by its longer side", depths, 40, 3},
        {"only wider than wanted", depths, 100, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseIconImage(c.images, c.side), std::optional<std::size_t>(c.chosen)) << c.name;
    }
    // With no images there is no index to give.
    EXPECT_EQ(ChooseIconImage({}, 32), std::nullopt);
    // Of two equal images the first listed.
    const std::vector<IconImageInfo> twins = {{48, 48, 32, 40, 1}, {48, 48, 32, 40, 2}};
    EXPECT_EQ(ChooseIconImage(twins, 48), std::optional<std::size_t>(0));
}

}  // namespace
}  // namespace zelk
