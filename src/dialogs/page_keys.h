// The keys that turn the options window's pages from anywhere in it: Ctrl+Tab and Ctrl+Page Down
// to the next page, Ctrl+Shift+Tab and Ctrl+Page Up to the one before, around at either end.
// Pure logic.
#pragma once

#include <optional>

namespace zelk {

struct PageKey {
    int virtualKey = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

// The page the key turns to from `current` of `count` pages; nothing when the key turns no page.
std::optional<int> PageAfterKey(const PageKey& key, int current, int count);

}  // namespace zelk
