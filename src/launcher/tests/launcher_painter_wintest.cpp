/*
 * Paints a fixed four-cell grid theme with LauncherPainter onto off-screen or window-backed
 * PaintSurfaces and checks the painted pixels against the theme's colours. SetUp installs
 * GridTheme, fills one category with four entries and builds the layout into `items`. Paint and
 * PaintOn then turn a hover, fade, focus and filter state plus the `active` set into a
 * LauncherView and hand it, with `drag`, to the fixture's painter. Because that painter is a
 * fixture member, whatever it keeps between calls (its fonts, the shared caption height) carries
 * over from one paint to the next within a test. The free helpers count or bound ink and build
 * DrawTextW reference surfaces to compare captions against.
 */
#include "launcher/launcher_painter_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "catalog/app_list.h"
#include "catalog/entry_image_win.h"
#include "framework/handles_win.h"
#include "framework/utf8.h"
#include "framework/wide_text_win.h"
#include "launch/process_list_win.h"
#include "launch/tests/running_helper_win.h"
#include "launcher/layout_theme.h"
#include "launcher/tests/solid_icon_win.h"
#include "launcher/tests/test_theme.h"
#include "imaging/gdiplus_session_win.h"
#include "imaging/paint_surface_win.h"
#include "theme/font_spec_win.h"

namespace zelk {
namespace {

using namespace test_theme;

// Each state's fill differs from the others by at least 168 in some channel, so one corner pixel
// tells which element the painter chose, far beyond PixelsNear's tolerance of 40.
constexpr ColorRef kBackground = MakeRgb(32, 32, 32);
constexpr ColorRef kCell = MakeRgb(0, 0, 200);
constexpr ColorRef kCellActive = MakeRgb(0, 200, 0);
constexpr ColorRef kCellMO = MakeRgb(200, 0, 0);
constexpr ColorRef kCellMOActive = MakeRgb(200, 200, 0);
// The status style's idle colour is black, so pixels near this magenta appear in the status line
// only when colorMO is in use.
constexpr ColorRef kStatusColorMO = MakeRgb(255, 0, 255);

// 400 x 130: one row of four 100-pixel cells, then a 30-pixel status line. The background leaves
// the right-most 10 pixels uncovered.
Theme GridTheme() {
    // Checks rely on these numbers: the background's -11 right edge stops it 10 pixels short of
    // the right side, so (395, 125) keeps the key colour, while -1 reaches the edge.
    Theme theme;
    AddRect(theme, "content", Declared(0, 0, -1, -31));
    AddRect(theme, "cells", Declared(0, 0, -1, -1));
    AddRect(theme, "labels", Declared(10, 60, -11, -11));
    // Same rect as "labels", so hovering never moves a caption and the label rects used in checks
    // hold for both states.
    AddRect(theme, "labelsMO", Declared(10, 60, -11, -11));
    AddRect(theme, "status", Declared(0, -30, -11, -1));
    theme.elements["background"] = Fill(kBackground, Declared(0, 0, -11, -1));
    // The painter picks one of these four fills per cell, from whether its entry is active and
    // whether it is hovered or focused.
    theme.elements["cell"] = Fill(kCell);
    theme.elements["cellActive"] = Fill(kCellActive);
    theme.elements["cellMO"] = Fill(kCellMO);
    theme.elements["cellMOActive"] = Fill(kCellMOActive);
    // A fixed 20 for the status font; the scale test reads it as a pixel height and expects it
    // doubled at 200 %.
    LabelStyle status;
    status.font.size = 20;
    status.color = MakeRgb(0, 0, 0);
    status.colorMO = kStatusColorMO;
    theme.labelStyles["status"] = status;
    // White in both states, so caption pixel counts do not depend on hover.
    LabelStyle link;
    link.color = MakeRgb(255, 255, 255);
    link.colorMO = MakeRgb(255, 255, 255);
    theme.labelStyles["link"] = link;
    return theme;
}

class LauncherPainterTest : public ::testing::Test {
protected:
    // Every test starts from the grid theme and four entries named alpha to delta in one category
    // "Misc".
    void SetUp() override {
        Install(themes, GridTheme());
        apps.Categories() = {"Misc"};
        for (const char* name : {"alpha", "beta", "gamma", "delta"}) {
            AppEntry entry;
            entry.name = name;
            entry.category = "Misc";
            // PaintOn's isActive reads only `active`, so these paths matter only where a test
            // swaps in its own isActive, as the process-list test does.
            entry.path = std::string("C:\\nowhere\\") + name + ".exe";
            // Count() is read before push_back, so the orders come out 0, 1, 2, 3, matching each
            // entry's position.
            entry.order = apps.Count();
            apps.Entries().push_back(entry);
        }
        // 130 is the height every Paint surface uses, so a layout of another height would leave
        // checks reading the wrong rows.
        ASSERT_EQ(BuildLayout(LayoutThemeOf(themes), apps, {400, 0, 4}, items), 130);
    }

