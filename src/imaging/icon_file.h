// The directory of a plain icon or cursor file: a 6-byte header (reserved 0, type 1 for icons or
// 2 for cursors, the image count) followed by one 16-byte entry per image naming its size and
// where it starts. The system's icon reader trusts those numbers, so a file whose directory
// points outside itself is never handed to it. Pure logic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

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

}  // namespace zelk
