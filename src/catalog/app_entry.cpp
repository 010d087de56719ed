#include "catalog/app_entry.h"

#include <tinyxml2.h>

#include "platform/paths.h"
#include "framework/text.h"
#include "framework/utf8.h"

namespace zelk {
namespace {

constexpr const char* kFolderIconFile = "%SystemRoot%\\system32\\SHELL32.dll";
constexpr int kFolderIconIndex = 3;

std::string AttributeText(const tinyxml2::XMLElement& element, const char* name) {
    // A character reference can name what UTF-8 cannot hold (a lone surrogate); kept as it is, it
    // would make the next save a file that is no longer UTF-8 and is then read in the legacy code page.
    const char* value = element.Attribute(name);
    return value ? ToValidUtf8(value) : std::string();
}

// The path and what follows from it alone: its extension and, for a shortcut, the shortcut's data.
void TakePath(AppEntry& entry, const std::string& newPath, void* ownerWindow) {
    entry.path = newPath;
    entry.iconpath.clear();
    // Quotes around the path do not hide its extension.
    const std::string unquoted = CopyPath(newPath);
    const size_t dot = unquoted.rfind('.');
    entry.extension = dot == std::string::npos ? std::string() : unquoted.substr(dot + 1);
    if (entry.extension == "lnk") {
        ShortcutInfo shortcut = ResolveShortcut(ownerWindow, entry.path);
        entry.path = shortcut.target;
        entry.cmdline = shortcut.arguments;
        entry.workingfolder = shortcut.workingFolder;
        entry.iconpath = shortcut.iconFile;
        entry.iconindex = shortcut.iconIndex;
    }
    if (entry.name.empty()) entry.name = FileTitle(entry.path);
}

}  // namespace

void AppEntry::SetPath(const std::string& newPath, void* ownerWindow) {
    TakePath(*this, newPath, ownerWindow);
    if (iconpath.empty()) {
        if (IsDirectory(path)) {
            iconpath = kFolderIconFile;
            iconindex = kFolderIconIndex;
        } else {
            iconpath = path;
        }
    }
}

void AppEntry::ReadEntry(const tinyxml2::XMLElement& element, void* ownerWindow) {
    // The stored icon source replaces whatever the path would suggest, so the file system is not
    // asked about the path (a look-up per entry that thousands of entries would feel at start).
    const std::string storedPath = AttributeText(element, "path");
    TakePath(*this, storedPath, ownerWindow);
    // A shortcut whose target is away for now (a drive not attached, a share offline) keeps the
    // path the user stored: it must not vanish from the catalogue at the next save.
    if (path.empty()) path = storedPath;
    name = AttributeText(element, "name");
    cmdline = AttributeText(element, "cmdline");
    workingfolder = AttributeText(element, "workingfolder");
    iconpath = AttributeText(element, "iconpath");
    iconindex = ParseLeadingInt(AttributeText(element, "iconindex"));
    const char* storedOrder = element.Attribute("order");
    order = storedOrder ? ParseLeadingInt(storedOrder) : -1;
    category = AttributeText(element, "category");
    if (category.empty()) category = "general";
    if (iconpath.empty()) iconpath = path;
    if (name.empty()) name = FileTitle(path);
}

void AppEntry::WriteEntry(tinyxml2::XMLElement* parent) const {
    if (!parent) return;
    tinyxml2::XMLElement* app = parent->InsertNewChildElement("app");
    app->SetAttribute("name", name.c_str());
    app->SetAttribute("path", path.c_str());
    app->SetAttribute("cmdline", cmdline.c_str());
    app->SetAttribute("workingfolder", workingfolder.c_str());
    app->SetAttribute("iconpath", iconpath.c_str());
    app->SetAttribute("iconindex", iconindex);
    app->SetAttribute("category", category.c_str());
    app->SetAttribute("order", order);
}

}  // namespace zelk
