// Entry images: picture files decoded by GDI+, icons converted with their transparency, and the
// registry's icons of file types.
#include "catalog/entry_image_win.h"

#include <gdiplus.h>

#include "platform/paths.h"
#include "catalog/icon_source.h"
#include "catalog/remote_icon_cache_win.h"
#include "framework/handles_win.h"
#include "framework/wide_text_win.h"
#include "framework/text.h"
#include "imaging/icon_file_win.h"
#include "imaging/image_decode_win.h"
#include "imaging/paint_surface_win.h"
#include "platform/environment_win.h"

namespace zelk {
namespace {

// Reads a key's default value when it is a zero-terminated string of fewer than kMaxPath characters.
std::string ReadDefaultString(HKEY root, const std::string& subKey) {
    ScopedRegKey key;
    if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_READ, key.Put()) != ERROR_SUCCESS) return {};
    char buffer[kMaxPath] = {};
    DWORD type = 0;
    DWORD size = sizeof(buffer);
    if (RegQueryValueExA(key.Get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ) || size == 0 || buffer[size - 1] != '\0') {
        return {};
    }
    return std::string(buffer);
}

bool ReadBitmap(HBITMAP handle, BITMAP& info) {
    return handle && GetObjectA(handle, sizeof(info), &info) == sizeof(info);
}

// The colour bitmap's pixels as 32-bit values, rows top to bottom.
std::vector<std::uint32_t> ReadColorPixels(HBITMAP color, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    BITMAPINFO info = TopDown32BitInfo(width, height);
    WindowDC screen(nullptr);
    if (GetDIBits(screen.Get(), color, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS) != height) {
        pixels.clear();
    }
    return pixels;
}

void ApplyMaskBitmap(HBITMAP mask, const PixelView& pixels) {
    BITMAP info{};
    std::vector<std::uint8_t> bits;
    if (ReadBitmap(mask, info) && info.bmPlanes == 1 && info.bmBitsPixel == 1 && info.bmWidthBytes > 0 &&
        info.bmHeight > 0) {
        bits.resize(static_cast<size_t>(info.bmWidthBytes) * static_cast<size_t>(info.bmHeight));
        if (GetBitmapBits(mask, static_cast<LONG>(bits.size()), bits.data()) != static_cast<LONG>(bits.size())) {
            bits.clear();
        }
    }
    // A mask in any other form leaves the icon fully transparent.
    const IconMaskBits maskBits = bits.empty() ? IconMaskBits{}
                                               : IconMaskBits{bits.data(), info.bmWidth, info.bmHeight, info.bmWidthBytes};
    ApplyIconMask(pixels, maskBits);
}

// A picture or icon larger than the cells draw it is reduced once to that size (EntryPictureSize),
// with GDI+'s best filter so it still draws sharply; smaller ones stay as they are.
DecodedImage ReducedForCells(DecodedImage decoded, int side) {
    if (!decoded.IsValid()) return decoded;
    const PictureSize reduced = EntryPictureSize(decoded.width, decoded.height, side);
    if (reduced.width == decoded.width && reduced.height == decoded.height) return decoded;
    DecodedImage result;
    result.width = reduced.width;
    result.height = reduced.height;
    result.pixels.resize(static_cast<size_t>(reduced.width) * static_cast<size_t>(reduced.height));
    Gdiplus::Bitmap source(decoded.width, decoded.height, decoded.width * 4, PixelFormat32bppARGB,
                           reinterpret_cast<BYTE*>(decoded.pixels.data()));
    Gdiplus::Bitmap target(reduced.width, reduced.height, reduced.width * 4, PixelFormat32bppARGB,
                           reinterpret_cast<BYTE*>(result.pixels.data()));
    Gdiplus::Graphics graphics(&target);
    graphics.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
    // Mirrored edges, so the filter does not pull transparent black in at the borders.
    Gdiplus::ImageAttributes edges;
    edges.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    if (graphics.DrawImage(&source, Gdiplus::Rect(0, 0, reduced.width, reduced.height), 0, 0, decoded.width,
                           decoded.height, Gdiplus::UnitPixel, &edges) != Gdiplus::Ok) {
        return decoded;
    }
    return result;
}