    // Paints with the pointer over `hovered` (none for -1), the keyboard focus on `focused` and
    // `filter` typed, and returns the surface.
    std::unique_ptr<PaintSurface> Paint(int hovered, bool fading = false, int focused = -1,
                                        const std::string& filter = "") {
        // 400 x 130 matches the width passed to BuildLayout and the height SetUp asserts.
        auto surface = std::make_unique<PaintSurface>(400, 130);
        PaintOn(*surface, hovered, fading, focused, filter);
        return surface;
    }

    // Kept apart from Paint so the partial-repaint test can paint onto a window-backed surface
    // with the same view.
    void PaintOn(PaintSurface& surface, int hovered, bool fading = false, int focused = -1,
                 const std::string& filter = "") {
        LauncherView view;
        view.items = &items;
        view.hoverEntry = hovered;
        view.fading = fading;
        view.focusEntry = focused;
        view.filterText = filter;
        // The pointer goes to the centre of the hovered cell; when no cell matches `hovered` the
        // view keeps its default pointer.
        if (const LayoutItem* cell = FindCellOfEntry(items, hovered)) view.pointer = CenterOf(cell->rect);
        // The lambda reads `active` when the painter asks, so a test sets `active` before
        // painting, not before SetUp.
        view.isActive = [this](int entry) { return active.count(entry) > 0; };
        // The fixture's own painter is used every time, so its caches carry over between paints;
        // RepaintsReuseTheirFonts and the one-size tests depend on that.
        painter.Paint(surface, themes, apps, view, drag);
    }

    // Five pixels into the column's 100-pixel span from the top-left, inside the cell fill and
    // clear of the caption and icon rects.
    static ColorRef CellCorner(PaintSurface& surface, int column) { return surface.ColorAt(column * 100 + 5, 5); }

    // Counts pixels within 40 of `color` in every channel, so anti-aliased text edges blended with
    // the fill still count.
    static int PixelsNear(PaintSurface& surface, const Rect& area, ColorRef color) {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const ColorRef c = surface.ColorAt(x, y);
                if (std::abs(RedOf(c) - RedOf(color)) < 40 && std::abs(GreenOf(c) - GreenOf(color)) < 40 &&
                    std::abs(BlueOf(c) - BlueOf(color)) < 40) {
                    ++count;
                }
            }
        }
        return count;
    }

    // Declared first, so it is constructed before and destroyed after every other member.
    GdiplusSession gdiplus;
    ThemeManager themes;
    AppList apps;
    // Built by BuildLayout and pointed to by each view; tests that change names or the theme
    // rebuild it before painting.
    CategoryItems items;
    LauncherPainter painter;
    // Default feedback in every test but the drag one, which sets its fields by hand.
    DragFeedback drag;
    // Entries the view reports as active.
    std::set<int> active;
};

// Entries 1 and 3 active with the pointer on 2: the plain, active, hovered and still-active looks
// in one paint.
TEST_F(LauncherPainterTest, CellsShowTheirStateAndUncoveredPixelsKeepTheKeyColour) {
    active = {1, 3};
    auto surface = Paint(2);
    EXPECT_EQ(CellCorner(*surface, 0), kCell);
    EXPECT_EQ(CellCorner(*surface, 1), kCellActive);
    EXPECT_EQ(CellCorner(*surface, 2), kCellMO);
    EXPECT_EQ(CellCorner(*surface, 3), kCellActive);
    // (200, 105) lies in the status band, where nothing but the background is filled; (395, 125)
    // is in the strip no element covers.
    EXPECT_EQ(surface->ColorAt(200, 105), kBackground);
    EXPECT_EQ(surface->ColorAt(395, 125), kKeyColor);

    // Hovering an active cell needs the combined element, and the cell left behind returns to the
    // plain fill.
    surface = Paint(3);
    EXPECT_EQ(CellCorner(*surface, 2), kCell);
    EXPECT_EQ(CellCorner(*surface, 3), kCellMOActive);
}

// Even with the pointer on entry 2, fading suppresses the mouse-over look.
TEST_F(LauncherPainterTest, NoCellShowsTheMouseOverElementWhileFading) {
    auto surface = Paint(2, true);
    EXPECT_EQ(CellCorner(*surface, 2), kCell);
}

TEST_F(LauncherPainterTest, StatusLineShowsTheHoveredCaptionInColorMO) {
    const Rect statusLine{0, 101, 390, 130};
    // With nothing hovered no caption is drawn in colorMO, so the count is zero.
    auto idle = Paint(-1);
    EXPECT_EQ(PixelsNear(*idle, statusLine, kStatusColorMO), 0);
    // Hovering entry 1 writes its name in colorMO into the status line.
    auto hovered = Paint(1);
    EXPECT_GT(PixelsNear(*hovered, statusLine, kStatusColorMO), 20);
}

