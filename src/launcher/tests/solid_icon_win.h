// Entry images of one colour for the launcher's tests.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "catalog/entry_image_win.h"
#include "framework/handles_win.h"
#include "imaging/image_math.h"

namespace zelk {

// A 32 x 32 icon of one opaque colour.
inline std::shared_ptr<EntryImage> SolidIcon(ColorRef color) {
    // Each pixel is 0xAARRGGBB with alpha 0xFF, so pure red gives 0xFFFF0000.
    std::vector<std::uint32_t> pixels(32 * 32, 0xFF000000u | (static_cast<std::uint32_t>(RedOf(color)) << 16) |
                                                    (static_cast<std::uint32_t>(GreenOf(color)) << 8) |
                                                    static_cast<std::uint32_t>(BlueOf(color)));
    ScopedBitmap colour(CreateBitmap(32, 32, 1, 32, pixels.data()));
    // One bit per pixel gives 32 * 32 / 8 = 128 bytes; an all-clear AND mask lets the colour
    // bitmap show at every pixel.
    std::vector<std::uint8_t> maskBits(32 * 32 / 8, 0);
    ScopedBitmap mask(CreateBitmap(32, 32, 1, 1, maskBits.data()));
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colour.Get();
    info.hbmMask = mask.Get();
    ScopedIcon icon(CreateIconIndirect(&info));
    // When CreateIconIndirect fails the result is nullptr, not an image.
    return icon ? EntryImage::FromIcon(icon.Get()) : nullptr;
}

}  // namespace zelk
