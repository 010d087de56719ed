// One shortcut of the catalogue.
#pragma once

#include <memory>
#include <string>

#include "catalog/icon_sides.h"

namespace tinyxml2 {
class XMLElement;
}

namespace zelk {

// The entry's picture, decoded once (platform-defined; none off Windows). Copies of an entry share
// it, so no copy can be left holding a released image.
class EntryImage;

struct ShortcutInfo {
    std::string target;
    std::string arguments;
    std::string workingFolder;
    std::string iconFile;
    int iconIndex = 0;
};

// Resolves a shell shortcut (.lnk), an installer shortcut first (platform; empty off Windows).
// COM must be initialised on the calling thread. A path that does not fit kMaxPath gives an
// empty result.
ShortcutInfo ResolveShortcut(void* ownerWindow, const std::string& shortcutPath);

struct AppEntry {
    bool running = false;
    std::string path;
    std::string extension;
    std::string cmdline;
    std::string name;
    std::string workingfolder;
    std::string iconpath;
    int iconindex = 0;
    int iconWidth = 0;
    int iconHeight = 0;
    std::string category = "general";
    std::shared_ptr<EntryImage> image;
    // The sides in pixels `image` was made for (the cell's icon at rest and raised, at the
    // launcher's scale), or last asked for in vain; none set when made at the system's large-icon size.
    IconSides imageSize;
    int order = -1;

    // Sets path and derives extension, shortcut data, name and icon source. `ownerWindow` owns
    // any dialog the shell shows while resolving a shortcut (may be null).
    void SetPath(const std::string& newPath, void* ownerWindow = nullptr);
    // Fills the entry from an `app` element (the attributes replace what SetPath derived).
    void ReadEntry(const tinyxml2::XMLElement& element, void* ownerWindow = nullptr);
    // Appends an `app` element to `parent`; nothing when parent is null.
    void WriteEntry(tinyxml2::XMLElement* parent) const;

    // Entry images (platform): (re)build `image` from iconpath/iconindex.
    void LoadEntryImage();
    void SetIconSource(const std::string& newIconPath, int newIconIndex);
    void EnsureIconSource();
};

bool IsImageFile(const std::string& name);
// First and last maxLength / 2 - 1 characters joined by "..", when the name is longer than maxLength.
std::string ShortenName(const std::string& name, int maxLength);

}  // namespace zelk