// The shell library's plain program or document icon for files of `extension`. (Asking the shell
// for the type's icon by name builds its whole image list: megabytes under Wine.)
ScopedIcon PlainTypeIcon(const std::string& extension, int side) {
    wchar_t system[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return ScopedIcon();
    return ExtractIconForSide(Narrow(system) + "\\shell32.dll", PlainShellIconIndex(extension), side);
}


}  // namespace

EntryImage::EntryImage() = default;
EntryImage::~EntryImage() = default;

std::shared_ptr<EntryImage> EntryImage::FromPictureFile(const std::string& path, int side) {
    auto image = std::make_shared<EntryImage>();
    if (path.size() >= kMaxPath) return image;
    DecodedImage decoded = ReducedForCells(DecodeImageFile(path), side);
    if (!decoded.IsValid()) return image;
    image->pixelBuffer_ = std::move(decoded.pixels);
    image->bitmap_ = std::make_unique<Gdiplus::Bitmap>(decoded.width, decoded.height, decoded.width * 4,
                                                       PixelFormat32bppARGB,
                                                       reinterpret_cast<BYTE*>(image->pixelBuffer_.data()));
    return image;
}

std::shared_ptr<EntryImage> EntryImage::FromIcon(HICON icon, int side) {
    ICONINFO parts{};
    if (!icon || !GetIconInfo(icon, &parts)) return nullptr;
    ScopedBitmap color(parts.hbmColor);
    ScopedBitmap mask(parts.hbmMask);
    BITMAP info{};
    if (!ReadBitmap(color.Get(), info) || !IsDrawableImageSize(info.bmWidth, info.bmHeight)) return nullptr;

    auto image = std::make_shared<EntryImage>();
    if (info.bmBitsPixel == 32) {
        image->pixelBuffer_ = ReadColorPixels(color.Get(), info.bmWidth, info.bmHeight);
        if (image->pixelBuffer_.empty()) return nullptr;
        const PixelView pixels{image->pixelBuffer_.data(), info.bmWidth, info.bmHeight, info.bmWidth};
        if (!HasAnyAlpha(pixels)) {
            ApplyMaskBitmap(mask.Get(), pixels);
        }
        // Without a drawn size, as large as the system's large icons.
        const int limit = side > 0 ? side : GetSystemMetrics(SM_CXICON);
        if (info.bmWidth > limit || info.bmHeight > limit) {
            DecodedImage reduced = ReducedForCells(
                DecodedImage{info.bmWidth, info.bmHeight, std::move(image->pixelBuffer_)}, limit);
            info.bmWidth = reduced.width;
            info.bmHeight = reduced.height;
            image->pixelBuffer_ = std::move(reduced.pixels);
        }
        image->bitmap_ = std::make_unique<Gdiplus::Bitmap>(info.bmWidth, info.bmHeight, info.bmWidth * 4,
                                                           PixelFormat32bppARGB,
                                                           reinterpret_cast<BYTE*>(image->pixelBuffer_.data()));
        return image;
    }
    if (info.bmBitsPixel == 16) {
        image->bitmap_.reset(Gdiplus::Bitmap::FromHICON(icon));
        if (image->bitmap_ && image->bitmap_->GetLastStatus() == Gdiplus::Ok) return image;
    }
    return nullptr;
}

bool EntryImage::IsValid() const { return bitmap_ && bitmap_->GetLastStatus() == Gdiplus::Ok; }

int EntryImage::Width() const { return IsValid() ? static_cast<int>(bitmap_->GetWidth()) : 0; }

int EntryImage::Height() const { return IsValid() ? static_cast<int>(bitmap_->GetHeight()) : 0; }

void EntryImage::FillCache(PremultipliedBitmap& cache) const {
    // GDI+ scales into a premultiplied bitmap over the cache's own pixels.
    const PixelView pixels = cache.Pixels();
    Gdiplus::Bitmap target(pixels.width, pixels.height, pixels.width * 4, PixelFormat32bppPARGB,
                           reinterpret_cast<BYTE*>(pixels.pixels));
    Gdiplus::Graphics graphics(&target);
    graphics.DrawImage(bitmap_.get(), Gdiplus::Rect(0, 0, pixels.width, pixels.height));
}

