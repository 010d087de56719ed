/*
 * Swaps each listed command's menu text for its language text, one command at a time in list
 * order.
 */
#include "launcher/menu_texts_win.h"

namespace zelk {

void ReplaceMenuTexts(HMENU menu, std::span<const MenuText> texts, const std::function<std::string(const char*)>& text) {
    for (const MenuText& item : texts) {
        const std::string replacement = text ? text(item.textId) : std::string();
        // GetMenuState gives -1 for a command the menu lacks; such items, like empty answers or no
        // lookup at all, keep their text.
        if (replacement.empty() || GetMenuState(menu, static_cast<UINT>(item.command), MF_BYCOMMAND) == static_cast<UINT>(-1)) continue;
        ModifyMenuA(menu, static_cast<UINT>(item.command), MF_BYCOMMAND | MF_STRING, static_cast<UINT_PTR>(item.command),
                    replacement.c_str());
    }
}

}  // namespace zelk
