#include "dialogs/hotkey_text.h"

namespace zelk {
namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string RecaseKeyName(std::string_view name) {
    std::string text(name);
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = i == 0 ? UpperAscii(text[i]) : LowerAscii(text[i]);
    return text;
}

std::string HotkeyText(int key, int modifiers, const KeyNameSource& keyName) {
    if (key == 0 && modifiers == 0) return {};
    std::string text;
    const std::pair<int, int> order[] = {{kModCtrl, kVkControl}, {kModAlt, kVkMenu}, {kModShift, kVkShift}};
    for (auto [bit, virtualKey] : order)
        if (modifiers & bit) text += RecaseKeyName(keyName(virtualKey)) + " + ";
    if (key != 0) {
        const std::string name = RecaseKeyName(keyName(key));
        text += name.empty() ? std::to_string(key) : name;
    }
    return text;
}

std::array<std::string, 8> ModifierListItems(const KeyNameSource& keyName) {
    const std::string alt = keyName(kVkMenu);
    const std::string ctrl = keyName(kVkControl);
    const std::string shift = keyName(kVkShift);
    std::array<std::string, 8> items;
    items[0].push_back('-');
    for (int bits = 1; bits < 8; ++bits) {
        std::string item;
        auto add = [&item](const std::string& name) {
            if (!item.empty()) item += '+';
            item.append(name);
        };
        if (bits & kModShift) add(shift);
        if (bits & kModAlt) add(alt);
        if (bits & kModCtrl) add(ctrl);
        items[static_cast<std::size_t>(bits)] = item;
    }
    return items;
}

}  // namespace zelk
