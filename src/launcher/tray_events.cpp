/*
 * Turns the shell's reports about the tray icon into what they ask of the launcher.
 * `DecodeTrayReport` reads either layout into a `TrayReport`, and `TrayIntents::On` keeps two
 * press flags across reports so each gesture acts only once.
 */
#include "launcher/tray_events.h"

namespace zelk {

TrayReport DecodeTrayReport(std::uint64_t wParam, std::int64_t lParam, unsigned iconId) {
    TrayReport report;
    // The event is taken from lParam's low word and the icon id from its high word.
    const auto low = static_cast<unsigned>(static_cast<std::uint64_t>(lParam) & 0xFFFF);
    const auto high = static_cast<unsigned>((static_cast<std::uint64_t>(lParam) >> 16) & 0xFFFF);
    // This check is what tells the two layouts apart. An old report's high word is 0, so an
    // `iconId` of 0 would read every old report as a version-4 one.
    if (iconId != 0 && high == iconId) {
        report.ours = true;
        report.event = low;
        report.hasAnchor = true;
        // Signed words: a point on a monitor left of or above the main one is negative.
        report.anchor = Point{static_cast<std::int16_t>(wParam & 0xFFFF), static_cast<std::int16_t>((wParam >> 16) & 0xFFFF)};
        return report;
    }
    // Old layout: wParam holds the icon's id, and the event is all of lParam's low 32 bits.
    report.ours = wParam == iconId;
    report.event = static_cast<unsigned>(static_cast<std::uint64_t>(lParam) & 0xFFFFFFFF);
    return report;
}

TrayIntent TrayIntents::On(const TrayReport& report) {
    if (!report.ours) return TrayIntent::None;
    using namespace tray_event;
    const bool modern = report.hasAnchor;
    // A right press is the mouse's until its menu opens at the release; any other gesture in
    // between ends it.
    const bool rightPressed = rightPressed_;
    if (report.event != kMouseMove && report.event != kRightUp) rightPressed_ = false;
    switch (report.event) {
        case kLeftDown:
            // Only a version-4 press sets the flag, since only that layout follows the press with
            // a NIN_SELECT to swallow.
            leftPressed_ = modern;
            return TrayIntent::Toggle;
        case kLeftDoubleClick:
            leftPressed_ = modern;
            return TrayIntent::DoubleClick;
        case kSelect:
            if (leftPressed_) {
                leftPressed_ = false;
                return TrayIntent::None;
            }
            return TrayIntent::Show;
        case kKeySelect:
            // Clearing the flag here keeps a press whose NIN_SELECT never came from swallowing a
            // later Space.
            leftPressed_ = false;
            return TrayIntent::Show;
        case kRightDown:
            rightPressed_ = modern;
            // In the old layout the press itself opens the menu. In version 4 the press waits for
            // the `kContextMenu` that comes at the release.
            return modern ? TrayIntent::None : TrayIntent::Menu;
        // For example, a right press, a move, a release and then `kContextMenu` give Menu, while a
        // `kContextMenu` with no press before it gives KeyMenu.
        case kContextMenu: return modern && !rightPressed ? TrayIntent::KeyMenu : TrayIntent::Menu;
        case kRightDoubleClick: return TrayIntent::RightDoubleClick;
        case kMouseMove: return TrayIntent::MouseMove;
        default: return TrayIntent::None;
    }
}

}  // namespace zelk
