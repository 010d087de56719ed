/*
 * Splits icon locations into path and index, picks a shell fallback icon by extension, and gives
 * an icon without alpha its transparency from its AND mask. HasAnyAlpha decides whether
 * ApplyIconMask is needed: pixels with any non-zero alpha byte are left as they are.
 */
#include "catalog/icon_source.h"

#include <algorithm>

#include "framework/text.h"

namespace zelk {

IconSource SplitIconSource(const std::string& text) {
    // The last comma, so commas inside the path stay in it: "a,b.dll,3" gives path "a,b.dll" and
    // index 3.
    const size_t comma = text.rfind(',');
    if (comma == std::string::npos) return IconSource{text, 0};
    return IconSource{text.substr(0, comma), ParseLeadingInt(std::string_view(text).substr(comma + 1))};
}

std::string IconSourceFromOpenCommand(const std::string& command) {
    if (!command.empty() && command.front() == '"') {
        const size_t closing = command.find('"', 1);
        if (closing != std::string::npos) return command.substr(1, closing - 1) + ",0";
        // An unclosed quote leaves the command as it is, without ",0".
        return command;
    }
    const size_t blank = command.find(' ');
    if (blank != std::string::npos) return command.substr(0, blank) + ",0";
    return command;
}

bool HasAnyAlpha(const ConstPixelView& pixels) {
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint32_t* row = pixels.Row(y);
        for (int x = 0; x < pixels.width; ++x) {
            if (row[x] >> 24) return true;
        }
    }
    return false;
}

void ApplyIconMask(const PixelView& pixels, const IconMaskBits& mask) {
    for (int y = 0; y < pixels.height; ++y) {
        std::uint32_t* row = pixels.Row(y);
        const bool maskRow = mask.bits && y < mask.height;
        const std::uint8_t* bits = maskRow ? mask.bits + static_cast<std::ptrdiff_t>(y) * mask.stride : nullptr;
        for (int x = 0; x < pixels.width; ++x) {
            // Pixel x is in byte x/8, counted from the high bit: x = 10 reads bit 5 of byte 1.
            // Rows past the mask's height have null bits, so their pixels, and those past its
            // width, turn transparent.
            const bool opaque = bits && x < mask.width && ((bits[x / 8] >> (7 - x % 8)) & 1) == 0;
            // Only the alpha byte is replaced; the colour bytes stay.
            row[x] = (row[x] & 0x00FFFFFFu) | (opaque ? 0xFF000000u : 0u);
        }
    }
}

int PlainShellIconIndex(const std::string& extension) {
    std::string lower;
    // Starts past one leading dot, then lowers ASCII letters one by one.
    for (size_t at = !extension.empty() && extension.front() == '.' ? 1 : 0; at < extension.size(); ++at) {
        const char c = extension[at];
        lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    for (const char* program : {"exe", "com", "bat", "cmd", "pif", "scr"}) {
        if (lower == program) return 2;
    }
    return 0;
}

}  // namespace zelk
