#pragma once
#include <string>

namespace zelk {

// An advertised shortcut of an installed product names a component, not a file: gives the
// installed component's path when the shortcut is one and the component is on this machine.
bool ResolveInstallerShortcut(const std::string& shortcutPath, std::string& target);

}  // namespace zelk
