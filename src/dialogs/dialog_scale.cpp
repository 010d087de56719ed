#include "dialogs/dialog_scale.h"

#include <cstdint>

namespace zelk {

int ScaledForDpi(int length, unsigned dpi) {
    if (dpi == 0) return length;
    const std::int64_t product = static_cast<std::int64_t>(length) * dpi;
    const std::int64_t half = kBaseDpi / 2;
    const std::int64_t rounded = (product >= 0 ? product + half : product - half) / kBaseDpi;
    return static_cast<int>(rounded);
}

bool UsesLargePicture(unsigned dpi) { return dpi > kBaseDpi; }

}  // namespace zelk
