// The programs the Start menu lists, as Zelk offers them for adding: the shortcuts of the user's
// and of all users' Programs folders, resolved, each under its Start-menu folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zelk {

class AppList;

struct StartMenuProgram {
    // The Start-menu folder below the Programs folder, parts joined by backslashes; empty for
    // the Programs folder itself.
    std::string folder;
    // The shortcut's display name.
    std::string name;
    std::string shortcutFile;
    std::string target;
    std::string arguments;
    std::string workingFolder;
    // Empty when the shortcut names no icon of its own: the target's icon then.
    std::string iconFile;
    int iconIndex = 0;
};

// Shortcuts that come with a program but do not start it: uninstallers, set-up programs, help and
// read-me documents. Told by the words Windows' own Start menu uses to keep such shortcuts out of
// its list of programs ("Uninstall", "Help", "Readme", ...; whole words of the shortcut's name, in
// any letter case), by an uninstaller's or installer's file name, and by a help or plain
// document as the target.
bool IsCompanionShortcut(const StartMenuProgram& program);

// The finds of both Programs folders as the list shows them: the same folder of both merged
// (letter case aside), sorted by folder and then by name, companion shortcuts left out, and a
// program that both folders list (same target and arguments) once.
std::vector<StartMenuProgram> MergeStartMenu(std::vector<StartMenuProgram> found);

// A path as Windows compares paths: quotes, doubled and trailing separators, "." and ".." aside,
// slashes as backslashes, letter case folded in every script.
std::string PathKey(const std::string& path);

// The category a program is filed under by its folder: the folder's own name (the last part);
// the Programs folder's own programs go to `topCategory`.
std::string FolderCategory(const std::string& folder, const std::string& topCategory);

struct ProgramImport {
    // Empty: each program into the category of its Start-menu folder; else all into this one.
    std::string oneCategory;
    // The category of the programs directly in the Programs folder.
    std::string topCategory;
    // The long form of a path that may be short (8.3) or relative; unset: the path as it is.
    std::function<std::string(const std::string&)> longForm;
};

struct ImportResult {
    std::vector<int> added;  // indices of the new entries
    int skipped = 0;         // already in the catalogue (or chosen twice)
};

// Adds the chosen programs, named as the Start menu names them, with the shortcuts' command
// lines, working folders and icons; creates the categories they need (at the end of the list). A
// program whose target is already in the catalogue is skipped.
ImportResult ImportPrograms(AppList& apps, const std::vector<StartMenuProgram>& chosen, const ProgramImport& how);

}  // namespace zelk
