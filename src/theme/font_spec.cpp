/*
 * Fits a font height to a rectangle by trying smaller and smaller percentages of a base height,
 * and converts face names for LOGFONT. At a display scale other than 100 % the height is fitted at
 * 100 % and scaled, then stepped down until it fits. The `fits` callback does all measuring.
 */
#include "theme/font_spec.h"

#include <algorithm>
#include <climits>

#include "framework/utf8.h"

namespace zelk {

int FitFontHeightByPercent(int maximum, int rectHeight, const std::function<bool(int height)>& fits) {
    // The single-precision 0.01 sits just below 0.01, so the first try is usually base - 1.
    constexpr float kPercent = 0.01f;
    const float base = static_cast<float>(std::min(maximum, rectHeight));
    for (int pct = 100; pct > 1; --pct) {
        // Example: base 30 gives 29 at pct 100 and 14 at pct 50.
        const int height = static_cast<int>(static_cast<double>(base) * pct * static_cast<double>(kPercent));
        if (fits(height)) return height;
    }
    return -1;
}

int FitScaledFontHeight(DisplayScale scale, int maximum, int rectWidth, int rectHeight,
                        const std::function<bool(int height, int width)>& fits) {
    const auto atFullWidth = [&](int height) { return fits(height, rectWidth); };
    if (scale.IsUnscaled()) return FitFontHeightByPercent(maximum, rectHeight, atFullWidth);
    const int width100 = scale.Unscale(rectWidth);
    const int maximum100 = maximum == INT_MAX ? INT_MAX : scale.Unscale(maximum);
    const int at100 = FitFontHeightByPercent(maximum100, scale.Unscale(rectHeight),
                                             [&](int height) { return fits(height, width100); });
    // If nothing fits at 100 %, the plain search runs on the scaled rectangle instead.
    if (at100 <= 0) return FitFontHeightByPercent(maximum, rectHeight, atFullWidth);
    // Starts at the scaled 100 % height, capped by `maximum` and the rectangle, and steps down one
    // pixel at a time.
    for (int height = std::min({scale.Scale(at100), maximum, rectHeight}); height > 0; --height) {
        if (atFullWidth(height)) return height;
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
