// What a complete frame of the launcher is painted from, reduced to one number. The paint buffer
// keeps the last complete frame with its key; a paint whose key is the same shows that frame
// again without drawing anything. So the first frame of a call-up can be painted while the
// launcher is still hidden, and the call-up only copies it to the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "framework/geometry.h"
#include "launcher/layout.h"
#include "launcher/pointer.h"

namespace zelk {

using FrameKey = std::uint64_t;

// What of an entry a cell shows besides its caption: its picture, and the program whose running
// copy marks the cell.
struct EntryLook {
    const void* image = nullptr;
    std::string_view path;
};

// Everything a frame's pixels come from. Whatever changes the launcher's picture and is not
// listed here must count as a change (`changes`).
struct FrameScene {
    const CategoryItems* items = nullptr;
    std::function<EntryLook(int entryIndex)> entryLook;
    int entryCount = 0;
    int hoverEntry = -1;
    int focusEntry = -1;
    std::string_view filterText;
    bool fading = false;
    std::optional<Point> pointer;
    Rect layoutArea;
    std::string_view emptyHint;
    std::string_view noMatchText;
    // A scrolled grid: where its cells show, and the bar that tells where the view is.
    Rect gridViewport;
    Rect scrollIndicator;
    // The scale every size is drawn at.
    int dpi = 96;
    const DragState* drag = nullptr;
    // The surface: the client area and the part of it that is painted.
    Rect clientRect;
    Rect pixelArea;
    // The theme drawn and how often the theme manager loaded anything.
    const void* theme = nullptr;
    std::uint64_t themeGeneration = 0;
    // How often the running programs were looked at: the marks come from the latest look.
    std::uint64_t runningGeneration = 0;
    // How often the launcher asked to be repainted for a reason the rest does not show.
    std::uint64_t changes = 0;
};

FrameKey FrameKeyOf(const FrameScene& scene);

}  // namespace zelk
