// The keyboard focus over the laid-out grid: which cell the arrow keys, Home and End move it to.
// The focus names an entry, not an item, so it survives every new layout. Pure logic.
#pragma once

#include <optional>
#include <vector>

#include "launcher/layout.h"

namespace zelk {

enum class FocusMove { Left, Right, Up, Down, First, Last };

// The entry of the cell the focus reaches from the cell of `focusedEntry` with `move`, in the
// grid's visual order: Left and Right stay within the row; Up and Down go to the cell nearest in
// the row above or below, across category blocks; First and Last are the grid's first and last
// cells. Without a focused cell on the grid every move starts at the first cell (Last at the
// last). -1 for a grid without cells.
int MoveFocus(const CategoryItems& items, int focusedEntry, FocusMove move);

// Tab and Shift+Tab: the entry of the first cell of the next (or previous) category that has
// cells, after (or before) the category of `focusedEntry`, wrapping around at the grid's ends.
// Without a focused cell on the grid, forward starts at the first category, backward at the last.
// -1 for a grid without cells.
int StepCategory(const CategoryItems& items, int focusedEntry, bool forward);

// The entry of the grid's first cell, or -1.
int FirstCellEntry(const CategoryItems& items);

// The entry of the first cell, in the grid's visual order, among those of the best (lowest) rank
// in `shown`: what the typed text matches best, wherever its category stands. -1 for a grid
// without cells.
int BestRankedCellEntry(const CategoryItems& items, const std::vector<ShownEntry>& shown);

// The entry of the cell that takes the place of `entry`'s cell when that goes: the next cell in
// the grid's visual order, else the one before it; -1 when there is none or `entry` has no cell.
int CellEntryReplacing(const CategoryItems& items, int entry);

// The span (top and bottom) to bring into view for the focus on `entry`: its cell, from its
// category's top when it sits in the category's first row (so the caption shows) and to the
// category's bottom in its last row. None when `entry` has no cell.
std::optional<VerticalSpan> FocusSpan(const CategoryItems& items, int entry);

}  // namespace zelk
