/*
 * Checks HotkeyText and RecaseKeyName against a small fake lookup of key names, so the expected
 * texts depend only on the table here and not on the system's own key names.
 */
#include "dialogs/hotkey_text.h"

#include <gtest/gtest.h>

#include <map>

namespace zelk {
namespace {

std::string FakeKeyName(int vk) {
    // Unknown codes get an empty name, which HotkeyText has to handle on its own; the last case
    // expects it to print the number instead.
    static const std::map<int, std::string> names = {{16, "SHIFT"}, {17, "CTRL"}, {18, "ALT"}, {27, "ESC"}, {81, "q"}};
    const auto found = names.find(vk);
    return found == names.end() ? std::string() : found->second;
}

TEST(HotkeyText, NamesModifiersInTheirFixedOrderThenTheKey) {
    struct Case {
        int key;
        int modifiers;
        const char* text;
    } cases[] = {
        {0, 0, ""},
        {27, 1, "Alt + Esc"},
        {27, 7, "Ctrl + Alt + Shift + Esc"},
        {0, 2, "Ctrl + "},
        {81, 6, "Ctrl + Shift + Q"},
        {27, 0, "Esc"},
        {200, 4, "Shift + 200"},  // a key without a name
    };
    // By these cases, modifier bit 1 is Alt, 2 is Ctrl and 4 is Shift, and the names always come
    // out as Ctrl, Alt, Shift. For example, 6 gives "Ctrl + Shift + Q" and 7 gives all three. Key
    // 0 with a modifier still leaves the trailing separator.
    for (const Case& c : cases) EXPECT_EQ(HotkeyText(c.key, c.modifiers, &FakeKeyName), c.text) << c.key << "/" << c.modifiers;
}

TEST(HotkeyText, RecasingKeepsOnlyTheFirstLetterUpper) {
    EXPECT_EQ(RecaseKeyName("PAGE DOWN"), "Page down");
    EXPECT_EQ(RecaseKeyName("f5"), "F5");
    EXPECT_EQ(RecaseKeyName(""), "");
}

}  // namespace
}  // namespace zelk
