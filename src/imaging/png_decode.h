// Zelk's own decoder for the plain kind of PNG file that themes are made of: 8-bit RGB or RGBA,
// not interlaced, without colour corrections or transparency chunks. Loading a theme's pictures
// through GDI+ costs a codec start and about a millisecond per picture; these take microseconds.
//
// It answers only where its pixels are certainly those GDI+ gives (LockBits to 32-bit ARGB) on
// every Windows; for anything else, including every damaged file, it answers none and the caller
// lets GDI+ decide. Portable: no window system needed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "imaging/decoded_image.h"

namespace zelk {

// The file's pixels as straight ARGB, top-down, opaque (alpha 255) for RGB files; none when the
// file is not a sound PNG of the plain kind or its picture fails IsDecodableImageSize.
std::optional<DecodedImage> DecodePlainPng(std::span<const std::uint8_t> file);

}  // namespace zelk
