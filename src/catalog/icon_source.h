// Portable rules for entry icons: where a file type's icon comes from, and how an icon without an
// alpha channel gets its transparency from the icon's mask.
#pragma once

#include <cstdint>
#include <string>

#include "imaging/image_math.h"

namespace zelk {

struct IconSource {
    std::string path;
    int index = 0;
    friend bool operator==(const IconSource&, const IconSource&) = default;
};

// "file,index": the text before the last comma and the leading decimal number after it; a text
// without a comma is a path with index 0.
IconSource SplitIconSource(const std::string& text);

// The icon source of a type's open command when it has no "DefaultIcon": the quoted program
// followed by ",0", or the text before the first blank followed by ",0", else the whole command.
std::string IconSourceFromOpenCommand(const std::string& command);

// The shell library's icon that stands for a file type without an icon of its own: its plain
// program icon (number 2) for the extensions that start programs, its plain document icon
// (number 0) for any other, with or without the dot, in any letter case.
int PlainShellIconIndex(const std::string& extension);

// True when any pixel has a non-zero alpha byte: the icon brings its own transparency.
bool HasAnyAlpha(const ConstPixelView& pixels);

// An icon's AND mask: one bit per pixel, most significant bit first, rows `stride` bytes apart.
struct IconMaskBits {
    const std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Makes each pixel opaque where its mask bit is 0 and transparent where it is 1. Pixels the mask
// does not cover become transparent.
void ApplyIconMask(const PixelView& pixels, const IconMaskBits& mask);

}  // namespace zelk
