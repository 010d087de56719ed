/*
 * Checks Canvas numerically: filled coverage against analytic areas, exact zeros outside a
 * silhouette, source-over arithmetic, premultiplied gradient sampling, blur symmetry and
 * conservation, and the statistics of ToImage dithering. The last two cases pass canvases to the
 * art.h helpers and compare what they return with the whole picture converted directly.
 */
#include "art.h"
#include "canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace zelk::themegen {
namespace {

constexpr float kPi = 3.14159265f;

// With an opaque paint each fully covered pixel adds 1, so the sum is the covered area in pixels.
float AlphaSum(const Canvas& c) {
    float sum = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) sum += c.PremultipliedAt(x, y).a;
    return sum;
}

TEST(CanvasFill, AntiAliasedCoverageMatchesTheShapesArea) {
    struct Case {
        const char* name;
        Shape shape;
        float area;
    };
    // Rounded rect: a 57 by 45.75 box less (4 - pi) r² for its four corners, r² being 81; ring:
    // the band between radius 25 and radius 23.
    const Case cases[] = {
        {"circle", Circle(32, 32, 20.3f), kPi * 20.3f * 20.3f},
        {"ellipse", Ellipse(40, 32, 30.5f, 12.25f), kPi * 30.5f * 12.25f},
        {"rounded rect", RoundRect(3.5f, 4.25f, 60.5f, 50, 9), 57.0f * 45.75f - (4 - kPi) * 81},
        {"triangle", Polygon({{2, 2}, {62, 2}, {2, 50.5f}}), 60.0f * 48.5f / 2},
        {"ring", Ring(Circle(32, 32, 25), 2), kPi * (25.0f * 25 - 23.0f * 23)},
    };
    for (const Case& c : cases) {
        Canvas canvas(80, 64);
        canvas.Fill(c.shape, Solid(Rgb(0xFFFFFF)));
        // The 1% tolerance allows for the linear coverage ramp differing from the exact area in
        // each edge pixel.
        EXPECT_NEAR(AlphaSum(canvas), c.area, c.area * 0.01f) << c.name;
    }
}

TEST(CanvasFill, LeavesPixelsOutsideTheShapeExactlyTransparent) {
    // Any alpha at all outside a silhouette would show as a dark speck on a colour-keyed window.
    Canvas canvas(40, 40);
    canvas.Fill(RoundRect(0, 0, 40, 40, 12), Solid(Rgb(0x336699)));
    const Image image = canvas.ToImage();
    EXPECT_EQ(image.At(0, 0), (Rgba8{}));
    EXPECT_EQ(image.At(1, 1), (Rgba8{}));
    EXPECT_EQ(image.At(39, 39), (Rgba8{}));
    // Pixel (20, 0) has its centre at distance -0.5 from the top edge, so it is fully covered.
    EXPECT_EQ(image.At(20, 20), (Rgba8{0x33, 0x66, 0x99, 255}));
    EXPECT_EQ(image.At(20, 0), (Rgba8{0x33, 0x66, 0x99, 255}));
    // Its centre (3.5, 3.5) lies about 0.02 outside the arc, giving coverage 0.48 and alpha near
    // 122; dividing by the stored alpha gives back red 0x33.
    const Rgba8 edge = image.At(3, 3);  // on the arc: partly covered, colour kept
    EXPECT_GT(edge.a, 0);
    EXPECT_LT(edge.a, 255);
    EXPECT_EQ(edge.r, 0x33);
}

TEST(CanvasFill, ComposesSourceOver) {
    Canvas canvas(2, 1);
    canvas.Fill(RoundRect(0, 0, 2, 1, 0), Solid(Rgb(0x000000)));
    canvas.Fill(RoundRect(0, 0, 1, 1, 0), Solid(Rgb(0xFFFFFF, 0.5f)));
    canvas.Fill(RoundRect(1, 0, 2, 1, 0), Solid(Rgb(0xFF0000)), 0.25f);
    const Color left = canvas.PremultipliedAt(0, 0);
    // White at alpha 0.5 over opaque black: red 0.5 + 0 × 0.5 = 0.5, alpha 0.5 + 1 × 0.5 = 1.
    EXPECT_FLOAT_EQ(left.r, 0.5f);
    EXPECT_FLOAT_EQ(left.a, 1.0f);
    const Color right = canvas.PremultipliedAt(1, 0);
    // Red at opacity 0.25 over black gives premultiplied red 0.25 + 0 × 0.75, green stays 0.
    EXPECT_FLOAT_EQ(right.r, 0.25f);
    EXPECT_FLOAT_EQ(right.g, 0.0f);
}

TEST(CanvasPaint, GradientsInterpolateWithPremultipliedAlpha) {
    // Fading red into transparent blue must stay red on the way; a straight interpolation
    // would turn it purple.
    const Paint fade = Linear(0, 0, 10, 0, {{0, Rgb(0xFF0000)}, {1, Rgb(0x0000FF, 0)}});
    const Color middle = fade(5, 0);
    EXPECT_NEAR(middle.a, 0.5f, 1e-5f);
    EXPECT_NEAR(middle.r, 1.0f, 1e-5f);
    EXPECT_NEAR(middle.b, 0.0f, 1e-5f);
    // Held at the end colours beyond the ends, and radial by elliptical distance.
    EXPECT_NEAR(fade(-4, 0).a, 1.0f, 1e-5f);
    EXPECT_NEAR(fade(30, 0).a, 0.0f, 1e-5f);
    const Paint radial = Radial(0, 0, 10, 5, {{0, Rgb(0xFFFFFF)}, {1, Rgb(0x000000)}});
    EXPECT_NEAR(radial(5, 0).r, 0.5f, 1e-5f);
    EXPECT_NEAR(radial(0, 2.5f).r, 0.5f, 1e-5f);
}

