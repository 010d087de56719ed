// A minimal PNG encoder: 8-bit RGBA, no interlace, one IDAT chunk deflated by zlib.
#pragma once

#include "image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zelk::themegen {

// The complete file contents; empty for an image without pixels (PNG has no empty pictures).
std::vector<std::uint8_t> EncodePng(const Image& image);

// Writes EncodePng(image) to `path`; false when there is nothing to write or the file fails.
bool WritePngFile(const std::string& path, const Image& image);

}  // namespace zelk::themegen
