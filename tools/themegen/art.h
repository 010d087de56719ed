// The artwork of Zelk's own theme packages, generated rather than drawn by hand so that every
// build writes exactly the pictures each config.xml names.
#pragma once

#include "canvas.h"
#include "image.h"

#include <string>
#include <string_view>
#include <vector>

namespace zelk::themegen {

// One picture of a package, under the entry name it has inside the package ("images/x.png").
// A picture drawn for 200 % has the same name with "@2x" before the extension ("images/x@2x.png"),
// drawn at twice the size rather than enlarged.
struct ArtImage {
    std::string path;
    Image image;
};
using ArtSet = std::vector<ArtImage>;

// The packages this generator knows, by package name.
std::vector<std::string> ArtPackages();
// Every picture of `package`; empty for a name that is not among ArtPackages().
ArtSet RenderPackageArt(std::string_view package);

ArtSet RenderTitanArt();
ArtSet RenderAuroraArt();

// Helpers shared by the packages.
void AddImage(ArtSet& set, std::string path, const Canvas& canvas);

// The mark of a picture drawn at `scale` (1 or 2) times its size: "" or "@2x".
std::string ScaleMark(int scale);

// Cuts a reference rendering into the nine pieces of a stretchable frame: four corners of
// `corner` pixels drawn at their own size, the top and bottom edges `scale` pixels wide (stretched
// sideways), the left and right edges `corner` wide and the centre `scale` pixels wide, both
// covering the rows between the corners (stretched vertically, so the middle of the reference must
// not change along a row). Written as <stem>_tl.png, _t, _tr, _l, _c, _r, _bl, _b, _br, each with
// the ScaleMark of `scale` (a reference drawn at that scale, `corner` already scaled).
void AddNineSlice(ArtSet& set, const std::string& stem, const Canvas& reference, int corner, int scale = 1);
// Only the four corners and the two horizontal edges: for frames whose sides and middle are
// plain colour fills in config.xml.
void AddCornersAndEdges(ArtSet& set, const std::string& stem, const Canvas& reference, int corner, int scale = 1);

// The picture with every pixel made opaque, and a grey picture whose brightness is the alpha:
// the pair the engine recombines through a bitmap part's mask.
Image OpaqueColors(const Image& image);
Image AlphaAsMask(const Image& image);

}  // namespace zelk::themegen
