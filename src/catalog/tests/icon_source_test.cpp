/*
 * Tests the pure helpers behind entry icons. They split a stored "path,index" source, turn a file
 * type's open command into such a source, and choose the shell's plain icon index by extension.
 * They also find any alpha and apply a 1-bit AND mask to 32-bit pixels. These tests use neither
 * files nor the registry; the pixel tests work on in-memory buffers through views.
 */
#include "catalog/icon_source.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelk {
namespace {

// The last comma splits, so a comma inside a folder name stays in the path. The index is read as a
// leading integer after blanks, with trailing text ignored; an empty index or no comma gives 0.
TEST(SplitIconSource, CutsAtTheLastCommaAndReadsALeadingNumber) {
    struct Case {
        std::string text;
        IconSource expected;
    };
    const Case cases[] = {
        {"C:\\Windows\\system32\\shell32.dll,-152", {"C:\\Windows\\system32\\shell32.dll", -152}},
        {"C:\\a,b\\tool.exe,3", {"C:\\a,b\\tool.exe", 3}},
        {"C:\\app.exe, 7 extra", {"C:\\app.exe", 7}},
        {"C:\\app.exe,", {"C:\\app.exe", 0}},
        {"C:\\plain.ico", {"C:\\plain.ico", 0}},
        {"", {"", 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitIconSource(c.text), c.expected) << c.text;
}

// A quoted program runs to its closing quote and an unquoted one to the first space, then ",0" is
// appended. A command with no arguments, or one with an unclosed quote, comes back unchanged, and
// an empty quoted program gives just ",0".
TEST(IconSourceFromOpenCommand, TakesTheProgramOfTheCommand) {
    struct Case {
        std::string command;
        std::string expected;
    };
    const Case cases[] = {
        {"\"C:\\Program Files\\Editor\\edit.exe\" \"%1\"", "C:\\Program Files\\Editor\\edit.exe,0"},
        {"C:\\tools\\view.exe %1", "C:\\tools\\view.exe,0"},
        {"\"C:\\unterminated.exe %1", "\"C:\\unterminated.exe %1"},
        {"C:\\tools\\view.exe", "C:\\tools\\view.exe"},
        {"\"\" %1", ",0"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(IconSourceFromOpenCommand(c.command), c.expected) << c.command;
}

// Index 2 for exe, bat, cmd, com, scr and pif in any case, with or without the dot; the whole
// extension must match, so ".exe.txt" and "..exe" get 0 like any other.
TEST(PlainShellIconIndex, IsTheProgramIconForProgramsAndTheDocumentIconElse) {
    struct Case { const char* extension; int index; };
    const Case cases[] = {{".exe", 2}, {"EXE", 2}, {".Bat", 2}, {".cmd", 2}, {".com", 2}, {".scr", 2}, {".pif", 2},
                          {".txt", 0}, {"", 0}, {".", 0}, {".exe.txt", 0}, {".zelk-no-such-type", 0}, {"..exe", 0}};
    for (const Case& c : cases) EXPECT_EQ(PlainShellIconIndex(c.extension), c.index) << c.extension;
}

TEST(HasAnyAlpha, LooksAtTheAlphaByteOfEveryPixel) {
    // Alpha is the top byte: 0x00FFFFFF is white with alpha zero, and an alpha of 1 in the last
    // pixel alone is enough.
    std::vector<std::uint32_t> pixels(16 * 16, 0x00FFFFFF);
    const ConstPixelView view{pixels.data(), 16, 16, 16};
    EXPECT_FALSE(HasAnyAlpha(view));
    pixels.back() = 0x01000000;
    EXPECT_TRUE(HasAnyAlpha(view));
}

TEST(ApplyIconMask, ZeroBitsAreOpaqueOneBitsTransparent) {
    // 16 x 2 icon; mask rows are 2 bytes.
    std::vector<std::uint32_t> pixels(32, 0x00123456);
    // Row 0 is 0x80, 0x01, so pixels 0 and 15 are transparent; row 1 is 0xFF, 0x00, making its
    // first eight transparent and its last eight opaque. Only the alpha byte changes, to 0x00 or
    // 0xFF.
    const std::uint8_t bits[4] = {0x80, 0x01, 0xFF, 0x00};
    ApplyIconMask(PixelView{pixels.data(), 16, 2, 16}, IconMaskBits{bits, 16, 2, 2});
    EXPECT_EQ(pixels[0], 0x00123456u);   // bit 7 of byte 0 is 1
    EXPECT_EQ(pixels[1], 0xFF123456u);
    EXPECT_EQ(pixels[14], 0xFF123456u);
    EXPECT_EQ(pixels[15], 0x00123456u);  // bit 0 of byte 1
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pixels[16 + x] >> 24, 0u) << x;
    for (int x = 8; x < 16; ++x) EXPECT_EQ(pixels[16 + x] >> 24, 0xFFu) << x;
}

TEST(ApplyIconMask, FollowsPaddedMaskRowsForWidthsThatAreNotMultiplesOf16) {
    // A 24-pixel-wide icon: GDI pads each mask row to 4 bytes. Row 1 opens with a 1 bit; a reader
    // that packed rows 3 bytes apart would take the padding byte of row 0 instead.
    const int width = 24;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * 2, 0x00ABCDEF);
    // Row 0 is three zero bytes plus a padding 0xFF; row 1 starts at byte 4 with 0x80, marking its
    // pixel 0 transparent.
    const std::uint8_t bits[8] = {0x00, 0x00, 0x00, 0xFF, 0x80, 0x00, 0x00, 0xFF};
    ApplyIconMask(PixelView{pixels.data(), width, 2, width}, IconMaskBits{bits, width, 2, 4});
    for (int x = 0; x < width; ++x) EXPECT_EQ(pixels[static_cast<size_t>(x)] >> 24, 0xFFu) << x;
    EXPECT_EQ(pixels[static_cast<size_t>(width)] >> 24, 0u);
    EXPECT_EQ(pixels[static_cast<size_t>(width) + 1] >> 24, 0xFFu);
}

TEST(ApplyIconMask, PixelsOutsideTheMaskBecomeTransparent) {
    std::vector<std::uint32_t> pixels(4 * 4, 0x00000000);
    const std::uint8_t bits[2] = {0x00, 0x00};  // 2 x 2 mask, all opaque
    // The mask covers only the top-left 2 x 2 of the 4 x 4 pixels: index 0 and 5 lie inside and
    // turn opaque, while index 2 and 8 lie outside and turn transparent.
    ApplyIconMask(PixelView{pixels.data(), 4, 4, 4}, IconMaskBits{bits, 2, 2, 1});
    EXPECT_EQ(pixels[0] >> 24, 0xFFu);
    EXPECT_EQ(pixels[5] >> 24, 0xFFu);
    EXPECT_EQ(pixels[2] >> 24, 0u);
    EXPECT_EQ(pixels[8] >> 24, 0u);
    // An empty mask leaves every pixel outside it, so all alpha is cleared.
    ApplyIconMask(PixelView{pixels.data(), 4, 4, 4}, IconMaskBits{});
    EXPECT_EQ(pixels[0] >> 24, 0u);
}

}  // namespace
}  // namespace zelk
