// The directory of a plain icon or cursor file: a 6-byte header (reserved 0, type 1 for icons or
// 2 for cursors, the image count) followed by one 16-byte entry per image naming its size and
// where it starts. The system's icon reader trusts those numbers, so a file whose directory
// points outside itself is never handed to it. Pure logic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zelk {

inline constexpr std::size_t kIconHeaderSize = 6;
inline constexpr std::size_t kIconEntrySize = 16;
// No image of an icon file is smaller than the bitmap header it starts with.
inline constexpr std::uint32_t kMinIconImageSize = 40;

// The length of header and directory together when `head` starts with a sound icon or cursor
// header (at least one image); none otherwise, also when `head` is shorter than a header.
std::optional<std::size_t> IconDirectorySize(std::span<const std::uint8_t> head);

// True when `directory` (header and every entry, as long as IconDirectorySize says) names images
// that each lie wholly inside a file of `fileSize` bytes, after the directory.
bool IconDirectoryFits(std::span<const std::uint8_t> directory, std::uint64_t fileSize);

// Both checks over a whole file held in memory.
bool IsSoundIconFile(std::span<const std::uint8_t> file);

// One image an icon holds, as its directory describes it. A side of 0 in the directory means 256.
struct IconImageInfo {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::uint32_t bytes = 0;
    // Where the image starts in an icon file, or its resource number in a program's icon group.
    std::uint32_t location = 0;
    friend bool operator==(const IconImageInfo&, const IconImageInfo&) = default;
};

// The images of a sound icon file held whole in memory (see IsSoundIconFile); empty otherwise.
std::vector<IconImageInfo> ReadIconFileImages(std::span<const std::uint8_t> file);

// The images of a program's icon group resource: the icon file's header followed by 14-byte
// entries that name a resource number instead of an offset. Empty when the group is cut short.
inline constexpr std::size_t kIconGroupEntrySize = 14;
std::vector<IconImageInfo> ReadIconGroupImages(std::span<const std::uint8_t> group);

// Which image to draw at `side` pixels: the smallest that is at least that large, so it is only
// ever reduced, never stretched; the largest when none is. Among images of one size the deepest
// colours win, then the first listed. None for an empty list.
std::optional<std::size_t> ChooseIconImage(std::span<const IconImageInfo> images, int side);

}  // namespace zelk
