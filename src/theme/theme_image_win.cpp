/*
 * Holds a decoded theme picture and draws it on a PaintSurface. Loading decodes the image and can
 * replace its alpha from a mask file. The pixels are then wrapped in PictureScales, whose base
 * picture becomes pixels_. Every replacement goes through SetPictures, which first frees the GDI+
 * view and the per-size cache. Drawing either stretches through a GDI+ bitmap over the shared
 * pixels, or blends a premultiplied copy sized for the destination; that copy is cached per size
 * and dropped when the source picture for the display scale changes.
 */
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
    // A mask has nothing to apply to without an image.
    if (!HasPixels()) return;
    const DecodedImage mask = DecodeImageFile(maskFile);
    if (!mask.IsValid()) return;
    // The mask is applied to a copy, so the shared pixels stay as they are unless ApplyMaskAlpha
    // succeeds.
    auto masked = std::make_shared<DecodedImage>(*pixels_);
    if (ApplyMaskAlpha(masked->View(), mask.View())) SetPixels(std::move(masked));
}

void ThemeImage::SetPixels(std::shared_ptr<const DecodedImage> pixels) {
    SetPictures(std::make_shared<PictureScales>(std::move(pixels)));
}

void ThemeImage::SetPictures(std::shared_ptr<PictureScales> pictures) {
    // Freeing first means the GDI+ view and cached copies of the old pixels are never kept with
    // the new ones.
    Free();
    pictures_ = std::move(pictures);
    // Null pictures leave the image empty.
    if (pictures_) pixels_ = pictures_->Base();
}

void ThemeImage::Free() {
    gdiplusView_.reset();
    cache_.Clear();
    cachedFrom_.reset();
    pixels_.reset();
    pictures_.reset();
}

ImageSize ThemeImage::SizeAt(DisplayScale scale) const {
    // Unscaled, or with no scaled pictures, the size is the base picture's.
    if (!pictures_ || scale.IsUnscaled()) return ImageSize{Width(), Height()};
    return pictures_->SizeAt(scale);
}

void ThemeImage::FillCache(PremultipliedBitmap& cache, const DecodedImage& source) const {
    const PixelView cached = cache.Pixels();
    // Same size: the pixels are copied as they are. Otherwise they are scaled by nearest neighbour
    // into the cache size. Both paths are then premultiplied.
    if (cached.width == source.width && cached.height == source.height) {
        std::memcpy(cached.pixels, source.pixels.data(), source.pixels.size() * sizeof(std::uint32_t));
    } else {
        ScaleNearest(source.View(), cached);
    }
    PremultiplyAll(cached);
}

void ThemeImage::DrawScaled(PaintSurface& surface, ImageSize size) {
    // The view is made once. Its stride is four bytes a pixel, so a 100-pixel row is 400 bytes.
    if (!gdiplusView_) {
        // GDI+ only reads through this view, so the shared pixels stay as decoded.
        gdiplusView_ = std::make_unique<Gdiplus::Bitmap>(
            pixels_->width, pixels_->height, pixels_->width * 4, PixelFormat32bppARGB,
            reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(pixels_->pixels.data())));
    }
    Gdiplus::Graphics graphics(surface.Dc());
    // The whole picture is stretched to size, placed at the destination's top-left corner.
    graphics.DrawImage(gdiplusView_.get(), Gdiplus::Rect(destination.left, destination.top, size.width, size.height));
}

void ThemeImage::Draw(PaintSurface& surface, const Rect& visible, ImageDrawMode mode, DisplayScale scale) {
    const std::optional<ImageSize> size = DrawableSizeOf(destination);
    if (!HasPixels() || !size) return;
    if (mode == ImageDrawMode::Scaled) {
        DrawScaled(surface, *size);
        return;
    }
    const Rect shown = Intersect(visible, destination);
    if (shown.IsEmpty()) return;
    // The base pixels are used when unscaled or when no scaled pictures exist.
    std::shared_ptr<const DecodedImage> source = scale.IsUnscaled() || !pictures_ ? pixels_ : pictures_->At(scale);
    if (!source || !source->IsValid()) return;
    // This compares pointers, so any other picture object clears the cache.
    if (source != cachedFrom_) {
        // Copies of another scale's picture: a destination of the same size would show them.
        cache_.Clear();
        cachedFrom_ = source;
    }
    const PremultipliedBitmap* cache =
        cache_.Get(*size, [this, &source](PremultipliedBitmap& fresh) { FillCache(fresh, *source); });
    if (!cache) return;
    // The source rectangle is the shown part offset from the destination: a destination left of 10
    // and a shown left of 30 start reading at x 20.
    cache->BlendTo(surface.Dc(), Point{shown.left, shown.top},
                   Rect{shown.left - destination.left, shown.top - destination.top,
                        shown.right - destination.left, shown.bottom - destination.top});
}

}  // namespace zelk
