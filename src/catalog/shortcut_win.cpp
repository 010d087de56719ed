// Shortcut files: Windows Installer shortcuts first, then the shell's link object.
#include <windows.h>
#include <msi.h>
#include <shlobj.h>

#include "platform/paths.h"
#include "catalog/app_entry.h"
#include "catalog/installer_shortcut_win.h"
#include "framework/handles_win.h"

namespace zelk {

bool ResolveInstallerShortcut(const std::string& shortcutPath, std::string& target) {
    char product[39] = {};
    char feature[MAX_FEATURE_CHARS + 1] = {};
    char component[39] = {};
    if (MsiGetShortcutTargetA(shortcutPath.c_str(), product, feature, component) != ERROR_SUCCESS) return false;
    char path[kMaxPath] = {};
    DWORD size = kMaxPath;
    if (MsiGetComponentPathA(product, component, path, &size) != INSTALLSTATE_LOCAL) return false;
    target = path;
    return true;
}

namespace {

template <typename Read>
std::string ReadField(Read read) {
    char buffer[kMaxPath] = {};
    return SUCCEEDED(read(buffer)) ? std::string(buffer) : std::string();
}

void ResolveShellLink(HWND owner, const std::string& shortcutPath, ShortcutInfo& info) {
    ComPtr<IShellLinkA> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.PutVoid())))
        return;
    ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.PutVoid()))) return;
    wchar_t widePath[kMaxPath] = {};
    if (!MultiByteToWideChar(CP_ACP, 0, shortcutPath.c_str(), -1, widePath, kMaxPath)) return;
    if (FAILED(file->Load(widePath, STGM_READ)) || FAILED(link->Resolve(owner, 0))) return;

    info.target = ReadField([&](char* buffer) { return link->GetPath(buffer, kMaxPath, nullptr, SLGP_SHORTPATH); });
    info.arguments = ReadField([&](char* buffer) { return link->GetArguments(buffer, kMaxPath); });
    info.iconFile = ReadField([&](char* buffer) { return link->GetIconLocation(buffer, kMaxPath, &info.iconIndex); });
    info.workingFolder = ReadField([&](char* buffer) { return link->GetWorkingDirectory(buffer, kMaxPath); });
}

}  // namespace

ShortcutInfo ResolveShortcut(void* ownerWindow, const std::string& shortcutPath) {
    ShortcutInfo info;
    if (!FitsPathBuffer(shortcutPath)) return info;
    if (ResolveInstallerShortcut(shortcutPath, info.target)) return info;
    ResolveShellLink(static_cast<HWND>(ownerWindow), shortcutPath, info);
    return info;
}

}  // namespace zelk
