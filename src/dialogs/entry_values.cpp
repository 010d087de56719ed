/*
 * Moves values between catalogue entries and the flat EntryValues the properties dialog edits, and
 * builds the texts its path and icon fields show. ValuesOfEntry fills the dialog for "Properties".
 * ApplyValuesToEntry or AddEntryFromValues write the result back once the dialog has ended. The
 * Take functions each apply one picker's choice to the values in place. PathFieldText and
 * PathFromField convert in both directions, so a special link is shown by its name but stored by
 * its key.
 */
#include "dialogs/entry_values.h"

#include "catalog/app_entry.h"
#include "catalog/app_list.h"
#include "catalog/new_entry_name.h"
#include "framework/text_fold.h"
#include "launch/system_links.h"
#include "platform/paths.h"

namespace zelk {

// Scans once, folding case: an exact match returns at once, otherwise the first prefix match is
// kept. With the list "Game Tools", "Games", the category "games" gives 1 and "game" gives 0.
int CategoryToShow(const std::vector<std::string>& listed, const std::string& category) {
    const std::string wanted = FoldCase(category);
    int firstBeginning = -1;
    for (size_t i = 0; i < listed.size(); ++i) {
        const std::string name = FoldCase(listed[i]);
        if (name == wanted) return static_cast<int>(i);
        if (firstBeginning == -1 && name.compare(0, wanted.size(), wanted) == 0) firstBeginning = static_cast<int>(i);
    }
    return firstBeginning;
}

std::string FormatIconText(const std::string& iconpath, int iconindex) {
    // No icon file: the entry takes its program's icon, and the field stays empty.
    if (iconpath.empty()) return {};
    // No index is left out: "C:\x.dll" with 0 gives "C:\x.dll, 0".
    return iconpath + ", " + std::to_string(iconindex);
}

EntryValues ValuesOfEntry(const AppEntry& entry) {
    EntryValues values;
    values.name = entry.name;
    values.path = entry.path;
    values.cmdline = entry.cmdline;
    values.workingfolder = entry.workingfolder;
    values.category = entry.category;
    values.iconpath = entry.iconpath;
    values.iconindex = entry.iconindex;
    values.iconText = FormatIconText(entry.iconpath, entry.iconindex);
    return values;
}

void ApplyValuesToEntry(const EntryValues& values, AppEntry& entry, void* ownerWindow) {
    entry.SetPath(values.path, ownerWindow);
    // These assignments come after SetPath, so the dialog's values replace whatever SetPath
    // derived from the file.
    entry.name = values.name;
    entry.SetIconSource(values.iconpath, values.iconindex);
    entry.workingfolder = values.workingfolder;
    entry.cmdline = values.cmdline;
    entry.category = values.category;
}

int AddEntryFromValues(AppList& apps, const EntryValues& values) {
    // Each failed add is skipped; the result is the first index that was added, or -1 when none
    // was.
    if (!values.files.empty()) {
        int first = -1;
        for (const std::string& file : values.files) {
            const int index = apps.AddFromPath(file);
            if (index < 0) continue;
            AppEntry& entry = apps.At(index);
            entry.name = NewEntryName(file, entry.path);
            entry.category = values.category;
            if (first == -1) first = index;
        }
        return first;
    }
    // An empty path adds nothing.
    if (values.path.empty()) return -1;
    const int index = apps.AddFromPath(values.path);
    if (index < 0) return -1;
    AppEntry& entry = apps.At(index);
    entry.name = values.name;
    entry.cmdline = values.cmdline;
    entry.workingfolder = values.workingfolder;
    entry.SetIconSource(values.iconpath, values.iconindex);
    entry.category = values.category;
    return index;
}

void TakeChosenFile(EntryValues& values, const std::string& file, void* ownerWindow) {
    // A scratch entry, used only to have SetPath resolve the file.
    AppEntry chosen;
    chosen.SetPath(file, ownerWindow);
    EntryValues fromFile = ValuesOfEntry(chosen);
    // A shortcut's target fills the other values, but the entry keeps the shortcut itself.
    fromFile.path = file;
    fromFile.name = NewEntryName(file, chosen.path);
    // The chosen file carries no category, so the one already picked is kept.
    fromFile.category = values.category;
    values = fromFile;
}

std::string BrowseFolderOf(const std::string& path) {
    const PathParts parts = SplitPath(CopyPath(path));
    const std::string folder = parts.drive + parts.folder;
    // A path without a folder part, or whose folder does not exist, gives an empty string.
    return !parts.folder.empty() && IsDirectory(folder) ? folder : std::string();
}

std::string IconPickerStartFile(const EntryValues& values) {
    return IsImageFile(values.iconpath) ? values.path : values.iconpath;
}

void TakeChosenIcon(EntryValues& values, const std::string& file, int index) {
    values.iconpath = file;
    values.iconindex = index;
    values.iconText = FormatIconText(file, index);
}

void TakeChosenPicture(EntryValues& values, const std::string& file) {
    values.iconpath = file;
    // iconText is the file alone, with no ", index" suffix.
    values.iconText = file;
}

std::string PathFieldText(const std::string& path, const SpecialItems& items) {
    if (!IsSpecialLinkPath(path)) return path;
    // substr(1) drops the marker character: "#SHUTDOWN" is looked up as "SHUTDOWN". With no entry
    // or an empty display name, the raw path is shown.
    const auto found = items.find(path.substr(1));
    return found == items.end() || found->second.displayName.empty() ? path : found->second.displayName;
}

std::string PathFromField(const std::string& text, const std::string& storedPath, const SpecialItems& items) {
    // With "#SHUTDOWN" stored, a field still reading "Shut Down" gives back "#SHUTDOWN"; any edit
    // to it gives the typed text.
    return IsSpecialLinkPath(storedPath) && text == PathFieldText(storedPath, items) ? storedPath : text;
}

void TakeSpecialLink(EntryValues& values, const SpecialItem& item) {
    values.path = SpecialLinkPath(item.key);
    values.name = item.displayName;
    // The command line and working folder are cleared because a special link has neither.
    values.cmdline.clear();
    values.workingfolder.clear();
    values.iconText = item.iconLocation;
    // The location text is shown as it is but stored split into a file and an index.
    const IconLocation icon = SplitIconLocation(item.iconLocation);
    values.iconpath = icon.file;
    values.iconindex = icon.index;
}

}  // namespace zelk
