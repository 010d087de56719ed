#include "theme/font_spec.h"

#include <algorithm>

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

}  // namespace zelk
