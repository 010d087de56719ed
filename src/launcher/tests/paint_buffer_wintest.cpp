#include <gtest/gtest.h>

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

TEST(PaintBuffer, KeepsItsBitmapUntilTheWindowChangesSize) {
    WindowClassArgs cls;
    cls.className = "ZelkPaintBufferTest";
    ASSERT_TRUE(Window::RegisterWindowClass(cls));
    BufferedWindow window;
    WindowCreateArgs args;
    args.className = cls.className;
    args.bounds = Rect{10, 10, 110, 60};
    ASSERT_TRUE(window.Create(args));
    ShowWindow(window.Hwnd(), SW_SHOWNOACTIVATE);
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

}  // namespace
}  // namespace zelk
