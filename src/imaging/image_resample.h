// Resampling a picture to another size with a high-quality filter: a separable Catmull-Rom cubic,
// widened by the ratio when shrinking so every source pixel counts. Used once per picture and
// scale (never while painting); colours are filtered premultiplied by their alpha, so transparent
// pixels lend no colour to the edges next to them.
#pragma once

#include "imaging/decoded_image.h"

namespace zelk {

// `source` at `width` x `height` (straight ARGB in and out). An exact copy when the size is the
// same; an empty image for a size IsDecodableImageSize refuses or an empty source.
DecodedImage ResampleImage(const ConstPixelView& source, int width, int height);

}  // namespace zelk
