// Off Windows entries have no images; their icon sources are kept as they are.
#include "catalog/app_entry.h"
#include "catalog/entry_image_requests.h"

namespace zelk {

class EntryImage {};

void AppEntry::LoadEntryImage() {}

void AppEntry::SetIconSource(const std::string& newIconPath, int newIconIndex) {
    image.reset();
    iconpath = newIconPath;
    iconindex = newIconIndex;
    LoadEntryImage();
}

void AppEntry::EnsureIconSource() {}

void LoadEntryImages(AppList& /*apps*/, IconSides /*sides*/) {}

}  // namespace zelk
