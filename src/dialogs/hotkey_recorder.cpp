/*
 * Turns the control's key-down and key-up events into a hotkey. Each press of a non-modifier key
 * replaces the recorded key and takes a new snapshot of the held modifiers, keeping only those
 * that invalidCombinations allows.
 */
#include "dialogs/hotkey_recorder.h"

#include "dialogs/hotkey_text.h"

namespace zelk {
namespace {

constexpr int kVkDelete = 46;
// Each mask holds the invalidCombinations bits of every combination containing that modifier (0xD4
// = 128+64+16+4, all with Ctrl). So one invalid Ctrl combination stops Ctrl counting anywhere.
constexpr unsigned kCtrlBlockers = 0xD4;
constexpr unsigned kShiftBlockers = 0xB2;
constexpr unsigned kAltBlockers = 0xE8;

bool IsModifierKey(int virtualKey) {
    return virtualKey == kVkShift || virtualKey == kVkControl || virtualKey == kVkMenu;
}

}  // namespace

int HotkeyRecorder::CountedModifiers(const HeldModifiers& held) const {
    int bits = 0;
    if (held.alt && !(invalidCombinations & kAltBlockers)) bits |= kModAlt;
    if (held.ctrl && !(invalidCombinations & kCtrlBlockers)) bits |= kModCtrl;
    if (held.shift && !(invalidCombinations & kShiftBlockers)) bits |= kModShift;
    return bits;
}

bool HotkeyRecorder::RecordKeyDown(int virtualKey, const HeldModifiers& held) {
    modifiers = CountedModifiers(held);
    bool notify = false;
    if (IsModifierKey(virtualKey)) {
        if (key > 0) key = 0;
    } else {
        key = virtualKey;
        notify = true;
    }
    // Delete alone clears the control.
    if (modifiers == 0 && key == kVkDelete) key = 0;
    return notify;
}

bool HotkeyRecorder::RecordKeyUp(int virtualKey, const HeldModifiers& held) {
    // Until a key is recorded, the shown modifiers follow the keys held.
    if (key > 0 || !IsModifierKey(virtualKey)) return false;
    return RecordKeyDown(0, held);
}

}  // namespace zelk
