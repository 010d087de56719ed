/*
 * Exercises PaintSurface both off screen and inside a window's WM_PAINT. Off screen, a surface of
 * a given size exposes a top-down pixel buffer through PixelAt, Pixels and ColorAt. A refused size
 * still yields a DC that can be drawn to without failing. For windows, test classes fill the
 * surface in OnPaint and record what it reported. GetPixel on the window's DC then shows what
 * reached the screen: only the update rectangle, and for a very tall window the rows that are
 * shown.
 */
#include "imaging/paint_surface_win.h"

#include <gtest/gtest.h>

#include "framework/window_win.h"

namespace zelk {
namespace {

TEST(PaintSurfaceOffScreen, ExposesTopDownPixelsOfItsSize) {
    PaintSurface surface(40, 30);
    ASSERT_TRUE(surface.HasPixels());
    EXPECT_EQ(surface.Width(), 40);
    EXPECT_EQ(surface.Height(), 30);
    // Off screen, the update rectangle is the whole surface.
    EXPECT_EQ(surface.UpdateRect(), (Rect{0, 0, 40, 30}));

    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT bottomRow{0, 29, 40, 30};
    FillRect(surface.Dc(), &bottomRow, red);
    DeleteObject(red);
    SetPixelV(surface.Dc(), 39, 0, RGB(1, 2, 3));

    // Row 29 is the last row of the buffer (top-down), and COLORREFs read back unchanged.
    EXPECT_EQ(surface.PixelAt(0, 29) & 0xFFFFFF, 0xFF0000u);
    // Top-down means row y starts at word y × width, so 29 × 40 + 39 is the last pixel of the
    // buffer.
    EXPECT_EQ(surface.Pixels()[29 * 40 + 39] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(surface.ColorAt(39, 0), kKeyColor);
    // Row 28 lies just above the filled row, which shows the fill stopped at row 29.
    EXPECT_NE(surface.ColorAt(0, 28), MakeRgb(255, 0, 0));
}

TEST(PaintSurfaceOffScreen, RefusesEmptyAndAbsurdSizesWithoutFailingDrawing) {
    for (const auto& size : {std::pair{0, 10}, std::pair{10, -5}, std::pair{100000, 100000}}) {
        // Zero, negative and 100000-square sizes all give no pixels. They still give a DC, PixelAt
        // returns 0, and drawing through that DC must not fail.
        PaintSurface surface(size.first, size.second);
        EXPECT_FALSE(surface.HasPixels());
        EXPECT_NE(surface.Dc(), nullptr);
        EXPECT_EQ(surface.PixelAt(0, 0), 0u);
        RECT r{0, 0, 5, 5};
        FillRect(surface.Dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
}

// A window that paints its whole surface in one colour on every WM_PAINT.
class SolidWindow : public Window {
public:
    COLORREF color = RGB(0, 0, 255);
    Rect lastUpdate{};
    std::pair<int, int> lastSize{};

protected:
    bool OnEraseBackground(HDC) override { return true; }
    bool OnPaint() override {
        PaintSurface surface(Hwnd());
        // Records the rectangle and size before drawing, so the test can compare them after
        // UpdateWindow returns.
        lastUpdate = surface.UpdateRect();
        lastSize = {surface.Width(), surface.Height()};
        HBRUSH brush = CreateSolidBrush(color);
        RECT all{0, 0, surface.Width(), surface.Height()};
        FillRect(surface.Dc(), &all, brush);
        DeleteObject(brush);
        return true;
    }
};

TEST(PaintSurfaceWindow, CopiesOnlyTheUpdateRectangleToTheWindow) {
    ASSERT_TRUE(Window::RegisterWindowClass(WindowClassArgs{"ZelkSurfaceTest"}));
    SolidWindow window;
    // The rectangle is 100 × 80, so the first paint fills the whole client area blue.
    ASSERT_TRUE(window.Create(WindowCreateArgs{"ZelkSurfaceTest", "", WS_POPUP | WS_VISIBLE, 0, Rect{50, 50, 150, 130}}));
    UpdateWindow(window.Hwnd());
    EXPECT_EQ(window.lastSize, (std::pair{100, 80}));

    window.color = RGB(255, 0, 0);
    RECT corner{0, 0, 10, 10};
    // Only the 10 × 10 corner is invalid. The next paint fills the entire surface red, but only
    // the corner should reach the window.
    InvalidateRect(window.Hwnd(), &corner, FALSE);
    UpdateWindow(window.Hwnd());
    EXPECT_EQ(window.lastUpdate, (Rect{0, 0, 10, 10}));

    HDC dc = GetDC(window.Hwnd());
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 9, 9), RGB(255, 0, 0));
    // Pixels just past the corner, and at the far corner, keep the blue of the first paint.
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 99, 79), RGB(0, 0, 255));
    ReleaseDC(window.Hwnd(), dc);
    window.Destroy();
}

// A window that paints a red band near its bottom and records what its surface held.
class TallWindow : public Window {
public:
    Rect area{};
    bool hadPixels = false;
    std::uint32_t bandPixel = 0;

protected:
    bool OnEraseBackground(HDC) override { return true; }
    bool OnPaint() override {
        PaintSurface surface(Hwnd());
        area = surface.PixelArea();
        hadPixels = surface.HasPixels();
        const int h = surface.Height();
        RECT all{0, 0, surface.Width(), h};
        FillRect(surface.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        // The band covers rows h − 100 to h − 90. Row h − 95 is inside it.
        RECT band{0, h - 100, surface.Width(), h - 90};
        FillRect(surface.Dc(), &band, red);
        DeleteObject(red);
        bandPixel = surface.PixelAt(5, h - 95);
        return true;
    }
};

TEST(PaintSurfaceWindow, AWindowTallerThanAnyBitmapPaintsWhatIsOnTheScreen) {
    ASSERT_TRUE(Window::RegisterWindowClass(WindowClassArgs{"ZelkTallSurfaceTest"}));
    // This is the bottom of the virtual screen. The window is placed with its bottom there and its
    // top 20000 rows higher.
    const int screenHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN) + GetSystemMetrics(SM_YVIRTUALSCREEN);
    constexpr int kTall = 20000;
    TallWindow window;
    ASSERT_TRUE(window.Create(
        WindowCreateArgs{"ZelkTallSurfaceTest", "", WS_POPUP | WS_VISIBLE, 0, Rect{50, screenHeight - kTall, 150, screenHeight}}));
    UpdateWindow(window.Hwnd());
    RECT placed{};
    GetWindowRect(window.Hwnd(), &placed);
    // Confirms the window really got the full height, so the expected area below holds.
    ASSERT_EQ(placed.bottom - placed.top, kTall);

    // Client row 0 is the window's top, so rows above the virtual screen's top are off screen. The
    // surface's pixels are expected to start here and run to row 20000 across all 100 columns.
    const int firstShownRow = GetSystemMetrics(SM_YVIRTUALSCREEN) - placed.top;
    EXPECT_TRUE(window.hadPixels);
    EXPECT_EQ(window.area, (Rect{0, firstShownRow, 100, kTall}));
    EXPECT_EQ(window.bandPixel & 0xFFFFFF, 0xFF0000u);
    HDC dc = GetDC(window.Hwnd());
    EXPECT_EQ(GetPixel(dc, 5, kTall - 95), RGB(255, 0, 0));
    // Row kTall − 50 lies below the band and keeps the white fill.
    EXPECT_EQ(GetPixel(dc, 5, kTall - 50), RGB(255, 255, 255));
    ReleaseDC(window.Hwnd(), dc);
    window.Destroy();
}

}  // namespace
}  // namespace zelk
