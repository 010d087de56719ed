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

// The icon as the bytes of an icon file with one 32-bit image (its transparency from the icon's
// alpha, else from its mask); nothing when its bitmaps cannot be read.
std::optional<std::string> IconFileBytes(HICON icon);

}  // namespace zelk
