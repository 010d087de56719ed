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

#include "dialogs/about_dialog_win.h"
#include "dialogs/dialog_scale.h"
#include "dialogs/hotkey_control_win.h"
#include "dialogs/options_sheet_win.h"
#include "dialogs/scaled_picture_win.h"
#include "framework/handles_win.h"
#include "platform/language_table.h"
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

// The rows of `rect` (screen coordinates) that hold any pixel other than `background`.
int InkRows(const RECT& rect, COLORREF background) {
    WindowDC screen(nullptr);
    int rows = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            if (GetPixel(screen.Get(), x, y) != background) {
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
    // A text that does not fit its width at the full height is drawn smaller.
    const RECT narrow{0, 0, 40, 100};
    EXPECT_LT(HotkeyTextHeight(screen.Get(), narrow, "Ctrl + Alt + Shift + Backspace", 192), 24);

    // The control as shown: its text as high as the window's scale asks, give or take the
    // letters' own room above and below.
    HWND host = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 20, 20, ScaledForDpi(220, GetDpiForSystem()),
                                ScaledForDpi(40, GetDpiForSystem()), nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(host);
    const UINT dpi = GetDpiForWindow(host);
    CMyHotKeyCtrl control;
    ASSERT_TRUE(control.Create(host, Rect{0, 0, ScaledForDpi(200, dpi), ScaledForDpi(22, dpi)}, 100, WS_CHILD | WS_VISIBLE));
    control.SetHotKey('J', HOTKEYF_CONTROL);
    UpdateWindow(control.Hwnd());
    RECT inside{};
    GetClientRect(control.Hwnd(), &inside);
    MapWindowPoints(control.Hwnd(), nullptr, reinterpret_cast<POINT*>(&inside), 2);
    InflateRect(&inside, -ScaledForDpi(3, dpi), -ScaledForDpi(3, dpi));
    // The picture reaches the display a moment after the paint.
    int ink = 0;
    const DWORD until = GetTickCount() + 5000;
    while ((ink = InkRows(inside, GetSysColor(COLOR_MENU))) == 0 && GetTickCount() < until) {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(20);
    }
    EXPECT_GE(ink, ScaledForDpi(8, dpi)) << "at " << dpi;
    EXPECT_LE(ink, ScaledForDpi(14, dpi)) << "at " << dpi;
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

}  // namespace
}  // namespace zelk
