// The image of one bitmap part: decoded once into straight ARGB pixels (with the mask's blue
// channel as alpha when a mask of the same size is given), then drawn either from a
// nearest-neighbour copy cached at the destination size - built once per size and composited
// 1:1 - or scaled by GDI+ on every draw. At a display scale other than 100 % the cached copy is
// made from the picture at that scale (PictureScales), so a part sized for the scale shows the
// picture's pixels 1:1.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/geometry.h"
#include "imaging/image_decode_win.h"
#include "imaging/premultiplied_bitmap_win.h"
#include "theme/picture_scales.h"
#include "theme/theme_manager.h"

namespace Gdiplus {
class Bitmap;
}

namespace zelk {

class PaintSurface;

class ThemeImage {
public:
    ThemeImage();
    ~ThemeImage();
    ThemeImage(const ThemeImage&) = delete;
    ThemeImage& operator=(const ThemeImage&) = delete;

    // Decodes the image file and, when given, applies the mask file. An image that cannot be
    // decoded leaves the object without pixels (it draws nothing); a mask that cannot be decoded
    // or has another size is ignored.
    void Load(const std::string& imageFile, const std::optional<std::string>& maskFile);
    // The two halves of Load, for callers that must let go of the image file before they have the
    // mask file.
    void LoadImageFile(const std::string& imageFile);
    void ApplyMaskFile(const std::string& maskFile);
    // Pixels decoded elsewhere, shared with every part that shows the same picture; they are never
    // changed once decoded. Null leaves the image without pixels.
    void SetPixels(std::shared_ptr<const DecodedImage> pixels);
    // The same with the picture's scales, shared by every part that shows it.
    void SetPictures(std::shared_ptr<PictureScales> pictures);
    PictureScales* Pictures() const { return pictures_.get(); }
    const DecodedImage* SharedPixels() const { return pixels_.get(); }

    // Draws the part of the image, placed over `destination`, that lies under `visible`, from the
    // picture at `scale`.
    void Draw(PaintSurface& surface, const Rect& visible, ImageDrawMode mode, DisplayScale scale = DisplayScale{});
    // The picture's size at `scale` (what a centred part is centred by).
    ImageSize SizeAt(DisplayScale scale) const;
    // Releases pixels and cache.
    void Free();

    bool HasPixels() const { return pixels_ && pixels_->IsValid(); }
    int Width() const { return pixels_ ? pixels_->width : 0; }
    int Height() const { return pixels_ ? pixels_->height : 0; }
    // How many scaled copies were built; one is built only for a destination size not drawn lately.
    int CacheBuildCount() const { return cache_.BuildCount(); }

    // Where the image was last placed (its resolved rectangle).
    Rect destination;

private:
    void FillCache(PremultipliedBitmap& cache, const DecodedImage& source) const;
    void DrawScaled(PaintSurface& surface, ImageSize size);

    std::shared_ptr<const DecodedImage> pixels_;
    std::shared_ptr<PictureScales> pictures_;
    // The picture the cached copies were made from: another scale's picture makes them anew.
    std::shared_ptr<const DecodedImage> cachedFrom_;
    // GDI+'s view of pixels_, made when first needed for scaled drawing.
    std::unique_ptr<Gdiplus::Bitmap> gdiplusView_;
    SizedBitmapCache cache_;
};

}  // namespace zelk
