#include <algorithm>
#include <array>
#include <string_view>

#include "catalog/app_entry.h"
#include "framework/text.h"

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
    if (maxLength >= 0 && static_cast<size_t>(maxLength) >= name.size()) return name;
    const size_t half = static_cast<size_t>(std::max(maxLength / 2 - 1, 0));
    return name.substr(0, half) + ".." + name.substr(name.size() - half);
}

}  // namespace zelk
