/*
 * Builds the launcher grid as a map of category items holding cell children, plus the
 * window-rectangle arithmetic around it. AddCells turns shown entries into deduplicated cells,
 * grouped and sorted by category. PlaceBlocks then stacks one block per category down the theme's
 * content rect and places each block's cells in a grid. Both BuildLayout overloads clear the map
 * and run these two steps in that order. The rest centres, fits, cuts and moves the window and
 * tree, saturating to int wherever 64-bit sums could leave the int range.
 */
#include "launcher/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "catalog/app_list.h"
#include "theme/placement.h"

namespace zelk {
namespace {

// Probes are laid out against this height; what the theme leaves below the content is the
// window's bottom margin.
constexpr int kProbeExtent = 1000;

// The comparisons are negated so that a NaN fails the first test and yields INT_MAX rather than an
// undefined cast.
int Saturate(double value) {
    if (!(value < static_cast<double>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
    if (!(value > static_cast<double>(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// The theme's rect resolved against `parent`; the parent itself when the theme lacks the rect.
Rect ResolveOr(const std::optional<Placement>& placement, const Rect& parent) {
    if (!placement) return parent;
    return ResolveRect(*placement, parent, placement->flags);
}

// Index of the category named `name`, ignoring letter case in every script;
// entries of unknown categories go to 0.
int CategoryIndexFor(const AppList& apps, const std::string& name) {
    const int index = apps.IndexOfCategory(name);
    return index < 0 ? 0 : index;
}

// Splits area into numx by rows equal float cells and puts child k at row k/numx, column k%numx,
// inset by the theme spacing. Both edges come from index*extent, so neighbours share boundaries.
// For example, a 540-wide area at left 0 with numx 4 gives 135-pixel columns, and cell 5 spans 137
// to 268.
void PlaceCells(LayoutItem& category, const Rect& area, int numx, int rows, const LayoutTheme& theme) {
    const float cellWidth = static_cast<float>(area.Width()) / static_cast<float>(numx);
    const float cellHeight = static_cast<float>(area.Height()) / static_cast<float>(rows);
    for (size_t k = 0; k < category.children.size(); ++k) {
        const int row = static_cast<int>(k) / numx;
        const int column = static_cast<int>(k) % numx;
        const auto at = [](int index, float extent) {
            return Saturate(static_cast<double>(static_cast<float>(index) * extent));
        };
        LayoutItem& cell = category.children[k];
        cell.rect.left = Saturate(std::int64_t{at(column, cellWidth)} + area.left + theme.spacingLeft);
        cell.rect.top = Saturate(std::int64_t{at(row, cellHeight)} + area.top + theme.spacingTop);
        cell.rect.right = Saturate(std::int64_t{at(column + 1, cellWidth)} + area.left - theme.spacingRight);
        cell.rect.bottom = Saturate(std::int64_t{at(row + 1, cellHeight)} + area.top - theme.spacingBottom);
        cell.rectFlags = PercentFlags{};
    }
}

}  // namespace

LayoutTheme ScaleLayoutTheme(const LayoutTheme& theme, DisplayScale scale) {
    // At 100 % the theme comes back unchanged, without rescaling the placements.
    if (scale.IsUnscaled()) return theme;
    LayoutTheme scaled = theme;
    if (theme.content) scaled.content = ScalePlacement(*theme.content, scale);
    if (theme.cells) scaled.cells = ScalePlacement(*theme.cells, scale);
    scaled.minWidth = scale.Scale(theme.minWidth);
    scaled.minHeight = scale.Scale(theme.minHeight);
    scaled.spacingLeft = scale.Scale(theme.spacingLeft);
    scaled.spacingRight = scale.Scale(theme.spacingRight);
    scaled.spacingTop = scale.Scale(theme.spacingTop);
    scaled.spacingBottom = scale.Scale(theme.spacingBottom);
    return scaled;
}

float RowFactor(int aspect) {
    // The factor 0.1 is taken in float precision, then the product in double. For example, 9 gives
    // about 0.9, so the factor is 1/1.9 ≈ 0.526; -5 gives -0.5 and a factor of 1.5.
    const double x = aspect * static_cast<double>(0.1f);
    if (x > 0) return static_cast<float>(1.0 / (x + 1.0));
    if (aspect < 0) return static_cast<float>((x - 1.0) * -1.0);
    return 1.0f;
}

namespace {

// Adds a cell for each shown entry to its category (created on first use) and sorts every
// category's cells by rank, then by `order`; stable, so equal keys keep catalogue order.
void AddCells(const LayoutTheme& theme, const AppList& apps, const std::vector<ShownEntry>& shown,
              CategoryItems& items) {
    const std::vector<std::string>& categories = apps.Categories();
    const std::vector<AppEntry>& entries = apps.Entries();
    // By entry index; false until shown, so an entry listed twice gets one cell.
    std::vector<bool> seen(entries.size(), false);
    // Entries share a few category names, and matching a name ignores case, which costs a
    // conversion of every category's name: each name as written is matched once.
    std::unordered_map<std::string_view, int> categoryOfName;
    // The cells are sorted as small keys and only then made, each once in its place: sorting the
    // cells themselves moves their captions around, a millisecond at 5,000 entries.
    struct CellKey {
        int category;
        int rank;
        int order;
        int entryIndex;
    };
    std::vector<CellKey> keys;
    keys.reserve(shown.size());
    for (const ShownEntry& entry : shown) {
        // Out-of-range indices and repeats of an entry already seen are dropped before any key is
        // made.
        if (entry.entryIndex < 0 || static_cast<size_t>(entry.entryIndex) >= entries.size()) continue;
        if (seen[static_cast<size_t>(entry.entryIndex)]) continue;
        seen[static_cast<size_t>(entry.entryIndex)] = true;
        const AppEntry& app = entries[static_cast<size_t>(entry.entryIndex)];
        // Keys are views into the entries' own category strings, which stay put for the whole
        // call. Each new name is resolved once and cached.
        auto [known, isNew] = categoryOfName.try_emplace(app.category, 0);
        if (isNew) known->second = CategoryIndexFor(apps, app.category);
        // Negative ranks count as 0, so they sort among rank-0 entries by order rather than ahead
        // of them.
        keys.push_back(CellKey{known->second, std::max(0, entry.rank), app.order, entry.entryIndex});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const CellKey& a, const CellKey& b) {
        if (a.category != b.category) return a.category < b.category;
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.order < b.order;
    });
    // Walks each run of one category in the sorted keys. items[categoryIndex] creates the item on
    // first use, so the narrowed overload gets only categories that have cells.
    for (size_t first = 0; first < keys.size();) {
        const int categoryIndex = keys[first].category;
        size_t end = first;
        while (end < keys.size() && keys[end].category == categoryIndex) ++end;
        LayoutItem& category = items[categoryIndex];
        // With no categories at all, item 0 (empty caption) collects every entry.
        if (category.caption.empty() && static_cast<size_t>(categoryIndex) < categories.size()) {
            category.caption = categories[static_cast<size_t>(categoryIndex)];
        }
        category.children.reserve(category.children.size() + (end - first));
        for (; first < end; ++first) {
            LayoutItem& cell = category.children.emplace_back();
            cell.caption = ShortenName(entries[static_cast<size_t>(keys[first].entryIndex)].name, theme.labelLimit);
            cell.entryIndex = keys[first].entryIndex;
        }
    }
}

int PlaceBlocks(const LayoutTheme& theme, const LayoutRequest& request, CategoryItems& items) {
    // A numx below 1 counts as 1, which also keeps the divisions by numx from dividing by zero.
    const int numx = std::max(1, request.numx);

    // Resolved against a probe kProbeExtent tall, so the content's bottom inset becomes
    // bottomMargin. For example, content ending at 960 leaves 40 pixels below the last block.
    const Rect content = ResolveOr(theme.content, Rect{0, 0, request.size, kProbeExtent});
    const PercentFlags contentFlags = theme.content ? theme.content->percent : PercentFlags{};
    const std::int64_t bottomMargin = std::int64_t{kProbeExtent} - content.bottom;

    const float rowFactor = RowFactor(request.aspect);
    // The cells rect is probed on a kProbeExtent square to learn its top plus bottom inset, with
    // negative insets counting as 0. Every block adds this vmargin to the height of its rows.
    const Rect probe = ResolveOr(theme.cells, Rect{0, 0, kProbeExtent, kProbeExtent});
    const std::int64_t vmargin =
        std::max<std::int64_t>(0, std::int64_t{kProbeExtent} - probe.bottom) + std::max(0, probe.top);

    std::int64_t y = content.top;
    const int colWidth = Saturate((std::int64_t{content.right} - content.left) / numx);
    for (auto& [index, category] : items) {
        const int count = static_cast<int>(category.children.size());
        const int rows = static_cast<int>((std::int64_t{count} + numx - 1) / numx);
        // All rows of a block are as tall as the column is wide times the row factor, truncated
        // once. For example, 5 cells in 4 columns at width 540 make 2 rows, and 135*2*0.526
        // truncates to 142.
        const double rowsHeight = std::trunc(static_cast<double>(colWidth) * rows * static_cast<double>(rowFactor));
        const std::int64_t blockHeight = Saturate(rowsHeight) + vmargin;

        category.rect = Rect{content.left, Saturate(y), content.right, Saturate(y + blockHeight)};
        category.rectFlags = contentFlags;
        y += blockHeight;

        // An empty category still takes vmargin of height but gets no cells, so PlaceCells never
        // divides by zero rows.
        if (rows > 0) PlaceCells(category, ResolveOr(theme.cells, category.rect), numx, rows, theme);
    }
    // The result runs from the window top to the last block's end plus the content's bottom
    // margin.
    return Saturate(y + bottomMargin);
}

}  // namespace

int BuildLayout(const LayoutTheme& theme, const AppList& apps, const LayoutRequest& request, CategoryItems& items) {
    items.clear();
    // Every category gets its block, also one without entries.
    for (size_t i = 0; i < apps.Categories().size(); ++i) items[static_cast<int>(i)].caption = apps.Categories()[i];
    // Every entry is shown with rank 0, so cells sort by category and then by order.
    std::vector<ShownEntry> everything(apps.Entries().size());
    for (size_t e = 0; e < everything.size(); ++e) everything[e].entryIndex = static_cast<int>(e);
    AddCells(theme, apps, everything, items);
    return PlaceBlocks(theme, request, items);
}

int BuildLayout(const LayoutTheme& theme, const AppList& apps, const LayoutRequest& request,
                const std::vector<ShownEntry>& shown, CategoryItems& items) {
    items.clear();
    AddCells(theme, apps, shown, items);
    return PlaceBlocks(theme, request, items);
}

VerticalSpan ContentSpan(const LayoutTheme& theme, int size, int height) {
    // Repeats PlaceBlocks' content probe, so the span ends at height minus the same bottom margin
    // that BuildLayout added.
    const Rect content = ResolveOr(theme.content, Rect{0, 0, size, kProbeExtent});
    const std::int64_t bottomMargin = std::int64_t{kProbeExtent} - content.bottom;
    return VerticalSpan{content.top, Saturate(std::int64_t{height} - bottomMargin)};
}

int RowPitch(const CategoryItems& items) {
    // The first category holding cells decides. Its first cell lying lower than the first cell
    // starts the next row; with one row, the cell height stands in.
    for (const auto& [index, category] : items) {
        if (category.children.empty()) continue;
        const Rect& first = category.children.front().rect;
        for (const LayoutItem& cell : category.children) {
            if (cell.rect.top > first.top) return cell.rect.top - first.top;
        }
        return first.Height();
    }
    return 0;
}

const LayoutItem* FindCellOfEntry(const CategoryItems& items, int entryIndex) {
    if (entryIndex < 0) return nullptr;
    for (const auto& [index, category] : items) {
        for (const LayoutItem& cell : category.children) {
            if (cell.entryIndex == entryIndex) return &cell;
        }
    }
    return nullptr;
}

LayoutItem* FindCellOfEntry(CategoryItems& items, int entryIndex) {
    // Reuses the const search; casting away const on the result is allowed because the cell
    // belongs to the non-const items passed in.
    return const_cast<LayoutItem*>(FindCellOfEntry(static_cast<const CategoryItems&>(items), entryIndex));
}

Rect CenteredWindowRect(Point center, int size, int contentHeight, int minWidth, int minHeight) {
    const int width = size > minWidth ? size : minWidth;
    const int height = contentHeight > minHeight ? contentHeight : minHeight;
    // Each half is truncated; for example, centre (0, 0) with width 541 gives left -270 and right
    // 270.
    const std::int64_t halfWidth = width >> 1;
    const std::int64_t halfHeight = height >> 1;
    return Rect{Saturate(center.x - halfWidth), Saturate(center.y - halfHeight), Saturate(center.x + halfWidth),
                Saturate(center.y + halfHeight)};
}

Rect FitRectToMonitor(const Rect& r, const Rect& monitor) {
    // Width and height stay 64-bit, so shifting an edge by them saturates instead of overflowing
    // int.
    const std::int64_t width = std::int64_t{r.right} - r.left;
    const std::int64_t height = std::int64_t{r.bottom} - r.top;
    Rect fitted = r;
    if (r.left < monitor.left) {
        fitted.left = monitor.left;
        fitted.right = Saturate(monitor.left + width);
    }
    if (r.top < monitor.top) {
        fitted.top = monitor.top;
        fitted.bottom = Saturate(monitor.top + height);
    }
    // Tested on the rectangle as given, so these win over the two above.
    if (r.right > monitor.right) {
        fitted.right = monitor.right;
        fitted.left = Saturate(monitor.right - width);
    }
    if (r.bottom > monitor.bottom) {
        fitted.bottom = monitor.bottom;
        fitted.top = Saturate(monitor.bottom - height);
    }
    return fitted;
}

namespace {

// One axis of KeepWithinWindowLimits: the new low and high edges.
std::pair<int, int> WithinLimits(int low, int high) {
    // The high edge is clamped first, and the low edge is then kept within kWindowCoordinateMax of
    // it, so an over-long span keeps its high end. For example, low -5000 and high 40000 give high
    // 32767 and low 0.
    const int newHigh = std::clamp(high, kWindowCoordinateMin, kWindowCoordinateMax);
    const std::int64_t lowest = std::max<std::int64_t>(kWindowCoordinateMin, std::int64_t{newHigh} - kWindowCoordinateMax);
    const int newLow = static_cast<int>(std::clamp<std::int64_t>(low, lowest, newHigh));
    return {newLow, newHigh};
}

Rect Moved(const Rect& r, Point by) {
    return Rect{Saturate(std::int64_t{r.left} + by.x), Saturate(std::int64_t{r.top} + by.y),
                Saturate(std::int64_t{r.right} + by.x), Saturate(std::int64_t{r.bottom} + by.y)};
}

}  // namespace

WindowWithinLimits KeepWithinWindowLimits(const Rect& r) {
    const auto [left, right] = WithinLimits(r.left, r.right);
    const auto [top, bottom] = WithinLimits(r.top, r.bottom);
    // The shift is the original edge minus the kept one; in that example, shift.x is -5000.
    return WindowWithinLimits{Rect{left, top, right, bottom}, Point{r.left - left, r.top - top}};
}

WindowWithinLimits CutToMonitor(const Rect& r, const Rect& monitor) {
    // The monitor is cut to the system limits first, so the kept part is both on the monitor and
    // within them.
    const Rect shown = Intersect(r, Intersect(monitor, Rect{kWindowCoordinateMin, kWindowCoordinateMin,
                                                            kWindowCoordinateMax, kWindowCoordinateMax}));
    if (shown.IsEmpty()) return KeepWithinWindowLimits(r);
    return WindowWithinLimits{shown, Point{r.left - shown.left, r.top - shown.top}};
}

void MoveLayout(CategoryItems& items, Point by) {
    if (by.x == 0 && by.y == 0) return;
    for (auto& [index, category] : items) {
        category.rect = Moved(category.rect, by);
        for (LayoutItem& cell : category.children) cell.rect = Moved(cell.rect, by);
    }
}

int WheelSize(int size, int delta, int minWidth) {
    // Single-precision throughout, so a notch is exactly 30 pixels either way.
    const float grown = static_cast<float>(3 * delta) * 0.083333336f + static_cast<float>(size);
    const int newSize = Saturate(std::trunc(static_cast<double>(grown)));
    return newSize > minWidth ? newSize : minWidth;
}

Point CenterOf(const Rect& r) {
    // Sums in 64 bits and halves with truncation toward zero; for example, left -3 and right 0
    // give x = -1.
    return Point{Saturate((std::int64_t{r.left} + r.right) / 2), Saturate((std::int64_t{r.top} + r.bottom) / 2)};
}

}  // namespace zelk