// Entry 3 is active, so focusing it must give the combined look.
TEST_F(LauncherPainterTest, TheFocusedCellLooksHoveredUnlessTheThemeDrawsFocusItself) {
    active = {3};
    auto surface = Paint(-1, false, 1);
    EXPECT_EQ(CellCorner(*surface, 0), kCell);
    EXPECT_EQ(CellCorner(*surface, 1), kCellMO);
    surface = Paint(-1, false, 3);
    EXPECT_EQ(CellCorner(*surface, 3), kCellMOActive);
    // Fading drops the focus look as it drops hover.
    surface = Paint(-1, true, 1);
    EXPECT_EQ(CellCorner(*surface, 1), kCell);

    // Once the theme has a cellFocus element, the focused cell uses it over the active look while
    // the hovered cell keeps cellMO.
    constexpr ColorRef kCellFocus = MakeRgb(0, 200, 200);
    Theme theme = GridTheme();
    theme.elements["cellFocus"] = Fill(kCellFocus);
    Install(themes, theme);
    surface = Paint(2, false, 3);
    EXPECT_EQ(CellCorner(*surface, 3), kCellFocus);
    EXPECT_EQ(CellCorner(*surface, 2), kCellMO);
}

TEST_F(LauncherPainterTest, TypedTextTakesTheStatusLineOverTheFilterElement) {
    const Rect statusLine{0, 101, 390, 130};
    // Typed text shows in colorMO even with no cell hovered.
    auto surface = Paint(-1, false, -1, "alp");
    EXPECT_GT(PixelsNear(*surface, statusLine, kStatusColorMO), 20);
    // Also over a hovered cell's name, which would need more room than "a".
    EXPECT_LT(PixelsNear(*Paint(2, false, -1, "a"), statusLine, kStatusColorMO),
              PixelsNear(*Paint(2), statusLine, kStatusColorMO));

    // A filter element must appear only behind typed text: none without it, and with it more than
    // 5000 of the 390 x 29 = 11310 status pixels, still with the text on top.
    constexpr ColorRef kFilter = MakeRgb(90, 160, 90);
    Theme theme = GridTheme();
    theme.elements["filter"] = Fill(kFilter);
    Install(themes, theme);
    EXPECT_EQ(PixelsNear(*Paint(-1), statusLine, kFilter), 0);
    surface = Paint(-1, false, -1, "alp");
    EXPECT_GT(PixelsNear(*surface, statusLine, kFilter), 5000);
    EXPECT_GT(PixelsNear(*surface, statusLine, kStatusColorMO), 20);
}

// A name too long for the status line is cut at its end; typed text keeps its end in sight: the
// letter typed last shows, however much was typed before it.
TEST_F(LauncherPainterTest, ALongTypedTextShowsWhatWasTypedLast) {
    const Rect statusLine{0, 101, 390, 130};
    // Collects the whole status line row by row so two paints compare as whole vectors.
    const auto statusPixels = [&](const std::string& filter) {
        auto surface = Paint(-1, false, -1, filter);
        std::vector<ColorRef> pixels;
        for (int y = statusLine.top; y < statusLine.bottom; ++y)
            for (int x = statusLine.left; x < statusLine.right; ++x) pixels.push_back(surface->ColorAt(x, y));
        return pixels;
    };
    // Eighty wide letters overflow the 390-pixel line, so only the end of the text can show the
    // last letter.
    const std::string typed(80, 'm');
    // Differing only in the last letter must change the pixels, and so must swapping the last two.
    EXPECT_NE(statusPixels(typed + "x"), statusPixels(typed + "o"));
    EXPECT_NE(statusPixels(typed + "xo"), statusPixels(typed + "ox"));
    // The text still fills the line rather than showing only its last letter.
    EXPECT_GT(PixelsNear(*Paint(-1, false, -1, typed + "x"), statusLine, kStatusColorMO),
              4 * PixelsNear(*Paint(-1, false, -1, "x"), statusLine, kStatusColorMO));
}

TEST_F(LauncherPainterTest, CaptionsAreDrawnInTheirLabelRects) {
    auto surface = Paint(-1);
    // The first cell's label area: caption ink must land here and none in the rows above y = 55.
    const Rect label{10, 60, 90, 90};
    EXPECT_GT(PixelsNear(*surface, label, MakeRgb(255, 255, 255)), 10);
    // Nothing is written above the label rect.
    EXPECT_EQ(PixelsNear(*surface, Rect{0, 0, 100, 55}, MakeRgb(255, 255, 255)), 0);
}

