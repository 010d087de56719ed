/*
 * Checks that FrameKeyOf gives equal keys for scenes with equal contents and a different key for
 * any change to what a frame is painted from. SceneParts owns every part a FrameScene points at or
 * reads through entryLook, and Scene builds a scene from those parts. Each change is applied to a
 * fresh SceneParts, and its key is compared with the untouched one's. Pictures are told apart by
 * address, so both scenes in a comparison take their pictures from the same SceneParts.
 */
#include "launcher/frame_key.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zelk {
namespace {

// A launcher picture's parts: two categories with three cells.
struct SceneParts {
    CategoryItems items;
    std::array<std::string, 3> paths{"C:\\a.exe", "C:\\b.exe", "C:\\c.exe"};
    // Only the addresses of these pictures reach the scene; their values stay zero.
    std::array<int, 3> pictures{};
    // Its address matches no element of pictures, so pointing Beta at it changes that entry's
    // picture.
    int otherPicture = 0;
    bool betaShowsOtherPicture = false;
    std::string filter;
    std::string hint;
    DragState drag;
    FrameScene scalars;

    SceneParts() {
        // Categories carry -1 as their entry index; the three cells take entries 0, 1 and 2,
        // matching entryCount and the indexes entryLook reads.
        LayoutItem first{"Games", Rect{0, 0, 540, 80}, {}, -1, {}, 0.0f};
        first.children.push_back(LayoutItem{"Alpha", Rect{0, 10, 135, 80}, {}, 0, {}, 0.0f});
        first.children.push_back(LayoutItem{"Beta", Rect{135, 10, 270, 80}, {}, 1, {}, 0.0f});
        LayoutItem second{"Tools", Rect{0, 80, 540, 160}, {}, -1, {}, 0.0f};
        second.children.push_back(LayoutItem{"Gamma", Rect{0, 90, 135, 160}, {}, 2, {}, 0.0f});
        items.emplace(0, first);
        items.emplace(1, second);
        // Each scalar starts set so that every change below, such as turning fading off or bumping
        // a generation, moves it off its base value.
        scalars.entryCount = 3;
        scalars.fading = true;
        scalars.layoutArea = Rect{0, 0, 540, 160};
        scalars.clientRect = Rect{0, 0, 540, 160};
        scalars.pixelArea = Rect{0, 0, 540, 160};
        scalars.themeGeneration = 4;
        scalars.runningGeneration = 7;
        scalars.changes = 2;
    }

