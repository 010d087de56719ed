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
    // accent from its letter.
    const std::vector<size_t> starts = LetterBoundaries(name);
    const size_t letters = starts.size() - 1;
    if (maxLength >= 0 && static_cast<size_t>(maxLength) >= letters) return name;
    const size_t half = std::min(static_cast<size_t>(std::max(maxLength / 2 - 1, 0)), letters / 2);
    return name.substr(0, starts[half]) + ".." + name.substr(starts[letters - half]);
}

}  // namespace zelk