TEST(CanvasBlur, SpreadsSymmetricallyAndKeepsTheAmountOfInk) {
    Canvas canvas(31, 31);
    // Only pixel (15, 15) has its centre inside, at distance -0.5, so a single pixel of alpha 1 is
    // set; sigma 2 gives radius 6, which stays inside the 31 by 31 canvas, so no ink is lost at
    // the border.
    canvas.Fill(RoundRect(15, 15, 16, 16, 0), Solid(Rgb(0xFFFFFF)));
    canvas.Blur(2.0f);
    EXPECT_NEAR(AlphaSum(canvas), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(canvas.PremultipliedAt(12, 15).a, canvas.PremultipliedAt(18, 15).a);
    EXPECT_FLOAT_EQ(canvas.PremultipliedAt(15, 12).a, canvas.PremultipliedAt(12, 15).a);
    EXPECT_GT(canvas.PremultipliedAt(15, 15).a, canvas.PremultipliedAt(16, 15).a);
    EXPECT_GT(canvas.PremultipliedAt(13, 15).a, 0.0f);
}

TEST(CanvasToImage, DithersGradientsWithoutBiasButKeepsFlatColoursFlat) {
    Canvas flat(16, 16);
    flat.Fill(RoundRect(0, 0, 16, 16, 0), Solid(Rgb(0x232833)));
    flat.Fill(RoundRect(0, 0, 16, 16, 0), Solid(Rgb(0x232833, 0.7f)));  // float noise, same colour
    const Image flatImage = flat.ToImage();
    for (const Rgba8& p : flatImage.Pixels()) EXPECT_EQ(p, (Rgba8{0x23, 0x28, 0x33, 255}));

    // 0.3 of the way between two levels: about three pixels in ten round up, none go further.
    Canvas between(64, 64);
    between.Fill(RoundRect(0, 0, 64, 64, 0), Solid({40.3f / 255.0f, 40.3f / 255.0f, 40.3f / 255.0f, 1}));
    int up = 0;
    const Image betweenImage = between.ToImage();
    for (const Rgba8& p : betweenImage.Pixels()) {
        EXPECT_TRUE(p.r == 40 || p.r == 41);
        up += p.r == 41;
    }
    // 4096 pixels, of which about 1229 are expected at 41, within five percentage points.
    EXPECT_NEAR(up / 4096.0, 0.3, 0.05);
}

TEST(NineSlice, PiecesStretchedBackToTheReferenceSizeRebuildIt) {
    Canvas reference(40, 30);
    reference.Fill(RoundRect(0, 0, 40, 30, 5), Linear(0, 0, 0, 30, {{0, Rgb(0x445566)}, {1, Rgb(0x112233)}}));
    ArtSet pieces;
    AddNineSlice(pieces, "p", reference, 6);
    ASSERT_EQ(pieces.size(), 9u);

    // Place each piece the way a theme does, stretching the one-pixel edges across.
    struct Placement {
        const char* path;
        int x, y, w, h;
    };
    // Corners are 6 by 6; edges and centre span 40 - 12 by 30 - 12 so the layout rebuilds the full
    // 40 by 30.
    const Placement layout[] = {
        {"p_tl.png", 0, 0, 6, 6},   {"p_t.png", 6, 0, 28, 6},   {"p_tr.png", 34, 0, 6, 6},
        {"p_l.png", 0, 6, 6, 18},   {"p_c.png", 6, 6, 28, 18},  {"p_r.png", 34, 6, 6, 18},
        {"p_bl.png", 0, 24, 6, 6},  {"p_b.png", 6, 24, 28, 6},  {"p_br.png", 34, 24, 6, 6},
    };
    const Image whole = reference.ToImage();
    for (const Placement& place : layout) {
        const ArtImage* piece = nullptr;
        for (const ArtImage& candidate : pieces)
            if (candidate.path == place.path) piece = &candidate;
        ASSERT_NE(piece, nullptr) << place.path;
        for (int y = 0; y < place.h; ++y) {
            for (int x = 0; x < place.w; ++x) {
                // Nearest-neighbour stretch: x × pieceWidth / placeWidth maps every x to column 0
                // when a piece is one pixel wide.
                const Rgba8 got = piece->image.At(x * piece->image.Width() / place.w, y * piece->image.Height() / place.h);
                const Rgba8 want = whole.At(place.x + x, place.y + y);
                // Dithering is seeded per picture, so a piece may differ by one level.
                EXPECT_LE(std::abs(got.r - want.r), 1) << place.path << " " << x << "," << y;
                // Alpha is not dithered, so it must match exactly.
                EXPECT_EQ(got.a, want.a) << place.path << " " << x << "," << y;
            }
        }
    }
}

TEST(MaskPair, RecombinesToThePictureTheWayTheEngineReadsIt) {
    Canvas picture(24, 12);
    picture.Fill(Ellipse(12, 6, 11, 5), Radial(12, 6, 11, 5, {{0, Rgb(0xFFCC00)}, {1, Rgb(0x3366FF, 0.2f)}}));
    const Image original = picture.ToImage();
    const Image colors = OpaqueColors(original);
    const Image mask = AlphaAsMask(original);
    for (int y = 0; y < original.Height(); ++y) {
        for (int x = 0; x < original.Width(); ++x) {
            EXPECT_EQ(colors.At(x, y).a, 255);
            // The engine takes the mask's blue channel as the picture's alpha.
            const Rgba8 rebuilt{colors.At(x, y).r, colors.At(x, y).g, colors.At(x, y).b, mask.At(x, y).b};
            EXPECT_EQ(rebuilt, original.At(x, y)) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace zelk::themegen
