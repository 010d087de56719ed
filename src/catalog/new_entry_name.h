// The name a new entry gets from the file the user chose for it.
#pragma once

#include <functional>
#include <string>

namespace zelk {

// The description a program gives of itself in its version information ("Notepad"); empty when
// it has none (always off Windows).
std::string ProgramDescription(const std::string& path);

// A shortcut is named as the user sees it in the shell: its own name. Any other file by the
// program's description of itself, and by its file name only when there is none. `target` is
// what the chosen file opens (the shortcut's target, or the file itself).
std::string NewEntryName(const std::string& chosenFile, const std::string& target,
                         const std::function<std::string(const std::string&)>& describe = ProgramDescription);

// Whether the file is a shell shortcut, by its extension in any letter case.
bool IsShortcutFile(const std::string& path);

}  // namespace zelk
