// The shipped themes' geometry holds at every size the launcher window can give them: a cell's
// icon and name stay inside the cell and clear of each other, the parts drawn for a cell or the
// drop marker stay inside what is refreshed for it, the category caption sits above the grid, and
// the status line below the last category.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <map>
#include <string>

#include "art.h"
#include "theme/config_reader.h"
#include "theme/placement.h"

namespace zelk {
namespace {

// A theme read from source, kept with its package and title for the SCOPED_TRACE messages.
struct NamedTheme {
    std::string package;
    std::string title;
    Theme theme;
};

// Reads every theme of every package's source config.xml through ReadTheme. A theme that does not
// read is reported, but it is still added to the list.
std::vector<NamedTheme> ShippedThemes() {
    std::vector<NamedTheme> all;
    for (const std::string& package : themegen::ArtPackages()) {
        tinyxml2::XMLDocument doc;
        doc.LoadFile((std::string(ZELK_THEME_SOURCES) + "/" + package + "/config.xml").c_str());
        for (const tinyxml2::XMLElement* t = doc.RootElement()->FirstChildElement("theme"); t;
             t = t->NextSiblingElement("theme")) {
            NamedTheme named{package, t->Attribute("title"), {}};
            EXPECT_EQ(ReadTheme(*t, named.theme), ThemeReadResult::Read);
            all.push_back(std::move(named));
        }
    }
    return all;
}

// Renders the package's art and keys each picture by its path with slashes turned to backslashes,
// the form that PartRects looks up through b.img. A bitmap naming a picture that is not rendered
// makes at() throw.
std::map<std::string, themegen::Image> PictureSizes(const std::string& package) {
    std::map<std::string, themegen::Image> pictures;
    for (themegen::ArtImage& art : themegen::RenderPackageArt(package)) {
        std::string name = art.path;
        std::replace(name.begin(), name.end(), '/', '\\');
        pictures[name] = std::move(art.image);
    }
    return pictures;
}

// Edges count as inside, so a rect equal to its parent passes.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Rects are half-open here: one ending at x 150 and one starting at 150 only touch, and do not
// overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Throws if the theme has no rect of that name. Otherwise the placement is resolved with its own
// flags.
Rect Resolve(const Theme& theme, const std::string& rect, const Rect& parent) {
    const Placement& p = theme.rects.at(rect).placement;
    return ResolveRect(p, parent, p.flags);
}

// The square the launcher window draws an icon in: the largest that fits the rect, centred.
Rect IconSquare(const Rect& r) {
    const int w = r.Width();
    const int h = r.Height();
    // Example: for the rect (100,200,190,240), w is 90, h is 40 and s is 40, so left = 100+45-20 =
    // 125 and top = 200+20-20 = 200, which gives (125,200,165,240).
    const int s = std::min(w, h);
    const int left = r.left + w / 2 - s / 2;
    const int top = r.top + h / 2 - s / 2;
    return {left, top, left + s, top + s};
}

// Where each part of `element` lands in `parent`, polygons as their points' bounding box.
std::vector<Rect> PartRects(const ThemeElement& element, const Rect& parent,
                            const std::map<std::string, themegen::Image>& pictures) {
    std::vector<Rect> rects;
    // Fills and gradients resolve with their own flags only. Bitmaps below also pass the picture's
    // size, which the centring flags use.
    for (const ColorFillPrimitive& f : element.fills) rects.push_back(ResolveRect(f.placement, parent, f.placement.flags));
    for (const GradientPrimitive& g : element.gradients)
        rects.push_back(ResolveRect(g.placement, parent, g.placement.flags));
    for (const BitmapPrimitive& b : element.bitmaps) {
        const themegen::Image& picture = pictures.at(b.img);
        rects.push_back(ResolveRect(b.placement, parent, b.placement.flags, CenteringSize{picture.Width(), picture.Height()}));
    }
    for (const PolygonPrimitive& polygon : element.polygons) {
        // The box starts inverted, so the first point sets it. Right and bottom are point+1
        // because each point covers one pixel: the points (0,0) and (10,5) give (0,0,11,6).
        Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (const PolygonPoint& point : polygon.points) {
            const Point p = ResolvePoint(point, parent, 0);
            box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x + 1), std::max(box.bottom, p.y + 1)};
        }
        // When any point carries flags, the points are resolved a second time with a centring size
        // taken from the first, unflagged pass. For the box above, that size is 10 by 5, the span
        // between the extreme points.
        bool centred = false;
        for (const PolygonPoint& point : polygon.points) centred |= point.flags != 0;
        if (centred) {
            const CenteringSize size{box.right - 1 - box.left, box.bottom - 1 - box.top};
            Rect moved{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
            for (const PolygonPoint& point : polygon.points) {
                const Point p = ResolvePoint(point, parent, point.flags, size);
                moved = {std::min(moved.left, p.x), std::min(moved.top, p.y), std::max(moved.right, p.x + 1),
                         std::max(moved.bottom, p.y + 1)};
            }
            box = moved;
        }
        // The border pen may reach half its width beyond the points.
        const int pen = std::max(1, polygon.borderSize) / 2;
        rects.push_back({box.left - pen, box.top - pen, box.right + pen, box.bottom + pen});
    }
    return rects;
}

// Every width is paired with every height, so each theme is checked at 40 cell sizes.
const int kCellWidths[] = {56, 90, 123, 160, 240};
const int kCellHeights[] = {30, 40, 48, 62, 63, 84, 130, 170};

TEST(ShippedThemeGeometry, IconAndNameStayInsideTheCellAndApart) {
    for (const NamedTheme& t : ShippedThemes()) {
        for (int w : kCellWidths) {
            for (int h : kCellHeights) {
                SCOPED_TRACE(t.package + "/" + t.title + " cell " + std::to_string(w) + "x" + std::to_string(h));
                // The cell sits away from the origin, so a part resolved without its parent's
                // offset lands outside the cell.
                const Rect cell{100, 200, 100 + w, 200 + h};
                // The empty suffix and "MO" select icon/labels and iconMO/labelsMO.
                for (const char* mode : {"", "MO"}) {
                    const Rect icon = IconSquare(Resolve(t.theme, std::string("icon") + mode, cell));
                    const Rect label = Resolve(t.theme, std::string("labels") + mode, cell);
                    EXPECT_TRUE(Inside(icon, cell)) << "icon" << mode << " " << Describe(icon);
                    EXPECT_TRUE(Inside(label, cell)) << "labels" << mode << " " << Describe(label);
                    EXPECT_FALSE(Overlap(icon, label)) << "icon" << mode << " " << Describe(icon) << " labels " << Describe(label);
                    // The minimum sizes apply only from a height of 40, so the 30-pixel cells are
                    // exempt.
                    if (h >= 40) {
                        EXPECT_GE(label.Height(), 9) << "names too small to read";
                        EXPECT_GE(icon.Width(), 16) << "icons too small to recognise";
                    }
                }
            }
        }
    }
}

TEST(ShippedThemeGeometry, CellPartsAndTheDropMarkerStayInsideWhatIsRefreshedForThem) {
    for (const NamedTheme& t : ShippedThemes()) {
        const auto pictures = PictureSizes(t.package);
        for (int w : kCellWidths) {
            for (int h : kCellHeights) {
                SCOPED_TRACE(t.package + "/" + t.title + " cell " + std::to_string(w) + "x" + std::to_string(h));
                const Rect cell{100, 200, 100 + w, 200 + h};
                for (const char* name : {"cell", "cellMO", "cellActive", "cellMOActive"})
                    for (const Rect& part : PartRects(t.theme.elements.at(name), cell, pictures))
                        EXPECT_TRUE(Inside(part, cell)) << name << " part at " << Describe(part);
                // The drop marker is a strip 3 pixels wide ending one pixel left of the cell, as
                // tall as the cell. For a cell at left 100 it spans x 96 to 99.
                const Rect marker{cell.left - 4, cell.top, cell.left - 1, cell.bottom};
                for (const Rect& part : PartRects(t.theme.elements.at("drop"), marker, pictures))
                    EXPECT_TRUE(Inside(part, marker)) << "drop part at " << Describe(part);
            }
        }
    }
}

// A 1000x1000 probe measures how far the cells rect sits from the top and bottom of its parent,
// with negative gaps clamped to 0. Each block is then built as those margins plus rowsHeight.
// Example: cells resolving to top 24 and bottom 992 give margins 24 and 8, so rowsHeight 68 makes
// a block 100 tall.
TEST(ShippedThemeGeometry, CaptionAboveTheGridAndStatusBelowTheLastCategory) {
    for (const NamedTheme& t : ShippedThemes()) {
        const auto pictures = PictureSizes(t.package);
        const Rect probe{0, 0, 1000, 1000};
        const Rect cellsProbe = Resolve(t.theme, "cells", probe);
        const int topMargin = std::max(0, cellsProbe.top);
        const int bottomMargin = std::max(0, 1000 - cellsProbe.bottom);
        // The narrowest width the theme allows, plus two wider windows.
        for (int width : {t.theme.minWidth, 540, 900}) {
            const Rect content = Resolve(t.theme, "content", Rect{0, 0, width, 1000});
            // The space that content leaves beneath itself in a 1000-high window. It is added back
            // below the block to size the window.
            const int belowContent = 1000 - content.bottom;
            // A height of 0 stands for a category with no rows.
            for (int rowsHeight : {0, 33, 68, 300}) {
                SCOPED_TRACE(t.package + "/" + t.title + " width " + std::to_string(width) + " rows " +
                             std::to_string(rowsHeight));
                const Rect block{content.left, content.top, content.right, content.top + topMargin + rowsHeight + bottomMargin};
                const Rect cells = Resolve(t.theme, "cells", block);
                const Rect caption = Resolve(t.theme, "category", block);
                EXPECT_TRUE(Inside(cells, block)) << Describe(cells);
                EXPECT_TRUE(Inside(caption, block)) << Describe(caption);
                EXPECT_LE(caption.bottom, cells.top) << "the caption runs into the first row";
                EXPECT_GE(caption.Height(), 9);
                for (const Rect& part : PartRects(t.theme.elements.at("category"), block, pictures))
                    EXPECT_TRUE(Inside(part, block)) << "category part at " << Describe(part);

                // The window is the block plus the space under content, raised to the theme's
                // minimum height; its width is likewise raised to minWidth.
                const int height = std::max(block.bottom + belowContent, t.theme.minHeight);
                const Rect window{0, 0, std::max(width, t.theme.minWidth), height};
                const Rect status = Resolve(t.theme, "status", window);
                EXPECT_TRUE(Inside(status, window)) << Describe(status);
                EXPECT_GE(status.top, block.bottom) << "the status line covers the last category";
                // The status rect must be strictly taller than the status font size.
                EXPECT_GT(status.Height(), t.theme.labelStyles.at("status").font.size) << "status text taller than its line";
            }
        }
    }
}

}  // namespace
}  // namespace zelk
