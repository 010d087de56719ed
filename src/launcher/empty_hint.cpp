/*
 * Places the empty grid's hint and the no-match message as one-line strips, each inset a twentieth
 * of the width from either side.
 */
#include "launcher/empty_hint.h"

#include <algorithm>

namespace zelk {

Rect EmptyHintArea(const Rect& category, const Rect& caption, int bottomLimit, DisplayScale scale) {
    const int inset = category.Width() / 20;
    Rect hint{category.left + inset, std::max(category.top, caption.bottom), category.right - inset, bottomLimit};
    hint.bottom = std::min(hint.bottom, hint.top + std::max(scale.Scale(16), category.Width() / 16));
    return hint;
}

Rect NoMatchArea(const Rect& content, DisplayScale scale) {
    // A zero-sized area gives an empty rect rather than insets worked out on nothing.
    if (content.Width() <= 0 || content.Height() <= 0) return Rect{};
    const int inset = content.Width() / 20;
    const int height = std::min(content.Height(), std::max(scale.Scale(16), content.Width() / 16));
    const int top = content.top + (content.Height() - height) / 2;
    return Rect{content.left + inset, top, content.right - inset, top + height};
}

}  // namespace zelk
