// Copies of the icons and pictures that entries name on other machines, kept in Zelk's own folder:
// a source there is opened only when the user acts on its entry, and until then (at the next
// start, say) the cell shows the copy it drew last instead of asking the other machine again.
// One file per source, named by a hash of it; copies no entry names any more go at the next start.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "catalog/entry_image_requests.h"

namespace zelk {

class RemoteIconCache {
public:
    // An empty folder keeps nothing.
    explicit RemoteIconCache(std::string folder) : folder_(std::move(folder)) {}

    // Where the copy of the source lies (it may not exist); empty without a folder.
    std::string CopyOf(const IconSourceKey& source) const;
    // Keeps the icon, or the picture file's bytes, as the source's copy.
    bool KeepIcon(const IconSourceKey& source, HICON icon) const;
    bool KeepPicture(const IconSourceKey& source, const std::string& bytes) const;

    // Removes every copy in the folder that is not of one of `sources`.
    void KeepOnly(const std::vector<IconSourceKey>& sources) const;

private:
    bool Keep(const IconSourceKey& source, const std::string& bytes) const;

    std::string folder_;
};

}  // namespace zelk
