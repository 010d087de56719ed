// Decoding picture files (any format GDI+ reads: PNG, JPEG, BMP, GIF, ...) into plain 32-bit
// ARGB pixels. The file is read into memory and closed before decoding, so nothing keeps it open
// or reads it again later. GDI+ must be running.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/image_math.h"

namespace zelk {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // straight (not premultiplied) ARGB, rows width apart

    bool IsValid() const { return !pixels.empty(); }
    PixelView View() { return PixelView{pixels.data(), width, height, width}; }
    ConstPixelView View() const { return ConstPixelView{pixels.data(), width, height, width}; }
};

// Picture files larger than this are not read.
inline constexpr std::uint64_t kMaxPictureFileSize = 64ull * 1024 * 1024;

// An invalid (empty) result when the file cannot be read or decoded, or its picture is larger
// than IsDecodableImageSize allows. Opaque formats get alpha 255 everywhere.
DecodedImage DecodeImageFile(const std::string& path);
// The same for a picture file's bytes already in memory.
DecodedImage DecodeImageBytes(const void* bytes, size_t size);

}  // namespace zelk
