// What the hotkey control records as keys go down and up: the last non-modifier key with the
// modifiers held at that moment, leaving out modifier combinations declared invalid.
#pragma once

namespace zelk {

struct HeldModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

class HotkeyRecorder {
public:
    // Bits of combinations that do not count: 1 none, 2 Shift, 4 Ctrl, 8 Alt, 16 Shift+Ctrl,
    // 32 Shift+Alt, 64 Ctrl+Alt, 128 all three. 254 lets no modifier count.
    unsigned char invalidCombinations = 0;
    int key = 0;
    int modifiers = 0;

    // The modifier bits (1 Alt, 2 Ctrl, 4 Shift) of the held keys that count.
    int CountedModifiers(const HeldModifiers& held) const;
    // A key went down (not a repeat). Returns whether the parent is told about it.
    bool RecordKeyDown(int virtualKey, const HeldModifiers& held);
    // A key came up. Returns whether the control changed (and the parent is told).
    bool RecordKeyUp(int virtualKey, const HeldModifiers& held);
};

}  // namespace zelk
