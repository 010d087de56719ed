// What the dialogs size and draw themselves follows the display scale of their window: the tab
// icons, the pictures of the about box and the activation page, the hotkey control's text. The
// test display has one scale for every window (the test prefix's LogPixels), so the pictures and
// icons are also made for scales given directly.
#include <gtest/gtest.h>
#include <richedit.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/app_list.h"
#include "dialogs/about_dialog_win.h"
#include "dialogs/dialog_scale.h"
#include "dialogs/hotkey_control_win.h"
#include "dialogs/options_sheet_win.h"
#include "dialogs/scaled_picture_win.h"
#include "dialogs/tests/options_fixture_win.h"
#include "framework/handles_win.h"
#include "framework/tests/recording_messenger.h"
#include "platform/language_table.h"
#include "platform/settings.h"
#include "theme/theme_manager.h"
#include "resources/resource_ids.h"

namespace zelk {
namespace {

// The 100 % drawings' sizes.
constexpr SIZE kAboutPicture{108, 258};
constexpr SIZE kMonitorPicture{72, 64};

std::vector<std::uint32_t> PixelsOf(HBITMAP bitmap) {
    const SIZE size = BitmapSize(bitmap);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    WindowDC screen(nullptr);
    GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(size.cy), pixels.data(), &info, DIB_RGB_COLORS);
    return pixels;
}

TEST(DialogsAtScale, PicturesAreMadeForEachScaleFromTheirTwoDrawings) {
    struct Case {
        int baseId;
        int largeId;
        SIZE base;
    };
    for (const Case& c : {Case{IDB_ABOUT, IDB_ABOUT_LARGE, kAboutPicture}, Case{IDB_MONITOR, IDB_MONITOR_LARGE, kMonitorPicture}}) {
        for (const UINT dpi : {96u, 120u, 144u, 168u, 192u, 240u, 288u}) {
            const ScopedBitmap picture = LoadScaledPicture(c.baseId, c.largeId, dpi);
            ASSERT_TRUE(picture) << c.baseId << " at " << dpi;
            const SIZE size = BitmapSize(picture.Get());
            EXPECT_EQ(size.cx, ScaledForDpi(c.base.cx, dpi)) << c.baseId << " at " << dpi;
            EXPECT_EQ(size.cy, ScaledForDpi(c.base.cy, dpi)) << c.baseId << " at " << dpi;
        }
        // At 300 % the large drawing itself, pixel for pixel; at 100 % the small one.
        const ScopedBitmap large(static_cast<HBITMAP>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(c.largeId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
        const ScopedBitmap at300 = LoadScaledPicture(c.baseId, c.largeId, 288);
        std::vector<std::uint32_t> expected = PixelsOf(large.Get());
        std::vector<std::uint32_t> made = PixelsOf(at300.Get());
        ASSERT_EQ(made.size(), expected.size());
        for (size_t i = 0; i < made.size(); ++i) {
            ASSERT_EQ(made[i] & 0xFFFFFF, expected[i] & 0xFFFFFF) << c.baseId << " pixel " << i;
        }
        const ScopedBitmap small(static_cast<HBITMAP>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(c.baseId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
        EXPECT_EQ(PixelsOf(LoadScaledPicture(c.baseId, c.largeId, 96).Get()), PixelsOf(small.Get()));
    }
}

TEST(DialogsAtScale, TabIconsAreListedAtTheSmallIconSizeOfTheScale) {
    const std::vector<int> ids = {IDI_TAB_WINDOW, IDI_TAB_USABILITY, IDI_TAB_ACTIVATION, IDI_TAB_UPDATES,
                                  IDI_TAB_CATEGORIES};
    for (const UINT dpi : {96u, 120u, 144u, 192u, 288u}) {
        HIMAGELIST images = MakeTabIcons(ids, dpi);
        ASSERT_TRUE(images);
        int width = 0;
        int height = 0;
        ImageList_GetIconSize(images, &width, &height);
        EXPECT_EQ(width, GetSystemMetricsForDpi(SM_CXSMICON, dpi)) << dpi;
        EXPECT_EQ(height, width) << dpi;
        EXPECT_EQ(ImageList_GetImageCount(images), 5) << dpi;
        ImageList_Destroy(images);
    }
}

// The rows of a top-down 32-bit picture `width` wide, between `top` and `bottom` and `left` and
// `right`, that hold any pixel other than `background`.
int InkRows(const std::vector<std::uint32_t>& pixels, int width, const RECT& area, COLORREF background) {
    const std::uint32_t plain = static_cast<std::uint32_t>(GetRValue(background)) << 16 |
                                static_cast<std::uint32_t>(GetGValue(background)) << 8 | GetBValue(background);
    int rows = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if ((pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] & 0xFFFFFF) != plain) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

TEST(DialogsAtScale, TheHotkeyTextIsNinePointsAtTheWindowsScale) {
    WindowDC screen(nullptr);
    const RECT roomy{0, 0, 400, 100};
    struct Case {
        UINT dpi;
        int height;
    };
    for (const Case& c : {Case{96, 12}, Case{120, 15}, Case{144, 18}, Case{192, 24}, Case{288, 36}, Case{0, 12}}) {
        EXPECT_EQ(HotkeyTextHeight(screen.Get(), roomy, "Ctrl + Alt + A", c.dpi), c.height) << c.dpi;
    }
    // A text that does not fit its width at the full height is drawn smaller, and so is one in a
    // control too low for its lines; nothing fits at all: the full height, cut short.
    const RECT narrow{0, 0, 40, 100};
    EXPECT_LT(HotkeyTextHeight(screen.Get(), narrow, "Ctrl + Alt + Shift + Backspace", 192), 24);
    const RECT low{0, 0, 400, 20};
    const int lowHeight = HotkeyTextHeight(screen.Get(), low, "Ctrl + Alt + A", 192);
    EXPECT_LT(lowHeight, 24);
    EXPECT_GT(lowHeight, 8);
    EXPECT_EQ(HotkeyTextHeight(screen.Get(), RECT{0, 0, 1, 1}, "Ctrl + Alt + A", 192), 24);

    // The control as it draws itself: its text as high as the window's scale asks, give or take
    // the letters' own room above and below.
    HWND host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 600, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(host);
    const UINT dpi = GetDpiForWindow(host);
    CMyHotKeyCtrl control;
    const int width = ScaledForDpi(200, dpi);
    const int height = ScaledForDpi(22, dpi);
    ASSERT_TRUE(control.Create(host, Rect{0, 0, width, height}, 100, WS_CHILD | WS_VISIBLE));
    control.SetHotKey('J', HOTKEYF_CONTROL);
    RECT client{};
    GetClientRect(control.Hwnd(), &client);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    ScopedBitmap picture(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(picture && bits);
    ScopedDC memory(CreateCompatibleDC(screen.Get()));
    {
        SelectionScope selected(memory.Get(), picture.Get());
        SendMessageW(control.Hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Get()), PRF_CLIENT);
    }
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    const std::vector<std::uint32_t> drawn(pixels, pixels + static_cast<size_t>(client.right) * client.bottom);
    const RECT text{ScaledForDpi(3, dpi), 0, client.right - ScaledForDpi(3, dpi), client.bottom};
    const int ink = InkRows(drawn, client.right, text, GetSysColor(COLOR_MENU));
    EXPECT_GE(ink, ScaledForDpi(8, dpi)) << "at " << dpi;
    EXPECT_LE(ink, ScaledForDpi(14, dpi)) << "at " << dpi;
    // Nothing of the text is cut off: the top and bottom rows are the control's background.
    const int lastRow = client.bottom - 1;
    EXPECT_EQ(InkRows(drawn, client.right, RECT{text.left, 0, text.right, 1}, GetSysColor(COLOR_MENU)), 0);
    EXPECT_EQ(InkRows(drawn, client.right, RECT{text.left, lastRow, text.right, client.bottom}, GetSysColor(COLOR_MENU)), 0);
    DestroyWindow(host);
}

TEST(DialogsAtScale, TheAboutPictureIsTheSizeOfItsWindowsScaleAndMadeAgainForANewOne) {
    LoadLibraryA("Msftedit.dll");
    LanguageTable texts;
    texts.LoadText("CLOSE: Close\n");
    AboutBoxArgs args;
    args.texts = &texts;
    CAboutDlg about(args);
    ASSERT_TRUE(about.CreateModeless(nullptr));
    const UINT dpi = GetDpiForWindow(about.Hwnd());
    HWND picture = GetDlgItem(about.Hwnd(), IDC_ABOUT_PICTURE);
    const auto shown = [&] { return reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0)); };
    EXPECT_EQ(about.PicturesMade(), 1);
    const SIZE size = BitmapSize(shown());
    EXPECT_EQ(size.cx, ScaledForDpi(kAboutPicture.cx, dpi));
    EXPECT_EQ(size.cy, ScaledForDpi(kAboutPicture.cy, dpi));
    RECT pictureRect{};
    RECT textRect{};
    GetWindowRect(picture, &pictureRect);
    GetWindowRect(GetDlgItem(about.Hwnd(), IDC_ABOUT_TEXT), &textRect);
    EXPECT_EQ(pictureRect.right - pictureRect.left, size.cx);
    EXPECT_GE(textRect.left, pictureRect.right);

    // Told of a new scale, the box draws its picture again once the system is done.
    RECT suggested{};
    GetWindowRect(about.Hwnd(), &suggested);
    SendMessageW(about.Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    MSG message{};
    const DWORD until = GetTickCount() + 5000;
    while (about.PicturesMade() == 1 && GetTickCount() < until) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(10);
    }
    EXPECT_EQ(about.PicturesMade(), 2);
    EXPECT_EQ(BitmapSize(shown()).cx, ScaledForDpi(kAboutPicture.cx, dpi));
    about.DestroyModeless();
}

// Pumps this thread's messages until `done` or five seconds have passed.
template <typename Condition>
bool PumpUntil(Condition done) {
    const DWORD until = GetTickCount() + 5000;
    while (!done() && GetTickCount() < until) {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(10);
    }
    return done();
}

TEST(DialogsAtScale, TheOptionsTabsAndMonitorPictureHaveTheWindowsScaleAndFollowANewOne) {
    testing::OptionsFixture fixture;
    CTabbedOptions options(fixture.Args());
    ASSERT_TRUE(options.CreateModeless(nullptr));
    const UINT dpi = GetDpiForWindow(options.Hwnd());
    HWND tabs = FindWindowExW(options.Hwnd(), nullptr, WC_TABCONTROLW, nullptr);
    ASSERT_TRUE(tabs);
    const auto iconSide = [&] {
        int width = 0;
        int height = 0;
        ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(SendMessageW(tabs, TCM_GETIMAGELIST, 0, 0)), &width, &height);
        return width;
    };
    EXPECT_EQ(iconSide(), GetSystemMetricsForDpi(SM_CXSMICON, dpi));

    // The activation page's monitor picture: its tab chosen as a click chooses it.
    SendMessageW(tabs, TCM_SETCURSEL, 2, 0);
    NMHDR change{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(options.Hwnd(), WM_NOTIFY, change.idFrom, reinterpret_cast<LPARAM>(&change));
    HWND monitor = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        for (HWND page = FindWindowExW(options.Hwnd(), nullptr, nullptr, nullptr); page && !monitor;
             page = FindWindowExW(options.Hwnd(), page, nullptr, nullptr))
            if (GetWindowLongW(page, GWL_STYLE) & WS_VISIBLE) monitor = GetDlgItem(page, IDC_MONITOR_PICTURE);
        return monitor != nullptr;
    }));
    const SIZE picture = BitmapSize(reinterpret_cast<HBITMAP>(SendMessageW(monitor, STM_GETIMAGE, IMAGE_BITMAP, 0)));
    EXPECT_EQ(picture.cx, ScaledForDpi(kMonitorPicture.cx, dpi));
    EXPECT_EQ(picture.cy, ScaledForDpi(kMonitorPicture.cy, dpi));

