#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "framework/window_win.h"
#include "imaging/paint_surface_win.h"

namespace zelk {
namespace {

// A window that paints itself in one colour through a kept buffer and remembers where the
// buffer's pixels were.
class BufferedWindow final : public Window {
public:
    ColorRef color = MakeRgb(10, 200, 30);
    std::vector<const std::uint32_t*> pixelsSeen;
    PaintBuffer buffer;

protected:
    bool OnPaint() override {
        PaintSurface surface(Hwnd(), buffer);
        ScopedBrush brush(CreateSolidBrush(color));
        RECT all{0, 0, surface.Width(), surface.Height()};
        FillRect(surface.Dc(), &all, brush.Get());
        pixelsSeen.push_back(surface.Pixels());
        return true;
    }
    bool OnEraseBackground(HDC) override { return true; }
};

ColorRef WindowPixel(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return pixel;
}

// Shows `window` at 10,10, 100 x 50 pixels, without activating it.
bool CreateShown(Window& window, const char* className) {
    WindowClassArgs cls;
    cls.className = className;
    if (!Window::RegisterWindowClass(cls)) return false;
    WindowCreateArgs args;
    args.className = className;
    args.bounds = Rect{10, 10, 110, 60};
    if (!window.Create(args)) return false;
    ShowWindow(window.Hwnd(), SW_SHOWNOACTIVATE);
    return true;
}

TEST(PaintBuffer, KeepsItsBitmapUntilTheWindowChangesSize) {
    BufferedWindow window;
    ASSERT_TRUE(CreateShown(window, "ZelkPaintBufferTest"));
    UpdateWindow(window.Hwnd());
    EXPECT_EQ(WindowPixel(window.Hwnd(), 50, 20), window.color);

    window.color = MakeRgb(200, 20, 20);
    InvalidateRect(window.Hwnd(), nullptr, FALSE);
    UpdateWindow(window.Hwnd());
    EXPECT_EQ(WindowPixel(window.Hwnd(), 50, 20), window.color);
    ASSERT_EQ(window.pixelsSeen.size(), 2u);
    ASSERT_NE(window.pixelsSeen[0], nullptr);
    EXPECT_EQ(window.pixelsSeen[1], window.pixelsSeen[0]);

    SetWindowPos(window.Hwnd(), nullptr, 0, 0, 300, 80, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    window.color = MakeRgb(20, 20, 200);
    InvalidateRect(window.Hwnd(), nullptr, FALSE);
    UpdateWindow(window.Hwnd());
    EXPECT_EQ(WindowPixel(window.Hwnd(), 250, 70), window.color);
    ShowWindow(window.Hwnd(), SW_HIDE);
}

// Paints its left half through GDI and its right half straight into the pixels, so rows that
// land at the wrong place in a kept, wider bitmap show on the screen.
class SplitWindow final : public Window {
public:
    static constexpr ColorRef kLeft = MakeRgb(10, 200, 30);
    static constexpr ColorRef kRight = MakeRgb(200, 40, 90);
    struct Seen {
        const std::uint32_t* pixels;
        int stride;
    };
    std::vector<Seen> seen;
    PaintBuffer buffer;

protected:
    bool OnPaint() override {
        PaintSurface surface(Hwnd(), buffer);
        ScopedBrush brush(CreateSolidBrush(kLeft));
        RECT left{0, 0, surface.Width() / 2, surface.Height()};
        FillRect(surface.Dc(), &left, brush.Get());
        const PixelView pixels = surface.AreaPixels();
        const auto right = static_cast<std::uint32_t>(0xFF000000u | (RedOf(kRight) << 16) | (GreenOf(kRight) << 8) |
                                                      BlueOf(kRight));
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = surface.Width() / 2; x < pixels.width; ++x) pixels.Row(y)[x] = right;
        }
        seen.push_back(Seen{surface.Pixels(), surface.Stride()});
        return true;
    }
    bool OnEraseBackground(HDC) override { return true; }
};

TEST(PaintBuffer, KeepsItsBitmapWhileTheWindowGrowsAndShrinksANotch) {
    SplitWindow window;
    ASSERT_TRUE(CreateShown(window, "ZelkPaintBufferNotchTest"));
    struct Step {
        int width;
        int height;
    };
    // Wider by a wheel notch, back, then far smaller.
    const Step steps[] = {{100, 50}, {130, 50}, {100, 50}, {130, 50}, {20, 10}};
    for (const Step& step : steps) {
        SetWindowPos(window.Hwnd(), nullptr, 0, 0, step.width, step.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(window.Hwnd(), nullptr, FALSE);
        UpdateWindow(window.Hwnd());
        EXPECT_EQ(WindowPixel(window.Hwnd(), 2, step.height - 2), SplitWindow::kLeft) << step.width;
        EXPECT_EQ(WindowPixel(window.Hwnd(), step.width - 2, step.height - 2), SplitWindow::kRight) << step.width;
        EXPECT_EQ(WindowPixel(window.Hwnd(), step.width - 2, 1), SplitWindow::kRight) << step.width;
    }
    ASSERT_EQ(window.seen.size(), std::size(steps));
    // The bitmap made for the wider window serves the narrower one and the wider one again.
    EXPECT_GE(window.seen[1].stride, 130);
    EXPECT_EQ(window.seen[2].pixels, window.seen[1].pixels);
    EXPECT_EQ(window.seen[3].pixels, window.seen[1].pixels);
    EXPECT_EQ(window.seen[2].stride, window.seen[1].stride);
    // A far smaller window does not keep the large bitmap.
    EXPECT_LT(window.seen[4].stride, window.seen[3].stride);
    ShowWindow(window.Hwnd(), SW_HIDE);
}

}  // namespace
}  // namespace zelk
