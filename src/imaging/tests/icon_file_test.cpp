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
        file.insert(file.end(), {32, 32, 0, 0, 1, 0, 32, 0});  // width, height, colours, planes, bits
        PutWord(file, image.bytes & 0xFFFF);
        PutWord(file, image.bytes >> 16);
        PutWord(file, image.offset & 0xFFFF);
        PutWord(file, image.offset >> 16);
    }
    if (file.size() < fileSize) file.resize(fileSize);
    return file;
}

TEST(IconFile, TheDirectoryMustNameImagesInsideTheFile) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        bool sound;
    };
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

TEST(IconFile, TheHeaderTellsHowMuchOfTheFileTheDirectoryTakes) {
    EXPECT_EQ(IconDirectorySize(IconFile(0, 1, 1, {}, 0)), 22u);
    EXPECT_EQ(IconDirectorySize(IconFile(0, 2, 0xFFFF, {}, 0)), 6u + 0xFFFFu * 16u);
    EXPECT_EQ(IconDirectorySize(IconFile(0, 1, 0, {}, 0)), std::nullopt);
    const std::vector<std::uint8_t> executable{'M', 'Z', 0x90, 0, 3, 0};
    EXPECT_EQ(IconDirectorySize(executable), std::nullopt);
}

TEST(IconFile, OnlyTheDirectoryIsNeededWithTheFileSize) {
    const std::vector<std::uint8_t> file = IconFile(0, 1, 2, {{50, 38}, {60, 88}}, 148);
    const std::span<const std::uint8_t> directory = std::span(file).first(38);
    EXPECT_TRUE(IconDirectoryFits(directory, 148));
    EXPECT_FALSE(IconDirectoryFits(directory, 147));
    // A directory cut short is no directory.
    EXPECT_FALSE(IconDirectoryFits(std::span(file).first(37), 148));
}

}  // namespace
}  // namespace zelk
