// The off-screen surface a window paints on. Everything is drawn into a 32-bit top-down DIB
// section and reaches the screen in one copy when the surface goes away, so a layered window
// never shows a half-drawn state. A surface made from a size alone paints nothing anywhere: it
// serves pictures made without a window (the render tool, tests).
#pragma once

#include <windows.h>

#include <cstdint>

#include "framework/geometry.h"
#include "framework/handles_win.h"

namespace zelk {

// The off-screen bitmap of a window kept from one paint to the next. A fresh bitmap costs the
// first touch of every one of its pages (milliseconds for a launcher-sized one under Wine); a kept
// one costs nothing. It is made anew only when the window's size changed.
class PaintBuffer {
public:
    PaintBuffer() = default;
    ~PaintBuffer();
    PaintBuffer(const PaintBuffer&) = delete;
    PaintBuffer& operator=(const PaintBuffer&) = delete;

private:
    friend class PaintSurface;
    void Reset();

    // Declared before the DC, so the DC (which holds the bitmap selected) goes first.
    ScopedBitmap bitmap_;
    ScopedDC dc_;
    HGDIOBJ replacedBitmap_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

class PaintSurface {
public:
    // Starts painting the window (BeginPaint); the surface has the client area's size.
    explicit PaintSurface(HWND window);
    // The same, drawing into `buffer`, which outlives the surface and is reused by the next paint.
    PaintSurface(HWND window, PaintBuffer& buffer);
    // An off-screen surface of the given size; its update rectangle is the whole surface.
    PaintSurface(int width, int height);
    // Copies the update rectangle to the window and ends painting (window surfaces only).
    ~PaintSurface();

    PaintSurface(const PaintSurface&) = delete;
    PaintSurface& operator=(const PaintSurface&) = delete;

    // The memory device context: every drawing call made on it lands in the surface.
    HDC Dc() const { return buffer_ ? buffer_->dc_.Get() : memoryDc_.Get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // False when the bitmap could not be made (an empty or absurd size); drawing is then harmless
    // but invisible.
    bool HasPixels() const { return pixels_ != nullptr; }

    // Pixels as 0xAARRGGBB values, rows top to bottom, Width() values apart. Pending GDI drawing
    // is flushed first so the values are current.
    std::uint32_t* Pixels();
    std::uint32_t PixelAt(int x, int y);
    // Red in the low byte, like the COLORREF the drawing calls take; alpha dropped.
    ColorRef ColorAt(int x, int y);

    Rect UpdateRect() const { return updateRect_; }
    const PAINTSTRUCT& PaintInfo() const { return paint_; }
    HWND Window() const { return window_; }
    Rect ClientRect() const { return clientRect_; }
    Rect WindowRect() const { return windowRect_; }

private:
    void BeginWindowPaint();
    void CreateBitmap(HDC compatibleWith);

    HWND window_ = nullptr;
    PAINTSTRUCT paint_{};
    HDC paintDc_ = nullptr;
    Rect clientRect_{};
    Rect windowRect_{};
    Rect updateRect_{};
    int width_ = 0;
    int height_ = 0;
    ScopedDC memoryDc_;
    ScopedBitmap bitmap_;
    HGDIOBJ replacedBitmap_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    PaintBuffer* buffer_ = nullptr;
};

}  // namespace zelk
