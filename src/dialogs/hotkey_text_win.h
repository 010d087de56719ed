// HotkeyText with the key names of the current keyboard layout.
#pragma once

#include <string>

namespace zelk {

std::string SystemKeyName(int virtualKey);
std::string HotkeyText(int key, int modifiers);

}  // namespace zelk
