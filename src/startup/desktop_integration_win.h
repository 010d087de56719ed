// Registration of Zelk's package file types with the shell.
#pragma once

#include <windows.h>

#include <string>

#include "startup/desktop_integration.h"

namespace zelk {

// Writes one file type under `classesRoot`; failures are ignored at every step.
void WriteFileType(HKEY classesRoot, const FileTypeRegistration& type);
// The language file type, then the theme package type, for the current user
// (HKEY_CURRENT_USER\Software\Classes): no administrator rights needed.
void RegisterFileTypes(const std::string& exePath);

}  // namespace zelk