TEST_F(LauncherPainterTest, APartialRepaintShowsItsRectangleAsAFullPaintDoesAndLeavesTheRest) {
    // A visible borderless popup at the screen's top-left, so GetPixel on its DC reads what was
    // painted.
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 130, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // One buffer serves both surfaces.
    PaintBuffer buffer;
    // Invalidates the whole window, so the first surface covers all of it.
    InvalidateRect(window, nullptr, FALSE);
    {
        PaintSurface full(window, buffer);
        PaintOn(full, -1);
    }

    // The pointer is now on the third cell; the rectangle to repaint crosses the edge between the
    // second and third cells and reaches into the status line, so it cuts through three items.
    const Rect part{150, 50, 250, 120};
    // InvalidateRect takes a Win32 RECT, so the test's Rect is copied field by field.
    const RECT partRect{part.left, part.top, part.right, part.bottom};
    InvalidateRect(window, &partRect, FALSE);
    {
        PaintSurface partial(window, buffer);
        // The surface reports exactly the invalidated rectangle, which the comparison below relies
        // on.
        EXPECT_EQ(partial.UpdateRect(), part);
        // Entry 2 hovered now, unlike the first paint.
        PaintOn(partial, 2);
    }

    // Pixels are read back from the window itself, not from either surface.
    HDC dc = GetDC(window);
    const auto shown = [dc](int x, int y) { return static_cast<ColorRef>(GetPixel(dc, x, y)); };
    // A full off-screen paint with the same hover is the reference for every pixel inside `part`.
    const auto whole = Paint(2);
    int differing = 0;
    // All 100 x 70 = 7000 pixels of `part` must match.
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x) differing += shown(x, y) != whole->ColorAt(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    // (205, 55) is in the third cell inside `part`, so hovered; (195, 55) is in the second cell,
    // so plain.
    EXPECT_EQ(shown(205, 55), kCellMO);
    EXPECT_EQ(shown(195, 55), kCell);
    // Outside it the window keeps the earlier paint: the top of the third cell is not hovered yet.
    EXPECT_EQ(shown(205, 5), kCell);
    // (295, 95) is right of `part`, so it also keeps the first paint.
    EXPECT_EQ(shown(295, 95), kCell);
    ReleaseDC(window, dc);
    DestroyWindow(window);
}

// The icon is fitted as the largest square the icon rect holds, centred in it.
TEST_F(LauncherPainterTest, IconsAreSquareAndCentredAndFollowTheHoverValue) {
    constexpr ColorRef kIcon = MakeRgb(250, 130, 10);
    Theme theme = GridTheme();
    // 40 x 20 at rest; 40 x 40 under the pointer, 20 pixels lower.
    AddRect(theme, "icon", Declared(30, 10, 70, 30));
    AddRect(theme, "iconMO", Declared(30, 30, 70, 70));
    Install(themes, theme);
    // Only entry 0 gets an image.
    apps.At(0).image = SolidIcon(kIcon);
    ASSERT_NE(apps.At(0).image, nullptr);

    // The 20-pixel square sits (40 - 20) / 2 = 10 pixels in from the rect's left edge: columns 42
    // to 61.
    auto surface = Paint(-1);
    // The first cell starts at (2, 2): the icon rect is (32, 12, 72, 32), the icon 20 x 20 in
    // its middle, columns 42..61 and rows 12..31.
    EXPECT_EQ(surface->ColorAt(42, 12), kIcon);
    EXPECT_EQ(surface->ColorAt(61, 31), kIcon);
    // One pixel beyond each side of the square, and one row below it, show the cell fill.
    EXPECT_EQ(surface->ColorAt(41, 20), kCell);
    EXPECT_EQ(surface->ColorAt(62, 20), kCell);
    EXPECT_EQ(surface->ColorAt(50, 32), kCell);
    // Entries without an image show none.
    EXPECT_EQ(surface->ColorAt(152, 20), kCell);

    // Half-way to the mouse-over rect: (32, 22, 72, 52), so a 30-pixel square at (37, 22).
    items.at(0).children[0].hover = 0.5f;
    surface = Paint(-1);
    EXPECT_EQ(surface->ColorAt(37, 22), kIcon);
    EXPECT_EQ(surface->ColorAt(66, 51), kIcon);
    // One pixel outside the square on the left, the right and above.
    EXPECT_EQ(surface->ColorAt(36, 35), kCell);
    EXPECT_EQ(surface->ColorAt(67, 35), kCell);
    EXPECT_EQ(surface->ColorAt(50, 21), kCell);
}

TEST_F(LauncherPainterTest, CaptionsThatCannotFitAreLeftOut) {
    const ColorRef white = MakeRgb(255, 255, 255);
    Theme theme = GridTheme();
    // Nine W's cannot fit in 6 pixels at any size the painter accepts, so no caption at all is
    // drawn.
    AddRect(theme, "labels", Declared(10, 60, 16, 80));  // 6 pixels wide
    AddRect(theme, "labelsMO", Declared(10, 60, 16, 80));
    Install(themes, theme);
    apps.At(0).name = "WWWWWWWWW";
    // The layout is built from the installed theme, so it is rebuilt after each Install and name
    // change.
    BuildLayout(LayoutThemeOf(themes), apps, {400, 0, 4}, items);
    auto surface = Paint(-1);
    EXPECT_EQ(PixelsNear(*surface, Rect{0, 50, 100, 100}, white), 0);

    // A rect one pixel high holds no caption either.
    AddRect(theme, "labels", Declared(10, 60, -11, 61));
    AddRect(theme, "labelsMO", Declared(10, 60, -11, 61));
    Install(themes, theme);
    apps.At(0).name = "a";
    BuildLayout(LayoutThemeOf(themes), apps, {400, 0, 4}, items);
    surface = Paint(-1);
    EXPECT_EQ(PixelsNear(*surface, Rect{0, 50, 100, 100}, white), 0);
}

