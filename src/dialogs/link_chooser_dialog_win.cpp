#include "dialogs/link_chooser_dialog_win.h"

#include "dialogs/reader_label_win.h"
#include "launch/system_links_win.h"
#include "platform/control_libraries_win.h"
#include "resources/resource_ids.h"

namespace zelk {
namespace {

constexpr int kInitialImages = 10;
constexpr int kImageGrowth = 5;

}  // namespace

CSpecialLink::CSpecialLink(const SpecialLinkArgs& args) : Dialog(IDD_SPECIAL_LINK), args_(args) {
    EnsureCommonControls();
}

bool CSpecialLink::OnInitDialog() {
    RECT bounds{};
    GetWindowRect(Hwnd(), &bounds);
    SetWindowPos(Hwnd(), nullptr, args_.anchorRight - (bounds.right - bounds.left), args_.anchorBottom, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    FillList();
    NameForReaders(Item(IDC_SPECIAL_LINK_LIST), args_.listName);
    return true;
}

void CSpecialLink::FillList() {
    RECT client{};
    GetClientRect(Hwnd(), &client);
    HWND list = Item(IDC_SPECIAL_LINK_LIST);
    MoveWindow(list, 0, 0, client.right, client.bottom, TRUE);
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    // The large-icon size of the dialog's scale, as the list view lays its items out for. The
    // list does not share its image list, so it destroys it when the dialog goes; one it held
    // before is handed back here.
    const int side = GetSystemMetricsForDpi(SM_CXICON, GetDpiForWindow(Hwnd()));
    HIMAGELIST images = ImageList_Create(side, side, ILC_COLOR32, kInitialImages, kImageGrowth);
    FillSpecialLinkList(args_.items, images, list);
    if (auto old = reinterpret_cast<HIMAGELIST>(
            SendMessageA(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images))))
        ImageList_Destroy(old);
}

// The list is filled again at the new icon size.
void CSpecialLink::OnScaleSettled() { FillList(); }

void CSpecialLink::OnOk() {
    TakeMarkedLink();
    End(IDOK);
}

bool CSpecialLink::OnNotify(int controlId, NMHDR* header, LRESULT& /*result*/) {
    if (controlId != IDC_SPECIAL_LINK_LIST || header->code != NM_CLICK) return false;
    if (TakeMarkedLink()) End(IDOK);
    return true;
}

bool CSpecialLink::TakeMarkedLink() {
    HWND list = Item(IDC_SPECIAL_LINK_LIST);
    const int mark = static_cast<int>(SendMessageA(list, LVM_GETSELECTIONMARK, 0, 0));
    if (mark < 0) return false;
    LVITEMA row{};
    row.mask = LVIF_PARAM;
    row.iItem = mark;
    if (!SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&row)) || !row.lParam) return false;
    chosenKey_ = reinterpret_cast<const SpecialItem*>(row.lParam)->key;
    return true;
}

std::optional<std::string> RunSpecialLinkChooser(const SpecialLinkArgs& args) {
    CSpecialLink dialog(args);
    if (dialog.RunModal(args.owner) != IDOK) return std::nullopt;
    return dialog.ChosenKey();
}

}  // namespace zelk
