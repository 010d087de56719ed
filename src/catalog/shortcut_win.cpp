// Shortcut files: Windows Installer shortcuts first, then the shell's link object.
#include <windows.h>
#include <msi.h>
#include <shlobj.h>

#include <optional>

#include "platform/paths.h"
#include "catalog/app_entry.h"
#include "catalog/installer_shortcut_win.h"
#include "framework/handles_win.h"
#include "framework/wide_text_win.h"

namespace zelk {

bool ResolveInstallerShortcut(const std::string& shortcutPath, std::string& target) {
    const std::wstring wideShortcut = Widen(shortcutPath);
    wchar_t product[39] = {};
    wchar_t feature[MAX_FEATURE_CHARS + 1] = {};
    wchar_t component[39] = {};
    if (MsiGetShortcutTargetW(wideShortcut.c_str(), product, feature, component) != ERROR_SUCCESS) return false;
    wchar_t path[kMaxPath] = {};
    DWORD size = kMaxPath;
    if (MsiGetComponentPathW(product, component, path, &size) != INSTALLSTATE_LOCAL) return false;
    // A path that is not whole characters (a lone surrogate) leaves the shortcut without a target.
    target = NarrowExactly(path).value_or(std::string());
    return true;
}

namespace {

// How long resolving may look at the target before it gives up; it never searches for a moved
// target, never asks the user and never asks the link-tracking service.
constexpr DWORD kResolveTimeoutMs = 1000;
constexpr DWORD kResolveFlags = (kResolveTimeoutMs << 16) | SLR_NO_UI | SLR_NOSEARCH | SLR_NOTRACK | SLR_NOUPDATE;

// One field of the link, as the very characters it holds; nothing when it holds a lone surrogate.
template <typename Read>
std::optional<std::string> ReadField(Read read) {
    wchar_t buffer[kMaxPath] = {};
    if (FAILED(read(buffer))) return std::string();
    return NarrowExactly(buffer);
}

void ResolveShellLink(HWND owner, const std::string& shortcutPath, ShortcutInfo& info) {
    ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid())))
        return;
    ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.PutVoid()))) return;
    if (FAILED(file->Load(Widen(shortcutPath).c_str(), STGM_READ)) || FAILED(link->Resolve(owner, kResolveFlags))) return;

    int iconIndex = 0;
    const std::optional<std::string> fields[] = {
        ReadField([&](wchar_t* buffer) { return link->GetPath(buffer, kMaxPath, nullptr, SLGP_SHORTPATH); }),
        ReadField([&](wchar_t* buffer) { return link->GetArguments(buffer, kMaxPath); }),
        ReadField([&](wchar_t* buffer) { return link->GetIconLocation(buffer, kMaxPath, &iconIndex); }),
        ReadField([&](wchar_t* buffer) { return link->GetWorkingDirectory(buffer, kMaxPath); }),
    };
    // A field that is not whole characters would name another file or pass other arguments once
    // mended: the shortcut is refused as a whole.
    for (const std::optional<std::string>& field : fields)
        if (!field) return;
    info.target = *fields[0];
    info.arguments = *fields[1];
    info.iconFile = *fields[2];
    info.iconIndex = iconIndex;
    info.workingFolder = *fields[3];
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
