/*
 * Builds a flat vector of accessible objects from the current layout, in which each object's index
 * is its child id: the window at 0, then each category followed by its cells, then the status
 * object last. Navigate, HitTest, FocusId, SelectedId and IdOfEntry all read that vector, and the
 * arrow directions hand off to MoveFocus on the kept CategoryItems pointer, so those items must
 * outlive the tree. AccessibleIdOfEntry and AccessibleStatusId repeat Build's numbering by
 * counting alone, so they must change together with Build. The remaining functions turn match
 * counts, paths and special link keys into the text a reader speaks.
 */
#include "launcher/accessible_tree.h"

#include <string_view>

#include "framework/text.h"
#include "launch/system_links.h"
#include "launcher/keyboard_focus.h"

namespace zelk {
namespace {

using namespace accessible_state;

// A cell scrolled out of the window is still there for the reader, marked as off the screen.
unsigned VisibilityOf(const Rect& rect, const AccessibleScene& scene) {
    // An empty viewport means the whole grid is shown, so the client area bounds what is visible.
    const Rect& shown = scene.viewport.IsEmpty() ? scene.client : scene.viewport;
    // With no area to test against, nothing is marked off the screen.
    if (shown.IsEmpty()) return 0;
    return Intersects(rect, shown) ? 0u : kOffscreen;
}

}  // namespace

AccessibleTree AccessibleTree::Build(const AccessibleScene& scene) {
    AccessibleTree tree;
    // Only the pointer is kept; Navigate uses it later, so the items must stay alive and unchanged
    // while the tree is used.
    tree.items_ = scene.items;
    AccessibleNode window;
    window.kind = AccessibleKind::Window;
    window.name = scene.windowName;
    window.value = scene.filterText;
    window.rect = scene.client;
    window.states = kFocusable | (scene.hasKeyboard ? kFocused : 0u) | (scene.shown ? 0u : kInvisible);
    // Pushed first, so it sits at index 0, matching kAccessibleWindowId and the node's default id.
    tree.nodes_.push_back(window);

    if (scene.items) {
        for (const auto& [index, category] : *scene.items) {
            AccessibleNode group;
            group.kind = AccessibleKind::Category;
            // Each id is the index the node takes when it is pushed, which keeps Node() a plain
            // lookup by index.
            group.id = static_cast<int>(tree.nodes_.size());
            group.parent = kAccessibleWindowId;
            group.name = category.caption;
            group.rect = category.rect;
            group.categoryIndex = index;
            group.states = VisibilityOf(category.rect, scene);
            tree.nodes_.front().children.push_back(group.id);
            // Kept as an index, not a reference, because pushing the cells can reallocate nodes_.
            const size_t groupAt = tree.nodes_.size();
            tree.nodes_.push_back(std::move(group));
            const int groupSize = static_cast<int>(category.children.size());
            for (const LayoutItem& cell : category.children) {
                AccessibleNode item;
                item.kind = AccessibleKind::Cell;
                item.id = static_cast<int>(tree.nodes_.size());
                item.parent = tree.nodes_[groupAt].id;
                item.entryIndex = cell.entryIndex;
                // The supplied full name is preferred because a cell's caption may be cut short.
                item.name = scene.entryName ? scene.entryName(cell.entryIndex) : cell.caption;
                if (scene.entryDescription) item.description = scene.entryDescription(cell.entryIndex);
                item.defaultAction = scene.defaultAction;
                // Counted from the cells added so far, starting at 1: the third of four cells gets
                // 3 and, with "%s of %s", the help text "3 of 4".
                item.positionInGroup = static_cast<int>(tree.nodes_[groupAt].children.size()) + 1;
                item.groupSize = groupSize;
                if (!scene.positionFormat.empty()) {
                    item.help = FormatTextWith(scene.positionFormat,
                                               {std::to_string(item.positionInGroup), std::to_string(groupSize)});
                }
                item.rect = cell.rect;
                item.states = kFocusable | kSelectable | VisibilityOf(cell.rect, scene);
                // Focus needs the keyboard; selected and hot do not.
                if (scene.hasKeyboard && cell.entryIndex == scene.focusEntry) item.states |= kFocused;
                if (cell.entryIndex == scene.selectedEntry) item.states |= kSelected;
                if (cell.entryIndex == scene.hotEntry) item.states |= kHot;
                tree.nodes_[groupAt].children.push_back(item.id);
                tree.nodes_.push_back(std::move(item));
            }
        }
    }

    // Always added, even with no items, so StatusId() (size minus one) is always the status
    // object.
    AccessibleNode status;
    status.kind = AccessibleKind::Status;
    status.id = static_cast<int>(tree.nodes_.size());
    status.parent = kAccessibleWindowId;
    status.name = scene.statusText;
    // Hidden while there is no status text, as when nothing is typed.
    status.states = scene.statusText.empty() ? kInvisible : 0u;
    tree.nodes_.front().children.push_back(status.id);
    tree.nodes_.push_back(std::move(status));
    return tree;
}

const AccessibleNode* AccessibleTree::Node(int id) const {
    // Ids are vector indices, so anything outside the vector, including kNoAccessible, gives null.
    if (id < 0 || id >= static_cast<int>(nodes_.size())) return nullptr;
    return &nodes_[static_cast<size_t>(id)];
}

int AccessibleTree::Navigate(int from, AccessibleDirection direction) const {
    const AccessibleNode* node = Node(from);
    if (!node) return kNoAccessible;
    switch (direction) {
        case AccessibleDirection::FirstChild:
            return node->children.empty() ? kNoAccessible : node->children.front();
        case AccessibleDirection::LastChild:
            return node->children.empty() ? kNoAccessible : node->children.back();
        case AccessibleDirection::Next:
        case AccessibleDirection::Previous: {
            // The window's parent is kNoAccessible, so it has no siblings to move through.
            const AccessibleNode* parent = Node(node->parent);
            if (!parent) return kNoAccessible;
            const std::vector<int>& siblings = parent->children;
            for (size_t k = 0; k < siblings.size(); ++k) {
                if (siblings[k] != from) continue;
                // Next and Previous stop at either end; they do not wrap.
                if (direction == AccessibleDirection::Next) return k + 1 < siblings.size() ? siblings[k + 1] : kNoAccessible;
                return k > 0 ? siblings[k - 1] : kNoAccessible;
            }
            return kNoAccessible;
        }
        default: break;
    }
    if (node->kind == AccessibleKind::Cell && items_) {
        // The arrow keys' own moves, so the reader's geometry and the keyboard's agree.
        FocusMove move = FocusMove::Left;
        if (direction == AccessibleDirection::Right) move = FocusMove::Right;
        if (direction == AccessibleDirection::Up) move = FocusMove::Up;
        if (direction == AccessibleDirection::Down) move = FocusMove::Down;
        const int entry = MoveFocus(*items_, node->entryIndex, move);
        // MoveFocus returns the same entry when it cannot move that way, which reads as no object.
        return entry == node->entryIndex ? kNoAccessible : IdOfEntry(entry);
    }
    if (node->kind == AccessibleKind::Category) {
        // Categories are stacked: up and down go to the one above and below.
        if (direction == AccessibleDirection::Left || direction == AccessibleDirection::Right) return kNoAccessible;
        // The window's children are the categories in order, with the status object last.
        const std::vector<int>& groups = Window().children;
        for (size_t k = 0; k < groups.size(); ++k) {
            if (groups[k] != from) continue;
            if (direction == AccessibleDirection::Up) return k > 0 ? groups[k - 1] : kNoAccessible;
            const int below = k + 1 < groups.size() ? groups[k + 1] : kNoAccessible;
            // The status object follows the last category, so Down from the last category gives
            // none rather than the status object.
            return below != kNoAccessible && Node(below)->kind == AccessibleKind::Category ? below : kNoAccessible;
        }
    }
    return kNoAccessible;
}

int AccessibleTree::HitTest(Point p) const {
    // A point outside the window hits nothing, not even the window.
    if (!Window().rect.Contains(p)) return kNoAccessible;
    int hit = kAccessibleWindowId;
    for (const AccessibleNode& node : nodes_) {
        // The window is already the fallback, and the status object has no rectangle to hit.
        if (node.kind == AccessibleKind::Window || node.kind == AccessibleKind::Status) continue;
        // Objects scrolled out of view are skipped, so a point does not hit something the reader
        // marks as off the screen.
        if ((node.states & kOffscreen) != 0 || !node.rect.Contains(p)) continue;
        // A cell lies within its category and comes after it: the last object hit is the deepest.
        hit = node.id;
    }
    return hit;
}

int AccessibleTree::FocusId() const {
    for (const AccessibleNode& node : nodes_) {
        if (node.kind == AccessibleKind::Cell && (node.states & kFocused) != 0) return node.id;
    }
    // The window counts as focused only when no cell is, and only while it has the keyboard.
    return (Window().states & kFocused) != 0 ? kAccessibleWindowId : kNoAccessible;
}

int AccessibleTree::SelectedId() const {
    for (const AccessibleNode& node : nodes_) {
        if (node.kind == AccessibleKind::Cell && (node.states & kSelected) != 0) return node.id;
    }
    return kNoAccessible;
}

int AccessibleTree::IdOfEntry(int entry) const {
    // Negative entries, such as -1 for no entry, never match a cell.
    if (entry < 0) return kNoAccessible;
    for (const AccessibleNode& node : nodes_) {
        if (node.kind == AccessibleKind::Cell && node.entryIndex == entry) return node.id;
    }
    return kNoAccessible;
}

// Counts as Build numbers the objects: each category takes one id and then its cells follow it.
// With cells of 2 and 3, the categories get 1 and 4 and the cells get 2, 3 and 5, 6, 7.
int AccessibleIdOfEntry(const CategoryItems& items, int entry) {
    if (entry < 0) return kNoAccessible;
    int id = kAccessibleWindowId;
    for (const auto& [index, category] : items) {
        ++id;
        for (const LayoutItem& cell : category.children) {
            ++id;
            if (cell.entryIndex == entry) return id;
        }
    }
    return kNoAccessible;
}

int AccessibleStatusId(const CategoryItems& items) {
    int id = kAccessibleWindowId;
    for (const auto& [index, category] : items) id += 1 + static_cast<int>(category.children.size());
    // For the same 2 and 3 cells, the sum reaches 7 and the status object is 8, the id after the
    // last cell.
    return id + 1;
}

std::string SpecialLinkMeaning(const std::string& key, const std::string& entryName,
                               const std::function<std::string(const std::string&)>& textOf,
                               const std::string& opensFolderFormat) {
    // Looks through the rows for the first one whose key matches.
    for (const SpecialLinkRow& row : SpecialLinkRows()) {
        if (key != row.key) continue;
        if (row.action != SystemAction::None) {
            // Without a text function, or without text for the key, the action falls back to the
            // entry's name.
            std::string name = textOf ? textOf(key) : std::string();
            return name.empty() ? entryName : name;
        }
        return FormatText(opensFolderFormat, entryName);
    }
    // An unknown key is read as the entry's name.
    return entryName;
}

std::string MatchCountText(int count, const MatchCountTexts& texts) {
    // A negative count is read as no matches.
    if (count <= 0) return texts.none;
    if (count == 1) return texts.one;
    return FormatText(texts.many, std::to_string(count));
}

std::string EntryStartsText(const std::string& path, const std::string& cmdline, const std::string& startsFormat,
                            const std::string& specialMeaning) {
    // A path starting with '#' is a special link, so the meaning the caller worked out is used
    // instead of the path.
    if (!path.empty() && path.front() == '#') return specialMeaning;
    std::string command = path;
    // Adds the space only after a path: an empty path with command line "-x" gives "-x".
    if (!cmdline.empty()) command += (command.empty() ? "" : " ") + cmdline;
    // With nothing to start, no text is given.
    if (command.empty()) return {};
    return FormatText(startsFormat, command);
}

}  // namespace zelk
