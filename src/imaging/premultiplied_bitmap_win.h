// A 32-bit top-down DIB section holding premultiplied ARGB pixels, selected into a memory DC of
// its own, so drawing it is one AlphaBlend (per-pixel alpha, source over) - the fastest way GDI
// composites an image 1:1.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "framework/geometry.h"
#include "framework/handles_win.h"
#include "imaging/image_math.h"

namespace zelk {

// Describes a 32-bit top-down bitmap of the given size: rows in memory from top to bottom, one
// 0xAARRGGBB value per pixel.
BITMAPINFO TopDown32BitInfo(int width, int height);

class PremultipliedBitmap {
public:
    // Fresh pixels, all transparent black. False (and empty) for a size IsDrawableImageSize refuses
    // or when GDI has no memory for it.
    bool Create(int width, int height);
    void Reset();

    bool IsValid() const { return bitmap_.IsValid(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    HDC Dc() const { return dc_.Get(); }
    // The pixels, after flushing pending GDI drawing into them.
    PixelView Pixels();

    // Composites the part of this bitmap at `source` onto `target` with its top-left at `at`;
    // the part is first cut to the bitmap.
    void BlendTo(HDC target, Point at, const Rect& source) const;

private:
    // Declared before the DC, so the DC (which holds the bitmap selected) goes first.
    ScopedBitmap bitmap_;
    ScopedDC dc_;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// Premultiplied copies of one picture at the few sizes it was drawn at last. One part of a theme
// is often drawn at two or three sizes in one paint (category blocks of different heights), so
// keeping a single size would rebuild a copy on every draw.
class SizedBitmapCache {
public:
    static constexpr size_t kSizesKept = 4;

    // The copy at `size`; `fill` draws it into a fresh, transparent bitmap when there is none yet
    // (the least recently used size then makes room). Null for a size IsDrawableImageSize refuses.
    PremultipliedBitmap* Get(ImageSize size, const std::function<void(PremultipliedBitmap&)>& fill);
    void Clear() { bitmaps_.clear(); }
    // How many copies were made so far.
    int BuildCount() const { return builds_; }

private:
    std::vector<PremultipliedBitmap> bitmaps_;  // most recently used first
    int builds_ = 0;
};

}  // namespace zelk
