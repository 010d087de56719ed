/*
 * Reads the directory of ICO-format data, either a whole icon file or a group resource, into a
 * list of image descriptions, and picks the one that best suits a requested side. Values are
 * little-endian. ReadIconFileImages checks the whole directory against the file's length before
 * reading any entry. ReadIconGroupImages checks only that its entries fit in the bytes given.
 * ChooseIconImage then works on the list alone.
 */
#include "imaging/icon_file.h"

namespace zelk {
namespace {

std::uint32_t ReadWord(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8;
}

std::uint32_t ReadLong(std::span<const std::uint8_t> bytes, std::size_t at) {
    return ReadWord(bytes, at) | ReadWord(bytes, at + 2) << 16;
}

}  // namespace

std::optional<std::size_t> IconDirectorySize(std::span<const std::uint8_t> head) {
    if (head.size() < kIconHeaderSize) return std::nullopt;
    const std::uint32_t type = ReadWord(head, 2);
    const std::uint32_t count = ReadWord(head, 4);
    // The reserved word must be 0 and the type 1 or 2; a count of 0 is refused, so a directory
    // that passes holds at least one entry.
    if (ReadWord(head, 0) != 0 || (type != 1 && type != 2) || count == 0) return std::nullopt;
    return kIconHeaderSize + count * kIconEntrySize;
}

bool IconDirectoryFits(std::span<const std::uint8_t> directory, std::uint64_t fileSize) {
    const std::optional<std::size_t> size = IconDirectorySize(directory);
    if (!size || directory.size() < *size || fileSize < *size) return false;
    // Each entry's image must be at least the minimum image size, start past the directory and end
    // within the file.
    for (std::size_t entry = kIconHeaderSize; entry < *size; entry += kIconEntrySize) {
        // Both fields are 32-bit: their sum is computed wide, so it cannot wrap.
        const std::uint64_t bytes = ReadLong(directory, entry + 8);
        const std::uint64_t offset = ReadLong(directory, entry + 12);
        if (bytes < kMinIconImageSize || offset < *size || offset + bytes > fileSize) return false;
    }
    return true;
}

bool IsSoundIconFile(std::span<const std::uint8_t> file) { return IconDirectoryFits(file, file.size()); }

namespace {

// A stored side of 0 stands for 256, which one byte cannot hold.
int SideOf(std::uint8_t stored) { return stored == 0 ? 256 : stored; }

}  // namespace

std::vector<IconImageInfo> ReadIconFileImages(std::span<const std::uint8_t> file) {
    if (!IsSoundIconFile(file)) return {};
    // IsSoundIconFile has just checked the directory, so the size is present.
    const std::size_t size = *IconDirectorySize(file);
    std::vector<IconImageInfo> images;
    for (std::size_t entry = kIconHeaderSize; entry < size; entry += kIconEntrySize) {
        images.push_back(IconImageInfo{SideOf(file[entry]), SideOf(file[entry + 1]),
                                       static_cast<int>(ReadWord(file, entry + 6)), ReadLong(file, entry + 8),
                                       ReadLong(file, entry + 12)});
    }
    return images;
}

std::vector<IconImageInfo> ReadIconGroupImages(std::span<const std::uint8_t> group) {
    if (group.size() < kIconHeaderSize || ReadWord(group, 0) != 0 || ReadWord(group, 2) != 1) return {};
    const std::size_t count = ReadWord(group, 4);
    if (count == 0 || group.size() < kIconHeaderSize + count * kIconGroupEntrySize) return {};
    std::vector<IconImageInfo> images;
    // Group entries are shorter than file entries and hold a 16-bit resource id where a file entry
    // holds a 32-bit offset.
    for (std::size_t entry = kIconHeaderSize; images.size() < count; entry += kIconGroupEntrySize) {
        images.push_back(IconImageInfo{SideOf(group[entry]), SideOf(group[entry + 1]),
                                       static_cast<int>(ReadWord(group, entry + 6)), ReadLong(group, entry + 8),
                                       ReadWord(group, entry + 12)});
    }
    return images;
}

std::optional<std::size_t> ChooseIconImage(std::span<const IconImageInfo> images, int side) {
    std::optional<std::size_t> chosen;
    const auto sideOf = [](const IconImageInfo& image) { return image.width > image.height ? image.width : image.height; };
    // True when `candidate` serves `side` better than the image chosen so far.
    const auto better = [&](const IconImageInfo& candidate, const IconImageInfo& best) {
        const int mine = sideOf(candidate);
        const int theirs = sideOf(best);
        if (mine != theirs) {
            const bool mineCovers = mine >= side;
            const bool theirsCover = theirs >= side;
            // An image at least as large as `side` beats a smaller one; among larger ones the
            // smallest wins, among smaller ones the largest, and at equal sides the higher bit
            // count. For sides 16, 32 and 48, a side of 24 chooses 32 and a side of 64 chooses 48.
            if (mineCovers != theirsCover) return mineCovers;
            return mineCovers ? mine < theirs : mine > theirs;
        }
        return candidate.bitCount > best.bitCount;
    };
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Ties keep the earlier image; an empty list gives nothing.
        if (!chosen || better(images[i], images[*chosen])) chosen = i;
    }
    return chosen;
}

}  // namespace zelk
