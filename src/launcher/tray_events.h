// What a report of the tray icon asks of the launcher. The shell reports in one of two layouts: the
// old one (the icon's id in wParam, the event in lParam) and, once the icon asked for version 4,
// the event and the id in lParam's words with the point the event happened at in wParam. Version 4
// adds the keyboard: NIN_KEYSELECT (Enter or Space on the icon) and NIN_SELECT, and WM_CONTEXTMENU
// for Shift+F10 or the menu key. Pure logic.
#pragma once

#include <cstdint>

#include "framework/geometry.h"

namespace zelk {

namespace tray_event {
inline constexpr unsigned kMouseMove = 0x0200;
inline constexpr unsigned kLeftDown = 0x0201;
inline constexpr unsigned kLeftDoubleClick = 0x0203;
inline constexpr unsigned kRightDown = 0x0204;
inline constexpr unsigned kRightUp = 0x0205;
inline constexpr unsigned kRightDoubleClick = 0x0206;
inline constexpr unsigned kContextMenu = 0x007B;
inline constexpr unsigned kSelect = 0x0400;     // NIN_SELECT
inline constexpr unsigned kKeySelect = 0x0401;  // NIN_KEYSELECT
}  // namespace tray_event

struct TrayReport {
    bool ours = false;  // about the icon `iconId`
    unsigned event = 0;
    // Version 4: where it happened (screen); the old layout says nothing of it.
    bool hasAnchor = false;
    Point anchor;
};

// `iconId` must not be 0, which is what tells the layouts apart: an old report's lParam is the
// event alone, so its high word is 0.
TrayReport DecodeTrayReport(std::uint64_t wParam, std::int64_t lParam, unsigned iconId);

// KeyMenu: the menu opened from the keyboard (Shift+F10 or the menu key on the icon), after which
// the keyboard goes back to the notification area.
enum class TrayIntent { None, Toggle, Show, Menu, KeyMenu, DoubleClick, RightDoubleClick, MouseMove };

// The icon's reports in their order. A version-4 click reports the press and then, at the
// release, NIN_SELECT: the press already toggled the launcher, so that NIN_SELECT does nothing;
// one without a press before it comes from the keyboard and shows the launcher. A version-4 right
// click reports WM_CONTEXTMENU at the release, which opens the menu, so the press does nothing; a
// WM_CONTEXTMENU without a right press before it comes from the keyboard.
class TrayIntents {
public:
    TrayIntent On(const TrayReport& report);

private:
    bool leftPressed_ = false;
    bool rightPressed_ = false;
};

}  // namespace zelk
