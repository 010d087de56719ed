#include "launcher/tray_events.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zelk {
namespace {

using namespace tray_event;
constexpr unsigned kIcon = 1;

std::int64_t Modern(unsigned event, unsigned icon = kIcon) { return static_cast<std::int64_t>((icon << 16) | event); }
std::uint64_t At(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(y)) << 16) | static_cast<std::uint16_t>(x);
}

TEST(DecodeTrayReport, ReadsBothLayouts) {
    struct Case { std::uint64_t wParam; std::int64_t lParam; bool ours; unsigned event; bool anchor; Point at; };
    const Case cases[] = {
        {kIcon, kLeftDown, true, kLeftDown, false, {}},
        {2, kLeftDown, false, kLeftDown, false, {}},  // another icon's
        {kIcon, kContextMenu, true, kContextMenu, false, {}},
        {At(300, 700), Modern(kKeySelect), true, kKeySelect, true, {300, 700}},
        {At(-20, -5), Modern(kContextMenu), true, kContextMenu, true, {-20, -5}},  // left of the main monitor
        {At(1, 2), Modern(kSelect, 2), false, 0, false, {}},
    };
    for (const Case& c : cases) {
        const TrayReport report = DecodeTrayReport(c.wParam, c.lParam, kIcon);
        EXPECT_EQ(report.ours, c.ours) << c.lParam;
        if (!c.ours) continue;
        EXPECT_EQ(report.event, c.event) << c.lParam;
        EXPECT_EQ(report.hasAnchor, c.anchor) << c.lParam;
        if (c.anchor) {
            EXPECT_EQ(report.anchor, c.at) << c.lParam;
        }
    }
}

TEST(TrayIntents, MouseAndKeyboardEachActOncePerGesture) {
    struct Step { std::uint64_t wParam; std::int64_t lParam; TrayIntent intent; };
    const auto run = [](const std::vector<Step>& steps) {
        TrayIntents intents;
        for (size_t k = 0; k < steps.size(); ++k) {
            EXPECT_EQ(intents.On(DecodeTrayReport(steps[k].wParam, steps[k].lParam, kIcon)), steps[k].intent) << k;
        }
    };
    // The old layout, as before: the press toggles, the right press opens the menu.
    run({{kIcon, kLeftDown, TrayIntent::Toggle},
         {kIcon, kRightDown, TrayIntent::Menu},
         {kIcon, kContextMenu, TrayIntent::Menu},
         {kIcon, kLeftDoubleClick, TrayIntent::DoubleClick},
         {kIcon, kMouseMove, TrayIntent::MouseMove},
         {2, kLeftDown, TrayIntent::None}});
    // Version 4: a click toggles once (its NIN_SELECT does nothing more), a double click too; the
    // right click opens the menu once, at its release.
    run({{At(5, 5), Modern(kLeftDown), TrayIntent::Toggle},
         {At(5, 5), Modern(kSelect), TrayIntent::None},
         {At(5, 5), Modern(kLeftDown), TrayIntent::Toggle},
         {At(5, 5), Modern(kSelect), TrayIntent::None},
         {At(5, 5), Modern(kLeftDoubleClick), TrayIntent::DoubleClick},
         {At(5, 5), Modern(kSelect), TrayIntent::None},
         {At(5, 5), Modern(kRightDown), TrayIntent::None},
         {At(5, 5), Modern(kRightUp), TrayIntent::None},
         {At(5, 5), Modern(kContextMenu), TrayIntent::Menu},
         // The pointer moving over the icon between press and release is still the mouse's menu.
         {At(5, 5), Modern(kRightDown), TrayIntent::None},
         {At(6, 5), Modern(kMouseMove), TrayIntent::MouseMove},
         {At(6, 5), Modern(kRightUp), TrayIntent::None},
         {At(6, 5), Modern(kContextMenu), TrayIntent::Menu}});
    // The keyboard: Enter (NIN_KEYSELECT, sometimes twice) and Space (NIN_SELECT) show; Shift+F10
    // opens the menu.
    run({{At(5, 5), Modern(kKeySelect), TrayIntent::Show},
         {At(5, 5), Modern(kKeySelect), TrayIntent::Show},
         {At(5, 5), Modern(kSelect), TrayIntent::Show},
         {At(5, 5), Modern(kContextMenu), TrayIntent::KeyMenu},
         {At(5, 5), Modern(kContextMenu), TrayIntent::KeyMenu},
         // A right press released elsewhere (no menu came) leaves the next menu key the keyboard's.
         {At(5, 5), Modern(kRightDown), TrayIntent::None},
         {At(5, 5), Modern(kKeySelect), TrayIntent::Show},
         {At(5, 5), Modern(kContextMenu), TrayIntent::KeyMenu},
         // A press whose NIN_SELECT never came (the launcher took the mouse) does not swallow a
         // later key.
         {At(5, 5), Modern(kLeftDown), TrayIntent::Toggle},
         {At(5, 5), Modern(kKeySelect), TrayIntent::Show},
         {At(5, 5), Modern(kSelect), TrayIntent::Show}});
}

}  // namespace
}  // namespace zelk
