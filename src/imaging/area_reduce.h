// Reducing a picture by averaging: each pixel of the smaller picture is the mean of the part of
// the larger one it covers, source pixels cut by its edges counted by the share they lie inside.
// This keeps fine lines and edges of pictures drawn for a larger scale, where sampling would drop
// them. Pure arithmetic: dialog pictures are made with it for the display scale of their window.
#pragma once

#include <vector>

#include "imaging/image_math.h"

namespace zelk {

// One source pixel's share of a destination pixel.
struct AreaWeight {
    int source = 0;
    double weight = 0;  // the shares of one destination pixel add up to 1
};

// For each of `destinationSize` positions the source positions it covers and their shares, when
// `sourceSize` positions are fitted into `destinationSize`; empty when either is not positive.
// A destination larger than the source gets the one or two source positions it lies over.
std::vector<std::vector<AreaWeight>> AreaWeights(int sourceSize, int destinationSize);

// Fills `destination` (any size) with the area average of `source`. Colours are averaged weighted
// by their alpha, so a transparent pixel's colour does not bleed into its neighbours; pixels are
// straight ARGB. Nothing happens when either side is empty.
void ReduceByArea(const ConstPixelView& source, const PixelView& destination);

}  // namespace zelk
