#include "dialogs/hotkey_text.h"

#include "framework/text_fold.h"
#include "framework/utf8.h"

namespace zelk {
namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool IsExtendedKey(int virtualKey) {
    switch (virtualKey) {
        case 0x03:  // Cancel (Ctrl+Break)
        case 0x21:  // Page Up
        case 0x22:  // Page Down
        case 0x23:  // End
        case 0x24:  // Home
        case 0x25:  // Left
        case 0x26:  // Up
        case 0x27:  // Right
        case 0x28:  // Down
        case 0x2C:  // Print Screen
        case 0x2D:  // Insert
        case 0x2E:  // Delete
        case 0x5B:  // left Windows
        case 0x5C:  // right Windows
        case 0x5D:  // Menu
        case 0x6F:  // number pad /
        case 0x90:  // Num Lock
        case 0xA3:  // right Ctrl
        case 0xA5:  // right Alt
            return true;
        default:
            // Browser, volume and media keys.
            return virtualKey >= 0xA6 && virtualKey <= 0xB7;
    }
}

bool IsTypingKey(int virtualKey) {
    const bool letter = virtualKey >= 'A' && virtualKey <= 'Z';
    const bool digit = virtualKey >= '0' && virtualKey <= '9';
    const bool padDigit = virtualKey >= 0x60 && virtualKey <= 0x69;
    constexpr int kBackspace = 0x08, kTab = 0x09, kEnter = 0x0D, kEscape = 0x1B, kSpace = 0x20;
    return letter || digit || padDigit || virtualKey == kBackspace || virtualKey == kTab || virtualKey == kEnter ||
           virtualKey == kEscape || virtualKey == kSpace;
}

std::string RecaseKeyName(std::string_view name) {
    // The first letter stays a capital as the layout writes it (an ASCII one is made one); the
    // others are lowered in any script: "ESCAPE" "Escape", "RÜCK" "Rück", "ПРОБЕЛ" "Пробел".
    // A byte that is no character passes on as it is.
    std::string text;
    text.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        const Utf8Char c = ReadUtf8Char(name, at);
        if (at == 0 || !c.valid)
            text.append(name.substr(at, c.length));
        else
            AppendUtf8(text, FoldCaseOf(c.code));
        at += c.length;
    }
    if (!text.empty()) text[0] = UpperAscii(text[0]);
    return text;
}

std::string HotkeyText(int key, int modifiers, const KeyNameSource& keyName) {
    if (key == 0 && modifiers == 0) return {};
    std::string text;
    if (modifiers & kModWin) text += std::string(kWinKeyName) + " + ";
    const std::pair<int, int> order[] = {{kModCtrl, kVkControl}, {kModAlt, kVkMenu}, {kModShift, kVkShift}};
    for (auto [bit, virtualKey] : order)
        if (modifiers & bit) text += RecaseKeyName(keyName(virtualKey)) + " + ";
    if (key != 0) {
        const std::string name = RecaseKeyName(keyName(key));
        text += name.empty() ? std::to_string(key) : name;
    }
    return text;
}

std::array<std::string, kModifierCombinations> ModifierListItems(const KeyNameSource& keyName) {
    const std::string alt = keyName(kVkMenu);
    const std::string ctrl = keyName(kVkControl);
    const std::string shift = keyName(kVkShift);
    std::array<std::string, kModifierCombinations> items;
    items[0].push_back('-');
    for (int bits = 1; bits < kModifierCombinations; ++bits) {
        std::string item;
        auto add = [&item](const std::string& name) {
            if (!item.empty()) item += '+';
            item.append(name);
        };
        if (bits & kModWin) add(kWinKeyName);
        if (bits & kModShift) add(shift);
        if (bits & kModAlt) add(alt);
        if (bits & kModCtrl) add(ctrl);
        items[static_cast<std::size_t>(bits)] = item;
    }
    return items;
}

namespace {

// Keys that Windows' own shortcuts with the Windows key use besides letters and digits: Tab, Space,
// Enter, Escape, Pause, Home, the arrows, Print Screen, and the plus, minus, comma and period keys
// of the main block and the number pad.
bool IsWindowsShortcutKey(int virtualKey) {
    const bool letter = virtualKey >= 'A' && virtualKey <= 'Z';
    const bool digit = virtualKey >= '0' && virtualKey <= '9';
    switch (virtualKey) {
        case 0x09: case 0x0D: case 0x13: case 0x1B: case 0x20: case 0x24:
        case 0x25: case 0x26: case 0x27: case 0x28: case 0x2C:
        case 0x6B: case 0x6D: case 0xBB: case 0xBC: case 0xBD: case 0xBE:
            return true;
        default:
            return letter || digit;
    }
}

}  // namespace

SystemHotkeyClash FindSystemHotkeyClash(int key, int modifiers) {
    constexpr int kTab = 0x09, kEscape = 0x1B, kSpace = 0x20, kF4 = 0x73;
    if (key == kVkLeftWin || key == kVkRightWin) return SystemHotkeyClash::StartMenu;
    if ((modifiers & kModWin) && IsWindowsShortcutKey(key)) return SystemHotkeyClash::WindowsShortcut;
    if (key == kSpace && modifiers == kModAlt) return SystemHotkeyClash::WindowMenu;
    if (key == kTab && (modifiers & kModAlt) && !(modifiers & kModWin)) return SystemHotkeyClash::SwitchWindows;
    if (key == kF4 && modifiers == kModAlt) return SystemHotkeyClash::CloseWindow;
    if (key == kEscape && modifiers == kModCtrl) return SystemHotkeyClash::StartMenu;
    if (key == kEscape && modifiers == (kModCtrl | kModShift)) return SystemHotkeyClash::TaskManager;
    return SystemHotkeyClash::None;
}

const char* SystemHotkeyClashTextId(SystemHotkeyClash clash) {
    switch (clash) {
        case SystemHotkeyClash::None: return nullptr;
        case SystemHotkeyClash::WindowMenu: return "ID_HOTKEY_CLASH_WINDOWMENU";
        case SystemHotkeyClash::SwitchWindows: return "ID_HOTKEY_CLASH_SWITCH";
        case SystemHotkeyClash::CloseWindow: return "ID_HOTKEY_CLASH_CLOSE";
        case SystemHotkeyClash::StartMenu: return "ID_HOTKEY_CLASH_STARTMENU";
        case SystemHotkeyClash::TaskManager: return "ID_HOTKEY_CLASH_TASKMANAGER";
        case SystemHotkeyClash::WindowsShortcut: return "ID_HOTKEY_CLASH_WINKEY";
    }
    return nullptr;
}

}  // namespace zelk
