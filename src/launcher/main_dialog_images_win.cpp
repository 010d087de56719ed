// Entry images reach the launcher after it is ready: a worker makes them, and each cell is
// repainted as its image arrives.
#include <algorithm>
#include <vector>

#include "catalog/app_list.h"
#include "catalog/remote_icon_cache_win.h"
#include "launcher/cell_icon_sides.h"
#include "launcher/main_dialog_win.h"
#include "theme/theme_manager.h"
#include "launcher/monitors_win.h"
#include "platform/paths.h"

namespace zelk {

UINT EntryImagesMessage() {
    static const UINT message = RegisterWindowMessageA("Zelk_EntryImagesArrived");
    return message;
}

void CMainDlg::StartEntryImages() {
    HWND window = Hwnd();
    const std::string copiesFolder = AddTrailingSlash(context_.paths.configFolder) + "icons";
    // Copies of icons on other machines stay only while an entry still names their source.
    std::vector<IconSourceKey> remote;
    NetworkPathCheck drives;
    for (int i = 0; i < context_.apps.Count(); ++i)
        if (drives.IsNetwork(context_.apps.At(i).iconpath)) remote.push_back(IconSourceOf(context_.apps.At(i)));
    RemoteIconCache(copiesFolder).KeepOnly(remote);
    entryImages = std::make_unique<EntryImageLoader>([window] { PostMessageA(window, EntryImagesMessage(), 0, 0); },
                                                     copiesFolder);
    const IconSides side = CellIconSide();
    entryImages->Request(PendingIconSources(context_.apps, side), RemoteSources::StandIn, side);
}

IconSides CMainDlg::CellIconSide() { return CellIconSides(themes_, categoryItems); }

void CMainDlg::FollowCellIconSide() {
    if (!entryImages) return;
    const IconSides side = CellIconSide();
    // An empty grid shows no icon: the images stay as they were made.
    if (!side.IsSet()) return;
    if (visible && side != entryImages->Side()) {
        // The wheel makes a new cell size at every notch: the images are made again for the size
        // the turning stops at, and meanwhile the cells draw the ones they have, scaled.
        SetTimer(Hwnd(), IMAGE_SIZE_TIMER, kImageSizeSettleMs, nullptr);
        return;
    }
    KillTimer(Hwnd(), IMAGE_SIZE_TIMER);
    RequestImagesOfCellSize();
}

void CMainDlg::RequestImagesOfCellSize() {
    if (!entryImages) return;
    const IconSides side = CellIconSide();
    if (side.IsSet()) entryImages->Request(PendingIconSources(context_.apps, side), RemoteSources::StandIn, side);
}

void CMainDlg::RemakeRemoteIcon(int index) {
    if (!entryImages || index < 0 || index >= context_.apps.Count()) return;
    const AppEntry& entry = context_.apps.At(index);
    // The user launched it: its source on another machine may now be opened, away from this thread.
    if (IsNetworkPath(entry.iconpath)) entryImages->Remake(IconSourceOf(entry), entryImages->Side());
}

void CMainDlg::DeliverEntryImages() {
    if (!entryImages) return;
    std::vector<bool> arrived(static_cast<size_t>(context_.apps.Count()), false);
    bool any = false;
    const IconSides side = entryImages->Side();
    for (const IconSourceResult& result : entryImages->Take()) {
        for (int entry : DeliverIconResult(context_.apps, result, side)) {
            arrived[static_cast<size_t>(entry)] = true;
            any = true;
        }
    }
    if (!any) return;
    for (const auto& [index, category] : categoryItems) {
        for (const LayoutItem& cell : category.children) {
            if (cell.entryIndex < 0 || static_cast<size_t>(cell.entryIndex) >= arrived.size()) continue;
            if (!arrived[static_cast<size_t>(cell.entryIndex)]) continue;
            InvalidateArea(cell.rect);
        }
    }
    // A picture may be new at the address of an old one, and one the grid does not show yet may be
    // shown by the next call-up: the frame painted ahead is stale either way.
    NoteUnseenChange();
}

}  // namespace zelk
