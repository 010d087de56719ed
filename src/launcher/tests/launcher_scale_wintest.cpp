// The launcher at the scale of its monitor. These tests hold at any system scale: the suites run
// at 100 % with the others, and again at 150 % and 200 % (scripts/at-display-scale.sh). Under Xvfb
// every monitor has the system's scale, so a move between monitors of different scales is played
// by sending WM_DPICHANGED as the system would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "launcher/layout_theme.h"
#include "launcher/monitor_scale_win.h"
#include "launcher/tests/scripted_launcher_win.h"
#include "theme/picture_scales.h"
#include "theme/theme_image_win.h"

namespace zelk {
namespace {

constexpr ColorRef kCaption = MakeRgb(255, 255, 255);
constexpr std::uint32_t kRed = 0xFF0000u;
constexpr std::uint32_t kBlue = 0x0000FFu;
constexpr std::uint32_t kWhite = 0xFFFFFFu;

std::shared_ptr<const DecodedImage> Picture(int side, const std::function<std::uint32_t(int x, int y)>& rgbAt) {
    auto picture = std::make_shared<DecodedImage>();
    picture->width = side;
    picture->height = side;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) picture->pixels.push_back(0xFF000000u | rgbAt(x, y));
    return picture;
}

// The checkerboard only the picture drawn for 200 % has.
std::uint32_t Checker(int x, int y) { return (x + y) % 2 ? kWhite : kBlue; }

// The plain launcher theme with white captions in the lower part of each cell and a badge 4
// pixels square, 4 pixels in from each cell's corner: plain red at 100 %, a one-pixel checkerboard
// in its picture for 200 %.
class LauncherScaleTest : public MainDialogTest {
protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        settings.SetBool("fadeinout", false);
        Theme& theme = test.themes.GetCurrentTheme();
        test_theme::AddRect(theme, "labels", test_theme::Declared(2, -31, -3, -6));
        theme.labelStyles["link"].color = kCaption;
        theme.labelStyles["link"].colorMO = kCaption;
        auto badge = std::make_shared<ThemeImage>();
        badge->SetPictures(std::make_shared<PictureScales>(Picture(4, [](int, int) { return kRed; }), Picture(8, Checker)));
        ThemeElement& cell = theme.elements["cell"];
        BitmapPrimitive part;
        part.placement = test_theme::Declared(4, 4, 8, 8);
        part.image = badge;
        cell.bitmaps.push_back(part);
        cell.steps.push_back(DrawStep{PrimitiveKind::Bitmap, 0});
    }
};

// The last frame's pixel at a client point, as 0xRRGGBB.
std::uint32_t FramePixel(const ScriptedLauncher& w, Point p) {
    RECT client{};
    GetClientRect(w.Hwnd(), &client);
    return w.FramePixels().at(static_cast<size_t>(p.y) * static_cast<size_t>(client.right) + static_cast<size_t>(p.x)) &
           0xFFFFFFu;
}

// Whether cell 0's badge shows the picture for 200 % 1:1 (at 200 %), else plain red.
void ExpectBadgeAt(const ScriptedLauncher& w, DisplayScale scale) {
    const Rect cell = CellOf(w, 0);
    const int side = scale.Scale(4);
    const Point corner{cell.left + scale.Scale(4), cell.top + scale.Scale(4)};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const std::uint32_t expected = scale.Dpi() == 192 ? Checker(x, y) : kRed;
            if (scale.Dpi() >= kDoubleScaleFromDpi && scale.Dpi() != 192) {
                // Resampled from the checkerboard: blue and white mixed, never red.
                EXPECT_EQ(FramePixel(w, Point{corner.x + x, corner.y + y}) & 0xFF, 0xFFu) << x << "," << y;
                continue;
            }
            ASSERT_EQ(FramePixel(w, Point{corner.x + x, corner.y + y}), expected) << scale.Dpi() << " dpi " << x << "," << y;
        }
    }
}

// Where `scale` puts the grid for the stored width: the same layout the window must show.
CategoryItems ExpectedGrid(ThemeManager& themes, const AppList& apps, DisplayScale scale, int& height) {
    CategoryItems items;
    height = BuildLayout(LayoutThemeOf(themes, scale), apps, LayoutRequest{scale.Scale(540), 9, 4}, items);
    return items;
}

