/*
 * Provides GDI drawing surfaces backed by 32-bit top-down DIB sections, either owned by one
 * PaintSurface or borrowed from a PaintBuffer that persists across paints. A window surface calls
 * BeginPaint and works out which part of the client area lies on the virtual screen (SetArea). It
 * then makes or reuses a bitmap for just that part and shifts the memory DC's origin so client
 * coordinates land in it. The destructor copies the update rectangle to the window and calls
 * EndPaint. PaintBuffer keeps the DC, bitmap, cached screen rectangle and frame key between
 * paints, and PaintSurface reaches into it as a friend.
 */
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
    // A failed creation leaves `pixels` null, which is what HasPixels and the pixel accessors
    // test.
    pixels = bitmap ? static_cast<std::uint32_t*>(bits) : nullptr;
    return bitmap;
}

// The rectangle of every monitor together, in screen coordinates.
Rect VirtualScreenRect() {
    // The virtual screen's origin can be negative when a monitor lies left of or above the primary
    // one.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return Rect{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

constexpr int kBufferStep = 64;

// Never past what a bitmap may measure: the exact extent then.
int RoundedUp(int extent) {
    // Rounds up to a multiple of 64: 100 becomes 128, and 64 stays 64. Extents within 64 of
    // kMaxImageSide, and non-positive ones, are returned as given, so rounding never passes the
    // limit.
    if (extent <= 0 || extent > kMaxImageSide - kBufferStep) return extent;
    return (extent + kBufferStep - 1) / kBufferStep * kBufferStep;
}

}  // namespace

PaintBuffer::~PaintBuffer() { Reset(); }

void PaintBuffer::Reset() {
    // The DC gets its original bitmap back before the DIB section is freed, so the bitmap is no
    // longer selected when it goes.
    if (replacedBitmap_) SelectObject(dc_.Get(), replacedBitmap_);
    replacedBitmap_ = nullptr;
    bitmap_.Reset();
    dc_.Reset();
    pixels_ = nullptr;
    width_ = 0;
    height_ = 0;
    // The bitmap's contents are gone, so no frame key may claim them.
    keptFrame_.reset();
}

Rect PaintBuffer::Screen() {
    if (!screen_) screen_ = VirtualScreenRect();
    return *screen_;
}

std::vector<std::uint32_t> PaintBuffer::CopyPixels(int width, int height) const {
    std::vector<std::uint32_t> copy;
    if (!pixels_ || width < 0 || height < 0 || width > width_ || height > height_) return copy;
    // Pending GDI drawing is flushed so the copied values are current; in the bitmap, rows are
    // width_ values apart.
    GdiFlush();
    copy.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * width_;
        copy.insert(copy.end(), row, row + width);
    }
    return copy;
}

bool PaintBuffer::Holds(int width, int height) const {
    if (!dc_ || !bitmap_ || width > width_ || height > height_) return false;
    // Example: a 100x100 area would get a fresh 128x128 bitmap (16384 pixels). A kept 200x160
    // bitmap (32000 pixels) is within twice that and is reused; a 300x300 one is not.
    const std::int64_t fresh = std::int64_t{RoundedUp(width)} * RoundedUp(height);
    return std::int64_t{width_} * height_ <= 2 * fresh;
}

PaintSurface::PaintSurface(HWND window) : window_(window) {
    BeginWindowPaint();
    memoryDc_.Reset(CreateCompatibleDC(paintDc_));
    CreateBitmap(paintDc_);
    PlaceOrigin();
}

PaintSurface::PaintSurface(HWND window, PaintBuffer& buffer) : window_(window), buffer_(&buffer) {
    BeginWindowPaint();
    UseBuffer(paintDc_);
}

PaintSurface::PaintSurface(PaintBuffer& buffer, const Rect& clientOnScreen) : buffer_(&buffer) {
    SetArea(clientOnScreen);
    windowRect_ = clientOnScreen;
    // There is no BeginPaint here: the whole held area counts as updated, and with no window_ the
    // destructor copies nothing.
    updateRect_ = pixelArea_;
    // A null DC asks CreateCompatibleDC for a DC compatible with the screen.
    UseBuffer(nullptr);
}

void PaintSurface::UseBuffer(HDC compatibleWith) {
    PaintBuffer& buffer = *buffer_;
    const int width = pixelArea_.Width();
    const int height = pixelArea_.Height();
    // A bitmap that still holds the area is reused untouched, its contents and frame key included.
    if (!buffer.Holds(width, height)) {
        buffer.Reset();
        buffer.dc_.Reset(CreateCompatibleDC(compatibleWith));
        // A little room to grow, so a window that grows notch by notch does not make a fresh
        // bitmap for every notch.
        const int keptWidth = RoundedUp(width);
        const int keptHeight = RoundedUp(height);
        // The kept extents are recorded even if the bitmap then fails. Holds still refuses because
        // bitmap_ is empty, so the next paint tries again.
        buffer.width_ = keptWidth;
        buffer.height_ = keptHeight;
        if (buffer.dc_ && IsDrawableImageSize(keptWidth, keptHeight)) {
            buffer.bitmap_.Reset(CreateTopDownBitmap(compatibleWith ? compatibleWith : buffer.dc_.Get(), keptWidth,
                                                     keptHeight, buffer.pixels_));
            // The DC's original bitmap is remembered for Reset to select back.
            if (buffer.bitmap_) buffer.replacedBitmap_ = SelectObject(buffer.dc_.Get(), buffer.bitmap_.Get());
        }
    }
    pixels_ = buffer.pixels_;
    // The stride is the kept bitmap's width, which can exceed the area's width.
    stride_ = buffer.width_;
    PlaceOrigin();
}

