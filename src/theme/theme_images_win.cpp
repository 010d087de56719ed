// Loading the current theme's images from its package: read from the open package into memory and
// decoded there, each picture and each picture-with-mask once, however many parts name it, with
// the picture drawn for 200 % beside it when the package has one.
#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "framework/messenger.h"
#include "platform/package.h"
#include "platform/paths.h"
#include "theme/picture_scales.h"
#include "theme/theme_image_win.h"
#include "theme/theme_manager.h"

namespace zelk {
namespace {

using SharedPixels = std::shared_ptr<const DecodedImage>;

// The decoded pictures of one package load, and the pixels they hold together.
class PackagePictures {
public:
    explicit PackagePictures(PackageArchive& package) : package_(package) {}

    // The pictures a part with this image and mask shows: none when the package lacks the image
    // entry; pixels that draw nothing when it is no picture. A mask that is missing, no picture or
    // of another size is left out. The picture drawn for 200 % (DoubleScaleName) comes along when
    // the package has it, masked by the mask's own 200 % picture; without that it is not used. It
    // is kept as the package holds it and decoded only once a scale from 175 % up is shown.
    std::optional<std::shared_ptr<PictureScales>> Get(const std::string& image, const std::string& mask) {
        const auto key = std::make_pair(image, mask);
        if (auto found = parts_.find(key); found != parts_.end()) return found->second;
        std::optional<std::shared_ptr<PictureScales>> pictures;
        if (std::optional<SharedPixels> base = Masked(image, mask)) {
            PictureScales::DoubledDecoder doubled;
            if ((*base)->IsValid()) doubled = DecoderOfDoubled(DoubleScaleName(image), mask.empty() ? mask : DoubleScaleName(mask), **base);
            pictures = doubled ? std::make_shared<PictureScales>(std::move(*base), std::move(doubled))
                               : std::make_shared<PictureScales>(std::move(*base));
        }
        parts_.emplace(key, pictures);
        return pictures;
    }

    bool OverBudget() const { return pixelCount_ > kMaxThemePixels; }

private:
    // Decodes the 200 % picture `image` with `mask` from the bytes read now; none when the package
    // lacks either. A picture of more than twice the base's sides (a pixel of rounding aside) is
    // not used, so what the package's size check allowed stays the bound on memory.
    PictureScales::DoubledDecoder DecoderOfDoubled(const std::string& image, const std::string& mask,
                                                   const DecodedImage& base) {
        std::optional<std::string> imageBytes = package_.Read(image, kMaxPackageEntrySize);
        if (!imageBytes) return {};
        std::optional<std::string> maskBytes;
        if (!mask.empty() && !(maskBytes = package_.Read(mask, kMaxPackageEntrySize))) return {};
        auto kept = std::make_shared<const std::pair<std::string, std::optional<std::string>>>(std::move(*imageBytes),
                                                                                               std::move(maskBytes));
        const int maxWidth = 2 * base.width + 1;
        const int maxHeight = 2 * base.height + 1;
        return [kept, maxWidth, maxHeight]() -> SharedPixels {
            auto picture = std::make_shared<DecodedImage>(DecodeImageBytes(kept->first.data(), kept->first.size()));
            if (!picture->IsValid() || picture->width > maxWidth || picture->height > maxHeight) return nullptr;
            if (kept->second) {
                const DecodedImage maskPixels = DecodeImageBytes(kept->second->data(), kept->second->size());
                if (!maskPixels.IsValid() || !ApplyMaskAlpha(picture->View(), maskPixels.View())) return nullptr;
            }
            return picture;
        };
    }

    // The picture `image` with `mask` applied. With `maskRequired`, a mask that cannot be applied
    // gives no picture at all.
    std::optional<SharedPixels> Masked(const std::string& image, const std::string& mask, bool maskRequired = false) {
        std::optional<SharedPixels> pixels = Picture(image);
        if (!pixels || mask.empty() || !(*pixels)->IsValid()) return pixels;
        const std::optional<SharedPixels> maskPixels = Picture(mask);
        if (maskPixels && (*maskPixels)->IsValid()) {
            auto masked = std::make_shared<DecodedImage>(**pixels);
            if (ApplyMaskAlpha(masked->View(), (*maskPixels)->View())) {
                Count(*masked);
                return masked;
            }
        }
        if (maskRequired) return std::nullopt;
        return pixels;
    }

    std::optional<SharedPixels> Picture(const std::string& name) {
        if (auto found = pictures_.find(name); found != pictures_.end()) return found->second;
        std::optional<SharedPixels> decoded;
        // Past the budget nothing more is decoded: the load is failing anyway.
        if (!OverBudget()) {
            if (const std::optional<std::string> bytes = package_.Read(name, kMaxPackageEntrySize)) {
                auto picture = std::make_shared<DecodedImage>(DecodeImageBytes(bytes->data(), bytes->size()));
                Count(*picture);
                decoded = std::move(picture);
            }
        }
        pictures_.emplace(name, decoded);
        return decoded;
    }

    void Count(const DecodedImage& image) { pixelCount_ += static_cast<long long>(image.pixels.size()); }

    PackageArchive& package_;
    std::map<std::string, std::optional<SharedPixels>> pictures_;
    std::map<std::pair<std::string, std::string>, std::optional<std::shared_ptr<PictureScales>>> parts_;
    long long pixelCount_ = 0;
};

}  // namespace

bool ThemeManager::LoadImages() {
    PackageArchive package(packagePath);
    return LoadImages(package);
}

bool ThemeManager::LoadImages(PackageArchive& package) {
    ++generation_;
    PackagePictures pictures(package);
    Theme& theme = GetCurrentTheme();
    std::vector<std::string> missing;
    for (auto& [name, element] : theme.elements) {
        for (BitmapPrimitive& bitmap : element.bitmaps) {
            if (bitmap.img.empty()) continue;
            std::optional<std::shared_ptr<PictureScales>> pixels = pictures.Get(bitmap.img, bitmap.mask);
            if (pictures.OverBudget()) {
                overBounds_ = true;
                for (auto& [otherName, other] : theme.elements)
                    for (BitmapPrimitive& part : other.bitmaps) part.image.reset();
                return false;
            }
            if (!pixels) {
                missing.push_back(bitmap.img);
                continue;
            }
            auto image = std::make_shared<ThemeImage>();
            image->SetPictures(std::move(*pixels));
            bitmap.image = std::move(image);
        }
    }
    // Said once the load is known to succeed: a package refused for its size says only that.
    if (binding_.messenger) {
        for (const std::string& img : missing) {
            binding_.messenger->Show(MessageRequest{img + ": unable to open file", "ERROR", MessageIcon::Error});
        }
    }
    return true;
}

void ThemeManager::KeepPictureScale(DisplayScale scale) {
    for (auto& [name, element] : GetCurrentTheme().elements) {
        for (BitmapPrimitive& bitmap : element.bitmaps) {
            if (!bitmap.image) continue;
            if (PictureScales* pictures = bitmap.image->Pictures()) pictures->KeepOnly(scale);
        }
    }
}

}  // namespace zelk