    // The scene of these parts, the entries showing the pictures `shown` holds.
    FrameScene Scene(const SceneParts& shown) const {
        FrameScene scene = scalars;
        scene.items = &items;
        scene.filterText = filter;
        scene.emptyHint = hint;
        scene.drag = &drag;
        // The lambda holds this and shown by reference, so both SceneParts must outlive every use
        // of the scene.
        scene.entryLook = [this, &shown](int entry) {
            const auto at = static_cast<size_t>(entry);
            // Pictures come from shown and paths from this object, so copy.Scene(base) pairs
            // copy's paths with base's pictures; only entry 1, Beta, can switch to otherPicture.
            const void* picture = betaShowsOtherPicture && entry == 1 ? &otherPicture : &shown.pictures[at];
            return EntryLook{picture, paths[at]};
        };
        return scene;
    }
    LayoutItem& Cell(int category, size_t position) { return items.at(category).children.at(position); }
};

TEST(FrameKey, EqualScenesGiveEqualKeysWhereverTheirPartsAreHeld) {
    const SceneParts base;
    const SceneParts copy;
    EXPECT_EQ(FrameKeyOf(base.Scene(base)), FrameKeyOf(base.Scene(base)));
    // copy holds its items, drag and paths at other addresses, so equal keys here show the key
    // follows their contents, not where they are held.
    EXPECT_EQ(FrameKeyOf(copy.Scene(base)), FrameKeyOf(base.Scene(base)));
}

// Every change of what a frame is painted from gives another key, so a kept frame is never shown
// in its place.
TEST(FrameKey, EveryChangeOfWhatIsPaintedChangesTheKey) {
    const std::vector<std::pair<const char*, std::function<void(SceneParts&)>>> changes = {
        {"a cell moved by a pixel", [](SceneParts& s) { s.Cell(0, 1).rect.left += 1; }},
        {"a cell's hover value", [](SceneParts& s) { s.Cell(1, 0).hover = 0.01f; }},
        {"a caption", [](SceneParts& s) { s.Cell(0, 0).caption = "Alphb"; }},
        {"a letter moved from one caption to the next",
         [](SceneParts& s) {
             // Together the two captions still spell AlphaBeta, so a key built by running captions
             // together would miss this change.
             s.Cell(0, 0).caption = "Alph";
             s.Cell(0, 1).caption = "aBeta";
         }},
        {"two cells' entries swapped",
         [](SceneParts& s) { std::swap(s.Cell(0, 0).entryIndex, s.Cell(0, 1).entryIndex); }},
        {"a category's caption", [](SceneParts& s) { s.items.at(1).caption = "Tool"; }},
        {"a category's rect", [](SceneParts& s) { s.items.at(1).rect.bottom = 161; }},
        {"a category's percent flags", [](SceneParts& s) { s.items.at(0).rectFlags.y2 = true; }},
        {"a category's position",
         [](SceneParts& s) {
             // Tools moves from map key 1 to key 2 with its contents unchanged.
             s.items.emplace(2, s.items.at(1));
             s.items.erase(1);
         }},
        {"a cell moved to the other category",
         [](SceneParts& s) {
             // Beta is copied to the front of Tools and then popped from Games, where it is the
             // last cell.
             auto& tools = s.items.at(1).children;
             tools.insert(tools.begin(), s.Cell(0, 1));
             s.items.at(0).children.pop_back();
         }},
        {"an entry's picture", [](SceneParts& s) { s.betaShowsOtherPicture = true; }},
        {"an entry's program", [](SceneParts& s) { s.paths[2] = "C:\\d.exe"; }},
        {"the number of entries", [](SceneParts& s) { s.scalars.entryCount = 4; }},
        {"the hovered entry", [](SceneParts& s) { s.scalars.hoverEntry = 1; }},
        {"the focused entry", [](SceneParts& s) { s.scalars.focusEntry = 0; }},
        {"typed text", [](SceneParts& s) { s.filter = "al"; }},
        {"the fade", [](SceneParts& s) { s.scalars.fading = false; }},
        {"a pointer that counts", [](SceneParts& s) { s.scalars.pointer = Point{0, 0}; }},
        {"the layout area", [](SceneParts& s) { s.scalars.layoutArea.top = -10; }},
        {"the empty-grid hint", [](SceneParts& s) { s.hint = "Drop files here"; }},
        {"a drag", [](SceneParts& s) { s.drag.dragging = true; }},
        {"a pressed cell", [](SceneParts& s) { s.drag.dragEntry = 1; }},
        {"a drop place", [](SceneParts& s) { s.drag.dropTarget = 0; }},
        {"the client area", [](SceneParts& s) { s.scalars.clientRect.bottom = 170; }},
        {"the painted part", [](SceneParts& s) { s.scalars.pixelArea.top = 20; }},
        {"another theme", [](SceneParts& s) { s.scalars.theme = &s; }},
        {"a theme load", [](SceneParts& s) { ++s.scalars.themeGeneration; }},
        {"a look at the running programs", [](SceneParts& s) { ++s.scalars.runningGeneration; }},
        {"a repaint asked for", [](SceneParts& s) { ++s.scalars.changes; }},
        {"the display scale", [](SceneParts& s) { s.scalars.dpi = 144; }},
    };
    const SceneParts base;
    const FrameKey original = FrameKeyOf(base.Scene(base));
    for (const auto& [what, change] : changes) {
        // A fresh SceneParts for each change keeps the changes from adding up, and Scene(base)
        // keeps the pictures at base's addresses so only the change itself differs.
        SceneParts changed;
        change(changed);
        EXPECT_NE(FrameKeyOf(changed.Scene(base)), original) << what;
    }
}

}  // namespace
}  // namespace zelk
