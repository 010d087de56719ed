// What a cell shows at any display scale: its raised icon from an image made for the raised size,
// and captions that are their 100 % selves scaled.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <memory>
#include <cmath>
#include <string>
#include <vector>

#include "catalog/app_list.h"
#include "catalog/entry_image_win.h"
#include "catalog/tests/icon_files_win.h"
#include "framework/wide_text_win.h"
#include "imaging/gdiplus_session_win.h"
#include "imaging/paint_surface_win.h"
#include "launch/system_links_win.h"
#include "launcher/cell_icon_sides.h"
#include "launcher/label_fonts_win.h"
#include "launcher/launcher_painter_win.h"
#include "launcher/launcher_picture_win.h"
#include "launcher/layout_theme.h"
#include "launcher/tests/test_theme.h"
#include "platform/language_table.h"
#include "theme/font_spec_win.h"

namespace zelk {
namespace {

using namespace test_theme;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr ColorRef AsColor(std::uint32_t rgb) {
    return MakeRgb(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF));
}
constexpr ColorRef kCell = MakeRgb(40, 40, 40);

// One row of four 100-pixel cells; the icon a 32-pixel square at rest and a 48-pixel one raised.
Theme RaisingTheme() {
    Theme theme;
    AddRect(theme, "content", Declared(0, 0, -1, -1));
    AddRect(theme, "cells", Declared(0, 0, -1, -1));
    AddRect(theme, "icon", Declared(30, 10, 62, 42));
    AddRect(theme, "iconMO", Declared(22, 2, 70, 50));
    AddRect(theme, "labels", Declared(5, 60, -6, -6));
    AddRect(theme, "labelsMO", Declared(5, 60, -6, -6));
    theme.elements["cell"] = Fill(kCell);
    theme.elements["cellMO"] = Fill(kCell);
    return theme;
}

// Two entries, "raised" and "resting", whose icon is `iconFile`.
void AddEntriesWithIcon(AppList& apps, const std::string& iconFile) {
    apps.Categories() = {"Misc"};
    for (const char* name : {"raised", "resting"}) {
        AppEntry entry;
        entry.name = name;
        entry.category = "Misc";
        entry.path = std::string("C:\\nowhere\\") + name + ".exe";
        entry.iconpath = iconFile;
        entry.order = apps.Count();
        apps.Entries().push_back(entry);
    }
}

TEST(CellSharpnessTest, TheRaisedIconComesFromTheImageOfItsOwnSizeAndTheRestingOneFromItsOwn) {
    GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Started());
    const std::string iconFile = test::TempFilePath("raised_cell.ico");
    ASSERT_TRUE(test::WriteIconFile(iconFile, {{32, kRed, false}, {48, kGreen, false}, {256, kBlue, true}}));
    ThemeManager themes;
    Install(themes, RaisingTheme());
    AppList apps;
    AddEntriesWithIcon(apps, iconFile);
    CategoryItems items;
    BuildLayout(LayoutThemeOf(themes), apps, {400, 0, 4}, items);
    themes.layoutRect = Rect{0, 0, 400, 130};
    themes.Layout();
    const IconSides sides = CellIconSides(themes, items);
    EXPECT_EQ(sides, (IconSides{32, 48}));
    // As the launcher's worker makes them.
    LoadEntryImages(apps, sides);
    ASSERT_TRUE(apps.At(0).image && apps.At(1).image);
    EXPECT_EQ(apps.At(0).imageSize, sides);

    PaintSurface surface(400, 130);
    LauncherView view;
    view.items = &items;
    view.hoverEntry = 0;
    const LayoutItem* raised = FindCellOfEntry(items, 0);
    const LayoutItem* resting = FindCellOfEntry(items, 1);
    ASSERT_TRUE(raised && resting);
    view.pointer = CenterOf(raised->rect);
    items.begin()->second.children[0].hover = 1.0f;
    LauncherPainter painter;
    DragFeedback drag;
    painter.Paint(surface, themes, apps, view, drag);

    // Raised: the 48-pixel square holds the file's 48-pixel image, edge to edge.
    const Point raisedAt{raised->rect.left + 22, raised->rect.top + 2};
    for (const Point p : {Point{0, 0}, Point{24, 24}, Point{47, 47}}) {
        EXPECT_EQ(surface.ColorAt(raisedAt.x + p.x, raisedAt.y + p.y), AsColor(kGreen)) << p.x << "," << p.y;
    }
    EXPECT_EQ(surface.ColorAt(raisedAt.x - 1, raisedAt.y + 24), kCell);
    // At rest: the 32-pixel square holds the file's 32-pixel image.
    const Point restingAt{resting->rect.left + 30, resting->rect.top + 10};
    for (const Point p : {Point{0, 0}, Point{16, 16}, Point{31, 31}}) {
        EXPECT_EQ(surface.ColorAt(restingAt.x + p.x, restingAt.y + p.y), AsColor(kRed)) << p.x << "," << p.y;
    }
    // One image serves both entries of the source: one premultiplied copy per size drawn.
    EXPECT_EQ(apps.At(0).image, apps.At(1).image);
    EXPECT_EQ(apps.At(0).image->CacheBuildCount(), 2);
    DeleteFileA(iconFile.c_str());
}

