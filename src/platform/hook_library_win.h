// HookDLL, the mouse hook library beside Zelk.exe. Loaded from the program folder only: a DLL of the
// same name in the current folder or on the search path is never picked up.
#pragma once

#include <windows.h>

#include <string>

#include "framework/handles_win.h"

namespace zelk {

inline constexpr const char* kHookLibraryFileName = "HookDLL.dll";

class HookLibrary {
public:
    // Loads `programFolder`\HookDLL.dll and resolves installHook and uninstallHook; true when both
    // were found. A library without them is released again.
    bool Load(const std::string& programFolder);
    bool IsLoaded() const { return install_ != nullptr && uninstall_ != nullptr; }

    // installHook: the library posts "Zelk_MouseMove" to `window` from then on. Non-zero on
    // success; 0 (with the last error set) when it failed or nothing is loaded.
    int Install(HWND window);
    void Uninstall();
    void Release();

private:
    using InstallFunction = int(WINAPI*)(HWND);
    using UninstallFunction = int(WINAPI*)();

    ScopedModule module_;
    InstallFunction install_ = nullptr;
    UninstallFunction uninstall_ = nullptr;
};

}  // namespace zelk