TEST_F(LauncherPainterTest, RunningProgramShowsCellActiveFromTheProcessList) {
    // Entry 0 now points at the helper program, so only its cell can match a running process.
    apps.At(0).path = HelperPath();
    ProcessList processes = MakeSystemProcessList();
    const auto paintWithProcesses = [&] {
        auto surface = std::make_unique<PaintSurface>(400, 130);
        LauncherView view;
        view.items = &items;
        // Activity here comes from the process list's lookup by path, not from `active`.
        view.isActive = [&](int entry) { return processes.FirstIndexOf(apps.At(entry).path) != -1; };
        painter.Paint(*surface, themes, apps, view, drag);
        return surface;
    };
    {
        RunningHelper helper;
        ASSERT_TRUE(helper.Started());
        // Refreshed after the helper starts, so the list holds its process.
        processes.Refresh();
        auto surface = paintWithProcesses();
        EXPECT_EQ(CellCorner(*surface, 0), kCellActive);
        EXPECT_EQ(CellCorner(*surface, 1), kCell);
    }
    // Once the helper's scope has ended, a refresh must drop it and the cell returns to the plain
    // fill.
    processes.Refresh();
    auto surface = paintWithProcesses();
    EXPECT_EQ(CellCorner(*surface, 0), kCell);
}

// The number of pixels in `area` that are not `background`: how much ink a caption left.
int InkIn(PaintSurface& surface, const Rect& area, ColorRef background) {
    // Exact comparison: any pixel not exactly `background`, anti-aliased or not, counts as ink.
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) count += surface.ColorAt(x, y) != background ? 1 : 0;
    return count;
}

