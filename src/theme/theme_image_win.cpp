#include "theme/theme_image_win.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstring>

#include "theme/paint_surface_win.h"

namespace zelk {

ThemeImage::ThemeImage() = default;
ThemeImage::~ThemeImage() = default;

void ThemeImage::Load(const std::string& imageFile, const std::optional<std::string>& maskFile) {
    LoadImageFile(imageFile);
    if (maskFile) ApplyMaskFile(*maskFile);
}

void ThemeImage::LoadImageFile(const std::string& imageFile) {
    Free();
    pixels_ = DecodeImageFile(imageFile);
}

void ThemeImage::ApplyMaskFile(const std::string& maskFile) {
    if (!HasPixels()) return;
    const DecodedImage mask = DecodeImageFile(maskFile);
    if (mask.IsValid()) ApplyMaskAlpha(pixels_.View(), mask.View());
}

void ThemeImage::Free() {
    gdiplusView_.reset();
    cache_.Reset();
    pixels_ = DecodedImage{};
}

bool ThemeImage::EnsureCache(int width, int height) {
    if (cache_.IsValid() && cache_.Width() == width && cache_.Height() == height) return true;
    if (!cache_.Create(width, height)) return false;
    ++cacheBuilds_;
    const PixelView cached = cache_.Pixels();
    if (width == pixels_.width && height == pixels_.height) {
        std::memcpy(cached.pixels, pixels_.pixels.data(), pixels_.pixels.size() * sizeof(std::uint32_t));
    } else {
        ScaleNearest(pixels_.View(), cached);
    }
    PremultiplyAll(cached);
    return true;
}

void ThemeImage::DrawScaled(PaintSurface& surface, ImageSize size) {
    if (!gdiplusView_) {
        gdiplusView_ = std::make_unique<Gdiplus::Bitmap>(pixels_.width, pixels_.height, pixels_.width * 4,
                                                         PixelFormat32bppARGB,
                                                         reinterpret_cast<BYTE*>(pixels_.pixels.data()));
    }
    Gdiplus::Graphics graphics(surface.Dc());
    graphics.DrawImage(gdiplusView_.get(), Gdiplus::Rect(destination.left, destination.top, size.width, size.height));
}

void ThemeImage::Draw(PaintSurface& surface, const Rect& visible, ImageDrawMode mode) {
    const std::optional<ImageSize> size = DrawableSizeOf(destination);
    if (!HasPixels() || !size) return;
    if (mode == ImageDrawMode::Scaled) {
        DrawScaled(surface, *size);
        return;
    }
    if (!EnsureCache(size->width, size->height)) return;
    const Rect shown = Intersect(visible, destination);
    if (shown.IsEmpty()) return;
    cache_.BlendTo(surface.Dc(), Point{shown.left, shown.top},
                   Rect{shown.left - destination.left, shown.top - destination.top,
                        shown.right - destination.left, shown.bottom - destination.top});
}

}  // namespace zelk
