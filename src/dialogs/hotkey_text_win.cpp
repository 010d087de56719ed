#include "dialogs/hotkey_text_win.h"

#include <windows.h>

#include "dialogs/hotkey_text.h"

namespace zelk {

std::string SystemKeyName(int virtualKey) {
    const UINT scanCode = MapVirtualKeyA(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC);
    char name[64] = {};
    // The scan code goes to bits 16-23; the extended-key flag stays clear.
    if (GetKeyNameTextA(static_cast<LONG>(scanCode << 16), name, sizeof(name)) <= 0) return {};
    return name;
}

std::string HotkeyText(int key, int modifiers) { return HotkeyText(key, modifiers, &SystemKeyName); }

}  // namespace zelk
