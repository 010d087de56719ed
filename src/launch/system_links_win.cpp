/*
 * Gives the special links their Windows side. The shell supplies folder names, paths and icons,
 * and the system object shuts down, sleeps and opens paths through the shell. The item map is
 * built once, on the first call of TheSpecialItems, and every later dispatch uses that one map.
 * Each item owns its large icon through LinkIcon, while list rows hold bare pointers to the items.
 */
#include "launch/system_links_win.h"

#include <powrprof.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>

#include "framework/handles_win.h"
#include "framework/wide_text_win.h"
#include "framework/messenger.h"
#include "imaging/icon_file_win.h"
#include "platform/paths.h"
#include "platform/environment_win.h"
#include "platform/system_paths_win.h"
#include "platform/windows_version_win.h"

namespace zelk {

// Owns one icon handle, which is freed when LinkIconDeleter deletes the LinkIcon.
class LinkIcon {
public:
    explicit LinkIcon(HICON icon) : icon_(icon) {}
    HICON Get() const { return icon_.Get(); }

private:
    ScopedIcon icon_;
};

void LinkIconDeleter::operator()(LinkIcon* icon) const { delete icon; }

namespace {

// Frees an item identifier list the shell allocated.
struct ItemIdList {
    ItemIdList() = default;
    ~ItemIdList() { CoTaskMemFree(pidl); }
    // Not copyable, so the list is freed exactly once.
    ItemIdList(const ItemIdList&) = delete;
    ItemIdList& operator=(const ItemIdList&) = delete;
    PIDLIST_ABSOLUTE pidl = nullptr;
};

}  // namespace

const SpecialItems& TheSpecialItems(LanguageTable& texts) {
    // A function-local static is initialised once, on the first call; the texts given to later
    // calls do not change it.
    static const SpecialItems items = [&texts] {
        ShellSpecialLinks shell;
        return BuildSpecialItems(shell, texts);
    }();
    return items;
}

void DispatchSpecialLink(const std::string& key, const SpecialLinkContext& context) {
    WindowsSpecialLinkSystem system(context);
    DispatchSpecialLink(TheSpecialItems(context.texts), key, system);
}

// The item keeps ownership of the handle; callers must not destroy it.
HICON SpecialItemIcon(const SpecialItem& item) { return item.icon ? item.icon->Get() : nullptr; }

ScopedIcon SpecialItemIconAtSide(const SpecialItem& item, int side) {
    // Returns no icon when there is no side or no location, and FillSpecialLinkList then keeps the
    // large icon.
    if (side <= 0 || item.iconLocation.empty()) return {};
    const IconLocation location = SplitIconLocation(item.iconLocation);
    const std::wstring file = Widen(ExpandEnvironmentVariables(location.file));
    // MAKELONG below puts the side in both halves, the large and the small size, and only the
    // large icon is asked for.
    HICON icon = nullptr;
    // The library's own drawing for the size (or the nearest larger one, reduced by the system).
    if (FAILED(SHDefExtractIconW(file.c_str(), location.index, 0, &icon, nullptr,
                                 MAKELONG(static_cast<WORD>(side), static_cast<WORD>(side)))))
        return {};
    return ScopedIcon(icon);
}

void FillSpecialLinkList(const SpecialItems& items, HIMAGELIST images, HWND list) {
    int side = 0;
    int height = 0;
    ImageList_GetIconSize(images, &side, &height);
    int position = 0;
    for (const auto& [key, item] : items) {
        HICON icon = SpecialItemIcon(item);
        // Items without a large icon are left out, and positions stay consecutive because position
        // only advances for rows that are inserted.
        if (!icon) continue;
        // The large icon taken at the start has the system's size; the list's may be another
        // scale's, which the library draws itself rather than the image list stretching it.
        const ScopedIcon drawn = SpecialItemIconAtSide(item, side);
        if (drawn) icon = drawn.Get();
        LVITEMA row{};
        row.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        row.iItem = position++;
        row.pszText = const_cast<char*>(item.displayName.c_str());
        // The image list keeps its own copy of the icon, so drawn can be destroyed at the end of
        // the iteration.
        row.iImage = ImageList_AddIcon(images, icon);
        // The row points at the item itself, so the items must outlive the list.
        row.lParam = reinterpret_cast<LPARAM>(&item);
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row));
    }
}

