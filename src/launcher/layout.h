// The launcher window's grid: one category item per category holding one cell item per entry, built
// from scratch from `size`, `aspect`, `numx`, the theme's rects and the catalogue. Painting and hit
// testing work only from this tree. Pure arithmetic, no window system.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/display_scale.h"
#include "framework/geometry.h"
#include "launcher/grid_scroll.h"
#include "theme/theme_model.h"

namespace zelk {

class AppList;

struct LayoutItem {
    // Category: its name. Cell: the entry's name shortened to the "link" label limit.
    std::string caption;
    Rect rect;  // window client pixels
    // Category: the percent flags of the resolved "content" rect; cell: all clear.
    PercentFlags rectFlags;
    int entryIndex = -1;  // cell: position in the entry sequence; category: -1
    std::vector<LayoutItem> children;  // category: its cells in display order
    float hover = 0.0f;  // cell: pointer proximity 0..1
};

// Category index (position in the category list) to its item, visited in ascending order.
using CategoryItems = std::map<int, LayoutItem>;

// What the layout reads from the current theme.
struct LayoutTheme {
    std::optional<Placement> content;  // missing: the grid uses the whole window
    std::optional<Placement> cells;    // missing: the cells fill their category block
    int minWidth = 0;
    int minHeight = 0;
    int spacingLeft = 2;
    int spacingRight = 2;
    int spacingTop = 2;
    int spacingBottom = 2;
    int labelLimit = 13;  // `limit` of the label style "link"
};

// The theme's sizes at `scale`: the rects' pixel coordinates, the minimum size and the cell
// spacing (the theme writes them for 100 %); the label limit counts characters and stays.
LayoutTheme ScaleLayoutTheme(const LayoutTheme& theme, DisplayScale scale);

struct LayoutRequest {
    int size = 540;  // window width in pixels
    int aspect = 9;  // row-height control
    int numx = 4;    // grid columns; below 1 counts as 1
};

// How tall a row is relative to a column's width: 1 / (1 + aspect/10) for a positive aspect,
// 1 + |aspect|/10 for a negative one, 1 for 0.
float RowFactor(int aspect);

// Replaces `items` with the tree for `request` and returns the content height in pixels.
int BuildLayout(const LayoutTheme& theme, const AppList& apps, const LayoutRequest& request, CategoryItems& items);

// One entry of a narrowed view of the catalogue. Within a category, cells of a lower rank come
// first; equal ranks keep the entries' `order`.
struct ShownEntry {
    int entryIndex = -1;
    int rank = 0;
};

// The same grid over `shown` only: the catalogue stays as it is, categories without a shown entry
// are left out, and indices outside the entry sequence are ignored.
int BuildLayout(const LayoutTheme& theme, const AppList& apps, const LayoutRequest& request,
                const std::vector<ShownEntry>& shown, CategoryItems& items);

// Where the grid's cells lie in a window `height` tall laid out for `size`: below the theme's
// "content" top and above the margin it leaves at the bottom, as BuildLayout places them.
VerticalSpan ContentSpan(const LayoutTheme& theme, int size, int height);

// How far apart two rows of cells are: from the first cell's top to the next row's, else the first
// cell's height; 0 without cells.
int RowPitch(const CategoryItems& items);

// The cell showing `entryIndex`, or null.
const LayoutItem* FindCellOfEntry(const CategoryItems& items, int entryIndex);
LayoutItem* FindCellOfEntry(CategoryItems& items, int entryIndex);

// The window rectangle centred on `center` for a grid `size` wide and `contentHeight` tall: never
// smaller than the theme's minimum size; an odd width or height loses one pixel to the halving.
Rect CenteredWindowRect(Point center, int size, int contentHeight, int minWidth, int minHeight);

// Moves (never resizes) `r` onto `monitor`: a rectangle sticking out on the left or top is pulled
// in there; one sticking out on the right or bottom is pushed back there, and that wins, so a
// window larger than the monitor sits flush with its right and bottom edges.
Rect FitRectToMonitor(const Rect& r, const Rect& monitor);

// The coordinates the system accepts for a window: its edges lie within these on both axes.
inline constexpr int kWindowCoordinateMin = -32768;
inline constexpr int kWindowCoordinateMax = 32767;

// A window rectangle cut to what the system accepts, and how far the content moves with the cut.
struct WindowWithinLimits {
    Rect window;
    // Added to every layout coordinate: negative where the cut took the window's left or top part.
    Point shift;
};

// Cuts `r` (placed as FitRectToMonitor places it) to the coordinates the system accepts, keeping
// the part nearest the screen: a launcher far taller than its monitor keeps the bottom part it
// shows, with the content shifted up by what was cut above. A rectangle within the limits is
// unchanged.
WindowWithinLimits KeepWithinWindowLimits(const Rect& r);

// The part of `r` (placed by FitRectToMonitor) that lies on `monitor`: a launcher taller or wider
// than its monitor shows only that part anyway, so its window is cut to it and the content shifts
// by what was cut above and left. A rectangle on the monitor is unchanged; without a monitor, the
// system's limits cut it.
WindowWithinLimits CutToMonitor(const Rect& r, const Rect& monitor);

// Moves every item of the layout by `by`.
void MoveLayout(CategoryItems& items, Point by);

// The window width after a wheel turn of `delta` (120 per notch, positive away from the user):
// 30 pixels per notch, never below the theme's minimum width.
int WheelSize(int size, int delta, int minWidth);

// The centre of a window rectangle as the wheel and relayout take it.
Point CenterOf(const Rect& r);

}  // namespace zelk
