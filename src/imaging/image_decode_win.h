// Decoding picture files (any format GDI+ reads: PNG, JPEG, BMP, GIF, ...) into plain 32-bit
// ARGB pixels. The file is read into memory and closed before decoding, so nothing keeps it open
// or reads it again later. GDI+ must be running.
#pragma once

#include <string>

#include "imaging/decoded_image.h"

namespace zelk {

// An invalid (empty) result when the file cannot be read or decoded, or its picture is larger
// than IsDecodableImageSize allows. Opaque formats get alpha 255 everywhere.
DecodedImage DecodeImageFile(const std::string& path);
// The same for a picture file's bytes already in memory.
// PNG files of the plain kind are decoded by Zelk itself (see png_decode.h), everything else by GDI+.
DecodedImage DecodeImageBytes(const void* bytes, size_t size);
// The same through GDI+ alone, whatever the format.
DecodedImage DecodeImageBytesWithGdiplus(const void* bytes, size_t size);

}  // namespace zelk