// The launcher drawn into a picture (what ZelkRender saves) makes its entry images for the sizes
// its cells draw at the picture's scale, as the launcher does: at 200 % the 32-pixel icon is 64
// pixels and comes from the file's 256-pixel image, not from its 32-pixel one enlarged.
TEST(CellSharpnessTest, ARenderedPictureMakesItsEntryImagesAtTheSizesItDraws) {
    GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Started());
    const std::string iconFile = test::TempFilePath("rendered_cell.ico");
    ASSERT_TRUE(test::WriteIconFile(iconFile, {{32, kRed, false}, {48, kGreen, false}, {256, kBlue, true}}));
    ThemeManager themes;
    Install(themes, RaisingTheme());
    AppList apps;
    AddEntriesWithIcon(apps, iconFile);
    PictureRequest request;
    request.layout = LayoutRequest{400, 0, 4};
    request.hoverEntry = 0;
    request.scale = DisplayScale::FromPercent(200);
    const IconSides sides = PictureIconSides(themes, apps, request);
    EXPECT_EQ(sides, (IconSides{64, 96}));
    LoadEntryImages(apps, sides);
    LauncherPainter painter;
    const std::unique_ptr<PaintSurface> picture = RenderLauncherPicture(themes, apps, request, painter);
    ASSERT_TRUE(picture && picture->HasPixels());
    int blue = 0;
    int other = 0;
    for (int y = 0; y < picture->Height(); ++y) {
        for (int x = 0; x < picture->Width(); ++x) {
            const ColorRef c = picture->ColorAt(x, y);
            if (c == AsColor(kBlue)) ++blue;
            else if (c == AsColor(kRed) || c == AsColor(kGreen)) ++other;
        }
    }
    // The raised 96-pixel square and the resting 64-pixel one, both from the 256-pixel image.
    EXPECT_EQ(blue, 96 * 96 + 64 * 64);
    EXPECT_EQ(other, 0);
    DeleteFileA(iconFile.c_str());
}

// The launcher's special links (shut down, the control panel...) take their icons through the
// same path as any entry: the image of the drawn size from the system library, not its large
// icon stretched.
TEST(CellSharpnessTest, SpecialLinksTakeTheirIconsAtTheDrawnSizes) {
    GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Started());
    ShellSpecialLinks shell;
    LanguageTable texts;
    const SpecialItems items = BuildSpecialItems(shell, texts);
    ASSERT_FALSE(items.empty());
    for (const auto& [key, item] : items) {
        SCOPED_TRACE(key);
        const IconLocation icon = SplitIconLocation(item.iconLocation);
        const IconSourceResult result = MakeIconSourceImage(IconSourceKey{icon.file, icon.index, ""}, nullptr,
                                                            RemoteSources::Open, nullptr, nullptr, IconSides{32, 48});
        ASSERT_TRUE(result.image);
        // The system library holds 32 and 48 for every icon: each drawn 1:1 from its own image.
        EXPECT_EQ(result.image->Width(), 48);
        EXPECT_EQ(result.image->RestSize().width, 32);
    }
}

// The width of `text` in `font`, in pixels.
int TextWidth(HDC dc, HFONT font, const std::string& text) {
    HGDIOBJ previous = SelectObject(dc, font);
    const std::wstring wide = Widen(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.data(), static_cast<int>(wide.size()), &size);
    SelectObject(dc, previous);
    return size.cx;
}

TEST(CellSharpnessTest, CaptionsAtEveryScaleAreTheHundredPercentHeightScaledAndStillFit) {
    PaintSurface surface(16, 16);
    HDC dc = surface.Dc();
    FontSpec face;
    struct Caption {
        int width;   // the label rectangle at 100 %
        int height;
        std::vector<std::string> texts;
    };
    const Caption captions[] = {
        {90, 14, {"Notepad"}},
        {90, 16, {"Calculator", "Paint"}},
        {80, 14, {"Remote Desktop Connection"}},  // narrowed by its width
        {70, 12, {"WordPad", "Command Prompt"}},
        {120, 30, {"Mail"}},
    };
    for (const Caption& c : captions) {
        LabelFonts fonts;
        const int at100 = fonts.FitHeight(face, dc, Rect{0, 0, c.width, c.height}, c.texts, INT_MAX);
        ASSERT_GT(at100, 0) << c.texts.front();
        for (const int percent : {125, 150, 175, 200}) {
            const DisplayScale scale = DisplayScale::FromPercent(percent);
            SCOPED_TRACE(::testing::Message() << c.texts.front() << " at " << percent << " %");
            const Rect scaled{0, 0, scale.Scale(c.width), scale.Scale(c.height)};
            for (const int maximum : {INT_MAX, scaled.Height()}) {
                const int height = fonts.FitHeight(face, dc, scaled, c.texts, maximum, scale);
                EXPECT_LE(std::abs(height - scale.Scale(at100)), 1);
                HFONT font = fonts.Font(face, height);
                ASSERT_NE(font, nullptr);
                for (const std::string& text : c.texts) EXPECT_LE(TextWidth(dc, font, text), scaled.Width()) << text;
            }
        }
    }
}

}  // namespace
}  // namespace zelk
