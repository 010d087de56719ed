// The launcher's keyboard: typed characters narrow the grid, keys move the focus, launch the
// focused entry or open its menu, and Escape clears the filter before it hides the launcher.
// The window only routes keys here and does what the answer says. Pure logic.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "launcher/keyboard_filter.h"
#include "launcher/keyboard_focus.h"
#include "launcher/layout.h"

namespace zelk {

class AppList;

// Virtual-key codes as the system numbers them.
namespace keys {
inline constexpr int kBack = 0x08;
inline constexpr int kTab = 0x09;
inline constexpr int kReturn = 0x0D;
inline constexpr int kEscape = 0x1B;
inline constexpr int kEnd = 0x23;
inline constexpr int kHome = 0x24;
inline constexpr int kLeft = 0x25;
inline constexpr int kUp = 0x26;
inline constexpr int kRight = 0x27;
inline constexpr int kDown = 0x28;
inline constexpr int kApps = 0x5D;
inline constexpr int kF10 = 0x79;
}  // namespace keys

struct KeyPress {
    int virtualKey = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

// What the window does after a key.
enum class KeyAction {
    None,           // not a key of the launcher's: leave it to the system
    Handled,        // consumed, nothing to show
    Relayout,       // the filter changed: lay the grid out again around the window's centre
    MoveFocus,      // the focus moved: repaint the old and the new focused cell
    Launch,         // start the focused entry as a left click does
    LaunchNewCopy,  // start a new copy of the focused entry as a middle click does
    EntryMenu,      // open the entry menu for the focused entry
    LauncherMenu,   // no cell has the focus: open the launcher's own menu, as a right click on the background does
    Hide,           // hide the launcher
};

class KeyboardSession {
public:
    // A typed character (a code point); control characters type nothing.
    KeyAction OnCharacter(char32_t code);
    // Text committed at once (UTF-8), as a filter handed over from outside.
    KeyAction OnText(std::string_view text);
    KeyAction OnKey(const KeyPress& key, const CategoryItems& items);
    // Puts the focus on the cell of `entry` as an arrow key would (a screen reader chose it):
    // MoveFocus, Handled when it is there already, None when the entry has no cell in `items`.
    KeyAction FocusOn(int entry, const CategoryItems& items);

    // Lays the grid out over what the filter shows (the whole catalogue, empty categories too,
    // while nothing is typed) and returns the content height. A changed filter puts the focus on
    // the best match (the first cell of the grid once the text is cleared); otherwise the focus
    // stays on its entry while that has a cell.
    int LayOut(const LayoutTheme& theme, const AppList& apps, const LayoutRequest& request, CategoryItems& items);
    // When the launcher hides: no filter, no focus.
    void Reset();
    // The entry at `index` left the catalogue and the entries after it moved down by one; `grid`
    // is the grid that still showed it. The focus stays on its entry, and a focused entry that
    // went hands the focus to the cell that takes its place.
    void EntryRemoved(int index, const CategoryItems& grid);
    // While a cell is pressed or dragged, the grid must stay as the pointer found it, or the drop
    // lands by the positions of another grid: typed characters, Backspace and Escape do nothing
    // then. Focus keys still work.
    void HoldFilter(bool held) { filterHeld_ = held; }
    // While an input method composes, the characters it commits are taken but the grid stays as
    // it is, so its candidate window is not pushed about; the end of the composition lays out
    // what was committed (Relayout), or nothing changed (Handled).
    void StartComposition() { composing_ = true; }
    KeyAction EndComposition();

    bool Filtering() const { return !filter_.Empty(); }
    const std::string& FilterTextShown() const { return filter_.Text(); }
    int FocusedEntry() const { return focusedEntry_; }

private:
    // Backspace and Escape, which shorten and clear what was typed.
    KeyAction OnFilterKey(int virtualKey);
    // After the filter text changed: lay out now, or once the composition ends.
    KeyAction FilterChanged();

    FilterText filter_;
    EntryFilter matcher_;
    int focusedEntry_ = -1;
    bool filterChanged_ = false;
    bool filterHeld_ = false;
    bool composing_ = false;
    bool changedWhileComposing_ = false;
};

}  // namespace zelk
