// The readable text of a hotkey, as the hotkey control and the first-start balloon show it:
// "Ctrl + Alt + Shift + Key", each name with only its first letter in upper case.
#pragma once

#include <functional>
#include <string>

namespace zelk {

// Modifier bits as the hotkey setting stores them.
inline constexpr int kHotkeyAlt = 1;
inline constexpr int kHotkeyControl = 2;
inline constexpr int kHotkeyShift = 4;

// The system's name of a virtual key; empty when it has none.
using KeyNameSource = std::function<std::string(int virtualKey)>;

// Empty when both are 0; a key without a name shows its code in decimal.
std::string HotkeyText(int key, int modifiers, const KeyNameSource& keyName);

// The first character in upper case, the rest in lower case.
std::string RecaseKeyName(const std::string& name);

}  // namespace zelk
