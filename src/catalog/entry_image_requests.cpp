#include "catalog/entry_image_requests.h"

#include <set>

#include "catalog/app_list.h"

namespace zelk {

IconSourceKey IconSourceOf(const AppEntry& entry) {
    return IconSourceKey{entry.iconpath, entry.iconindex, entry.extension};
}

void ApplyIconResult(AppEntry& entry, const IconSourceResult& result) {
    if (result.iconpath) entry.iconpath = *result.iconpath;
    if (result.iconindex) entry.iconindex = *result.iconindex;
    if (result.iconWidth) entry.iconWidth = *result.iconWidth;
    if (result.iconHeight) entry.iconHeight = *result.iconHeight;
    // An icon source that yielded no icon leaves the entry's image as it was.
    if (result.picture || result.iconWidth) entry.image = result.image;
}

PictureSize EntryPictureSize(int width, int height) {
    const int longer = width > height ? width : height;
    if (longer <= kMaxEntryPictureSide) return PictureSize{width, height};
    const auto scaled = [longer](int side) {
        const long long rounded = (static_cast<long long>(side) * kMaxEntryPictureSide + longer / 2) / longer;
        return rounded < 1 ? 1 : static_cast<int>(rounded);
    };
    return PictureSize{scaled(width), scaled(height)};
}

std::vector<IconSourceKey> PendingIconSources(const AppList& apps) {
    std::vector<IconSourceKey> pending;
    std::set<IconSourceKey> seen;
    for (const AppEntry& entry : apps.Entries()) {
        if (entry.image) continue;
        IconSourceKey key = IconSourceOf(entry);
        if (seen.insert(key).second) pending.push_back(std::move(key));
    }
    return pending;
}

std::vector<int> DeliverIconResult(AppList& apps, const IconSourceResult& result) {
    std::vector<int> changed;
    for (int i = 0; i < apps.Count(); ++i) {
        AppEntry& entry = apps.At(i);
        if (!(IconSourceOf(entry) == result.requested)) continue;
        if (result.remade ? !result.image : entry.image != nullptr) continue;
        ApplyIconResult(entry, result);
        changed.push_back(i);
    }
    return changed;
}

}  // namespace zelk
