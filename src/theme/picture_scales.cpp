/*
 * Builds the name of a picture's 200 % version and serves a theme picture at any display scale.
 * PictureScales holds the 100 % pixels and a 200 % picture, either given or decoded lazily through
 * Doubled. It also keeps one resampled picture per dots-per-inch value. At fills that cache and
 * KeepOnly trims it.
 */
#include "theme/picture_scales.h"

#include <algorithm>

#include "imaging/image_resample.h"

namespace zelk {

std::string DoubleScaleName(const std::string& name) {
    const size_t folder = name.find_last_of("\\/");
    const size_t dot = name.rfind('.');
    // A dot counts as an extension only after the last slash or backslash. Example:
    // "images.v1\card" becomes "images.v1\card@2x".
    if (dot == std::string::npos || (folder != std::string::npos && dot < folder)) return name + "@2x";
    return name.substr(0, dot) + "@2x" + name.substr(dot);
}

PictureScales::PictureScales(Pixels base, Pixels doubled) : base_(std::move(base)), doubled_(std::move(doubled)) {}

PictureScales::PictureScales(Pixels base, DoubledDecoder decodeDoubled)
    : base_(std::move(base)), decodeDoubled_(std::move(decodeDoubled)) {}

const PictureScales::Pixels& PictureScales::Doubled() {
    // Once `doubled_` is set, the decoder is not called again until KeepOnly releases it.
    if (!doubled_ && decodeDoubled_) {
        doubled_ = decodeDoubled_();
        // A failed decode is remembered, so it is not tried at every paint.
        if (!doubled_) doubled_ = std::make_shared<const DecodedImage>();
    }
    return doubled_;
}

bool PictureScales::HasDoubled() {
    const Pixels& doubled = Doubled();
    return doubled && doubled->IsValid();
}

ImageSize PictureScales::SizeAt(DisplayScale scale) const {
    if (!base_) return ImageSize{};
    // The minimum of one pixel keeps tiny pictures visible at low scales.
    return ImageSize{std::max(1, scale.Scale(base_->width)), std::max(1, scale.Scale(base_->height))};
}

PictureScales::Pixels PictureScales::At(DisplayScale scale) {
    if (!base_ || !base_->IsValid()) return base_;
    if (scale.IsUnscaled()) return base_;
    const ImageSize size = SizeAt(scale);
    // Lower scales never need the 200 % picture, so they never decode it.
    const bool fromDoubled = scale.Dpi() >= kDoubleScaleFromDpi && HasDoubled();
    // The 200 % picture is returned as is only when its size matches exactly. Otherwise it serves
    // as the resampling source.
    if (fromDoubled && doubled_->width == size.width && doubled_->height == size.height) return doubled_;
    const auto kept = std::find_if(scaled_.begin(), scaled_.end(), [&](const auto& s) { return s.first == scale.Dpi(); });
    if (kept != scaled_.end()) return kept->second;
    const DecodedImage& source = fromDoubled ? *doubled_ : *base_;
    auto resampled = std::make_shared<const DecodedImage>(ResampleImage(source.View(), size.width, size.height));
    // The count includes resamples whose result could not be held.
    ++resamples_;
    // A size too large to hold draws from the base as it was, as before any scaling.
    if (!resampled->IsValid()) return base_;
    scaled_.emplace_back(scale.Dpi(), resampled);
    return resampled;
}

void PictureScales::KeepOnly(DisplayScale scale) {
    std::erase_if(scaled_, [&](const auto& s) { return s.first != scale.Dpi(); });
    // Only a 200 % picture from a decoder is released, since it can be decoded again; one passed
    // to the constructor is kept.
    if (decodeDoubled_ && scale.Dpi() < kDoubleScaleFromDpi) doubled_.reset();
}

}  // namespace zelk
