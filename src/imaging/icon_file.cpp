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
    if (ReadWord(head, 0) != 0 || (type != 1 && type != 2) || count == 0) return std::nullopt;
    return kIconHeaderSize + count * kIconEntrySize;
}

bool IconDirectoryFits(std::span<const std::uint8_t> directory, std::uint64_t fileSize) {
    const std::optional<std::size_t> size = IconDirectorySize(directory);
    if (!size || directory.size() < *size || fileSize < *size) return false;
    for (std::size_t entry = kIconHeaderSize; entry < *size; entry += kIconEntrySize) {
        // Both fields are 32-bit: their sum is computed wide, so it cannot wrap.
        const std::uint64_t bytes = ReadLong(directory, entry + 8);
        const std::uint64_t offset = ReadLong(directory, entry + 12);
        if (bytes < kMinIconImageSize || offset < *size || offset + bytes > fileSize) return false;
    }
    return true;
}

bool IsSoundIconFile(std::span<const std::uint8_t> file) { return IconDirectoryFits(file, file.size()); }

}  // namespace zelk
