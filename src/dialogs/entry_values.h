// The values the entry properties dialog edits, and how they travel between the dialog, its
// pickers and the catalogue. The dialog never touches the catalogue itself.
#pragma once

#include <string>
#include <vector>

#include "launch/system_links.h"

namespace zelk {

class AppList;
struct AppEntry;
struct SpecialItem;

struct EntryValues {
    std::string name;
    std::string path;
    std::string cmdline;
    std::string workingfolder;
    // The icon as shown: iconpath and iconindex as "path, index". Only the pickers change the
    // icon itself; what is typed here is read back but not used.
    std::string iconText;
    std::string category;
    std::string iconpath;
    int iconindex = 0;
    // "New Shortcut" with several files chosen at once: each becomes an entry of `category`,
    // named after itself; the other values are not used then.
    std::vector<std::string> files;
};

// Which of the category list's names (in the list's own order) to show selected for an entry
// filed under `category`: the one of the same name in any letter case, which is where the grid
// shows the entry, else the first that begins with it in any letter case; -1 for none. Letter
// case is folded in every script, so "BÜRO" finds "Büro".
int CategoryToShow(const std::vector<std::string>& listed, const std::string& category);

// "%s, %d" of the icon source.
std::string FormatIconText(const std::string& iconpath, int iconindex);

// The values of an existing entry, for "Properties".
EntryValues ValuesOfEntry(const AppEntry& entry);
// The entry takes the values: path first (a shortcut resolves), then name, icon, working
// folder, command line and category. `ownerWindow` owns any dialog the shell shows.
void ApplyValuesToEntry(const EntryValues& values, AppEntry& entry, void* ownerWindow);
// "New Shortcut": adds an entry for a non-empty path and gives it the values, or one entry for
// each of several files chosen at once; returns the (first) new index, or -1 when nothing was
// added.
int AddEntryFromValues(AppList& apps, const EntryValues& values);

// A file chosen for the path: its command line, working folder and icon come from it (from its
// target for a shortcut), its name as NewEntryName gives it, while the path stays the chosen file.
void TakeChosenFile(EntryValues& values, const std::string& file, void* ownerWindow);
// The folder the path's open-file dialog starts in: the path's own folder when it exists; empty
// (the Programs folder) otherwise.
std::string BrowseFolderOf(const std::string& path);
// The file the icon picker starts on: the entry's path when its icon is a picture.
std::string IconPickerStartFile(const EntryValues& values);
void TakeChosenIcon(EntryValues& values, const std::string& file, int index);
// A picture as the icon; the icon number stays.
void TakeChosenPicture(EntryValues& values, const std::string& file);
// A special link: its path, name and icon; no command line or working folder.
void TakeSpecialLink(EntryValues& values, const SpecialItem& item);

// What the path field shows: a special link by its name ("Shut Down", not "#SHUTDOWN"), every
// other path as it is.
std::string PathFieldText(const std::string& path, const SpecialItems& items);
// The path the field's text stands for: the stored special link while the field still shows its
// name, else the text as typed.
std::string PathFromField(const std::string& text, const std::string& storedPath, const SpecialItems& items);

}  // namespace zelk
