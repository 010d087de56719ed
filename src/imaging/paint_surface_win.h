// The off-screen surface a window paints on. Everything is drawn into a 32-bit top-down DIB
// section and reaches the screen in one copy when the surface goes away, so a layered window
// never shows a half-drawn state. A window's surface holds only the part of its client area that
// lies on the screen: drawing is in client coordinates whatever the window's size, and a window
// far taller than any bitmap GDI makes still paints what is seen. A surface made from a size alone
// paints nothing anywhere: it serves pictures made without a window (the render tool, tests).
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/geometry.h"
#include "framework/handles_win.h"
#include "imaging/image_math.h"

namespace zelk {

// The off-screen bitmap of a window kept from one paint to the next. A fresh bitmap costs the
// first touch of every one of its pages (milliseconds for a launcher-sized one under Wine); a kept
// one costs nothing. A bitmap at least as large as the window is kept while it holds at most twice
// the window's pixels, so a window that grows and shrinks by a wheel notch keeps its bitmap, and a
// much smaller window does not hold on to a large one. The screen's extent, which bounds what is
// painted, is kept too: asking for it costs a third of a millisecond under Wine.
// The window's painter may name the complete frame the bitmap holds by a key of its own, so that a
// paint of the same frame only copies it to the screen.
class PaintBuffer {
public:
    PaintBuffer() = default;
    ~PaintBuffer();
    PaintBuffer(const PaintBuffer&) = delete;
    PaintBuffer& operator=(const PaintBuffer&) = delete;

    // The next paint asks the system for the screen's extent again; for when the display changed.
    void ForgetScreen() {
        screen_.reset();
        keptFrame_.reset();
    }

    // The key of the complete frame the bitmap holds: none after a paint that drew only part of
    // it, or once the bitmap was made anew.
    std::optional<std::uint64_t> KeptFrame() const { return keptFrame_; }
    void KeepFrame(std::optional<std::uint64_t> key) { keptFrame_ = key; }

    // The bitmap's first `width` x `height` pixels, rows top to bottom, as the last paint left
    // them (the painted area starts there); empty when the bitmap is smaller.
    std::vector<std::uint32_t> CopyPixels(int width, int height) const;

private:
    friend class PaintSurface;
    void Reset();
    bool Holds(int width, int height) const;
    Rect Screen();

    // Declared before the DC, so the DC (which holds the bitmap selected) goes first.
    ScopedBitmap bitmap_;
    ScopedDC dc_;
    HGDIOBJ replacedBitmap_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::optional<Rect> screen_;
    std::optional<std::uint64_t> keptFrame_;
};

class PaintSurface {
public:
    // Starts painting the window (BeginPaint); the surface has the client area's size.
    explicit PaintSurface(HWND window);
    // The same, drawing into `buffer`, which outlives the surface and is reused by the next paint.
    PaintSurface(HWND window, PaintBuffer& buffer);
    // A frame painted ahead into `buffer` for a window whose client area will lie at
    // `clientOnScreen`: it holds what of that area is on the screen, all of it to be painted, and
    // nothing reaches any window.
    PaintSurface(PaintBuffer& buffer, const Rect& clientOnScreen);
    // An off-screen surface of the given size; its update rectangle is the whole surface.
    PaintSurface(int width, int height);
    // Copies the update rectangle to the window and ends painting (window surfaces only).
    ~PaintSurface();

    PaintSurface(const PaintSurface&) = delete;
    PaintSurface& operator=(const PaintSurface&) = delete;

    // The memory device context: every drawing call made on it, in client coordinates, lands in
    // the surface.
    HDC Dc() const { return buffer_ ? buffer_->dc_.Get() : memoryDc_.Get(); }
    // The client area's size.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The part of the client area the pixels hold (the whole of it for a surface made from a size).
    Rect PixelArea() const { return pixelArea_; }
    // The pixels of PixelArea(), flushed: the view's first pixel is PixelArea()'s top-left corner.
    PixelView AreaPixels();
    // False when the bitmap could not be made (an empty or absurd size); drawing is then harmless
    // but invisible.
    bool HasPixels() const { return pixels_ != nullptr; }

    // Pixels as 0xAARRGGBB values, rows top to bottom, Stride() values apart. Pending GDI drawing
    // is flushed first so the values are current.
    std::uint32_t* Pixels();
    // Values from one row of Pixels() to the next: PixelArea().Width(), or more when a window's
    // kept bitmap is wider than the area.
    int Stride() const { return stride_; }
    // The pixel at client point (x, y); 0 outside PixelArea().
    std::uint32_t PixelAt(int x, int y);
    // Red in the low byte, like the COLORREF the drawing calls take; alpha dropped.
    ColorRef ColorAt(int x, int y);

    // The rectangle to paint: the paint's update rectangle within PixelArea().
    Rect UpdateRect() const { return updateRect_; }
    const PAINTSTRUCT& PaintInfo() const { return paint_; }
    HWND Window() const { return window_; }
    Rect ClientRect() const { return clientRect_; }
    Rect WindowRect() const { return windowRect_; }

private:
    void BeginWindowPaint();
    // What of the client area, lying at `clientOnScreen`, the screen shows.
    void SetArea(const Rect& clientOnScreen);
    void UseBuffer(HDC compatibleWith);
    void CreateBitmap(HDC compatibleWith);
    void PlaceOrigin();

    HWND window_ = nullptr;
    PAINTSTRUCT paint_{};
    HDC paintDc_ = nullptr;
    Rect clientRect_{};
    Rect windowRect_{};
    Rect updateRect_{};
    Rect pixelArea_{};
    int width_ = 0;
    int height_ = 0;
    ScopedDC memoryDc_;
    ScopedBitmap bitmap_;
    HGDIOBJ replacedBitmap_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    int stride_ = 0;
    PaintBuffer* buffer_ = nullptr;
};

}  // namespace zelk
