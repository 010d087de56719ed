#include <gtest/gtest.h>

#include <map>

#include "dialogs/hotkey_recorder.h"
#include "dialogs/hotkey_text.h"

namespace zelk {
namespace {

// Names as a keyboard layout gives them, in its own letter case.
std::string LayoutName(int virtualKey) {
    static const std::map<int, std::string> names = {
        {16, "SHIFT"}, {17, "CTRL"}, {18, "ALT"}, {27, "ESC"}, {46, "Delete"}, {81, "Q"}, {116, "f5"}};
    auto found = names.find(virtualKey);
    return found == names.end() ? std::string() : found->second;
}

TEST(HotkeyText, NamesModifiersInCtrlAltShiftOrderThenTheKey) {
    struct Case {
        int key;
        int modifiers;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, ""},
        {27, 0, "Esc"},
        {27, 1, "Alt + Esc"},
        {27, 7, "Ctrl + Alt + Shift + Esc"},
        {0, 2, "Ctrl + "},
        {0, 5, "Alt + Shift + "},
        {116, 2, "Ctrl + F5"},
        {200, 0, "200"},
        {200, 4, "Shift + 200"},
    };
    for (const Case& c : cases) EXPECT_EQ(HotkeyText(c.key, c.modifiers, &LayoutName), c.expected) << c.key << "," << c.modifiers;
}

TEST(HotkeyText, RecasesFirstUpperRestLower) {
    EXPECT_EQ(RecaseKeyName("ESCAPE"), "Escape");
    EXPECT_EQ(RecaseKeyName("num lock"), "Num lock");
    EXPECT_EQ(RecaseKeyName(""), "");
    EXPECT_EQ(RecaseKeyName("\xC4X"), "\xC4x");
}

TEST(HotkeyText, ModifierListPositionsAreTheModifierBits) {
    const auto items = ModifierListItems(&LayoutName);
    const std::array<std::string, 8> expected = {"-", "ALT", "CTRL", "ALT+CTRL", "SHIFT", "SHIFT+ALT", "SHIFT+CTRL",
                                                 "SHIFT+ALT+CTRL"};
    EXPECT_EQ(items, expected);
}

constexpr HeldModifiers kNone{};
constexpr HeldModifiers kCtrl{true, false, false};
constexpr HeldModifiers kShift{false, true, false};
constexpr HeldModifiers kAll{true, true, true};

TEST(HotkeyRecorder, InvalidCombinationsDecideWhichModifiersCount) {
    HotkeyRecorder recorder;
    EXPECT_EQ(recorder.CountedModifiers(kAll), 7);
    recorder.invalidCombinations = 254;
    EXPECT_EQ(recorder.CountedModifiers(kAll), 0);
    recorder.invalidCombinations = 4;  // Ctrl alone does not count
    EXPECT_EQ(recorder.CountedModifiers(kAll), 5);
    recorder.invalidCombinations = 32;  // Shift+Alt: neither Shift nor Alt counts
    EXPECT_EQ(recorder.CountedModifiers(kAll), 2);
}

TEST(HotkeyRecorder, WithAllModifiersInvalidCtrlF5RecordsBareF5) {
    HotkeyRecorder recorder;
    recorder.invalidCombinations = 254;
    EXPECT_TRUE(recorder.RecordKeyDown(116, kCtrl));
    EXPECT_EQ(recorder.key, 116);
    EXPECT_EQ(recorder.modifiers, 0);
}

TEST(HotkeyRecorder, ModifiersFollowHeldKeysUntilAKeyIsRecorded) {
    HotkeyRecorder recorder;
    EXPECT_FALSE(recorder.RecordKeyDown(17, kCtrl));
    EXPECT_EQ(HotkeyText(recorder.key, recorder.modifiers, &LayoutName), "Ctrl + ");
    EXPECT_TRUE(recorder.RecordKeyDown(81, kCtrl));
    EXPECT_EQ(HotkeyText(recorder.key, recorder.modifiers, &LayoutName), "Ctrl + Q");
    // Releasing Ctrl afterwards keeps Ctrl+Q.
    EXPECT_FALSE(recorder.RecordKeyUp(17, kNone));
    EXPECT_EQ(recorder.key, 81);
    EXPECT_EQ(recorder.modifiers, 2);
    // Ctrl again clears the key.
    EXPECT_FALSE(recorder.RecordKeyDown(17, kCtrl));
    EXPECT_EQ(HotkeyText(recorder.key, recorder.modifiers, &LayoutName), "Ctrl + ");
    // With no key recorded, releasing the modifier clears the shown modifiers and tells the parent.
    EXPECT_TRUE(recorder.RecordKeyUp(17, kNone));
    EXPECT_EQ(recorder.key, 0);
    EXPECT_EQ(recorder.modifiers, 0);
}

TEST(HotkeyRecorder, DeleteAloneClearsButShiftDeleteRecords) {
    HotkeyRecorder recorder;
    recorder.RecordKeyDown(81, kNone);
    EXPECT_TRUE(recorder.RecordKeyDown(46, kNone));
    EXPECT_EQ(recorder.key, 0);
    EXPECT_EQ(recorder.modifiers, 0);
    recorder.RecordKeyDown(46, kShift);
    EXPECT_EQ(recorder.key, 46);
    EXPECT_EQ(recorder.modifiers, 4);
}

}  // namespace
}  // namespace zelk