    // Told of a new scale, the window makes its tab icons again once the system is done, and the
    // page shown still fills the tabs.
    const LRESULT before = SendMessageW(tabs, TCM_GETIMAGELIST, 0, 0);
    RECT suggested{};
    GetWindowRect(options.Hwnd(), &suggested);
    SendMessageW(options.Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_TRUE(PumpUntil([&] { return SendMessageW(tabs, TCM_GETIMAGELIST, 0, 0) != before; }));
    EXPECT_EQ(iconSide(), GetSystemMetricsForDpi(SM_CXSMICON, dpi));
    // (The window itself stays hidden in the test: the page's own style says it is shown.)
    EXPECT_TRUE(GetWindowLongW(GetParent(monitor), GWL_STYLE) & WS_VISIBLE);
    RECT display{};
    GetWindowRect(tabs, &display);
    MapWindowPoints(nullptr, options.Hwnd(), reinterpret_cast<POINT*>(&display), 2);
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    RECT page{};
    GetWindowRect(GetParent(monitor), &page);
    MapWindowPoints(nullptr, options.Hwnd(), reinterpret_cast<POINT*>(&page), 2);
    EXPECT_EQ(page.left, display.left);
    EXPECT_EQ(page.top, display.top);
    EXPECT_EQ(page.right, display.right);
    EXPECT_EQ(page.bottom, display.bottom);
    options.DestroyModeless();
}

// A page hears of a new scale only after the window it sits in (WM_DPICHANGED_AFTERPARENT): the
// activation page makes its monitor picture again then, at its window's scale, and frees the old one.
TEST(DialogsAtScale, TheActivationPageMakesItsMonitorPictureAgainAfterItsWindowsNewScale) {
    testing::OptionsFixture fixture;
    CTabbedOptions options(fixture.Args());
    ASSERT_TRUE(options.CreateModeless(nullptr));
    HWND tabs = FindWindowExW(options.Hwnd(), nullptr, WC_TABCONTROLW, nullptr);
    SendMessageW(tabs, TCM_SETCURSEL, 2, 0);
    NMHDR change{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(options.Hwnd(), WM_NOTIFY, change.idFrom, reinterpret_cast<LPARAM>(&change));
    HWND monitor = nullptr;
    for (HWND page = FindWindowExW(options.Hwnd(), nullptr, nullptr, nullptr); page && !monitor;
         page = FindWindowExW(options.Hwnd(), page, nullptr, nullptr))
        if (GetWindowLongW(page, GWL_STYLE) & WS_VISIBLE) monitor = GetDlgItem(page, IDC_MONITOR_PICTURE);
    ASSERT_TRUE(monitor);
    const auto shown = [&] { return reinterpret_cast<HBITMAP>(SendMessageW(monitor, STM_GETIMAGE, IMAGE_BITMAP, 0)); };
    const HBITMAP before = shown();
    ASSERT_TRUE(before);
    SendMessageW(GetParent(monitor), WM_DPICHANGED_AFTERPARENT, 0, 0);
    const HBITMAP after = shown();
    EXPECT_NE(after, before);
    const UINT dpi = GetDpiForWindow(monitor);
    EXPECT_EQ(BitmapSize(after).cx, ScaledForDpi(kMonitorPicture.cx, dpi));
    EXPECT_EQ(BitmapSize(after).cy, ScaledForDpi(kMonitorPicture.cy, dpi));
    // The picture shown before was the page's own and is gone.
    BITMAP gone{};
    EXPECT_EQ(GetObjectW(before, sizeof(gone), &gone), 0);
    options.DestroyModeless();
}

}  // namespace
}  // namespace zelk