void EntryImage::Draw(HDC dc, Point at, ImageSize size) const {
    if (!IsValid()) return;
    const PremultipliedBitmap* cache = cache_.Get(size, [this](PremultipliedBitmap& fresh) { FillCache(fresh); });
    if (cache) cache->BlendTo(dc, at, Rect{0, 0, size.width, size.height});
}

std::string GetFileTypeIcon(const std::string& extension) {
    const std::string dotted = !extension.empty() && extension.front() == '.' ? extension : "." + extension;
    const std::string programId = ReadDefaultString(HKEY_CLASSES_ROOT, dotted);
    if (programId.empty()) return {};
    ScopedRegKey programKey;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, programId.c_str(), 0, KEY_READ, programKey.Put()) != ERROR_SUCCESS) return {};
    std::string icon = ReadDefaultString(programKey.Get(), "DefaultIcon");
    if (!icon.empty()) return icon;
    const std::string command = ReadDefaultString(programKey.Get(), "shell\\open\\command");
    return command.empty() ? std::string() : IconSourceFromOpenCommand(command);
}

ScopedIcon ExtractLargeIcon(const std::string& source, int index) {
    const std::string path = ExpandEnvironmentVariables(source);
    if (path.empty() || path.size() >= kMaxPath) return ScopedIcon();
    return ExtractLargeFileIcon(path, index);
}

ScopedIcon ExtractIconForSide(const std::string& source, int index, int side) {
    const std::string path = ExpandEnvironmentVariables(source);
    if (path.empty() || path.size() >= kMaxPath) return ScopedIcon();
    return ExtractFileIconForSide(path, index, side > 0 ? side : GetSystemMetrics(SM_CXICON));
}

std::shared_ptr<EntryImage> EntryPictures::Get(const std::string& path, int side) {
    std::weak_ptr<EntryImage>& kept = pictures_[{path, side}];
    if (std::shared_ptr<EntryImage> picture = kept.lock()) return picture;
    std::shared_ptr<EntryImage> picture = EntryImage::FromPictureFile(path, side);
    kept = picture;
    return picture;
}

namespace {

// A local icon in place of a source on another machine: the file type's own, unless that lies on
// another machine too or names the file itself; else the system's generic program or document.
IconSourceResult MakeStandInImage(const IconSourceKey& source, const RemoteIconCache* copies, NetworkPathCheck& network,
                                  int side) {
    IconSourceResult result;
    result.requested = source;
    result.standIn = true;
    result.pixelSize = side;
    const std::string copy = copies ? copies->CopyOf(source) : std::string();
    if (!copy.empty() && FileExists(copy)) {
        if (IsImageFile(source.iconpath)) {
            std::shared_ptr<EntryImage> picture = EntryImage::FromPictureFile(copy, side);
            if (picture && picture->IsValid()) {
                result.picture = true;
                result.image = std::move(picture);
                return result;
            }
        } else if (ScopedIcon kept = ExtractIconForSide(copy, 0, side)) {
            result.iconWidth = GetSystemMetrics(SM_CXICON);
            result.iconHeight = GetSystemMetrics(SM_CYICON);
            result.image = EntryImage::FromIcon(kept.Get(), side);
            return result;
        }
    }
    const IconSource type = SplitIconSource(GetFileTypeIcon(source.extension));
    ScopedIcon icon;
    if (!type.path.empty() && type.path.find("%1") == std::string::npos && !network.IsNetwork(type.path))
        icon = ExtractIconForSide(type.path, type.index, side);
    if (!icon) {
        const std::string lower = ToLowerAscii(source.extension);
        const bool program = lower == "exe" || lower == "com" || lower == "bat" || lower == "cmd" || lower == "lnk";
        icon = ExtractIconForSide("%SystemRoot%\\system32\\shell32.dll", program ? 2 : 0, side);
    }
    if (!icon) return result;
    result.iconWidth = GetSystemMetrics(SM_CXICON);
    result.iconHeight = GetSystemMetrics(SM_CYICON);
    result.image = EntryImage::FromIcon(icon.Get(), side);
    return result;
}

}  // namespace

