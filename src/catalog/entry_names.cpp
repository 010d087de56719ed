#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/app_entry.h"
#include "framework/text.h"
#include "framework/text_cut.h"

namespace zelk {

bool IsImageFile(const std::string& name) {
    static constexpr std::array<std::string_view, 5> kPictureExtensions = {"png", "jpg", "jpeg", "bmp", "gif"};
    const std::string lower = ToLowerAscii(name);
    const size_t dot = lower.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string_view extension = std::string_view(lower).substr(dot + 1);
    return std::find(kPictureExtensions.begin(), kPictureExtensions.end(), extension) != kPictureExtensions.end();
}

std::string ShortenName(const std::string& name, int maxLength) {
    // Counted in letters as the reader sees them, so a cut never splits a character or takes an
    // accent from its letter. Every layout asks this of every cell: a letter takes at least a
    // byte, so a name no longer in bytes than the limit fits without counting, and the count
    // keeps no list of its own.
    if (maxLength >= 0 && name.size() <= static_cast<size_t>(maxLength)) return name;
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        // Each byte a letter of its own: cut where the bytes say.
        const size_t half = static_cast<size_t>(std::max(maxLength / 2 - 1, 0));
        return name.substr(0, half) + ".." + name.substr(name.size() - half);
    }
    size_t letters = 0;
    for (size_t at = 0; at < name.size(); at = NextLetterStart(name, at)) ++letters;
    if (maxLength >= 0 && static_cast<size_t>(maxLength) >= letters) return name;
    const size_t half = std::min(static_cast<size_t>(std::max(maxLength / 2 - 1, 0)), letters / 2);
    const auto startOfLetter = [&name](size_t index) {
        size_t at = 0;
        for (size_t k = 0; k < index; ++k) at = NextLetterStart(name, at);
        return at;
    };
    return name.substr(0, startOfLetter(half)) + ".." + name.substr(startOfLetter(letters - half));
}

}  // namespace zelk
