// The Start menu's programs on this machine.
#pragma once

#include <string>
#include <vector>

#include "catalog/start_menu.h"

namespace zelk {

// The shortcuts of the user's Programs folder and then of all users', every folder below them
// included, each resolved without asking the user or searching for a moved target; a shortcut
// whose target is missing is left out. Not yet merged (MergeStartMenu).
std::vector<StartMenuProgram> FindStartMenuPrograms();

// The path as Windows spells it in full: absolute, long names for short (8.3) ones where the file
// exists, environment variables expanded.
std::string LongPathForm(const std::string& path);

}  // namespace zelk
