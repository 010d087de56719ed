/*
 * Chooses a new entry's name. A shortcut's own title comes first, then the target's trimmed
 * self-description from the describe callback, then the target's file title.
 */
#include "catalog/new_entry_name.h"

#include "framework/text.h"
#include "platform/paths.h"

namespace zelk {

bool IsShortcutFile(const std::string& path) { return ToLowerAscii(SplitPath(CopyPath(path)).extension) == ".lnk"; }

std::string NewEntryName(const std::string& chosenFile, const std::string& target,
                         const std::function<std::string(const std::string&)>& describe) {
    if (IsShortcutFile(chosenFile)) {
        const std::string title = FileTitle(CopyPath(chosenFile));
        if (!title.empty()) return title;
    }
    // An empty target falls back to the chosen file itself.
    const std::string file = CopyPath(target.empty() ? chosenFile : target);
    const std::string description = describe ? TrimWhite(describe(file)) : std::string();
    return description.empty() ? FileTitle(file) : description;
}

}  // namespace zelk
