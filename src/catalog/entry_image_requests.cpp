#include "catalog/entry_image_requests.h"

#include <set>

#include "catalog/app_list.h"

namespace zelk {

IconSourceKey IconSourceOf(const AppEntry& entry) {
    return IconSourceKey{entry.iconpath, entry.iconindex, entry.extension};
}

bool HasIconSource(const AppEntry& entry, const IconSourceKey& key) {
    return entry.iconindex == key.iconindex && entry.iconpath == key.iconpath && entry.extension == key.extension;
}

void ApplyIconResult(AppEntry& entry, const IconSourceResult& result) {
    if (result.iconpath) entry.iconpath = *result.iconpath;
    if (result.iconindex) entry.iconindex = *result.iconindex;
    if (result.iconWidth) entry.iconWidth = *result.iconWidth;
    if (result.iconHeight) entry.iconHeight = *result.iconHeight;
    // An icon source that yielded no icon leaves the entry's image as it was.
    if (result.picture || result.iconWidth) {
        entry.image = result.image;
        entry.imageSize = result.pixelSize;
    }
}

PictureSize EntryPictureSize(int width, int height, int side) {
    const int limit = side > 0 ? side : kMaxEntryPictureSide;
    const int longer = width > height ? width : height;
    if (longer <= limit) return PictureSize{width, height};
    const auto scaled = [longer, limit](int length) {
        const long long rounded = (static_cast<long long>(length) * limit + longer / 2) / longer;
        return rounded < 1 ? 1 : static_cast<int>(rounded);
    };
    return PictureSize{scaled(width), scaled(height)};
}

std::vector<IconSourceKey> PendingIconSources(const AppList& apps, IconSides sides) {
    std::vector<IconSourceKey> pending;
    std::set<IconSourceKey> seen;
    for (const AppEntry& entry : apps.Entries()) {
        // A source asked for in vain at this size is not asked for again until the size changes.
        if (sides.IsSet() ? entry.imageSize == sides : entry.image != nullptr) continue;
        IconSourceKey key = IconSourceOf(entry);
        if (seen.insert(key).second) pending.push_back(std::move(key));
    }
    return pending;
}

std::vector<int> DeliverIconResult(AppList& apps, const IconSourceResult& result, IconSides sides) {
    std::vector<int> changed;
    const bool outdated = sides.IsSet() && result.pixelSize != sides;
    for (int i = 0; i < apps.Count(); ++i) {
        AppEntry& entry = apps.At(i);
        // Every result is weighed against every entry, thousands of them: no copies.
        if (!HasIconSource(entry, result.requested)) continue;
        if (result.remade) {
            if (!result.image) continue;
        } else if (entry.image) {
            // Only a new size replaces a shown image, and only with a usable one.
            if (outdated || !result.pixelSize.IsSet() || entry.imageSize == result.pixelSize) continue;
            if (!result.image) {
                entry.imageSize = result.pixelSize;
                continue;
            }
        }
        ApplyIconResult(entry, result);
        if (!result.remade) entry.imageSize = result.pixelSize;
        changed.push_back(i);
    }
    return changed;
}

}  // namespace zelk
