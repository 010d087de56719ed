// An entry's picture: decoded once, from a picture file or an icon, and kept in memory with the
// pixels GDI+ draws from, so painting never touches a file. The launcher draws it through a
// premultiplied copy cached per size it is drawn at.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "catalog/app_entry.h"
#include "catalog/entry_image_requests.h"
#include "framework/geometry.h"
#include "imaging/decoded_image.h"
#include "imaging/icon_file_win.h"
#include "imaging/image_math.h"
#include "imaging/premultiplied_bitmap_win.h"

namespace Gdiplus {
class Bitmap;
}

namespace zelk {

class EntryImage {
public:
    // The picture in `path` (UTF-8), decoded at its full size and resampled once with Zelk's
    // high-quality filter: with `sides` set to exactly the square the cells draw it in (every size
    // of `sides`, each made from the full picture), else kept as EntryPictureSize gives; an image
    // that draws nothing when the file cannot be read or decoded. GDI+ must be running.
    static std::shared_ptr<EntryImage> FromPictureFile(const std::string& path, IconSides sides = {});
    // The icon's pixels with its alpha, or with its mask's transparency when it has no alpha, a
    // 32-bit icon larger than the largest of `sides` (the system's large-icon size when not set)
    // reduced to it the same way; null for colour depths other than 32 and 16 bits.
    static std::shared_ptr<EntryImage> FromIcon(HICON icon, IconSides sides = {});
    // The same from `largest`, with the resting size (when smaller) made from `rest`, the file's own
    // image for it, or, when `rest` is null, from `largest` reduced once.
    static std::shared_ptr<EntryImage> FromIcons(HICON largest, HICON rest, IconSides sides);

    EntryImage();
    ~EntryImage();
    EntryImage(const EntryImage&) = delete;
    EntryImage& operator=(const EntryImage&) = delete;

    // False for an image in a failed state (it draws nothing).
    bool IsValid() const;
    // The size it was made at (the largest drawn size), and the smaller resting size made beside
    // it (0 x 0 without one).
    int Width() const;
    int Height() const;
    ImageSize RestSize() const { return ImageSize{rest_.width, rest_.height}; }
    // The GDI+ bitmap (32-bit ARGB), or null in a failed state.
    Gdiplus::Bitmap* Bitmap() const { return bitmap_.get(); }

    // Draws the image at `size`, top-left at `at`, composited over what is there: 1:1 at a size it
    // was made at (its own, or the resting size), else scaled with GDI+'s default quality. The
    // premultiplied copy is cached, so drawing again at the same size only blends.
    void Draw(HDC dc, Point at, ImageSize size) const;
    int CacheBuildCount() const { return cache_.BuildCount(); }

private:
    void Keep(DecodedImage image);
    void FillCache(PremultipliedBitmap& cache) const;

    // The pixels bitmap_ reads (32-bit icons and picture files); declared first so it outlives it.
    std::vector<std::uint32_t> pixelBuffer_;
    std::unique_ptr<Gdiplus::Bitmap> bitmap_;
    DecodedImage rest_;
    mutable SizedBitmapCache cache_;
};

// Picture files shared by every entry that names them: each file is decoded once while anything
// still holds its image, and a picture nothing shows any more is not kept alive here.
class RemoteIconCache;
class NetworkPathCheck;

class EntryPictures {
public:
    // The picture of `path` reduced for drawing `sides` pixels large (see FromPictureFile): each
    // set of sizes is a picture of its own.
    std::shared_ptr<EntryImage> Get(const std::string& path, IconSides sides = {});

private:
    std::map<std::tuple<std::string, int, int>, std::weak_ptr<EntryImage>> pictures_;
};

// Makes the image of one icon source for drawing `side` pixels large at rest and raised (the
// system's large-icon size when not set): a picture file (through `pictures` when given), else the source's icon from the image
// of the size ExtractFileIconForSide chooses, else the icon registered for its file type. A source on another machine is
// opened only with RemoteSources::Open; otherwise a local icon of its kind stands in. Touches no
// entry, so it may run on any thread that has GDI+ and COM.
// The copy last drawn of such a source, when `copies` holds one, is the first choice. A pass over
// many sources shares one `network` check, so each drive's kind is asked once.
IconSourceResult MakeIconSourceImage(const IconSourceKey& source, EntryPictures* pictures,
                                     RemoteSources remote = RemoteSources::Open, const RemoteIconCache* copies = nullptr,
                                     NetworkPathCheck* network = nullptr, IconSides side = {});
// The same for a source the user asked to be made again: only a usable image is given, and one
// from another machine is kept in `copies`.
IconSourceResult RemakeIconSourceImage(const IconSourceKey& source, const RemoteIconCache* copies = nullptr,
                                       IconSides side = {});

// The icon source registered for files of `extension` (with or without its dot): the type's
// "DefaultIcon", else the program of its open command with ",0"; empty when the registry has none.
std::string GetFileTypeIcon(const std::string& extension);

// The large icon number `index` of `path`, or none.
ScopedIcon ExtractLargeIcon(const std::string& path, int index);
// Icon number `index` of `path` (environment variables expanded) for drawing `side` pixels large,
// the system's large-icon size when `side` is 0 (see ExtractFileIconForSide), or none.
ScopedIcon ExtractIconForSide(const std::string& path, int index, int side);
// The same for both drawn sides from one reading of the file (see ExtractFileIconsForSides).
SizedIcons ExtractIconsForSides(const std::string& path, int index, IconSides sides);

class PaintSurface;
// Draws `image` scaled into (x, y, width, height) of the surface. Used for shortcut icons and the
// dragged image.
void DrawImageInRect(PaintSurface& surface, int x, int y, const EntryImage& image, int width, int height);

}  // namespace zelk
