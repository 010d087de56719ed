// A 32-bit top-down DIB section holding premultiplied ARGB pixels, selected into a memory DC of
// its own, so drawing it is one AlphaBlend (per-pixel alpha, source over) - the fastest way GDI
// composites an image 1:1.
#pragma once

#include <windows.h>

#include "framework/geometry.h"
#include "framework/handles_win.h"
#include "theme/image_math.h"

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

}  // namespace zelk
