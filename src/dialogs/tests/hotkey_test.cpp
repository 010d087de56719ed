/*
 * Checks the pure parts of hotkey handling: the display text for a key and modifier mask, the
 * re-casing of layout key names, the modifier list, the detection of combinations Windows already
 * uses, key classification and the HotkeyRecorder state machine. Modifier masks use Alt 1, Ctrl 2,
 * Shift 4 and Win 8, as the text and list cases show. Key names come from LayoutName, a fixed
 * table standing in for the keyboard layout lookup, so the results do not depend on the machine's
 * layout. Recorder tests feed key-down and key-up events with the modifiers held at that moment
 * and check the key and mask it keeps and whether each event reports a change.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>

#include "dialogs/hotkey_recorder.h"
#include "dialogs/hotkey_text.h"

namespace zelk {
namespace {

// Names as a keyboard layout gives them, in its own letter case.
std::string LayoutName(int virtualKey) {
    // Keys are Windows virtual-key codes; names are deliberately in mixed case (upper, title,
    // lower) so the re-casing in HotkeyText shows.
    static const std::map<int, std::string> names = {
        {16, "SHIFT"}, {17, "CTRL"}, {18, "ALT"}, {27, "ESC"}, {46, "Delete"}, {81, "Q"}, {116, "f5"}};
    auto found = names.find(virtualKey);
    // An unknown key gets an empty name, which lets the text fall back to the key's number.
    return found == names.end() ? std::string() : found->second;
}

TEST(HotkeyText, NamesModifiersInCtrlAltShiftOrderThenTheKey) {
    struct Case {
        int key;
        int modifiers;
        const char* expected;
    };
    // Win comes first, then Ctrl, Alt and Shift; each modifier is followed by " + ", so a mask
    // with key 0 leaves a trailing " + ", and key 200, which has no name, is shown as its number.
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
        {'Q', 8, "Win + Q"},
        {116, 15, "Win + Ctrl + Alt + Shift + F5"},
    };
    for (const Case& c : cases) EXPECT_EQ(HotkeyText(c.key, c.modifiers, &LayoutName), c.expected) << c.key << "," << c.modifiers;
}

TEST(HotkeyText, RecasesFirstUpperRestLower) {
    EXPECT_EQ(RecaseKeyName("ESCAPE"), "Escape");
    EXPECT_EQ(RecaseKeyName("num lock"), "Num lock");
    EXPECT_EQ(RecaseKeyName(""), "");
    // A lone byte that does not start a valid sequence is kept as it is, and the following ASCII
    // letter is still lowered.
    EXPECT_EQ(RecaseKeyName("\xC4X"), "\xC4x");
    // UTF-8 names keep every character whole; a name already re-cased stays as it is.
    EXPECT_EQ(RecaseKeyName("\xC3\x89" "CHAP"), "\xC3\x89" "chap");                          // ÉCHAP
    EXPECT_EQ(RecaseKeyName("\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB5\xD0\xBB"),
              "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB5\xD0\xBB");                       // Пробел
    // A four-byte first character is kept whole and counts as the first letter, so both letters
    // after it are lowered.
    EXPECT_EQ(RecaseKeyName("\xF0\x9F\x98\x80" "AB"), "\xF0\x9F\x98\x80" "ab");
    // Capitals after the first letter are lowered in every script.
    EXPECT_EQ(RecaseKeyName("R\xC3\x9C" "CK"), "R\xC3\xBC" "ck");                                  // RÜCK
    EXPECT_EQ(RecaseKeyName("\xD0\x9F\xD0\xA0\xD0\x9E\xD0\x91\xD0\x95\xD0\x9B"),
              "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB5\xD0\xBB");                       // ПРОБЕЛ
    EXPECT_EQ(RecaseKeyName("\xCE\x94\xCE\x99\xCE\x91\xCE\xA3\xCE\xA4\xCE\x97\xCE\x9C\xCE\x91"),
              "\xCE\x94\xCE\xB9\xCE\xB1\xCF\x83\xCF\x84\xCE\xB7\xCE\xBC\xCE\xB1");  // ΔΙΑΣΤΗΜΑ
    // A lead byte with no continuation byte after it is kept, and the X after it is lowered like
    // any later letter.
    EXPECT_EQ(RecaseKeyName("E\xC3" "X"), "E\xC3" "x");
}

TEST(HotkeyText, ModifierListPositionsAreTheModifierBits) {
    const auto items = ModifierListItems(&LayoutName);
    // The first eight are the positions earlier versions stored; the Windows key is the next bit.
    const std::array<std::string, 16> expected = {
        "-",       "ALT",         "CTRL",         "ALT+CTRL",         "SHIFT",         "SHIFT+ALT",
        "SHIFT+CTRL",   "SHIFT+ALT+CTRL", "Win",   "Win+ALT",        "Win+CTRL",     "Win+ALT+CTRL",
        "Win+SHIFT", "Win+SHIFT+ALT", "Win+SHIFT+CTRL", "Win+SHIFT+ALT+CTRL"};
    // Each index is read as a modifier mask, e.g. 5 is Shift 4 plus Alt 1, giving "SHIFT+ALT";
    // names come from LayoutName uncased, Win is literal, and 0 shows "-".
    EXPECT_EQ(items, expected);
}

TEST(HotkeyClash, CombinationsWindowsUsesItselfAreFoundAndOthersAreNot) {
    struct Case {
        int key;
        int modifiers;
        SystemHotkeyClash clash;
    };
    constexpr int kAlt = kModAlt, kCtrl = kModCtrl, kShift = kModShift, kWin = kModWin;
    const Case cases[] = {
        {0x20, kAlt, SystemHotkeyClash::WindowMenu},
        {0x09, kAlt, SystemHotkeyClash::SwitchWindows},
        {0x09, kAlt | kShift, SystemHotkeyClash::SwitchWindows},
        {0x09, kAlt | kCtrl, SystemHotkeyClash::SwitchWindows},
        {0x73, kAlt, SystemHotkeyClash::CloseWindow},
        {0x1B, kCtrl, SystemHotkeyClash::StartMenu},
        {0x1B, kCtrl | kShift, SystemHotkeyClash::TaskManager},
        {0x5B, 0, SystemHotkeyClash::StartMenu},
        {0x5C, kCtrl, SystemHotkeyClash::StartMenu},
        {'D', kWin, SystemHotkeyClash::WindowsShortcut},
        {'E', kWin, SystemHotkeyClash::WindowsShortcut},
        {'L', kWin, SystemHotkeyClash::WindowsShortcut},
        {'S', kWin | kShift, SystemHotkeyClash::WindowsShortcut},
        {'1', kWin, SystemHotkeyClash::WindowsShortcut},
        {0x09, kWin, SystemHotkeyClash::WindowsShortcut},
        {0x20, kWin | kAlt, SystemHotkeyClash::WindowsShortcut},
        {0x25, kWin, SystemHotkeyClash::WindowsShortcut},
        {0xBE, kWin, SystemHotkeyClash::WindowsShortcut},
        // Near misses stay free: the default Alt+Escape, Ctrl+Space, Alt+Shift+Space, Ctrl+Tab,
        // Ctrl+Alt+F4, Alt+F5, Ctrl+Alt+Escape, Win with a function key, letters without Win.
        {0x1B, kAlt, SystemHotkeyClash::None},
        {0x20, kCtrl, SystemHotkeyClash::None},
        {0x20, kAlt | kShift, SystemHotkeyClash::None},
        {0x09, kCtrl, SystemHotkeyClash::None},
        {0x73, kAlt | kCtrl, SystemHotkeyClash::None},
        {0x74, kAlt, SystemHotkeyClash::None},
        {0x1B, kCtrl | kAlt, SystemHotkeyClash::None},
        {0x77, kWin, SystemHotkeyClash::None},
        {0x77, kWin | kCtrl, SystemHotkeyClash::None},
        {'D', kCtrl | kAlt, SystemHotkeyClash::None},
        {'Q', 0, SystemHotkeyClash::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + "," + std::to_string(c.modifiers));
        const SystemHotkeyClash clash = FindSystemHotkeyClash(c.key, c.modifiers);
        EXPECT_EQ(clash, c.clash);
        // Only None lacks a message id, so every real clash has text to show.
        EXPECT_EQ(SystemHotkeyClashTextId(clash) == nullptr, c.clash == SystemHotkeyClash::None);
    }
}

// Fields are Ctrl, Shift, Alt in that order, as kCtrl and kShift show.
constexpr HeldModifiers kNone{};
constexpr HeldModifiers kCtrl{true, false, false};
constexpr HeldModifiers kShift{false, true, false};
constexpr HeldModifiers kAll{true, true, true};

using Keys = std::initializer_list<int>;

// Extended keys share scan codes with number pad keys, so the flag is what keeps their names
// apart.
TEST(HotkeyKeys, TheEditingAndArrowKeysAreExtendedAndTheNumberPadDigitsAreNot) {
    // Page Up to Down, Insert, Delete, Windows, Menu, number pad /, Num Lock, right Ctrl and Alt, Mute.
    for (int key : Keys{0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x2D, 0x2E, 0x5B, 0x5D, 0x6F, 0x90, 0xA3,
                        0xA5, 0xAD})
        EXPECT_TRUE(IsExtendedKey(key)) << key;
    // Number pad digits and its "." (the same scan codes as the keys above), Enter, letters, F-keys.
    for (int key : Keys{0x60, 0x61, 0x64, 0x67, 0x68, 0x6E, 0x0D, 'A', 0x70, 0x1B, 0x10, 0xA2, 0xA4, 0x13})
        EXPECT_FALSE(IsExtendedKey(key)) << key;
}

TEST(HotkeyKeys, TypingKeysAreLettersDigitsAndTheKeysOfSpacingAndEditingText) {
    for (int key : Keys{'A', 'Q', 'Z', '0', '9', 0x60, 0x69, 0x08, 0x09, 0x0D, 0x1B, 0x20})
        EXPECT_TRUE(IsTypingKey(key)) << key;
    for (int key : Keys{0, '@', '[', 0x70, 0x7B, 0x2E, 0x24, 0x26, 0x13, 0x91, 0x6A, 0x10, 0x12})
        EXPECT_FALSE(IsTypingKey(key)) << key;
}

// Bit n of invalidCombinations removes combination n: 254 sets bits 1 to 7 and removes all, 4 (bit
// 2) drops Ctrl alone so 7 becomes 5, and 32 (bit 5) drops Shift+Alt, leaving Ctrl 2.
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
    // With every modifier invalid, held Ctrl is ignored rather than rejecting the key, so bare F5
    // (116) is recorded and a change reported.
    EXPECT_TRUE(recorder.RecordKeyDown(116, kCtrl));
    EXPECT_EQ(recorder.key, 116);
    EXPECT_EQ(recorder.modifiers, 0);
}

TEST(HotkeyRecorder, ModifiersFollowHeldKeysUntilAKeyIsRecorded) {
    HotkeyRecorder recorder;
    // A modifier pressed alone shows as held but records no key and reports no change.
    EXPECT_FALSE(recorder.RecordKeyDown(17, kCtrl));
    EXPECT_EQ(HotkeyText(recorder.key, recorder.modifiers, &LayoutName), "Ctrl + ");
    // A non-modifier key fixes the combination and reports the change.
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
    // Delete with nothing held clears an earlier key and reports it as a change.
    EXPECT_TRUE(recorder.RecordKeyDown(46, kNone));
    EXPECT_EQ(recorder.key, 0);
    EXPECT_EQ(recorder.modifiers, 0);
    recorder.RecordKeyDown(46, kShift);
    EXPECT_EQ(recorder.key, 46);
    // With Shift held, Delete (46) is recorded as a key with mask 4.
    EXPECT_EQ(recorder.modifiers, 4);
}

}  // namespace
}  // namespace zelk
