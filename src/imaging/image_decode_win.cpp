/*
 * Reads a picture file whole into memory and turns it into 32-bit ARGB pixels. DecodeImageFile
 * goes through ReadWholeFile and then DecodeImageBytes, which tries the plain PNG decoder first
 * and hands anything it declines to the GDI+ path. That path wraps the bytes in a memory stream,
 * decodes them, checks the picture's size and has LockBits convert the pixels straight into a
 * buffer the code owns. Every failure gives an empty DecodedImage rather than an error.
 */
#include "imaging/image_decode_win.h"

#include <windows.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include <memory>
#include <new>

#include "framework/handles_win.h"
#include "imaging/png_decode.h"

namespace zelk {
namespace {

// Any failure (no file, zero length, over kMaxPictureFileSize, short read) gives an empty vector,
// which DecodeImageBytes then turns into an empty result because its size is 0.
std::vector<BYTE> ReadWholeFile(const std::string& path) {
    std::vector<BYTE> bytes;
    ScopedHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    // The cap is checked before the resize, so an oversized file is never allocated at all.
    if (!file || !GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 ||
        static_cast<std::uint64_t>(size.QuadPart) > kMaxPictureFileSize) {
        return bytes;
    }
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
        read != bytes.size()) {
        bytes.clear();
    }
    return bytes;
}

}  // namespace

DecodedImage DecodeImageFile(const std::string& path) {
    const std::vector<BYTE> bytes = ReadWholeFile(path);
    return DecodeImageBytes(bytes.data(), bytes.size());
}

DecodedImage DecodeImageBytes(const void* bytes, size_t size) {
    if (size == 0 || size > kMaxPictureFileSize) return DecodedImage{};
    std::optional<DecodedImage> plain = DecodePlainPng(std::span(static_cast<const std::uint8_t*>(bytes), size));
    // DecodePlainPng gives none for anything outside its kind, and only then is GDI+ asked.
    return plain ? std::move(*plain) : DecodeImageBytesWithGdiplus(bytes, size);
}

DecodedImage DecodeImageBytesWithGdiplus(const void* bytes, size_t size) {
    DecodedImage result;
    // The bounds are checked again here because this function is also called directly.
    if (size == 0 || size > kMaxPictureFileSize) return result;
    ComPtr<IStream> stream;
    *stream.Put() = SHCreateMemStream(static_cast<const BYTE*>(bytes), static_cast<UINT>(size));
    if (!stream) return result;

    std::unique_ptr<Gdiplus::Bitmap> decoded(Gdiplus::Bitmap::FromStream(stream.Get()));
    // FromStream can return a bitmap whose status reports failure, so both the pointer and the
    // status are checked.
    if (!decoded || decoded->GetLastStatus() != Gdiplus::Ok) return result;
    const int width = static_cast<int>(decoded->GetWidth());
    const int height = static_cast<int>(decoded->GetHeight());
    // IsDecodableImageSize caps the pixel count, which also bounds the buffer below: 8192 x 8192
    // pixels is 256 MiB.
    if (!IsDecodableImageSize(width, height)) return result;

    // A picture the memory cannot hold is one that cannot be decoded, not the end of the program.
    std::vector<std::uint32_t> pixels;
    try {
        pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    } catch (const std::bad_alloc&) {
        return result;
    }
    // LockBits into our own buffer converts whatever the file held to straight ARGB.
    Gdiplus::BitmapData data{};
    data.Width = static_cast<UINT>(width);
    data.Height = static_cast<UINT>(height);
    data.Stride = width * 4;
    data.PixelFormat = PixelFormat32bppARGB;
    data.Scan0 = pixels.data();
    Gdiplus::Rect all(0, 0, width, height);
    // With a user input buffer, GDI+ writes the converted rows into `pixels` at the stride set
    // above, so the pixels are in place once the lock succeeds.
    if (decoded->LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                          PixelFormat32bppARGB, &data) != Gdiplus::Ok) {
        return result;
    }
    decoded->UnlockBits(&data);
    result.width = width;
    result.height = height;
    result.pixels = std::move(pixels);
    return result;
}

}  // namespace zelk
