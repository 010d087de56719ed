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
#include "imaging/image_resample.h"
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

// `decoded` resampled once to `size` with Zelk's own filter, colours weighed by their alpha (GDI+
// only samples points under Wine, whatever quality it is asked for); as it is at its own size.
DecodedImage ResampledTo(DecodedImage decoded, PictureSize size) {
    if (!decoded.IsValid() || (size.width == decoded.width && size.height == decoded.height)) return decoded;
    DecodedImage result = ResampleImage(decoded.View(), size.width, size.height);
    return result.IsValid() ? result : decoded;
}

// What a picture file is kept at: with drawn sides, exactly the square the cells draw it in (the
// painter fits any picture into that square), so it is drawn 1:1; without, at most
// kMaxEntryPictureSide on its longer side, keeping its shape.
PictureSize PictureKeptSize(const DecodedImage& decoded, int side) {
    if (side > 0) return PictureSize{side, side};
    return EntryPictureSize(decoded.width, decoded.height);
}

// The shell library's plain program or document icon for files of `extension`. (Asking the shell
// for the type's icon by name builds its whole image list: megabytes under Wine.)
SizedIcons PlainTypeIcons(const std::string& extension, IconSides sides) {
    wchar_t system[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return SizedIcons{};
    return ExtractIconsForSides(Narrow(system) + "\\shell32.dll", PlainShellIconIndex(extension), sides);
}


}  // namespace

EntryImage::EntryImage() = default;
EntryImage::~EntryImage() = default;

void EntryImage::Keep(DecodedImage image) {
    pixelBuffer_ = std::move(image.pixels);
    bitmap_ = std::make_unique<Gdiplus::Bitmap>(image.width, image.height, image.width * 4, PixelFormat32bppARGB,
                                                reinterpret_cast<BYTE*>(pixelBuffer_.data()));
}

std::shared_ptr<EntryImage> EntryImage::FromPictureFile(const std::string& path, IconSides sides) {
    auto image = std::make_shared<EntryImage>();
    if (path.size() >= kMaxPath) return image;
    DecodedImage decoded = DecodeImageFile(path);
    if (!decoded.IsValid()) return image;
    // Both sizes from the full picture, each reduced once.
    if (sides.HasSmallerRest()) image->rest_ = ResampledTo(decoded, PictureSize{sides.rest, sides.rest});
    const PictureSize kept = PictureKeptSize(decoded, sides.Largest());
    image->Keep(ResampledTo(std::move(decoded), kept));
    return image;
}

namespace {

// The icon's own pixels with their transparency (from the mask when it has no alpha); nothing for
// colour depths other than 32 bits.
DecodedImage IconPixels(HICON icon) {
    ICONINFO parts{};
    if (!icon || !GetIconInfo(icon, &parts)) return {};
    ScopedBitmap color(parts.hbmColor);
    ScopedBitmap mask(parts.hbmMask);
    BITMAP info{};
    if (!ReadBitmap(color.Get(), info) || !IsDrawableImageSize(info.bmWidth, info.bmHeight) || info.bmBitsPixel != 32)
        return {};
    DecodedImage pixels{info.bmWidth, info.bmHeight, ReadColorPixels(color.Get(), info.bmWidth, info.bmHeight)};
    if (!pixels.IsValid()) return {};
    if (!HasAnyAlpha(pixels.View())) ApplyMaskBitmap(mask.Get(), pixels.View());
    return pixels;
}

// An icon larger than `side` reduced to it, keeping its shape.
DecodedImage IconForSide(DecodedImage pixels, int side) {
    const PictureSize size = EntryPictureSize(pixels.width, pixels.height, side);
    return ResampledTo(std::move(pixels), size);
}

}  // namespace

std::shared_ptr<EntryImage> EntryImage::FromIcon(HICON icon, IconSides sides) { return FromIcons(icon, nullptr, sides); }

std::shared_ptr<EntryImage> EntryImage::FromIcons(HICON largest, HICON rest, IconSides sides) {
    DecodedImage pixels = IconPixels(largest);
    auto image = std::make_shared<EntryImage>();
    if (!pixels.IsValid()) {
        // A 16-bit icon is left to GDI+ as it is.
        ICONINFO parts{};
        if (!largest || !GetIconInfo(largest, &parts)) return nullptr;
        ScopedBitmap color(parts.hbmColor);
        ScopedBitmap mask(parts.hbmMask);
        BITMAP info{};
        if (!ReadBitmap(color.Get(), info) || info.bmBitsPixel != 16) return nullptr;
        image->bitmap_.reset(Gdiplus::Bitmap::FromHICON(largest));
        if (image->bitmap_ && image->bitmap_->GetLastStatus() == Gdiplus::Ok) return image;
        return nullptr;
    }
    if (sides.HasSmallerRest()) {
        // The file's own image for the resting size when it holds one, else the larger reduced.
        DecodedImage own = IconPixels(rest);
        image->rest_ = IconForSide(own.IsValid() ? std::move(own) : pixels, sides.rest);
    }
    // Without a drawn size, as large as the system's large icons.
    image->Keep(IconForSide(std::move(pixels), sides.IsSet() ? sides.Largest() : GetSystemMetrics(SM_CXICON)));
    return image;
}

bool EntryImage::IsValid() const { return bitmap_ && bitmap_->GetLastStatus() == Gdiplus::Ok; }

int EntryImage::Width() const { return IsValid() ? static_cast<int>(bitmap_->GetWidth()) : 0; }

int EntryImage::Height() const { return IsValid() ? static_cast<int>(bitmap_->GetHeight()) : 0; }

