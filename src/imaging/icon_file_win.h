// Icons taken from files by the system's icon reader, with plain icon and cursor files checked
// first: the reader trusts their directories and fails hard on one that points outside the file.
#pragma once

#include <optional>
#include <string>

#include "framework/handles_win.h"

namespace zelk {

// The large icon at `index` of an executable, library or icon file; none when there is none or
// when the file is an icon file whose directory does not hold together. An executable's own icon
// group is left to the system.
ScopedIcon ExtractLargeFileIcon(const std::string& path, int index);

// The icon at `index` of an executable, library or icon file made from the image ChooseIconImage
// picks for drawing it `side` pixels large (so at that size or the next larger one the file
// holds), at that image's own size. Falls back to the system's choice at `side` for sources Zelk
// cannot read itself; none when there is no icon.
ScopedIcon ExtractFileIconForSide(const std::string& path, int index, int side);

// The same for two drawn sides from one reading of the file: `largest` as above, and `rest` from
// the image chosen for the smaller `rest` side when that is another image of the file (empty when
// the largest's image serves both, `rest` is 0 or not smaller, or the system chose the image).
struct SizedIcons {
    ScopedIcon largest;
    ScopedIcon rest;
};
SizedIcons ExtractFileIconsForSides(const std::string& path, int index, int largest, int rest);

// The icon as the bytes of an icon file with one 32-bit image (its transparency from the icon's
// alpha, else from its mask); nothing when its bitmaps cannot be read.
std::optional<std::string> IconFileBytes(HICON icon);

}  // namespace zelk
