/*
 * Picks a package's artwork by name and holds the cutting and channel helpers that the packages
 * share. AddCornersAndEdges and AddNineSlice crop a reference canvas into pieces, and each piece
 * name is built from the stem, a piece suffix and the ScaleMark. OpaqueColors and AlphaAsMask
 * split one image into an opaque colour picture and a grey mask.
 */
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

// Only 2 gets a mark; 1, and any other value, gives none.
std::string ScaleMark(int scale) { return scale == 2 ? "@2x" : ""; }

namespace {

struct PieceNames {
    const std::string& stem;
    std::string mark;
};

void AddPiece(ArtSet& set, const PieceNames& names, const char* suffix, const Canvas& reference, int x, int y,
              int width, int height) {
    AddImage(set, names.stem + suffix + names.mark + ".png", reference.Crop(x, y, width, height));
}

}  // namespace

void AddCornersAndEdges(ArtSet& set, const std::string& stem, const Canvas& reference, int corner, int scale) {
    const PieceNames names{stem, ScaleMark(scale)};
    const int w = reference.Width();
    const int h = reference.Height();
    // Edges are cut `scale` columns wide at the middle of the reference: for a 64 px window at k=1
    // with a corner of 10, mid is 32, so _t is the 1×10 strip at x 32.
    const int mid = w / 2;
    AddPiece(set, names, "_tl", reference, 0, 0, corner, corner);
    AddPiece(set, names, "_t", reference, mid, 0, scale, corner);
    AddPiece(set, names, "_tr", reference, w - corner, 0, corner, corner);
    AddPiece(set, names, "_bl", reference, 0, h - corner, corner, corner);
    AddPiece(set, names, "_b", reference, mid, h - corner, scale, corner);
    AddPiece(set, names, "_br", reference, w - corner, h - corner, corner, corner);
}

void AddNineSlice(ArtSet& set, const std::string& stem, const Canvas& reference, int corner, int scale) {
    AddCornersAndEdges(set, stem, reference, corner, scale);
    const PieceNames names{stem, ScaleMark(scale)};
    const int w = reference.Width();
    // Side and centre pieces cover the rows between the top and bottom corners: for a 64 px high
    // hover at k=1 with a corner of 7, middle is 50 rows, starting at row 7.
    const int middle = reference.Height() - 2 * corner;
    AddPiece(set, names, "_l", reference, 0, corner, corner, middle);
    AddPiece(set, names, "_c", reference, w / 2, corner, scale, middle);
    AddPiece(set, names, "_r", reference, w - corner, corner, corner, middle);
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
            // Alpha becomes brightness: a = 128 gives the grey (128,128,128) at full opacity.
            const std::uint8_t a = image.At(x, y).a;
            out.At(x, y) = {a, a, a, 255};
        }
    }
    return out;
}

}  // namespace zelk::themegen