namespace {

// `made` premultiplied into `target` when their sizes agree.
bool CopyPremultiplied(const ConstPixelView& made, const PixelView& target) {
    if (!made.pixels || made.width != target.width || made.height != target.height) return false;
    for (int y = 0; y < made.height; ++y) {
        const std::uint32_t* from = made.Row(y);
        std::uint32_t* to = target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride;
        for (int x = 0; x < made.width; ++x) to[x] = Premultiply(from[x]);
    }
    return true;
}

}  // namespace

void EntryImage::FillCache(PremultipliedBitmap& cache) const {
    const PixelView pixels = cache.Pixels();
    // A size made on the worker is only premultiplied: drawn 1:1, as sharp as it was made.
    const ConstPixelView kept{pixelBuffer_.empty() ? nullptr : pixelBuffer_.data(), Width(), Height(), Width()};
    if (CopyPremultiplied(kept, pixels) || CopyPremultiplied(rest_.View(), pixels)) return;
    // Any other size (a raised icon on its way up): GDI+ scales into a premultiplied bitmap over
    // the cache's own pixels.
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
    return std::move(ExtractIconsForSides(source, index, side).largest);
}

SizedIcons ExtractIconsForSides(const std::string& source, int index, IconSides sides) {
    const std::string path = ExpandEnvironmentVariables(source);
    if (path.empty() || path.size() >= kMaxPath) return SizedIcons{};
    return ExtractFileIconsForSides(path, index, sides.IsSet() ? sides.Largest() : GetSystemMetrics(SM_CXICON),
                                    sides.HasSmallerRest() ? sides.rest : 0);
}

std::shared_ptr<EntryImage> EntryPictures::Get(const std::string& path, IconSides side) {
    std::weak_ptr<EntryImage>& kept = pictures_[{path, side.rest, side.hover}];
    if (std::shared_ptr<EntryImage> picture = kept.lock()) return picture;
    std::shared_ptr<EntryImage> picture = EntryImage::FromPictureFile(path, side);
    kept = picture;
    return picture;
}

namespace {

// A local icon in place of a source on another machine: the file type's own, unless that lies on
// another machine too or names the file itself; else the system's generic program or document.
IconSourceResult MakeStandInImage(const IconSourceKey& source, const RemoteIconCache* copies, NetworkPathCheck& network,
                                  IconSides side) {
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
        } else if (SizedIcons kept = ExtractIconsForSides(copy, 0, side); kept.largest) {
            result.iconWidth = GetSystemMetrics(SM_CXICON);
            result.iconHeight = GetSystemMetrics(SM_CYICON);
            result.image = EntryImage::FromIcons(kept.largest.Get(), kept.rest.Get(), side);
            return result;
        }
    }
    const IconSource type = SplitIconSource(GetFileTypeIcon(source.extension));
    SizedIcons icon;
    if (!type.path.empty() && type.path.find("%1") == std::string::npos && !network.IsNetwork(type.path))
        icon = ExtractIconsForSides(type.path, type.index, side);
    if (!icon.largest) {
        const std::string lower = ToLowerAscii(source.extension);
        const bool program = lower == "exe" || lower == "com" || lower == "bat" || lower == "cmd" || lower == "lnk";
        icon = ExtractIconsForSides("%SystemRoot%\\system32\\shell32.dll", program ? 2 : 0, side);
    }
    if (!icon.largest) return result;
    result.iconWidth = GetSystemMetrics(SM_CXICON);
    result.iconHeight = GetSystemMetrics(SM_CYICON);
    result.image = EntryImage::FromIcons(icon.largest.Get(), icon.rest.Get(), side);
    return result;
}

}  // namespace

IconSourceResult MakeIconSourceImage(const IconSourceKey& source, EntryPictures* pictures, RemoteSources remote,
                                     const RemoteIconCache* copies, NetworkPathCheck* network, IconSides side) {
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
    SizedIcons icon = ExtractIconsForSides(source.iconpath, source.iconindex, side);
    if (!icon.largest) {
        // The file type's registered icon stands in; without one the source is kept, so an icon
        // file that is only unreachable today (a removable drive) still counts once it is back.
        const std::string typeIcon = GetFileTypeIcon(source.extension);
        if (!typeIcon.empty()) {
            const IconSource stand = SplitIconSource(typeIcon);
            result.iconpath = stand.path;
            result.iconindex = stand.index;
            icon = ExtractIconsForSides(stand.path, stand.index, side);
        }
    }
    // Still nothing: the shell's plain program or document icon is shown, and the source is kept
    // as it is stored. An empty cell tells the user nothing.
    if (!icon.largest) icon = PlainTypeIcons(source.extension, side);
    if (!icon.largest) return result;
    result.iconWidth = GetSystemMetrics(SM_CXICON);
    result.iconHeight = GetSystemMetrics(SM_CYICON);
    result.image = EntryImage::FromIcons(icon.largest.Get(), icon.rest.Get(), side);
    return result;
}

IconSourceResult RemakeIconSourceImage(const IconSourceKey& source, const RemoteIconCache* copies, IconSides side) {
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
    SizedIcons icon = ExtractIconsForSides(source.iconpath, source.iconindex, side);
    if (!icon.largest) return result;
    if (keepCopy) copies->KeepIcon(source, icon.largest.Get());
    result.iconWidth = GetSystemMetrics(SM_CXICON);
    result.iconHeight = GetSystemMetrics(SM_CYICON);
    result.image = EntryImage::FromIcons(icon.largest.Get(), icon.rest.Get(), side);
    return result;
}

void LoadEntryImages(AppList& apps, IconSides sides) {
    EntryPictures pictures;
    for (const IconSourceKey& source : PendingIconSources(apps, sides)) {
        DeliverIconResult(apps, MakeIconSourceImage(source, &pictures, RemoteSources::Open, nullptr, nullptr, sides),
                          sides);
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
