// What a screen reader is told about the launcher: the window, each shown category as a grouping
// and each shown cell as a list item, built from the grid as it is laid out now, with a status
// object last that says how many entries the typed text matches. Every object has a child id,
// numbered in reading order from 1 (the window is 0), so the ids stay the same while the layout
// does. Pure logic; the window's accessible object answers from it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/geometry.h"
#include "launcher/layout.h"

namespace zelk {

enum class AccessibleKind { Window, Category, Cell, Status };

// The states an object can have, as bits.
namespace accessible_state {
inline constexpr unsigned kFocusable = 1u << 0;
inline constexpr unsigned kFocused = 1u << 1;
inline constexpr unsigned kSelectable = 1u << 2;
inline constexpr unsigned kSelected = 1u << 3;
inline constexpr unsigned kHot = 1u << 4;
inline constexpr unsigned kOffscreen = 1u << 5;
inline constexpr unsigned kInvisible = 1u << 6;
}  // namespace accessible_state

inline constexpr int kAccessibleWindowId = 0;
inline constexpr int kNoAccessible = -1;

struct AccessibleNode {
    AccessibleKind kind = AccessibleKind::Window;
    int id = kAccessibleWindowId;
    int parent = kNoAccessible;
    std::vector<int> children;
    std::string name;
    std::string description;
    // A cell: where it stands in its category ("2 of 4"), which readers say after its name.
    std::string help;
    std::string value;  // the window: what was typed
    std::string defaultAction;
    Rect rect;  // client coordinates
    unsigned states = 0;
    int entryIndex = -1;     // cell: its entry
    int categoryIndex = -1;  // category: its place in the category list
    // A cell: its place among its category's cells, from 1, and how many there are.
    int positionInGroup = 0;
    int groupSize = 0;
};

// What is shown now, as the window knows it.
struct AccessibleScene {
    const CategoryItems* items = nullptr;
    // The window's client area.
    Rect client;
    // A grid taller than the window shows only this band; empty when everything shows.
    Rect viewport;
    int focusEntry = -1;
    int hotEntry = -1;
    int selectedEntry = -1;
    // Whether the launcher has the keyboard: only then is anything focused.
    bool hasKeyboard = false;
    std::string windowName;
    // What was typed to find an entry: the window's value.
    std::string filterText;
    // Whether the launcher is shown at all.
    bool shown = true;
    // Said by the status object; empty while nothing is typed (the object is invisible then).
    std::string statusText;
    // A cell's default action ("Launch").
    std::string defaultAction;
    // A cell's place in its category, its position and the category's size for the two "%s"
    // ("%s of %s"); no place is said without it.
    std::string positionFormat;
    // The entry's whole name (a cell may show it cut) and what launching it starts.
    std::function<std::string(int entry)> entryName;
    std::function<std::string(int entry)> entryDescription;
};

// Directions as the accessibility interface names them: the geometric ones move as the arrow keys
// move the focus, the others through siblings and children.
enum class AccessibleDirection { Up, Down, Left, Right, Next, Previous, FirstChild, LastChild };

class AccessibleTree {
public:
    static AccessibleTree Build(const AccessibleScene& scene);

    // The object with child id `id`, or null.
    const AccessibleNode* Node(int id) const;
    const AccessibleNode& Window() const { return nodes_.front(); }
    int StatusId() const { return static_cast<int>(nodes_.size()) - 1; }
    // The object reached from `from`, or kNoAccessible.
    int Navigate(int from, AccessibleDirection direction) const;
    // The deepest object under `p` (client coordinates), or kNoAccessible outside the window.
    int HitTest(Point p) const;
    // The focused cell; the window while it has the keyboard without a focused cell; else none.
    int FocusId() const;
    // The selected cell, or kNoAccessible.
    int SelectedId() const;
    int IdOfEntry(int entry) const;

private:
    std::vector<AccessibleNode> nodes_;
    const CategoryItems* items_ = nullptr;
};

// The child id Build gives the status object, without building the tree.
int AccessibleStatusId(const CategoryItems& items);

// The child id Build gives the cell of `entry`, without building the tree (for events sent while
// keys are typed); kNoAccessible when the entry has no cell.
int AccessibleIdOfEntry(const CategoryItems& items, int entry);

// How many entries match the typed text, as the language says it.
struct MatchCountTexts {
    std::string none;  // "No matches"
    std::string one;   // "1 match"
    std::string many;  // "%s matches"
};
std::string MatchCountText(int count, const MatchCountTexts& texts);

// What launching an entry starts: a special link's meaning (`specialMeaning`, computed by the
// caller from the link's key), else `startsFormat` ("Starts: %s") with the path and the command line.
std::string EntryStartsText(const std::string& path, const std::string& cmdline, const std::string& startsFormat,
                            const std::string& specialMeaning);

// What a special link (`key`, the path without its "#") does, for a reader: a system action by its
// name in the language (`textOf(key)`), a folder by `opensFolderFormat` ("Opens the folder %s")
// with the entry's name; an unknown key by the entry's name.
std::string SpecialLinkMeaning(const std::string& key, const std::string& entryName,
                               const std::function<std::string(const std::string&)>& textOf,
                               const std::string& opensFolderFormat);

}  // namespace zelk
