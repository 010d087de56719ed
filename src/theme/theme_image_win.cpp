#include "theme/theme_image_win.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstring>

#include "imaging/paint_surface_win.h"

namespace zelk {

ThemeImage::ThemeImage() = default;
ThemeImage::~ThemeImage() = default;

void ThemeImage::Load(const std::string& imageFile, const std::optional<std::string>& maskFile) {
    LoadImageFile(imageFile);
    if (maskFile) ApplyMaskFile(*maskFile);
}

void ThemeImage::LoadImageFile(const std::string& imageFile) {
    SetPixels(std::make_shared<const DecodedImage>(DecodeImageFile(imageFile)));
}

void ThemeImage::ApplyMaskFile(const std::string& maskFile) {
    if (!HasPixels()) return;
    const DecodedImage mask = DecodeImageFile(maskFile);
    if (!mask.IsValid()) return;
    auto masked = std::make_shared<DecodedImage>(*pixels_);
    if (ApplyMaskAlpha(masked->View(), mask.View())) SetPixels(std::move(masked));
}

void ThemeImage::SetPixels(std::shared_ptr<const DecodedImage> pixels) {
    Free();
    pixels_ = std::move(pixels);
}

void ThemeImage::Free() {
    gdiplusView_.reset();
    cache_.Clear();
    pixels_.reset();
}

void ThemeImage::FillCache(PremultipliedBitmap& cache) const {
    const PixelView cached = cache.Pixels();
    if (cached.width == pixels_->width && cached.height == pixels_->height) {
        std::memcpy(cached.pixels, pixels_->pixels.data(), pixels_->pixels.size() * sizeof(std::uint32_t));
    } else {
        ScaleNearest(pixels_->View(), cached);
    }
    PremultiplyAll(cached);
}

void ThemeImage::DrawScaled(PaintSurface& surface, ImageSize size) {
    if (!gdiplusView_) {
        // GDI+ only reads through this view, so the shared pixels stay as decoded.
        gdiplusView_ = std::make_unique<Gdiplus::Bitmap>(
            pixels_->width, pixels_->height, pixels_->width * 4, PixelFormat32bppARGB,
            reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(pixels_->pixels.data())));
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
    const Rect shown = Intersect(visible, destination);
    if (shown.IsEmpty()) return;
    const PremultipliedBitmap* cache = cache_.Get(*size, [this](PremultipliedBitmap& fresh) { FillCache(fresh); });
    if (!cache) return;
    cache->BlendTo(surface.Dc(), Point{shown.left, shown.top},
                   Rect{shown.left - destination.left, shown.top - destination.top,
                        shown.right - destination.left, shown.bottom - destination.top});
}

}  // namespace zelk
