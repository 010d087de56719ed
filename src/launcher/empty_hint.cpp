#include "launcher/empty_hint.h"

#include <algorithm>

namespace zelk {

Rect EmptyHintArea(const Rect& category, const Rect& caption, int bottomLimit) {
    const int inset = category.Width() / 20;
    Rect hint{category.left + inset, std::max(category.top, caption.bottom), category.right - inset, bottomLimit};
    hint.bottom = std::min(hint.bottom, hint.top + std::max(16, category.Width() / 16));
    return hint;
}

}  // namespace zelk
