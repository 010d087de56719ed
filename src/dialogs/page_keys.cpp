#include "dialogs/page_keys.h"

namespace zelk {
namespace {

// Virtual-key codes as the system numbers them.
constexpr int kTab = 0x09;
constexpr int kPageUp = 0x21;
constexpr int kPageDown = 0x22;

}  // namespace

std::optional<int> PageAfterKey(const PageKey& key, int current, int count) {
    if (!key.ctrl || key.alt || count <= 0) return std::nullopt;
    int step = 0;
    if (key.virtualKey == kTab) step = key.shift ? -1 : 1;
    // Shift with the page keys is still the same step, as in the system's own tabbed windows.
    if (key.virtualKey == kPageDown) step = 1;
    if (key.virtualKey == kPageUp) step = -1;
    if (step == 0) return std::nullopt;
    const int from = current >= 0 && current < count ? current : 0;
    return (from + step + count) % count;
}

}  // namespace zelk
