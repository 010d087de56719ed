/*
 * Wraps a 32-bit top-down DIB section selected into its own memory DC, holding premultiplied ARGB
 * that BlendTo composites onto another DC with per-pixel alpha. SizedBitmapCache keeps a few such
 * bitmaps keyed by size, most recently used first. It fills each one through a callback only when
 * it is first made.
 */
#include "imaging/premultiplied_bitmap_win.h"

#include <algorithm>

namespace zelk {

BITMAPINFO TopDown32BitInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes rows run top to bottom.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

bool PremultipliedBitmap::Create(int width, int height) {
    // Reset first, so a failure leaves the object empty.
    Reset();
    if (!IsDrawableImageSize(width, height)) return false;
    const BITMAPINFO info = TopDown32BitInfo(width, height);
    void* bits = nullptr;
    ScopedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ScopedDC dc(CreateCompatibleDC(nullptr));
    // On failure, the locals free whatever was made.
    if (!bitmap || !dc || !bits) return false;
    SelectObject(dc.Get(), bitmap.Get());
    bitmap_ = std::move(bitmap);
    dc_ = std::move(dc);
    pixels_ = static_cast<std::uint32_t*>(bits);
    width_ = width;
    height_ = height;
    return true;
}

void PremultipliedBitmap::Reset() {
    dc_.Reset();
    bitmap_.Reset();
    pixels_ = nullptr;
    width_ = 0;
    height_ = 0;
}

PixelView PremultipliedBitmap::Pixels() {
    GdiFlush();
    return PixelView{pixels_, width_, height_, width_};
}

void PremultipliedBitmap::BlendTo(HDC target, Point at, const Rect& source) const {
    // Example: source -10,0,50,50 on a 40x40 bitmap clips to 0,0,40,40 and is drawn 10 pixels
    // right of `at`.
    const Rect part = Intersect(source, Rect{0, 0, width_, height_});
    if (!IsValid() || part.IsEmpty()) return;
    // Per-pixel source alpha with constant alpha 255, which expects premultiplied pixels.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(target, at.x + (part.left - source.left), at.y + (part.top - source.top), part.Width(),
               part.Height(), dc_.Get(), part.left, part.top, part.Width(), part.Height(), blend);
}

PremultipliedBitmap* SizedBitmapCache::Get(ImageSize size, const std::function<void(PremultipliedBitmap&)>& fill) {
    const auto found = std::find_if(bitmaps_.begin(), bitmaps_.end(), [size](const PremultipliedBitmap& b) {
        return b.Width() == size.width && b.Height() == size.height;
    });
    if (found != bitmaps_.end()) {
        // A hit moves to the front, keeping the most recently used first.
        std::rotate(bitmaps_.begin(), found, found + 1);
        return &bitmaps_.front();
    }
    PremultipliedBitmap fresh;
    // On failure, fill is not called and the cache is unchanged.
    if (!fresh.Create(size.width, size.height)) return nullptr;
    fill(fresh);
    ++builds_;
    // When full, the least recently used size, at the back, is dropped.
    if (bitmaps_.size() == kSizesKept) bitmaps_.pop_back();
    bitmaps_.insert(bitmaps_.begin(), std::move(fresh));
    return &bitmaps_.front();
}

}  // namespace zelk