// Rows of `area` holding ink: the height a caption was written in.
int InkHeight(PaintSurface& surface, const Rect& area, ColorRef background) {
    // The first and last rows holding ink; rows 62 and 80, for example, give a height of 19, and
    // no ink gives 0.
    int top = -1;
    int bottom = -1;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (surface.ColorAt(x, y) == background) continue;
            if (top < 0) top = y;
            bottom = y;
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

TEST_F(LauncherPainterTest, CategoryBlocksShowTheirElementAndCaption) {
    constexpr ColorRef kCategory = MakeRgb(90, 60, 30);
    constexpr ColorRef kCaption = MakeRgb(250, 250, 0);
    Theme theme = GridTheme();
    // A 24-pixel band above the cells holds the category's name.
    AddRect(theme, "cells", Declared(0, 24, -1, -1));
    // The category rect fills the 24-pixel band above the cells, inset 4 pixels at the sides and 2
    // at top and bottom.
    AddRect(theme, "category", Declared(4, 2, -5, 22));
    theme.elements["category"] = Fill(kCategory);
    LabelStyle category;
    category.color = kCaption;
    category.colorMO = MakeRgb(0, 0, 0);
    theme.labelStyles["category"] = category;
    Install(themes, theme);
    // "Empty" has no entries but still gets a block.
    apps.Categories() = {"Misc", "Empty"};
    BuildLayout(LayoutThemeOf(themes), apps, {400, 0, 4}, items);
    // One block per category, empty or not.
    ASSERT_EQ(items.size(), 2u);
    // Tall enough for both blocks and the 30-pixel status line below them.
    auto surface = std::make_unique<PaintSurface>(400, items.at(1).rect.bottom + 30);
    LauncherView view;
    view.items = &items;
    painter.Paint(*surface, themes, apps, view, drag);

    const Rect first = items.at(0).rect;
    const Rect second = items.at(1).rect;
    EXPECT_EQ(surface->ColorAt(first.left + 1, first.top + 1), kCategory);
    // An empty category is still painted, with its caption.
    EXPECT_EQ(surface->ColorAt(second.left + 1, second.top + 1), kCategory);
    EXPECT_GT(PixelsNear(*surface, Rect{first.left + 4, first.top + 2, first.right - 5, first.top + 22}, kCaption), 10);
    EXPECT_GT(PixelsNear(*surface, Rect{second.left + 4, second.top + 2, second.right - 5, second.top + 22}, kCaption), 10);
    // Nothing of the caption below its band.
    EXPECT_EQ(PixelsNear(*surface, Rect{second.left, second.top + 24, second.right, second.bottom}, kCaption), 0);
}

TEST_F(LauncherPainterTest, ShadowsAreDrawnUnderTheCaptionAtTheirOffset) {
    constexpr ColorRef kShadow = MakeRgb(255, 0, 255);
    Theme theme = GridTheme();
    // A magenta shadow 3 pixels right and down from the white caption.
    theme.labelStyles["link"].shadows = {ShadowSpec{3, 3, kShadow}};
    Install(themes, theme);
    // Slightly larger than the label rect, so ink moved by the shadow offset is still counted.
    const Rect label{10, 60, 95, 100};
    auto shadowed = Paint(-1);
    EXPECT_GT(PixelsNear(*shadowed, label, kShadow), 5);
    EXPECT_GT(PixelsNear(*shadowed, label, MakeRgb(255, 255, 255)), 5);
    // Without shadows, none of that colour.
    Install(themes, GridTheme());
    auto plain = Paint(-1);
    EXPECT_EQ(PixelsNear(*plain, label, kShadow), 0);
}

TEST_F(LauncherPainterTest, AnAmpersandIsACharacterOfTheCaption) {
    // "R&D" keeps its "&": a caption of two of them has about twice the ink of one.
    const Rect firstLabel{10, 60, 90, 90};
    const Rect secondLabel{110, 60, 190, 90};
    // Without DT_NOPREFIX, DrawText would take a lone "&" as a prefix and draw nothing, and would
    // draw "&&" as one "&"; counting ink tells the two apart.
    apps.At(0).name = "&";
    apps.At(1).name = "&&";
    BuildLayout(LayoutThemeOf(themes), apps, {400, 0, 4}, items);
    auto surface = Paint(-1);
    const int one = InkIn(*surface, firstLabel, kCell);
    const int two = InkIn(*surface, secondLabel, kCell);
    EXPECT_GT(one, 5);
    // More than one and a half times the ink, so both ampersands were drawn.
    EXPECT_GT(two, one * 3 / 2) << one << " " << two;
}

// `text` as DrawTextW writes it in `rect` over `background`, in the font of `font` at `height`
// pixels, single line as captions are: what the painter must show for it.
std::unique_ptr<PaintSurface> WideReference(const FontSpec& font, int height, const std::string& text, const Rect& rect,
                                            ColorRef color, ColorRef background) {
    // The same 400 x 130 size as the painted surfaces, so the same label rects can be compared
    // pixel by pixel.
    auto surface = std::make_unique<PaintSurface>(400, 130);
    // The rect is filled first and the text then drawn transparently over it, so both match a
    // painted cell.
    ScopedBrush brush(CreateSolidBrush(background));
    const RECT r{rect.left, rect.top, rect.right, rect.bottom};
    FillRect(surface->Dc(), &r, brush.Get());
    const LOGFONTW description = DescribeFont(font, height);
    ScopedFont made(CreateFontIndirectW(&description));
    SelectionScope selected(surface->Dc(), made.Get());
    SetBkMode(surface->Dc(), TRANSPARENT);
    SetTextColor(surface->Dc(), color);
    const std::wstring wide = Widen(text);
    RECT area = r;
    // The flags name what the painter must do for a caption: one line, centred vertically, cut
    // with an ellipsis, no prefix handling.
    DrawTextW(surface->Dc(), wide.c_str(), static_cast<int>(wide.size()), &area,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    return surface;
}

// Exact equality over `area` only; pixels outside it are ignored.
bool SamePixels(PaintSurface& a, PaintSurface& b, const Rect& area) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (a.ColorAt(x, y) != b.ColorAt(x, y)) return false;
    return true;
}

// Names in Cyrillic, Greek, Japanese and with an emoji are drawn as their characters, in the
// caption's fitted font: exactly what the wide text call writes, and not question marks.
TEST_F(LauncherPainterTest, CaptionsInAnyScriptAreDrawnAsTheirCharacters) {
    const std::vector<std::string> names{
        "\xD0\x9A\xD0\xB0\xD0\xBB\xD1\x8C\xD0\xBA",                          // Кальк
        "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1",                          // Ωμέγα
        "\xE9\x9B\xBB\xE5\x8D\x93",                                          // 電卓
        "\xF0\x9F\x98\x80 ok",                                                // 😀 ok
    };
    // The four names go to entries 0 to 3, then the layout is rebuilt for them.
    for (size_t i = 0; i < names.size(); ++i) apps.At(static_cast<int>(i)).name = names[i];
    BuildLayout(LayoutThemeOf(themes), apps, {400, 0, 4}, items);
    auto surface = Paint(-1);
    const FontSpec& font = themes.GetLabelStyle("link").font;
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const LayoutItem* cell = FindCellOfEntry(items, static_cast<int>(i));
        ASSERT_NE(cell, nullptr);
        Rect label;
        ASSERT_TRUE(themes.GetRect("labels", label, cell->rect));
        // The height the painter should fit the name to, capped at the label's own height.
        const int height = FitFontHeight(font, surface->Dc(), label, names[i], label.Height());
        ASSERT_GT(height, 0);
        const ColorRef white = MakeRgb(255, 255, 255);
        auto expected = WideReference(font, height, names[i], label, white, kCell);
        EXPECT_GT(InkIn(*expected, label, kCell), 10);
        EXPECT_TRUE(SamePixels(*surface, *expected, label));
        // As many question marks as the name has characters: what a narrow conversion would show,
        // and must differ from the painted caption.
        auto questionMarks = WideReference(font, height, std::string(CountUtf8Chars(names[i]), '?'), label, white, kCell);
        EXPECT_FALSE(SamePixels(*surface, *questionMarks, label));
    }
}

// Typed text in any script shows in the status line as its characters.
TEST_F(LauncherPainterTest, TypedTextInAnyScriptShowsAsItsCharacters) {
    const std::string typed = "\xD0\xB6 \xCE\xA9 \xE6\x97\xA5\xF0\x9F\x98\x80";  // ж Ω 日😀
    auto surface = Paint(-1, false, -1, typed);
    Rect status;
    ASSERT_TRUE(themes.GetRect("status", status));
    const LabelStyle style = themes.GetLabelStyle("status");
    // The status line is not fitted: its font is drawn at its declared size, over the background
    // and in colorMO.
    auto expected = WideReference(style.font, style.font.size, typed, status, kStatusColorMO, kBackground);
    EXPECT_GT(PixelsNear(*expected, status, kStatusColorMO), 20);
    EXPECT_TRUE(SamePixels(*surface, *expected, status));
}

