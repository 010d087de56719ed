/*
 * Computes keyboard focus targets over the laid-out grid, always as entry indices. MoveFocus
 * groups cells into visual rows, which are consecutive cells of one category sharing a top edge.
 * It moves within those rows, or to the row above or below by nearest centre. The other functions
 * walk categories and cells in the iteration order of items to do several jobs: step between
 * categories, pick the first or best-ranked cell, find a successor for a removed cell, and give
 * the span to scroll into view. Each gives -1 or no span when there is no cell to name.
 */
#include "launcher/keyboard_focus.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace zelk {
namespace {

using Row = std::vector<const LayoutItem*>;

// The cells in visual rows: a category's cells with the same top share a row.
std::vector<Row> VisualRows(const CategoryItems& items) {
    std::vector<Row> rows;
    for (const auto& [index, category] : items) {
        for (size_t k = 0; k < category.children.size(); ++k) {
            const LayoutItem& cell = category.children[k];
            // A new category always starts a new row, even at an equal top, so two categories
            // never share a row. A row is created only to receive a cell, so no row is empty.
            if (k == 0 || cell.rect.top != category.children[k - 1].rect.top) rows.emplace_back();
            rows.back().push_back(&cell);
        }
    }
    return rows;
}

// The sum is taken in 64 bits so that two large int edges cannot overflow. For example, left 10
// and right 31 give 20.
std::int64_t CentreX(const LayoutItem& cell) { return (std::int64_t{cell.rect.left} + cell.rect.right) / 2; }

// The cell of `row` whose centre is nearest to `x`; the left one of two as near.
const LayoutItem* NearestInRow(const Row& row, std::int64_t x) {
    const LayoutItem* best = row.front();
    for (const LayoutItem* cell : row) {
        // A strict less-than keeps the earlier, left cell on a tie. For example, x 50 between
        // centres 40 and 60 gives the cell at 40.
        if (std::llabs(CentreX(*cell) - x) < std::llabs(CentreX(*best) - x)) best = cell;
    }
    return best;
}

}  // namespace

int FirstCellEntry(const CategoryItems& items) {
    for (const auto& [index, category] : items) {
        if (!category.children.empty()) return category.children.front().entryIndex;
    }
    return -1;
}

int BestRankedCellEntry(const CategoryItems& items, const std::vector<ShownEntry>& shown) {
    std::unordered_map<int, int> rankOf;
    // For a duplicated entry index, emplace keeps the first rank.
    for (const ShownEntry& entry : shown) rankOf.emplace(entry.entryIndex, entry.rank);
    int best = -1;
    int bestRank = 0;
    for (const auto& [index, category] : items) {
        for (const LayoutItem& cell : category.children) {
            const auto found = rankOf.find(cell.entryIndex);
            // A cell missing from shown ranks INT_MAX. It loses to any shown cell, yet a grid
            // without shown cells still yields its first cell.
            const int rank = found != rankOf.end() ? found->second : INT_MAX;
            // The strict comparison keeps the earliest cell among equal ranks. bestRank's starting
            // value is never compared, because best is -1 then.
            if (best == -1 || rank < bestRank) {
                best = cell.entryIndex;
                bestRank = rank;
            }
        }
    }
    return best;
}

int CellEntryReplacing(const CategoryItems& items, int entry) {
    std::vector<int> order;
    for (const auto& [index, category] : items) {
        for (const LayoutItem& cell : category.children) order.push_back(cell.entryIndex);
    }
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] != entry) continue;
        if (i + 1 < order.size()) return order[i + 1];
        // Example: with order [4, 7, 9], entry 9 gives 7, entry 4 gives 7, and a lone [4] gives
        // -1.
        return i > 0 ? order[i - 1] : -1;
    }
    return -1;
}

int StepCategory(const CategoryItems& items, int focusedEntry, bool forward) {
    // The first cell of each category with cells, in the grid's order, and where the focus is.
    std::vector<int> firsts;
    int current = -1;
    for (const auto& [index, category] : items) {
        if (category.children.empty()) continue;
        for (const LayoutItem& cell : category.children) {
            // The category's position is the index its first cell is about to take in firsts.
            if (cell.entryIndex == focusedEntry) current = static_cast<int>(firsts.size());
        }
        firsts.push_back(category.children.front().entryIndex);
    }
    if (firsts.empty()) return -1;
    const int count = static_cast<int>(firsts.size());
    if (current == -1) return forward ? firsts.front() : firsts.back();
    // Adding count - 1 instead of subtracting 1 keeps the modulo non-negative. For example, with
    // count 3 and current 0, going backward gives (0 + 2) % 3 = 2, the last category.
    return firsts[static_cast<size_t>((current + (forward ? 1 : count - 1)) % count)];
}

int MoveFocus(const CategoryItems& items, int focusedEntry, FocusMove move) {
    const std::vector<Row> rows = VisualRows(items);
    if (rows.empty()) return -1;
    // The rows are non-empty here, so front and back are valid.
    if (move == FocusMove::First) return rows.front().front()->entryIndex;
    if (move == FocusMove::Last) return rows.back().back()->entryIndex;

    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        for (size_t c = 0; c < row.size(); ++c) {
            if (row[c]->entryIndex != focusedEntry) continue;
            switch (move) {
                // At a row's edge the index stays where it is, so Left and Right never wrap.
                case FocusMove::Left: return row[c > 0 ? c - 1 : c]->entryIndex;
                case FocusMove::Right: return row[c + 1 < row.size() ? c + 1 : c]->entryIndex;
                case FocusMove::Up:
                    // From the top row Up keeps the focus, and Down does the same from the bottom
                    // row.
                    return r > 0 ? NearestInRow(rows[r - 1], CentreX(*row[c]))->entryIndex : focusedEntry;
                case FocusMove::Down:
                    return r + 1 < rows.size() ? NearestInRow(rows[r + 1], CentreX(*row[c]))->entryIndex
                                               : focusedEntry;
                default: return focusedEntry;
            }
        }
    }
    // When the focused entry has no cell, every move, Left and Up included, lands on the first
    // cell.
    return rows.front().front()->entryIndex;
}

std::optional<VerticalSpan> FocusSpan(const CategoryItems& items, int entry) {
    if (entry < 0) return std::nullopt;
    for (const auto& [index, category] : items) {
        for (const LayoutItem& cell : category.children) {
            if (cell.entryIndex != entry) continue;
            const Rect& first = category.children.front().rect;
            const Rect& last = category.children.back().rect;
            VerticalSpan span{cell.rect.top, cell.rect.bottom};
            // Rows are told apart by top edge, so any cell level with the category's first or last
            // cell counts as being in that row.
            if (cell.rect.top == first.top) span.top = category.rect.top;
            if (cell.rect.top == last.top) span.bottom = category.rect.bottom;
            return span;
        }
    }
    return std::nullopt;
}

}  // namespace zelk
