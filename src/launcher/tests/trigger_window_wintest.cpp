/*
 * Checks the trigger window on the first monitor. The fixture installs a theme whose only element
 * is a red `triggerBR` fill, creates the window and keeps the monitor's rectangle, and each test
 * then calls `ConfigureTriggerWindow` with a monitor index, corner, side, enabled flag and alpha.
 * The tests check the window's placement, its layered and topmost styles, hiding and showing, its
 * place in the window order, clicks, and painting.
 */
#include "launcher/trigger_window_win.h"

#include <gtest/gtest.h>

#include "launcher/monitors_win.h"
#include "launcher/tests/test_theme.h"
#include "imaging/gdiplus_session_win.h"

namespace zelk {
namespace {

using namespace test_theme;

class TriggerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Theme theme;
        theme.elements["triggerBR"] = Fill(MakeRgb(255, 0, 0));
        Install(themes, theme);
        ASSERT_TRUE(trigger.Create());
        // Every expected rectangle below is worked out from this rectangle of monitor 0.
        monitor = ToRect(MonitorInfoAt(0).rcMonitor);
        ASSERT_FALSE(monitor.IsEmpty());
    }

    Rect WindowRect() const {
        RECT r{};
        GetWindowRect(trigger.Hwnd(), &r);
        return ToRect(r);
    }

    // Members are built in the order they are declared: the GDI+ session starts before the theme
    // manager and the window, and it is destroyed after them.
    GdiplusSession gdiplus;
    ThemeManager themes;
    int toggles = 0;
    // Declared after `themes`, so the reference it is given points at a manager that is already
    // built. Each toggle it asks for only bumps `toggles`.
    CTriggerWindow trigger{themes, [this] { ++toggles; }};
    Rect monitor;
};

TEST_F(TriggerWindowTest, SitsInTheConfiguredCornerLayeredWithItsOwnAlpha) {
    const int count = MonitorCount();
    // `count + 2` lies past the last monitor. An alpha of 0x1C8 does not fit in a byte, and the
    // checks below read back only its low byte, 0xC8.
    trigger.ConfigureTriggerWindow({count + 2, TRIGGER_CORNER_BR, 32, true, 0x1C8});
    // A monitor that is not there selects the first one, and that choice is kept.
    EXPECT_EQ(trigger.MonitorIndex(), 0);
    EXPECT_EQ(trigger.Alpha(), 0xC8);
    EXPECT_TRUE(IsWindowVisible(trigger.Hwnd()));
    EXPECT_EQ(WindowRect(), (Rect{monitor.right - 32, monitor.bottom - 32, monitor.right, monitor.bottom}));

    const LONG_PTR exStyle = GetWindowLongPtrA(trigger.Hwnd(), GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_LAYERED);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(trigger.Hwnd(), &key, &alpha, &flags));
    EXPECT_EQ(key, kKeyColor);
    EXPECT_EQ(alpha, 0xC8);
    // The key colour and the alpha are both in effect: pixels of `kKeyColor` are see-through, and
    // the rest is drawn at the configured alpha.
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));

    trigger.ConfigureTriggerWindow({0, TRIGGER_CORNER_TL, 48, true, 240});
    EXPECT_EQ(WindowRect(), (Rect{monitor.left, monitor.top, monitor.left + 48, monitor.top + 48}));
    ASSERT_TRUE(GetLayeredWindowAttributes(trigger.Hwnd(), &key, &alpha, &flags));
    EXPECT_EQ(alpha, 240);
}

TEST_F(TriggerWindowTest, DisabledItIsHiddenButStillThereAndComesBack) {
    trigger.ConfigureTriggerWindow({0, TRIGGER_CORNER_TR, 32, false, 240});
    ASSERT_TRUE(IsWindow(trigger.Hwnd()));
    EXPECT_FALSE(IsWindowVisible(trigger.Hwnd()));
    trigger.ConfigureTriggerWindow({0, TRIGGER_CORNER_TR, 32, true, 240});
    EXPECT_TRUE(IsWindowVisible(trigger.Hwnd()));
    EXPECT_EQ(WindowRect(), (Rect{monitor.right - 32, monitor.top, monitor.right, monitor.top + 32}));
}

// Whether `upper` comes before `lower` in the system's order of top-level windows, top first.
bool IsAbove(HWND upper, HWND lower) {
    // This walks the top-level windows from the top down, and whichever of the two is met first is
    // the higher one. If neither is found, the answer is false.
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == upper) return true;
        if (w == lower) return false;
    }
    return false;
}

TEST_F(TriggerWindowTest, StaysAboveAnOrdinaryWindowBroughtToTheFrontOverItsCorner) {
    trigger.ConfigureTriggerWindow({0, TRIGGER_CORNER_TL, 32, true, 240});
    HWND ordinary = CreateWindowExA(0, "STATIC", "over the corner", WS_POPUP | WS_VISIBLE, monitor.left, monitor.top,
                                    200, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(ordinary, nullptr);
    // `HWND_TOP` brings the ordinary window to the top of the non-topmost windows only, so a
    // topmost trigger must still be above it.
    SetWindowPos(ordinary, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(ordinary);
    EXPECT_TRUE(IsAbove(trigger.Hwnd(), ordinary));
    // Configured again (another corner, the options' preview), it stays above.
    trigger.ConfigureTriggerWindow({0, TRIGGER_CORNER_TL, 48, true, 240});
    SetWindowPos(ordinary, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(IsAbove(trigger.Hwnd(), ordinary));
    DestroyWindow(ordinary);
}

TEST_F(TriggerWindowTest, ALeftClickTogglesTheLauncher) {
    trigger.ConfigureTriggerWindow({0, TRIGGER_CORNER_BR, 32, true, 240});
    // Each left release toggles once, so two releases give two toggles. The right release that
    // follows must leave the count as it is.
    SendMessageA(trigger.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    SendMessageA(trigger.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(toggles, 2);
    SendMessageA(trigger.Hwnd(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(toggles, 2);
}

TEST_F(TriggerWindowTest, PaintsItsCornerElementScaledAndRestoresTheImageMode) {
    trigger.ConfigureTriggerWindow({0, TRIGGER_CORNER_BR, 32, true, 240});
    // The paint may change the draw mode while it works, but it has to leave `NearestCache` in
    // place afterwards.
    themes.imageDrawMode = ImageDrawMode::NearestCache;
    RedrawWindow(trigger.Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(themes.imageDrawMode, ImageDrawMode::NearestCache);
    // What reached the window: the corner element, red. (Read from the window itself: another
    // program's window, such as a tray of the desktop's, may stand over that corner of the screen.)
    HDC window = GetDC(trigger.Hwnd());
    // (16, 16) is the centre of the 32-pixel window.
    const COLORREF pixel = GetPixel(window, 16, 16);
    ReleaseDC(trigger.Hwnd(), window);
    EXPECT_EQ(pixel, MakeRgb(255, 0, 0));
}

}  // namespace
}  // namespace zelk