TEST_F(LauncherPainterTest, OneSizeForAllGivesEveryCaptionTheHeightOfTheLongest) {
    // "I" and "q" reach from ascender to descender, so ink height follows the font height.
    apps.At(0).name = "Iq";
    apps.At(1).name = "Iq Iq Iq Iq Iq";
    BuildLayout(LayoutThemeOf(themes), apps, {400, 0, 4}, items);
    // Taller and wider than each label rect, so no ink is missed.
    const Rect shortLabel{10, 55, 92, 95};
    const Rect longLabel{110, 55, 192, 95};
    auto own = Paint(-1);
    const int ownShort = InkHeight(*own, shortLabel, kCell);
    const int ownLong = InkHeight(*own, longLabel, kCell);
    ASSERT_GT(ownShort, ownLong);  // fitted one by one, the short caption is written larger

    Theme theme = GridTheme();
    // With oneSizeForAll, every caption gets one height, fitted to the caption that needs the
    // smallest.
    theme.labelStyles["link"].oneSizeForAll = true;
    Install(themes, theme);
    auto uniform = Paint(-1);
    EXPECT_EQ(InkHeight(*uniform, shortLabel, kCell), InkHeight(*uniform, longLabel, kCell));
    EXPECT_LT(InkHeight(*uniform, shortLabel, kCell), ownShort);
}

// The uniform caption height is remembered between paints; a changed caption set must not keep it.
TEST_F(LauncherPainterTest, OneSizeForAllFollowsEveryChangeOfTheCaptions) {
    Theme theme = GridTheme();
    theme.labelStyles["link"].oneSizeForAll = true;
    Install(themes, theme);
    const auto samePixels = [](PaintSurface& a, PaintSurface& b) {
        for (int y = 0; y < 130; ++y) {
            for (int x = 0; x < 400; ++x) {
                if (a.ColorAt(x, y) != b.ColorAt(x, y)) return false;
            }
        }
        return true;
    };
    struct Step {
        const char* what;
        std::function<void(AppList&)> change;
    };
    const std::vector<Step> steps{
        {"a longer caption", [](AppList& a) { a.At(1).name = "Iq Iq Iq Iq Iq"; }},
        {"the same captions again", [](AppList&) {}},
        {"a shorter caption", [](AppList& a) { a.At(1).name = "Iq"; }},
        {"one cell fewer", [](AppList& a) { a.Entries().pop_back(); }},
        {"one cell more, long", [](AppList& a) { a.Entries().push_back(a.At(0)); a.Entries().back().name = "Iq Iq Iq Iq"; }},
    };
    // All names become "Iq" and are painted once, so the painter holds a shared height before the
    // first step.
    for (int i = 0; i < apps.Count(); ++i) apps.At(i).name = "Iq";
    BuildLayout(LayoutThemeOf(themes), apps, {400, 0, 4}, items);
    Paint(-1);
    // After each change, the fixture's painter and a fresh one must paint the same pixels, so
    // nothing left from earlier paints survives a change of captions.
    for (const Step& step : steps) {
        step.change(apps);
        BuildLayout(LayoutThemeOf(themes), apps, {400, 0, 4}, items);
        auto reused = Paint(-1);
        // A new painter starts without any remembered height.
        LauncherPainter fresh;
        auto expected = std::make_unique<PaintSurface>(400, 130);
        LauncherView view;
        view.items = &items;
        fresh.Paint(*expected, themes, apps, view, drag);
        EXPECT_TRUE(samePixels(*reused, *expected)) << step.what;
    }
}

TEST_F(LauncherPainterTest, DraggingShowsTheDropMarkerAndTheIconAtThePointer) {
    constexpr ColorRef kDrop = MakeRgb(0, 255, 255);
    constexpr ColorRef kIcon = MakeRgb(250, 130, 10);
    Theme theme = GridTheme();
    // The drop marker rect straddles the edge between the second and third cells at x = 200.
    theme.elements["drop"] = Fill(kDrop);
    Install(themes, theme);
    drag.dragging = true;
    drag.dragEntry = 0;
    drag.dropTarget = 2;
    drag.dropMarker = Rect{198, 10, 202, 90};
    // A 16 x 16 drag icon, expected with its top-left corner at the pointer.
    drag.dragImage = DragImage{SolidIcon(kIcon), 16, 16};
    ASSERT_NE(drag.dragImage.image, nullptr);
    auto surface = std::make_unique<PaintSurface>(400, 130);
    LauncherView view;
    view.items = &items;
    view.pointer = Point{300, 40};
    painter.Paint(*surface, themes, apps, view, drag);
    EXPECT_EQ(surface->ColorAt(199, 50), kDrop);
    EXPECT_EQ(surface->ColorAt(197, 50), kCell);
    // The icon's top-left corner at the pointer, at the size it was last painted.
    EXPECT_EQ(surface->ColorAt(300, 40), kIcon);
    // Its last column and row are 300 + 15 = 315 and 55; two pixels further on lies outside the
    // icon.
    EXPECT_EQ(surface->ColorAt(315, 55), kIcon);
    EXPECT_NE(surface->ColorAt(317, 57), kIcon);

    // Without a drop target only the icon follows the pointer: the gap between the cells shows
    // the background again.
    drag.dropTarget = -1;
    painter.Paint(*surface, themes, apps, view, drag);
    EXPECT_EQ(surface->ColorAt(199, 50), kBackground);
    EXPECT_EQ(surface->ColorAt(300, 40), kIcon);
}

