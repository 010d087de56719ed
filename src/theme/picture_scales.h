// One theme picture at the scales it is shown at. The package's picture is drawn for 100 %; a
// picture drawn for 200 % may sit beside it (`name@2x.png`). At another scale the picture is
// resampled with a high-quality filter once and kept - from the 200 % picture from 175 % up,
// else from the 100 % one - so painting only ever copies pixels. The 200 % picture may be decoded
// only once a scale that uses it is shown, and let go again when only lower scales are kept.
// Shared by every part of a theme that shows the same picture.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/display_scale.h"
#include "imaging/decoded_image.h"

namespace zelk {

// The entry name of the picture drawn for 200 %: "images\card.png" -> "images\card@2x.png"; a
// name without an extension in its last part gets "@2x" at its end.
std::string DoubleScaleName(const std::string& name);

// From this scale up the picture drawn for 200 % is the better source.
inline constexpr int kDoubleScaleFromDpi = 168;  // 175 %

class PictureScales {
public:
    using Pixels = std::shared_ptr<const DecodedImage>;
    // Decodes the 200 % picture; null or no picture when there is none to use.
    using DoubledDecoder = std::function<Pixels()>;

    // `doubled` may be null, or no picture; it is then never used.
    explicit PictureScales(Pixels base, Pixels doubled = nullptr);
    // The 200 % picture from `decodeDoubled`, called when a scale from 175 % up first needs it.
    PictureScales(Pixels base, DoubledDecoder decodeDoubled);

    // The picture at `scale`, its size the 100 % size scaled (ImageSizeAt): the base itself at
    // 100 %, the 200 % picture itself at 200 % when it has exactly that size, else resampled once
    // and kept. Null when there is no base picture.
    Pixels At(DisplayScale scale);
    // What size the picture has at `scale`: the 100 % size scaled, at least one pixel.
    ImageSize SizeAt(DisplayScale scale) const;
    // Lets go of the resampled pictures of every other scale, and of a 200 % picture decoded on
    // demand when `scale` does not use it.
    void KeepOnly(DisplayScale scale);

    const Pixels& Base() const { return base_; }
    // Whether there is a usable 200 % picture (decoding it when that waits).
    bool HasDoubled();
    // Whether the 200 % picture's pixels are held now.
    bool HoldsDoubled() const { return doubled_ && doubled_->IsValid(); }
    // How many resampled pictures are kept.
    size_t ScalesKept() const { return scaled_.size(); }
    // How many pictures were resampled so far.
    int ResampleCount() const { return resamples_; }

private:
    const Pixels& Doubled();

    Pixels base_;
    Pixels doubled_;
    DoubledDecoder decodeDoubled_;
    std::vector<std::pair<int, Pixels>> scaled_;  // by dots per inch
    int resamples_ = 0;
};

}  // namespace zelk
