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
// The Windows key: the next bit, as the system numbers it, so that the stored values 0 to 7 of
// earlier versions keep their meaning.
inline constexpr int kModWin = 8;
inline constexpr int kModifierCombinations = 16;

inline constexpr int kVkShift = 16;
inline constexpr int kVkControl = 17;
inline constexpr int kVkMenu = 18;
inline constexpr int kVkLeftWin = 0x5B;
inline constexpr int kVkRightWin = 0x5C;

// The Windows key's label, the same on every keyboard layout.
inline constexpr const char* kWinKeyName = "Win";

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

// First character upper case, the rest lower case, for ASCII letters; every other character stays
// whole as it is (the program's key names come re-cased in every script by the system, see
// RecasedKeyName, and pass here unchanged).
std::string RecaseKeyName(std::string_view name);

// Empty for (0, 0). Otherwise "Win" and the re-cased names of Ctrl, Alt and Shift as far as
// `modifiers` holds them, each followed by " + ", then the key's name, or its code in decimal when
// the layout has no name for it.
std::string HotkeyText(int key, int modifiers, const KeyNameSource& keyName);

// The activation page's modifier list: position = modifier bits, names joined by "+":
// "-", Alt, Ctrl, Alt+Ctrl, Shift, Shift+Alt, Shift+Ctrl, Shift+Alt+Ctrl, then the same eight
// with "Win" before them ("Win", "Win+Alt", ...).
std::array<std::string, kModifierCombinations> ModifierListItems(const KeyNameSource& keyName);

// Combinations Windows keeps for itself: as Zelk's hotkey they would either never reach Zelk or
// take a daily shortcut away from every program.
enum class SystemHotkeyClash {
    None,
    WindowMenu,       // Alt+Space
    SwitchWindows,    // Alt+Tab, with Shift or Ctrl too
    CloseWindow,      // Alt+F4
    StartMenu,        // Ctrl+Esc, or a Windows key alone
    TaskManager,      // Ctrl+Shift+Esc
    WindowsShortcut,  // the Windows key with a letter, a digit or one of the keys its shortcuts use
};
SystemHotkeyClash FindSystemHotkeyClash(int key, int modifiers);
// The language text that names the clash, with "%s" for the combination; null for None.
const char* SystemHotkeyClashTextId(SystemHotkeyClash clash);

}  // namespace zelk
