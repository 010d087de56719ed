/*
 * Loads the 100 % bitmap resource and returns it unchanged at scales where UsesLargePicture is
 * false. Otherwise it reads the large bitmap's pixels into a 32-bit top-down buffer, marks them
 * opaque, and reduces them by area into a new DIB section sized to the 100 % drawing scaled to the
 * dpi. Every failure along the way falls back to the 100 % drawing.
 */
#include "dialogs/scaled_picture_win.h"

#include <cstdint>
#include <vector>

#include "dialogs/dialog_scale.h"
#include "imaging/area_reduce.h"
#include "imaging/premultiplied_bitmap_win.h"

namespace zelk {
namespace {

// LR_CREATEDIBSECTION loads the resource as a DIB section. A missing resource gives a null bitmap
// inside the ScopedBitmap.
ScopedBitmap LoadBitmapResource(int id) {
    return ScopedBitmap(static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

}  // namespace

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP shape{};
    if (!bitmap || GetObjectW(bitmap, sizeof(shape), &shape) != sizeof(shape)) return SIZE{0, 0};
    // A top-down DIB reports a negative height, so its absolute value is returned.
    return SIZE{shape.bmWidth, shape.bmHeight < 0 ? -shape.bmHeight : shape.bmHeight};
}

ScopedBitmap LoadScaledPicture(int baseId, int largeId, UINT dpi) {
    ScopedBitmap base = LoadBitmapResource(baseId);
    if (!base || !UsesLargePicture(dpi)) return base;
    const SIZE baseSize = BitmapSize(base.Get());
    const int width = ScaledForDpi(baseSize.cx, dpi);
    const int height = ScaledForDpi(baseSize.cy, dpi);
    ScopedBitmap large = LoadBitmapResource(largeId);
    const SIZE largeSize = BitmapSize(large.Get());
    // Any load or size failure returns the 100 % drawing at its own size rather than nothing.
    if (!large || largeSize.cx <= 0 || largeSize.cy <= 0 || width <= 0 || height <= 0) return base;

    std::vector<std::uint32_t> drawn(static_cast<size_t>(largeSize.cx) * static_cast<size_t>(largeSize.cy));
    // The pixels are read as 32-bit top-down rows to match the buffer's layout. GetDIBits returns
    // the number of lines copied, and anything short of the full height counts as failure.
    BITMAPINFO readInfo = TopDown32BitInfo(largeSize.cx, largeSize.cy);
    WindowDC screen(nullptr);
    if (GetDIBits(screen.Get(), large.Get(), 0, static_cast<UINT>(largeSize.cy), drawn.data(), &readInfo,
                  DIB_RGB_COLORS) != largeSize.cy)
        return base;
    // The drawings are opaque; a 24-bit bitmap read as 32 bits has no alpha to speak of.
    for (std::uint32_t& pixel : drawn) pixel |= 0xFF000000u;

    const BITMAPINFO info = TopDown32BitInfo(width, height);
    void* bits = nullptr;
    ScopedBitmap scaled(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!scaled || !bits) return base;
    // Both views use a row stride equal to their width in pixels, as the buffers are packed 32-bit
    // rows.
    ReduceByArea(ConstPixelView{drawn.data(), largeSize.cx, largeSize.cy, largeSize.cx},
                 PixelView{static_cast<std::uint32_t*>(bits), width, height, width});
    GdiFlush();
    return scaled;
}

}  // namespace zelk