// The height of the caption's ink in the lower half of `cell` (client coordinates) in the last
// frame, where the caption is and the badge is not: the rows that hold a caption pixel.
int InkHeight(const ScriptedLauncher& w, const Rect& cell) {
    const Rect area{cell.left, cell.top + cell.Height() / 2, cell.right, cell.bottom};
    RECT client{};
    GetClientRect(w.Hwnd(), &client);
    const std::vector<std::uint32_t> pixels = w.FramePixels();
    int top = -1;
    int bottom = -1;
    for (int y = std::max(0, area.top); y < std::min<int>(client.bottom, area.bottom); ++y) {
        for (int x = std::max(0, area.left); x < std::min<int>(client.right, area.right); ++x) {
            const std::uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(client.right) + static_cast<size_t>(x)];
            if (((p >> 16) & 0xFF) > 160 && ((p >> 8) & 0xFF) > 160 && (p & 0xFF) > 160) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// The rectangle WM_DPICHANGED suggests: centred on `center`, any size.
LRESULT SendDpiChanged(ScriptedLauncher& w, int dpi, Point center) {
    RECT suggested{center.x - 300, center.y - 100, center.x + 300, center.y + 100};
    return SendMessageA(w.Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

TEST_F(LauncherScaleTest, ACallUpLaysTheGridOutAtTheScaleOfItsMonitor) {
    Run({
        [&](ScriptedLauncher& w) {
            SetCursorPos(640, 500);
            w.ToggleLauncher();
            const DisplayScale scale = MonitorScaleAt(Point{640, 500});
            RecordProperty("dpi", scale.Dpi());
            EXPECT_EQ(w.Scale(), scale);
            int height = 0;
            const CategoryItems expected = ExpectedGrid(test.themes, test.apps, scale, height);
            // An odd side loses a pixel to the centring, at any scale.
            EXPECT_EQ(w.WindowRect().Width(), scale.Scale(540) / 2 * 2);
            EXPECT_EQ(w.WindowRect().Height(), std::max(height, scale.Scale(100)) / 2 * 2);
            for (int entry = 0; entry < 6; ++entry) {
                const Rect shown = CellOf(w, entry);
                const Rect planned = FindCellOfEntry(expected, entry)->rect;
                EXPECT_EQ(shown.Width(), planned.Width()) << entry;
                EXPECT_EQ(shown.Height(), planned.Height()) << entry;
            }
            // In proportion to the grid at 100 %: 135 wide, 71 tall with the cells' 2-pixel spacing.
            EXPECT_NEAR(CellOf(w, 0).Width(), scale.Scale(135) - 2 * scale.Scale(2), 1);
            // The theme's picture at this scale: the one drawn for 200 % at 200 %.
            w.DrawAgain();
            ExpectBadgeAt(w, scale);
            // The trigger square's side is a size at 100 % too.
            CTriggerWindow* trigger = w.TriggerWindow();
            if (trigger && IsWindowVisible(trigger->Hwnd())) {
                RECT square{};
                GetWindowRect(trigger->Hwnd(), &square);
                EXPECT_EQ(square.right - square.left, trigger->Scale().Scale(trigger->Size()));
            }
        },
    });
}

// Moved to a monitor of another scale, the shown launcher is laid out there afresh: window,
// cells and captions twice as large at twice the scale, around the middle the system suggests.
TEST_F(LauncherScaleTest, AShownLauncherFollowsTheScaleOfTheMonitorItIsMovedTo) {
    int inkAt100 = 0;
    Rect cellAt100;
    Run({
        [&](ScriptedLauncher& w) {
            SetCursorPos(640, 500);
            w.ToggleLauncher();
            EXPECT_EQ(SendDpiChanged(w, 96, Point{640, 500}), 0);
            EXPECT_EQ(w.Scale(), DisplayScale{});
            EXPECT_EQ(w.WindowRect().Width(), 540);
            w.DrawAgain();
            cellAt100 = CellOf(w, 1);
            inkAt100 = InkHeight(w, cellAt100);
            EXPECT_GT(inkAt100, 8);
        },
        [&](ScriptedLauncher& w) {
            SendDpiChanged(w, 192, Point{640, 300});
            EXPECT_EQ(w.Scale(), DisplayScale(192));
            const Rect window = w.WindowRect();
            EXPECT_EQ(window.Width(), 1080);
            EXPECT_EQ(CenterOf(window).x, 640);
            EXPECT_EQ(CenterOf(window).y, 300);
            const Rect cell = CellOf(w, 1);
            EXPECT_NEAR(cell.Width(), 2 * cellAt100.Width(), 1);
            EXPECT_NEAR(cell.Height(), 2 * cellAt100.Height(), 1);
            w.DrawAgain();
            // The caption's font was fitted to a label twice as tall.
            EXPECT_NEAR(InkHeight(w, cell), 2 * inkAt100, 3);
            ExpectBadgeAt(w, DisplayScale(192));
        },
        [&](ScriptedLauncher& w) {
            // The same scale again changes nothing; back at 100 % it is as it was.
            const Rect before = w.WindowRect();
            SendDpiChanged(w, 192, Point{100, 100});
            EXPECT_EQ(w.WindowRect(), before);
            SendDpiChanged(w, 96, Point{640, 500});
            EXPECT_EQ(w.WindowRect().Width(), 540);
            EXPECT_EQ(CellOf(w, 1), cellAt100);
            w.DrawAgain();
            ExpectBadgeAt(w, DisplayScale{});
        },
    });
}

// The scale changes in the middle of a drag: the dragged entry and the place it is dropped at
// are those under the pointer in the new layout.
TEST_F(LauncherScaleTest, ADragGoesOnOverTheSameCellsWhenTheScaleChanges) {
    const auto send = [](ScriptedLauncher& w, UINT message, Point p) {
        SendMessageA(w.Hwnd(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(p.x, p.y));
    };
    const auto leftQuarter = [](const Rect& r) { return Point{r.left + r.Width() / 4, r.top + r.Height() / 2}; };
    Run({
        [&](ScriptedLauncher& w) {
            SetCursorPos(640, 500);
            w.ToggleLauncher();
            SendDpiChanged(w, 96, Point{640, 500});
            send(w, WM_LBUTTONDOWN, CenterOf(CellOf(w, 1)));
            send(w, WM_MOUSEMOVE, leftQuarter(CellOf(w, 5)));
            ASSERT_TRUE(w.Drag().dragging);
            EXPECT_EQ(w.Drag().dragEntry, 1);
            EXPECT_EQ(w.Drag().dropTarget, 5);  // before entry 5, the sixth cell of the category
        },
        [&](ScriptedLauncher& w) {
            SendDpiChanged(w, 192, Point{640, 400});
            EXPECT_TRUE(w.Drag().dragging);
            EXPECT_EQ(w.Drag().dragEntry, 1);
            EXPECT_EQ(w.Drag().scale, DisplayScale(192));
            // The press's anchor names the same cell in the new layout.
            EXPECT_EQ(EntryAt(w.Layout(), w.Drag().downPoint).entryIndex, 1);
            send(w, WM_MOUSEMOVE, leftQuarter(CellOf(w, 5)));
            EXPECT_EQ(w.Drag().dropTarget, 5);
            EXPECT_EQ(w.Drag().dropMarker.Width(), 6);  // 3 pixels at 100 %
            send(w, WM_LBUTTONUP, leftQuarter(CellOf(w, 5)));
            EXPECT_FALSE(w.Drag().dragging);
            // Entry 1 now stands before entry 5 in the second row.
            EXPECT_EQ(test.apps.At(1).order, test.apps.At(5).order - 1);
            EXPECT_GT(test.apps.At(1).order, test.apps.At(4).order);
        },
    });
}

// A hidden launcher does not lay itself out for a scale it is told of; its next call-up takes
// the scale of the monitor it appears on, asked afresh.
TEST_F(LauncherScaleTest, AHiddenLauncherTakesItsMonitorsScaleAtTheNextCallUp) {
    Run({
        [&](ScriptedLauncher& w) {
            SetCursorPos(640, 500);
            w.ToggleLauncher();
            w.ToggleLauncher();
            ASSERT_FALSE(w.Visible());
            const Rect hidden = w.WindowRect();
            const DisplayScale other(MonitorScaleAt(Point{640, 500}).Dpi() == 192 ? 96 : 192);
            SendDpiChanged(w, other.Dpi(), Point{300, 300});
            EXPECT_EQ(w.WindowRect(), hidden);
            w.ToggleLauncher();
            EXPECT_EQ(w.Scale(), MonitorScaleAt(Point{640, 500}));
            EXPECT_EQ(w.WindowRect().Width(), MonitorScaleAt(Point{640, 500}).Scale(540));
        },
    });
}

}  // namespace
}  // namespace zelk
