// Entry images made away from the entries: which icon sources the catalogue still needs pictures
// for, and how a picture made for a source reaches every entry that names it. A source is made
// once however many entries share it, and an entry whose source changed meanwhile keeps its own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/icon_sides.h"

namespace zelk {

class AppList;
struct AppEntry;
class EntryImage;

// What an entry's image is made from.
struct IconSourceKey {
    std::string iconpath;
    int iconindex = 0;
    std::string extension;  // the file type whose registered icon stands in for a missing one
    friend bool operator==(const IconSourceKey&, const IconSourceKey&) = default;
    friend auto operator<=>(const IconSourceKey&, const IconSourceKey&) = default;
};

IconSourceKey IconSourceOf(const AppEntry& entry);
// IconSourceOf(entry) == key, without copying the entry's source.
bool HasIconSource(const AppEntry& entry, const IconSourceKey& key);

// What making the image of one source gave.
struct IconSourceResult {
    IconSourceKey requested;
    // The usable source, when the requested one yielded no icon and the file type's icon stood in.
    std::optional<std::string> iconpath;
    std::optional<int> iconindex;
    // The system's large-icon size, when an icon was obtained.
    std::optional<int> iconWidth;
    std::optional<int> iconHeight;
    // Made from a picture file: replaces the entry's image even when it failed to decode.
    bool picture = false;
    // A source on another machine was not opened: the image stands in for it, and the entry keeps
    // its own source for the next time the user lets it be opened.
    bool standIn = false;
    // Made again because the user acted on the entry: replaces the image the entry shows, but only
    // with a usable one (`image` stays empty otherwise); a failed attempt keeps the image last drawn.
    bool remade = false;
    // The sides in pixels the image was made for; none set for the system's large-icon size.
    IconSides pixelSize;
    std::shared_ptr<EntryImage> image;
};

// Stores the result in `entry`, as making its image in place would have.
void ApplyIconResult(AppEntry& entry, const IconSourceResult& result);

// Whether making an image may open a source on another machine. Zelk opens one only when the user
// acted on its entry (added it, changed it, launched it): a source named by a dropped shortcut
// could otherwise make the system sign in to any host at every start.
enum class RemoteSources { StandIn, Open };

// The distinct sources of entries that have no image yet, in catalogue order; with `sides` set
// those whose image was made for other sizes (the cells' icons grew or shrank) and those that
// have none and were not yet asked for at those sizes.
std::vector<IconSourceKey> PendingIconSources(const AppList& apps, IconSides sides = {});

// The longest side a picture file's image keeps when no drawn size is asked for: far beyond any
// cell's icon at 100 %, so a larger picture is reduced to it when decoded and still draws sharply.
inline constexpr int kMaxEntryPictureSide = 512;

struct PictureSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// The size a decoded picture or icon is kept at to be drawn `side` pixels large: as it is when
// neither of its sides exceeds `side`, else scaled to that on its longer side, the shorter rounded
// and at least 1. A `side` of 0 or less stands for kMaxEntryPictureSide. Never enlarged.
PictureSize EntryPictureSize(int width, int height, int side = kMaxEntryPictureSide);

// Makes the images of every entry that has none yet (with `sides` set: none made for them), each
// source and each picture file once, for drawing `sides` pixels large, on the calling thread
// (GDI+ and COM running). Nothing off Windows.
void LoadEntryImages(AppList& apps, IconSides sides = {});

// Gives `result` to every entry that still names the requested source and has no image (or, for a
// remade one, shows any); returns their indexes. An entry showing an image made for another size
// takes a result made for `sides` (when set) if it is usable, and otherwise keeps its image
// without being asked for again at those sizes; a result made for other sizes than `sides` is
// outdated and replaces no image.
std::vector<int> DeliverIconResult(AppList& apps, const IconSourceResult& result, IconSides sides = {});

}  // namespace zelk
