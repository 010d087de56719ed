#include "theme/font_spec.h"

#include <algorithm>

#include "framework/utf8.h"

namespace zelk {

int FitFontHeightByPercent(int maximum, int rectHeight, const std::function<bool(int height)>& fits) {
    // The single-precision 0.01 sits just below 0.01, so the first try is usually base - 1.
    constexpr float kPercent = 0.01f;
    const float base = static_cast<float>(std::min(maximum, rectHeight));
    for (int pct = 100; pct > 1; --pct) {
        const int height = static_cast<int>(static_cast<double>(base) * pct * static_cast<double>(kPercent));
        if (fits(height)) return height;
    }
    return -1;
}

std::u16string FaceNameUnits(std::string_view face) {
    std::u16string units = Utf8ToUtf16(face);
    if (units.size() <= kFaceNameUnits) return units;
    size_t keep = kFaceNameUnits;
    // A high surrogate as the last unit kept would lose its partner.
    if (units[keep - 1] >= 0xD800 && units[keep - 1] <= 0xDBFF) --keep;
    units.resize(keep);
    return units;
}

}  // namespace zelk
