#include "platform/hook_library_win.h"

namespace zelk {

bool HookLibrary::Load(const std::string& programFolder) {
    Release();
    std::string path = programFolder + "\\" + kHookLibraryFileName;
    // A full path, and the system folder alone for its own imports: neither the current folder,
    // PATH nor the program folder can supply a planted copy of either.
    module_.Reset(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    if (!module_) return false;
    install_ = reinterpret_cast<InstallFunction>(
        reinterpret_cast<void*>(GetProcAddress(module_.Get(), "installHook")));
    uninstall_ = reinterpret_cast<UninstallFunction>(
        reinterpret_cast<void*>(GetProcAddress(module_.Get(), "uninstallHook")));
    if (IsLoaded()) return true;
    Release();
    return false;
}

int HookLibrary::Install(HWND window) {
    if (!install_) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    return install_(window);
}

void HookLibrary::Uninstall() {
    if (uninstall_) uninstall_();
}

void HookLibrary::Release() {
    install_ = nullptr;
    uninstall_ = nullptr;
    module_.Reset();
}

}  // namespace zelk
