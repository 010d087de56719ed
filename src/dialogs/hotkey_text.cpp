#include "dialogs/hotkey_text.h"

#include <cctype>

namespace zelk {
namespace {

constexpr int kVkShift = 16;
constexpr int kVkControl = 17;
constexpr int kVkMenu = 18;

}  // namespace

std::string RecaseKeyName(const std::string& name) {
    std::string text = name;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        text[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
    }
    return text;
}

std::string HotkeyText(int key, int modifiers, const KeyNameSource& keyName) {
    if (key == 0 && modifiers == 0) return {};
    auto name = [&keyName](int vk) { return RecaseKeyName(keyName ? keyName(vk) : std::string()); };
    std::string text;
    if (modifiers & kHotkeyControl) text += name(kVkControl) + " + ";
    if (modifiers & kHotkeyAlt) text += name(kVkMenu) + " + ";
    if (modifiers & kHotkeyShift) text += name(kVkShift) + " + ";
    if (key != 0) {
        const std::string keyText = name(key);
        text += keyText.empty() ? std::to_string(key) : keyText;
    }
    return text;
}

}  // namespace zelk
