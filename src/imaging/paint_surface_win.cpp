#include "imaging/paint_surface_win.h"

#include "imaging/image_math.h"
#include "imaging/premultiplied_bitmap_win.h"

namespace zelk {
namespace {

Rect ToRect(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

// A 32-bit top-down DIB section of the given size; its pixels are returned in `pixels`.
HBITMAP CreateTopDownBitmap(HDC compatibleWith, int width, int height, std::uint32_t*& pixels) {
    const BITMAPINFO info = TopDown32BitInfo(width, height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(compatibleWith, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = bitmap ? static_cast<std::uint32_t*>(bits) : nullptr;
    return bitmap;
}

}  // namespace

PaintBuffer::~PaintBuffer() { Reset(); }

void PaintBuffer::Reset() {
    if (replacedBitmap_) SelectObject(dc_.Get(), replacedBitmap_);
    replacedBitmap_ = nullptr;
    bitmap_.Reset();
    dc_.Reset();
    pixels_ = nullptr;
    width_ = 0;
    height_ = 0;
}

PaintSurface::PaintSurface(HWND window) : window_(window) {
    BeginWindowPaint();
    memoryDc_.Reset(CreateCompatibleDC(paintDc_));
    CreateBitmap(paintDc_);
}

PaintSurface::PaintSurface(HWND window, PaintBuffer& buffer) : window_(window), buffer_(&buffer) {
    BeginWindowPaint();
    if (!buffer.dc_ || !buffer.bitmap_ || buffer.width_ != width_ || buffer.height_ != height_) {
        buffer.Reset();
        buffer.dc_.Reset(CreateCompatibleDC(paintDc_));
        buffer.width_ = width_;
        buffer.height_ = height_;
        if (buffer.dc_ && IsDrawableImageSize(width_, height_)) {
            buffer.bitmap_.Reset(CreateTopDownBitmap(paintDc_, width_, height_, buffer.pixels_));
            if (buffer.bitmap_) buffer.replacedBitmap_ = SelectObject(buffer.dc_.Get(), buffer.bitmap_.Get());
        }
    }
    pixels_ = buffer.pixels_;
}

void PaintSurface::BeginWindowPaint() {
    paintDc_ = BeginPaint(window_, &paint_);
    updateRect_ = ToRect(paint_.rcPaint);
    RECT client{};
    RECT bounds{};
    GetClientRect(window_, &client);
    GetWindowRect(window_, &bounds);
    clientRect_ = ToRect(client);
    windowRect_ = ToRect(bounds);
    width_ = client.right - client.left;
    height_ = client.bottom - client.top;
}

PaintSurface::PaintSurface(int width, int height) : width_(width), height_(height) {
    clientRect_ = Rect{0, 0, width, height};
    windowRect_ = clientRect_;
    updateRect_ = clientRect_;
    memoryDc_.Reset(CreateCompatibleDC(nullptr));
    CreateBitmap(nullptr);
}

void PaintSurface::CreateBitmap(HDC compatibleWith) {
    if (!IsDrawableImageSize(width_, height_) || !memoryDc_) return;
    bitmap_.Reset(CreateTopDownBitmap(compatibleWith ? compatibleWith : memoryDc_.Get(), width_, height_, pixels_));
    if (bitmap_) replacedBitmap_ = SelectObject(memoryDc_.Get(), bitmap_.Get());
}

PaintSurface::~PaintSurface() {
    if (window_) {
        const int oldMode = SetStretchBltMode(paintDc_, COLORONCOLOR);
        if (pixels_) {
            BitBlt(paintDc_, updateRect_.left, updateRect_.top, updateRect_.Width(), updateRect_.Height(), Dc(),
                   updateRect_.left, updateRect_.top, SRCCOPY);
        }
        if (oldMode) SetStretchBltMode(paintDc_, oldMode);
    }
    if (replacedBitmap_) SelectObject(memoryDc_.Get(), replacedBitmap_);
    if (window_) EndPaint(window_, &paint_);
    // The bitmap and the memory DC are freed by their owners, bitmap first.
    bitmap_.Reset();
    memoryDc_.Reset();
}

std::uint32_t* PaintSurface::Pixels() {
    GdiFlush();
    return pixels_;
}

std::uint32_t PaintSurface::PixelAt(int x, int y) {
    if (!pixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return Pixels()[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

ColorRef PaintSurface::ColorAt(int x, int y) {
    const std::uint32_t argb = PixelAt(x, y);
    return MakeRgb(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                   static_cast<int>(argb & 0xFF));
}

}  // namespace zelk
