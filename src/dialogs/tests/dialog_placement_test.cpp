/*
 * Checks PlaceBeside against a table of windows on a 1920 x 1040 area with an 8-pixel gap. Each
 * case gives either the dialog's expected top-left corner or nullopt when it cannot be placed.
 */
#include "dialogs/dialog_placement.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(DialogPlacement, TheDialogOpensBesideTheWindowItPreviewsOn) {
    const Rect area{0, 0, 1920, 1040};
    struct Case {
        const char* what;
        Rect beside;
        int width;
        int height;
        std::optional<Point> corner;
    };
    // Worked numbers: right side 1140 + 8 = 1148; left side 1200 − 8 − 400 = 792; right edge
    // exactly 1112 + 8 + 800 = 1920; pushed up 1040 − 380 = 660.
    const Case cases[] = {
        {"right of it, tops level", {600, 200, 1140, 800}, 400, 380, Point{1148, 200}},
        {"left when the right has no room", {1200, 200, 1740, 800}, 400, 380, Point{792, 200}},
        {"right edge exactly reached", {600, 200, 1112, 800}, 800, 380, Point{1120, 200}},
        {"pushed up to stay in the area", {600, 900, 1140, 1300}, 400, 380, Point{1148, 660}},
        {"pushed down from above the area", {600, -50, 1140, 500}, 400, 380, Point{1148, 0}},
        {"no room on either side", {300, 100, 1700, 900}, 400, 380, std::nullopt},
        {"taller than the area", {600, 200, 1140, 800}, 400, 1100, std::nullopt},
        {"no size", {600, 200, 1140, 800}, 0, 380, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last argument is the gap in pixels. On the second monitor the right side gives −900
        // + 8 = −892.
        EXPECT_EQ(PlaceBeside(BesidePlacement{c.width, c.height, c.beside, area, 8}), c.corner);
    }
    // A second monitor's area left of the first.
    EXPECT_EQ(PlaceBeside(BesidePlacement{400, 380, Rect{-1500, 100, -900, 700}, Rect{-1920, 0, 0, 1040}, 8}),
              (Point{-892, 100}));
}

}  // namespace
}  // namespace zelk
