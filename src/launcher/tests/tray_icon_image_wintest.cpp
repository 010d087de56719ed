// The tray icon is loaded at the small-icon size of the notification area's scale, and again when
// that scale changes, whichever message brings the news.
#include "launcher/tray_icon_image_win.h"

#include <gtest/gtest.h>

#include "launcher/tests/scripted_launcher_win.h"
#include "launcher/tray_dialog_win.h"
#include "resources/resource_ids.h"

namespace zelk {
namespace {

int IconSide(HICON icon) {
    ICONINFO parts{};
    if (!icon || !GetIconInfo(icon, &parts)) return 0;
    ScopedBitmap colour(parts.hbmColor);
    ScopedBitmap mask(parts.hbmMask);
    BITMAP shape{};
    GetObjectA(colour ? colour.Get() : mask.Get(), sizeof(shape), &shape);
    return shape.bmWidth;
}

TEST(TrayIconImage, IsLoadedAtTheSmallIconSizeOfEachScale) {
    struct Case {
        UINT dpi;
        int side;
    };
    TrayIconImage image(IDI_ZELK);
    EXPECT_EQ(image.Side(), 0);
    for (const Case& c : {Case{96, 16}, Case{120, 20}, Case{144, 24}, Case{192, 32}, Case{288, 48}}) {
        ASSERT_EQ(GetSystemMetricsForDpi(SM_CXSMICON, c.dpi), c.side) << c.dpi;
        EXPECT_TRUE(image.LoadFor(c.dpi)) << c.dpi;
        EXPECT_EQ(image.Side(), c.side);
        EXPECT_EQ(IconSide(image.Icon()), c.side) << c.dpi;
        // The same scale again keeps the icon as it is.
        const HICON kept = image.Icon();
        EXPECT_FALSE(image.LoadFor(c.dpi));
        EXPECT_EQ(image.Icon(), kept);
    }
    // A resource that is not there loads nothing and keeps what was loaded.
    TrayIconImage missing(9999);
    EXPECT_FALSE(missing.LoadFor(96));
    EXPECT_EQ(missing.Icon(), nullptr);
}

TEST(TrayIconImage, TheNotificationAreaScaleIsTheTaskbarsOrTheWindowsOwn) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    EXPECT_EQ(NotificationAreaDpi(window), GetDpiForWindow(taskbar ? taskbar : window));
    EXPECT_EQ(NotificationAreaDpi(nullptr), taskbar ? GetDpiForWindow(taskbar) : GetDpiForSystem());
    DestroyWindow(window);
}

// The launcher template, hidden, at a scale the test sets: every change of scale can be produced,
// although all monitors share one under the test display.
class ScaledTray final : public CTrayDialog {
public:
    ScaledTray() : CTrayDialog(IDD_LAUNCHER) {}
    UINT dpi = 96;
    void AddedAnyway() { iconAdded = true; }  // as if the shell had taken it

protected:
    UINT TrayIconDpi() const override { return dpi; }
};

TEST(TrayIconImage, TheTrayIconFollowsEachNewsOfANewScale) {
    ScaledTray tray;
    ASSERT_TRUE(tray.CreateModeless(nullptr));
    tray.SetTrayIcon(IDI_ZELK);
    EXPECT_EQ(IconSide(tray.TrayIconData().hIcon), 16);
    // An icon that does not load leaves the one shown, still a live icon.
    const HICON shown = tray.TrayIconData().hIcon;
    tray.SetTrayIcon(9999);
    EXPECT_EQ(tray.TrayIconData().hIcon, shown);
    EXPECT_EQ(IconSide(tray.TrayIconData().hIcon), 16);
    const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    struct Case {
        const char* news;
        UINT message;
        WPARAM wParam;
        UINT dpi;
        int side;
    };
    const Case cases[] = {
        {"settings changed", WM_SETTINGCHANGE, 0, 192, 32},
        {"display changed", WM_DISPLAYCHANGE, 32, 144, 24},
        {"window's scale changed", WM_DPICHANGED, MAKEWPARAM(288, 288), 288, 48},
        {"the shell restarted", taskbarCreated, 0, 96, 16},
    };
    for (const Case& c : cases) {
        tray.dpi = c.dpi;
        if (c.message == WM_DPICHANGED) {
            // The message carries the window's suggested rectangle.
            RECT suggested{};
            GetWindowRect(tray.Hwnd(), &suggested);
            SendMessageW(tray.Hwnd(), c.message, c.wParam, reinterpret_cast<LPARAM>(&suggested));
        } else {
            SendMessageW(tray.Hwnd(), c.message, c.wParam, 0);
        }
        EXPECT_EQ(IconSide(tray.TrayIconData().hIcon), c.side) << c.news;
        EXPECT_TRUE(tray.TrayIconData().uFlags & NIF_ICON) << c.news;
    }
    // Shown already: the shell is given the new icon, and the icon stays in the notification area.
    tray.AddedAnyway();
    tray.dpi = 192;
    SendMessageW(tray.Hwnd(), WM_SETTINGCHANGE, 0, 0);
    EXPECT_EQ(IconSide(tray.TrayIconData().hIcon), 32);
    EXPECT_TRUE(tray.IsTrayIconAdded());
    tray.DestroyModeless();
}

// The launcher window itself lays itself out anew at a new scale, and its tray icon follows too:
// the window's own handling of the news must not keep it from the tray's.
TEST_F(MainDialogTest, TheLaunchersTrayIconFollowsTheWindowsNewScale) {
    struct Case {
        UINT dpi;
        int side;
    };
    int before = 0;
    std::vector<int> sides;
    std::vector<int> scales;
    Run({[&](ScriptedLauncher& w) {
        before = IconSide(w.TrayIconData().hIcon);
        for (const Case& c : {Case{192, 32}, Case{144, 24}, Case{96, 16}}) {
            w.trayDpi = c.dpi;
            RECT suggested{};
            GetWindowRect(w.Hwnd(), &suggested);
            SendMessageW(w.Hwnd(), WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi), reinterpret_cast<LPARAM>(&suggested));
            sides.push_back(IconSide(w.TrayIconData().hIcon));
            scales.push_back(w.Scale().Dpi());
        }
    }});
    EXPECT_EQ(before, GetSystemMetricsForDpi(SM_CXSMICON, NotificationAreaDpi(nullptr)));
    EXPECT_EQ(sides, (std::vector<int>{32, 24, 16}));
    // And the window took each scale as before.
    EXPECT_EQ(scales, (std::vector<int>{192, 144, 96}));
}

}  // namespace
}  // namespace zelk