TEST_F(LauncherPainterTest, RepaintsReuseTheirFonts) {
    Paint(1);
    // Fonts made by the first paint, counted before any repaint.
    const size_t fonts = painter.Fonts().FontCount();
    EXPECT_GT(fonts, 0u);
    Paint(1);
    // Another hovered entry needs no new font either.
    Paint(2);
    EXPECT_EQ(painter.Fonts().FontCount(), fonts);
}

// The bounding box of the pixels near `color` in `area`; empty when there are none.
Rect InkBox(PaintSurface& surface, const Rect& area, ColorRef color) {
    // Starts inverted so the first match sets all four sides; right and bottom are one past the
    // last match, so matches at x = 5 and x = 9 give left 5, right 10.
    Rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const ColorRef c = surface.ColorAt(x, y);
            if (std::abs(RedOf(c) - RedOf(color)) < 40 && std::abs(GreenOf(c) - GreenOf(color)) < 40 &&
                std::abs(BlueOf(c) - BlueOf(color)) < 40) {
                box = Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
            }
        }
    }
    return box.left == INT_MAX ? Rect{} : box;
}

// At 200 % every size the theme writes for 100 % is twice as large: the grid, the status line's
// font (its size taken as a pixel height) and the offset of its shadow.
TEST_F(LauncherPainterTest, AtTwiceTheScaleTheGridTheStatusFontAndItsShadowAreTwiceAsLarge) {
    constexpr ColorRef kShadow = MakeRgb(0, 255, 255);
    // Pushed onto the installed theme's status style directly: a 3 by 2 offset at 100 %.
    themes.GetCurrentTheme().labelStyles["status"].shadows.push_back(ShadowSpec{3, 2, kShadow});
    struct Painted {
        Rect cell;
        Rect text;
        Rect shadow;
    };
    const auto paintAt = [&](DisplayScale scale) {
        CategoryItems grid;
        // Each call lays out its own grid at the scale, and the layout height must scale to match.
        EXPECT_EQ(BuildLayout(LayoutThemeOf(themes, scale), apps, {scale.Scale(400), 0, 4}, grid), scale.Scale(130));
        PaintSurface surface(scale.Scale(400), scale.Scale(130));
        LauncherView view;
        view.items = &grid;
        view.scale = scale;
        // Hovering entry 1 puts its caption in colorMO into the status line, which gives the text
        // ink to measure.
        view.hoverEntry = 1;
        view.pointer = CenterOf(FindCellOfEntry(grid, 1)->rect);
        painter.Paint(surface, themes, apps, view, drag);
        // The status band scaled; at 200 % it is 200 to 260 high and 780 wide.
        const Rect statusLine{0, scale.Scale(100), scale.Scale(390), scale.Scale(130)};
        EXPECT_EQ(surface.ColorAt(scale.Scale(150), scale.Scale(50)), kCellMO);
        EXPECT_EQ(surface.ColorAt(scale.Scale(395), scale.Scale(120)), kKeyColor);  // uncovered, beside the status line
        // Returns entry 2's cell rect and the bounding boxes of the text ink and of the shadow
        // ink.
        return Painted{FindCellOfEntry(grid, 2)->rect, InkBox(surface, statusLine, kStatusColorMO),
                       InkBox(surface, statusLine, kShadow)};
    };
    const Painted at100 = paintAt(DisplayScale{});
    const Painted at200 = paintAt(DisplayScale::FromPercent(200));
    // Cell rects scale exactly; text sizes only within a few pixels, as glyphs rasterise
    // differently at each size.
    EXPECT_EQ(at200.cell, DisplayScale::FromPercent(200).Scale(at100.cell));
    ASSERT_FALSE(at100.text.IsEmpty());
    ASSERT_FALSE(at200.text.IsEmpty());
    EXPECT_NEAR(at200.text.Height(), 2 * at100.text.Height(), 2);
    EXPECT_NEAR(at200.text.Width(), 2 * at100.text.Width(), 4);
    // The shadow sticks out beyond the text by its offset.
    EXPECT_NEAR(at100.shadow.right - at100.text.right, 3, 1);
    EXPECT_NEAR(at100.shadow.bottom - at100.text.bottom, 2, 1);
    EXPECT_NEAR(at200.shadow.right - at200.text.right, 6, 1);
    EXPECT_NEAR(at200.shadow.bottom - at200.text.bottom, 4, 1);
}

}  // namespace
}  // namespace zelk
