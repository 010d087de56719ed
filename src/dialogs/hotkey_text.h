// The readable text of a hotkey ("Ctrl + Alt + Escape"), from the keyboard layout's key names.
// The names come through a seam so the text is the same function in the program and in tests.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace zelk {

// Modifier bits as the system's hotkey registration takes them.
inline constexpr int kModAlt = 1;
inline constexpr int kModCtrl = 2;
inline constexpr int kModShift = 4;

inline constexpr int kVkShift = 16;
inline constexpr int kVkControl = 17;
inline constexpr int kVkMenu = 18;

// The keyboard layout's name of a virtual key, as the system gives it; empty when it has none.
using KeyNameSource = std::function<std::string(int virtualKey)>;

// Keys the keyboard reports with the extended-key flag: the editing and arrow keys beside the
// letters, the Windows and menu keys, the right Ctrl and Alt, the number pad's "/" and Num Lock, and
// the browser and media keys. Named without the flag, they would be named as the number pad keys
// that share their scan codes ("Num Del" for Delete, "Num 8" for Up).
bool IsExtendedKey(int virtualKey);

// Keys used for typing: letters, digits (of the top row and of the number pad), Space, Enter,
// Escape, Tab and Backspace. As a hotkey without a modifier, such a key would stop working for
// typing in every program.
bool IsTypingKey(int virtualKey);

// First character upper case, the rest lower case (ASCII letters; other bytes stay).
std::string RecaseKeyName(std::string_view name);

// Empty for (0, 0). Otherwise the re-cased names of Ctrl, Alt and Shift as far as `modifiers`
// holds them, each followed by " + ", then the key's name, or its code in decimal when the layout
// has no name for it.
std::string HotkeyText(int key, int modifiers, const KeyNameSource& keyName);

// The activation page's modifier list: position = modifier bits, names joined by "+":
// "-", Alt, Ctrl, Alt+Ctrl, Shift, Shift+Alt, Shift+Ctrl, Shift+Alt+Ctrl.
std::array<std::string, 8> ModifierListItems(const KeyNameSource& keyName);

}  // namespace zelk
