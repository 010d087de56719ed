#include "art.h"

namespace zelk::themegen {

std::vector<std::string> ArtPackages() { return {"aurora", "titan"}; }

ArtSet RenderPackageArt(std::string_view package) {
    if (package == "titan") return RenderTitanArt();
    if (package == "aurora") return RenderAuroraArt();
    return {};
}

void AddImage(ArtSet& set, std::string path, const Canvas& canvas) {
    set.push_back({std::move(path), canvas.ToImage()});
}

namespace {

void AddPiece(ArtSet& set, const std::string& stem, const char* suffix, const Canvas& reference, int x, int y,
              int width, int height) {
    AddImage(set, stem + suffix + ".png", reference.Crop(x, y, width, height));
}

}  // namespace

void AddCornersAndEdges(ArtSet& set, const std::string& stem, const Canvas& reference, int corner) {
    const int w = reference.Width();
    const int h = reference.Height();
    const int mid = w / 2;
    AddPiece(set, stem, "_tl", reference, 0, 0, corner, corner);
    AddPiece(set, stem, "_t", reference, mid, 0, 1, corner);
    AddPiece(set, stem, "_tr", reference, w - corner, 0, corner, corner);
    AddPiece(set, stem, "_bl", reference, 0, h - corner, corner, corner);
    AddPiece(set, stem, "_b", reference, mid, h - corner, 1, corner);
    AddPiece(set, stem, "_br", reference, w - corner, h - corner, corner, corner);
}

void AddNineSlice(ArtSet& set, const std::string& stem, const Canvas& reference, int corner) {
    AddCornersAndEdges(set, stem, reference, corner);
    const int w = reference.Width();
    const int middle = reference.Height() - 2 * corner;
    AddPiece(set, stem, "_l", reference, 0, corner, corner, middle);
    AddPiece(set, stem, "_c", reference, w / 2, corner, 1, middle);
    AddPiece(set, stem, "_r", reference, w - corner, corner, corner, middle);
}

Image OpaqueColors(const Image& image) {
    Image out = image;
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) out.At(x, y).a = 255;
    return out;
}

Image AlphaAsMask(const Image& image) {
    Image out(image.Width(), image.Height());
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            const std::uint8_t a = image.At(x, y).a;
            out.At(x, y) = {a, a, a, 255};
        }
    }
    return out;
}

}  // namespace zelk::themegen
