/*
 * Exercises ThemeManager::DrawElement on a 100 x 100 PaintSurface that starts filled with
 * kKeyColor, so any pixel still reading kKeyColor was not painted. The fixture writes elements
 * straight into the current theme, pairing each part pushed into its vector with a DrawStep naming
 * its kind and index. It then draws by name with a clip and an optional parent rectangle and reads
 * pixels back. The cases show that the clip only decides whether a part is drawn, that coordinates
 * resolve against the parent with -1 as the far edge, and that bitmap parts are centred by image
 * size.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "imaging/gdiplus_session_win.h"
#include "imaging/paint_surface_win.h"
#include "theme/theme_image_win.h"
#include "theme/theme_manager.h"
#include "imaging/tests/test_pictures_win.h"

namespace zelk {
namespace {

// Builds a placement in pixels; the percent flags are left at their defaults.
Placement Placed(int x1, int y1, int x2, int y2, std::uint32_t flags = 0) {
    Placement p;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.flags = flags;
    return p;
}

PolygonPoint Corner(int x, int y, std::uint32_t flags = 0) {
    PolygonPoint p;
    p.x = x;
    p.y = y;
    p.flags = flags;
    return p;
}

// A theme manager holding one current theme whose elements the tests write directly.
class DrawElementTest : public ::testing::Test {
protected:
    // currentTitle names the theme that GetCurrentTheme hands out, and layoutRect matches the
    // surface. The surface is cleared to kKeyColor so that untouched pixels can be told apart.
    DrawElementTest() : surface_(100, 100) {
        manager_.currentTitle = "test";
        manager_.layoutRect = Rect{0, 0, 100, 100};
        Clear(kKeyColor);
    }

    // operator[] creates an empty element on first use, so tests can add parts to a new name
    // directly.
    ThemeElement& Element(const std::string& name) { return manager_.GetCurrentTheme().elements[name]; }
    void AddFill(ThemeElement& element, const Placement& placement, ColorRef color) {
        element.fills.push_back(ColorFillPrimitive{placement, color});
        // The step's index is the position of the fill just pushed, which keeps the steps and the
        // vectors aligned.
        element.steps.push_back(DrawStep{PrimitiveKind::ColorFill, static_cast<std::int32_t>(element.fills.size() - 1)});
    }
    void AddGradient(ThemeElement& element, const GradientPrimitive& gradient) {
        element.gradients.push_back(gradient);
        element.steps.push_back(DrawStep{PrimitiveKind::Gradient, static_cast<std::int32_t>(element.gradients.size() - 1)});
    }
    void AddPolygon(ThemeElement& element, ColorRef color, ColorRef borderColor, int borderSize,
                    std::vector<PolygonPoint> points) {
        PolygonPrimitive polygon;
        polygon.color = color;
        polygon.borderColor = borderColor;
        polygon.borderSize = borderSize;
        polygon.points = std::move(points);
        element.polygons.push_back(polygon);
        element.steps.push_back(DrawStep{PrimitiveKind::Polygon, static_cast<std::int32_t>(element.polygons.size() - 1)});
    }
    void Clear(ColorRef color) {
        HBRUSH brush = CreateSolidBrush(color);
        // FillRect leaves out right and bottom, so this covers pixels 0 to 99.
        RECT all{0, 0, 100, 100};
        FillRect(surface_.Dc(), &all, brush);
        DeleteObject(brush);
    }
    void Draw(const std::string& name, const Rect& clip, const std::optional<Rect>& parent = std::nullopt) {
        // DrawElement takes the parent before the clip, the reverse of this helper's argument
        // order.
        manager_.DrawElement(name, surface_, parent, clip);
    }
    ColorRef At(int x, int y) { return surface_.ColorAt(x, y); }

    ThemeManager manager_;
    PaintSurface surface_;
};

constexpr ColorRef kRed = MakeRgb(255, 0, 0);
constexpr ColorRef kGreen = MakeRgb(0, 255, 0);
constexpr ColorRef kBlue = MakeRgb(0, 0, 255);

TEST_F(DrawElementTest, AFillMeetingTheClipByOnePixelIsDrawnWholeAndOneOutsideNotAtAll) {
    AddFill(Element("box"), Placed(10, 10, 30, 30), kRed);
    // The fill covers 10 to 29 and the clip starts at 30, so they do not meet and nothing is
    // drawn.
    Draw("box", Rect{30, 30, 60, 60});
    EXPECT_EQ(At(20, 20), kKeyColor);
    // Only the pixel (29, 29) is shared, yet the fill is painted from 10 on, not cut to the clip.
    Draw("box", Rect{50, 50, 29, 29});  // inverted clip, normalised: meets the fill at (29, 29)
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(29, 29), kRed);
    EXPECT_EQ(At(30, 30), kKeyColor);
    EXPECT_EQ(At(9, 10), kKeyColor);
}

TEST_F(DrawElementTest, PartsPaintInStepOrderAgainstTheParentRectangle) {
    ThemeElement& cell = Element("cell");
    AddFill(cell, Placed(0, 0, -1, -1), kRed);    // the whole parent
    AddFill(cell, Placed(5, 5, -6, -6), kGreen);  // five pixels inside each edge
    // Against parent (40, 40, 80, 70), -6 gives 80 - 5 = 75 and 70 - 5 = 65 as exclusive ends, so
    // green spans 45 to 74 across and 45 to 64 down.
    Draw("cell", Rect{0, 0, 100, 100}, Rect{40, 40, 80, 70});
    EXPECT_EQ(At(40, 40), kRed);
    EXPECT_EQ(At(44, 50), kRed);
    EXPECT_EQ(At(45, 45), kGreen);
    EXPECT_EQ(At(74, 64), kGreen);
    EXPECT_EQ(At(75, 65), kRed);
    EXPECT_EQ(At(79, 69), kRed);
    EXPECT_EQ(At(80, 70), kKeyColor);
    EXPECT_EQ(At(39, 39), kKeyColor);
}

TEST_F(DrawElementTest, AnUndefinedElementOrAStepWithoutItsPartDrawsNothing) {
    ThemeElement& broken = Element("broken");
    // The steps naming a nonexistent gradient index and index -1 are passed over, and the fill
    // after them still paints.
    broken.steps.push_back(DrawStep{PrimitiveKind::Gradient, 3});
    broken.steps.push_back(DrawStep{PrimitiveKind::Bitmap, -1});
    AddFill(broken, Placed(0, 0, 10, 10), kBlue);
    // cellMO was never defined, so drawing it leaves the surface as it was.
    Draw("cellMO", Rect{0, 0, 100, 100});
    EXPECT_EQ(At(50, 50), kKeyColor);
    Draw("broken", Rect{0, 0, 100, 100});
    EXPECT_EQ(At(5, 5), kBlue);
}

TEST_F(DrawElementTest, ARedToTransparentGradientFadesIntoWhatIsUnderIt) {
    Clear(kBlue);
    GradientPrimitive fade;
    fade.placement = Placed(0, 0, 50, 100);
    fade.color1 = kRed;
    fade.alpha1 = 255;
    fade.color2 = kRed;
    fade.alpha2 = 0;
    AddGradient(Element("fade"), fade);
    // AddGradient stored its own copy, so changing fade here leaves the vertical element
    // untouched.
    fade.placement = Placed(50, 0, 100, 100);
    fade.horizontal = true;
    AddGradient(Element("across"), fade);
    Draw("fade", Rect{0, 0, 100, 100});
    Draw("across", Rect{0, 0, 100, 100});

    // Vertical: the first row is pure red, the last nearly the blue beneath.
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(49, 0), kRed);
    EXPECT_LE(RedOf(At(25, 99)), 5);
    EXPECT_GE(BlueOf(At(25, 99)), 250);
    // At row 50 of 100 the red alpha is about half, so red lands between 100 and 155.
    EXPECT_GT(RedOf(At(25, 50)), 100);
    EXPECT_LT(RedOf(At(25, 50)), 155);
    // Horizontal: the first column red, the last nearly blue, every row alike.
    EXPECT_EQ(At(50, 0), kRed);
    EXPECT_EQ(At(50, 99), kRed);
    EXPECT_LE(RedOf(At(99, 40)), 8);
    EXPECT_GE(BlueOf(At(99, 40)), 245);
}

TEST_F(DrawElementTest, AHalfTransparentWhiteGradientBlendsHalfWay) {
    Clear(MakeRgb(0, 0, 0));
    GradientPrimitive grey;
    grey.placement = Placed(0, 0, 20, 20);
    grey.color1 = grey.color2 = MakeRgb(255, 255, 255);
    grey.alpha1 = grey.alpha2 = 128;
    AddGradient(Element("grey"), grey);
    Draw("grey", Rect{0, 0, 100, 100});
    // Alpha 128 of white over black gives about 128 per channel; one step either way is allowed
    // for rounding.
    EXPECT_TRUE(std::abs(GreenOf(At(10, 10)) - 128) <= 1) << GreenOf(At(10, 10));
    // (20, 20) lies past the exclusive corner of 0 to 20, so it stays black.
    EXPECT_EQ(At(20, 20), MakeRgb(0, 0, 0));
}

TEST_F(DrawElementTest, APolygonWithBorderSizeZeroHasAOnePixelBorder) {
    AddPolygon(Element("square"), kGreen, kRed, 0, {Corner(10, 10), Corner(40, 10), Corner(40, 40), Corner(10, 40)});
    Draw("square", Rect{0, 0, 100, 100});
    // A border size of 0 still paints a one-pixel red edge at x = 10 and y = 10, with green from
    // 11 inward.
    EXPECT_EQ(At(10, 25), kRed);
    EXPECT_EQ(At(25, 10), kRed);
    EXPECT_EQ(At(11, 25), kGreen);
    EXPECT_EQ(At(25, 25), kGreen);
    EXPECT_EQ(At(9, 25), kKeyColor);
}

TEST_F(DrawElementTest, APolygonOnOneLineOrOutsideTheClipIsNeverDrawn) {
    AddPolygon(Element("line"), kGreen, kRed, 3, {Corner(10, 50), Corner(60, 50), Corner(90, 50)});
    AddPolygon(Element("triangle"), kGreen, kGreen, 0, {Corner(60, 60), Corner(90, 60), Corner(60, 90)});

    // Three collinear points enclose no area, and neither the fill nor the 3-pixel border appears.
    Draw("line", Rect{0, 0, 100, 100});
    EXPECT_EQ(At(50, 50), kKeyColor);
    Draw("triangle", Rect{0, 0, 50, 50});
    EXPECT_EQ(At(65, 65), kKeyColor);
    // The clip now reaches 60, the triangle's corner, so the whole triangle is drawn, including
    // (65, 65) beyond the clip.
    Draw("triangle", Rect{0, 0, 61, 61});
    EXPECT_EQ(At(65, 65), kGreen);
}

TEST_F(DrawElementTest, ACentredPolygonIsPlacedByItsOwnExtent) {
    // A 20 x 20 square given at (0, 0) and centred in the parent (0, 0, 100, 100): it moves to
    // 50 - 10 = 40 on both axes.
    const std::uint32_t both = kCenterHorizontally | kCenterVertically;
    AddPolygon(Element("centred"), kBlue, kBlue, 0,
               {Corner(0, 0, both), Corner(20, 0, both), Corner(20, 20, both), Corner(0, 20, both)});
    Draw("centred", Rect{0, 0, 100, 100});
    EXPECT_EQ(At(50, 50), kBlue);
    EXPECT_EQ(At(41, 41), kBlue);
    EXPECT_EQ(At(38, 50), kKeyColor);
    EXPECT_EQ(At(5, 5), kKeyColor);
}

TEST_F(DrawElementTest, BitmapPartsAreCentredByTheirImageSizeAndCachedPerSize) {
    // GDI+ must be running while the PNG is written and loaded.
    GdiplusSession gdiplus;
    const std::string file = test::TempFilePath("part.png");
    ASSERT_TRUE(test::WritePicture(file, L"image/png", 10, 10, [](int, int) { return test::Solid(0x00FF00); }));
    auto image = std::make_shared<ThemeImage>();
    image->Load(file, std::nullopt);
    // The file is removed before drawing, so the draws below use what Load read.
    DeleteFileA(file.c_str());

    BitmapPrimitive part;
    part.img = "part.png";
    part.placement = Placed(0, 0, 10, 10, kCenterHorizontally | kCenterVertically);
    part.image = image;
    ThemeElement& element = Element("icon");
    element.bitmaps.push_back(part);
    element.steps.push_back(DrawStep{PrimitiveKind::Bitmap, 0});

    // With parent (0, 0, 60, 60) the 10-pixel image is centred at 30 - 5 = 25, covering 25 to 34.
    // With (40, 40, 100, 100) it is centred at 70 - 5 = 65.
    Draw("icon", Rect{0, 0, 100, 100}, Rect{0, 0, 60, 60});
    Draw("icon", Rect{0, 0, 100, 100}, Rect{40, 40, 100, 100});
    // Both draws need the same 10 x 10 size, so the cache is built once, and destination holds the
    // last draw's rectangle.
    EXPECT_EQ(image->CacheBuildCount(), 1);
    EXPECT_EQ(image->destination, (Rect{65, 65, 75, 75}));
    EXPECT_EQ(At(25, 25), kGreen);
    EXPECT_EQ(At(34, 34), kGreen);
    EXPECT_EQ(At(35, 35), kKeyColor);
    EXPECT_EQ(At(70, 70), kGreen);

    // The part resolved outside the clip costs no drawing at all.
    Clear(kKeyColor);
    // The part resolves to 25 to 34, outside the clip 0 to 20, so it is not drawn at all.
    Draw("icon", Rect{0, 0, 20, 20}, Rect{0, 0, 60, 60});
    EXPECT_EQ(At(30, 30), kKeyColor);
}

}  // namespace
}  // namespace zelk