std::string ShellSpecialLinks::FolderDisplayName(int folder) {
    ItemIdList location;
    if (FAILED(SHGetFolderLocation(nullptr, folder, nullptr, 0, &location.pidl)) || !location.pidl) return {};
    ComPtr<IShellFolder> parent;
    PCUITEMID_CHILD child = nullptr;
    // child points into location's list, so it needs no freeing of its own.
    if (FAILED(SHBindToParent(location.pidl, IID_IShellFolder, parent.PutVoid(), &child)) || !parent) return {};
    STRRET name{};
    if (FAILED(parent->GetDisplayNameOf(child, SHGDN_NORMAL, &name))) return {};
    switch (name.uType) {
        case STRRET_WSTR: {
            std::string text = name.pOleStr ? Narrow(name.pOleStr) : std::string();
            // A wide name is allocated by the shell and freed here once it has been copied; a
            // narrow name sits inside the STRRET.
            CoTaskMemFree(name.pOleStr);
            return text;
        }
        case STRRET_CSTR:
            return name.cStr;
        default:
            return {};
    }
}

std::string ShellSpecialLinks::FolderPath(int folder) {
    return Narrow(KnownFolder(folder).value_or(std::wstring()));
}

LinkIconPtr ShellSpecialLinks::ExtractLargeIcon(const std::string& file, int index) {
    // The location names the library through "%SystemRoot%", which not every shell expands.
    ScopedIcon large = ExtractLargeFileIcon(ExpandEnvironmentVariables(file), index);
    if (!large) return nullptr;
    // Release hands the handle to the LinkIcon, so this ScopedIcon no longer frees it.
    return LinkIconPtr(new LinkIcon(large.Release()));
}

PowerCalls::PowerCalls() : suspend(SetSuspendState) {}

bool WindowsSpecialLinkSystem::RunAction(SystemAction action) {
    switch (action) {
        case SystemAction::ShutDown: return calls_.exitWindows(EWX_SHUTDOWN, SHTDN_REASON_FLAG_PLANNED) != 0;
        case SystemAction::Restart: return calls_.exitWindows(EWX_REBOOT, SHTDN_REASON_FLAG_PLANNED) != 0;
        case SystemAction::LogOff: return calls_.exitWindows(EWX_LOGOFF, SHTDN_REASON_FLAG_PLANNED) != 0;
        // Stand-by asks for sleep, without forcing programs and with wake-up events left on.
        case SystemAction::StandBy: return calls_.suspend(FALSE, FALSE, FALSE) != 0;
        case SystemAction::Hibernate: return calls_.setPowerState(FALSE, FALSE) != 0;
        case SystemAction::None: return true;
    }
    // Reached only by a value outside the enumeration.
    return true;
}

bool WindowsSpecialLinkSystem::ConfirmAction(const SpecialItem& item) {
    return context_.messenger.Show(ActionConfirmation(item, context_.texts, context_.owner)) == MessageAnswer::Yes;
}

void WindowsSpecialLinkSystem::ReportLastError() { ShowLastError(context_.messenger); }

long long WindowsSpecialLinkSystem::OpenWithShell(const std::string& path, const std::string& parameters) {
    HINSTANCE result =
        ShellExecuteW(nullptr, L"open", Widen(path).c_str(), Widen(parameters).c_str(), L"", SW_SHOWNORMAL);
    // ShellExecuteW returns its result as an HINSTANCE; values above 32 mean success and match no
    // error in the table.
    return static_cast<long long>(reinterpret_cast<INT_PTR>(result));
}

void WindowsSpecialLinkSystem::WriteOutput(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    // Flushed so the line appears at once even when stdout is buffered.
    std::fflush(stdout);
}

}  // namespace zelk