IconSourceResult MakeIconSourceImage(const IconSourceKey& source, EntryPictures* pictures, RemoteSources remote,
                                     const RemoteIconCache* copies, NetworkPathCheck* network, int side) {
    NetworkPathCheck ownCheck;
    NetworkPathCheck& drives = network ? *network : ownCheck;
    if (remote == RemoteSources::StandIn && drives.IsNetwork(source.iconpath))
        return MakeStandInImage(source, copies, drives, side);
    IconSourceResult result;
    result.requested = source;
    result.pixelSize = side;
    if (IsImageFile(source.iconpath)) {
        result.picture = true;
        const std::string file = ExpandEnvironmentVariables(source.iconpath);
        result.image = pictures ? pictures->Get(file, side) : EntryImage::FromPictureFile(file, side);
        return result;
    }
    ScopedIcon icon = ExtractIconForSide(source.iconpath, source.iconindex, side);
    if (!icon) {
        // The file type's registered icon stands in; without one the source is kept, so an icon
        // file that is only unreachable today (a removable drive) still counts once it is back.
        const std::string typeIcon = GetFileTypeIcon(source.extension);
        if (!typeIcon.empty()) {
            const IconSource stand = SplitIconSource(typeIcon);
            result.iconpath = stand.path;
            result.iconindex = stand.index;
            icon = ExtractIconForSide(stand.path, stand.index, side);
        }
    }
    // Still nothing: the shell's plain program or document icon is shown, and the source is kept
    // as it is stored. An empty cell tells the user nothing.
    if (!icon) icon = PlainTypeIcon(source.extension, side);
    if (!icon) return result;
    result.iconWidth = GetSystemMetrics(SM_CXICON);
    result.iconHeight = GetSystemMetrics(SM_CYICON);
    result.image = EntryImage::FromIcon(icon.Get(), side);
    return result;
}

IconSourceResult RemakeIconSourceImage(const IconSourceKey& source, const RemoteIconCache* copies, int side) {
    IconSourceResult result;
    result.requested = source;
    result.remade = true;
    result.pixelSize = side;
    const bool keepCopy = copies && IsNetworkPath(source.iconpath);
    if (IsImageFile(source.iconpath)) {
        // Read once: the copy is decoded, so the other machine is asked a single time.
        std::string bytes;
        const std::string file = ExpandEnvironmentVariables(source.iconpath);
        const bool kept = keepCopy && ReadWholeFile(file, bytes) && copies->KeepPicture(source, bytes);
        std::shared_ptr<EntryImage> picture = EntryImage::FromPictureFile(kept ? copies->CopyOf(source) : file, side);
        if (picture && picture->IsValid()) {
            result.picture = true;
            result.image = std::move(picture);
        }
        return result;
    }
    // Only the source itself: a file-type icon in its place would replace a better one shown.
    ScopedIcon icon = ExtractIconForSide(source.iconpath, source.iconindex, side);
    if (!icon) return result;
    if (keepCopy) copies->KeepIcon(source, icon.Get());
    result.iconWidth = GetSystemMetrics(SM_CXICON);
    result.iconHeight = GetSystemMetrics(SM_CYICON);
    result.image = EntryImage::FromIcon(icon.Get(), side);
    return result;
}

void LoadEntryImages(AppList& apps) {
    EntryPictures pictures;
    for (const IconSourceKey& source : PendingIconSources(apps)) {
        DeliverIconResult(apps, MakeIconSourceImage(source, &pictures));
    }
}

void AppEntry::LoadEntryImage() { ApplyIconResult(*this, MakeIconSourceImage(IconSourceOf(*this), nullptr)); }

void AppEntry::SetIconSource(const std::string& newIconPath, int newIconIndex) {
    image.reset();
    iconpath = newIconPath;
    iconindex = newIconIndex;
    LoadEntryImage();
}

void AppEntry::EnsureIconSource() {
    if (ExtractLargeIcon(iconpath, iconindex)) return;
    const std::string typeIcon = GetFileTypeIcon(extension);
    if (typeIcon.empty()) return;
    const IconSource source = SplitIconSource(typeIcon);
    iconpath = source.path;
    iconindex = source.index;
}

void DrawImageInRect(PaintSurface& surface, int x, int y, const EntryImage& image, int width, int height) {
    image.Draw(surface.Dc(), Point{x, y}, ImageSize{width, height});
}

}  // namespace zelk