void PaintSurface::BeginWindowPaint() {
    paintDc_ = BeginPaint(window_, &paint_);
    RECT client{};
    RECT bounds{};
    GetClientRect(window_, &client);
    GetWindowRect(window_, &bounds);
    POINT corner{0, 0};
    ClientToScreen(window_, &corner);
    SetArea(Rect{corner.x, corner.y, corner.x + client.right - client.left, corner.y + client.bottom - client.top});
    windowRect_ = ToRect(bounds);
    // Clipped to the held area, so the destructor's copy reads only pixels the bitmap holds.
    updateRect_ = Intersect(ToRect(paint_.rcPaint), pixelArea_);
}

void PaintSurface::SetArea(const Rect& clientOnScreen) {
    width_ = clientOnScreen.Width();
    height_ = clientOnScreen.Height();
    clientRect_ = Rect{0, 0, width_, height_};
    // Only what can be seen is held and painted: the client area within the screen.
    const Rect onScreen = buffer_ ? buffer_->Screen() : VirtualScreenRect();
    // The screen rectangle in client coordinates. With the screen at 0,0,1920,1080 and the client
    // at (100,-50), it is -100,50,1820,1130, so a client 500 high holds rows 50 to 500.
    const Rect screen{onScreen.left - clientOnScreen.left, onScreen.top - clientOnScreen.top,
                      onScreen.right - clientOnScreen.left, onScreen.bottom - clientOnScreen.top};
    pixelArea_ = Intersect(clientRect_, screen);
    // An off-screen client area gets a zero rectangle rather than an inverted or shifted empty
    // one.
    if (pixelArea_.IsEmpty()) pixelArea_ = Rect{};
}

void PaintSurface::PlaceOrigin() {
    // Client coordinates land in the bitmap, whose first pixel is the area's top-left corner.
    if (Dc()) SetWindowOrgEx(Dc(), pixelArea_.left, pixelArea_.top, nullptr);
}

PaintSurface::PaintSurface(int width, int height) : width_(width), height_(height) {
    clientRect_ = Rect{0, 0, width, height};
    windowRect_ = clientRect_;
    updateRect_ = clientRect_;
    pixelArea_ = clientRect_;
    memoryDc_.Reset(CreateCompatibleDC(nullptr));
    CreateBitmap(nullptr);
}

void PaintSurface::CreateBitmap(HDC compatibleWith) {
    const int width = pixelArea_.Width();
    const int height = pixelArea_.Height();
    // No bitmap is made for a refused size or a failed DC; pixels_ then stays null and drawing is
    // invisible.
    if (!IsDrawableImageSize(width, height) || !memoryDc_) return;
    bitmap_.Reset(CreateTopDownBitmap(compatibleWith ? compatibleWith : memoryDc_.Get(), width, height, pixels_));
    if (bitmap_) replacedBitmap_ = SelectObject(memoryDc_.Get(), bitmap_.Get());
    stride_ = width;
}

PaintSurface::~PaintSurface() {
    if (window_) {
        const int oldMode = SetStretchBltMode(paintDc_, COLORONCOLOR);
        if (pixels_ && !updateRect_.IsEmpty()) {
            // Source and destination use the same client coordinates, since the memory DC's origin
            // was moved to the area's corner.
            BitBlt(paintDc_, updateRect_.left, updateRect_.top, updateRect_.Width(), updateRect_.Height(), Dc(),
                   updateRect_.left, updateRect_.top, SRCCOPY);
        }
        // SetStretchBltMode returns 0 on failure, in which case there is nothing to restore.
        if (oldMode) SetStretchBltMode(paintDc_, oldMode);
    }
    // Deselects the surface's own bitmap. A buffer surface leaves replacedBitmap_ null, so its
    // bitmap stays selected in the buffer for the next paint.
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

PixelView PaintSurface::AreaPixels() {
    return PixelView{Pixels(), pixelArea_.Width(), pixelArea_.Height(), stride_};
}

std::uint32_t PaintSurface::PixelAt(int x, int y) {
    // With no bitmap, or outside the held area, the result is 0. Inside, the point is offset by
    // the area's corner, and rows are stride_ apart.
    if (!pixels_ || !pixelArea_.Contains(Point{x, y})) return 0;
    return Pixels()[static_cast<size_t>(y - pixelArea_.top) * static_cast<size_t>(stride_) +
                    static_cast<size_t>(x - pixelArea_.left)];
}

ColorRef PaintSurface::ColorAt(int x, int y) {
    const std::uint32_t argb = PixelAt(x, y);
    // Reorders 0xAARRGGBB into MakeRgb's red, green and blue arguments.
    return MakeRgb(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                   static_cast<int>(argb & 0xFF));
}

}  // namespace zelk
