#include "dialogs/options_sheet_win.h"

#include "dialogs/dialog_placement.h"
#include "dialogs/dialog_scale.h"
#include "dialogs/hotkey_control_win.h"
#include "dialogs/options_pages_win.h"
#include "dialogs/page_keys.h"
#include "framework/geometry.h"
#include "platform/language_table.h"
#include "resources/resource_ids.h"

namespace zelk {
namespace {

// Dialog units between the launcher and the options window beside it.
constexpr int kBesideGapDlu = 4;
constexpr int kMinimumTabWidthDlu = 50;

Rect ChildRect(HWND parent, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return Rect{r.left, r.top, r.right, r.bottom};
}

}  // namespace

HIMAGELIST MakeTabIcons(const std::vector<int>& iconIds, UINT dpi) {
    // Each icon from the drawing the resource holds for that size, or reduced from a larger one.
    const int side = GetSystemMetricsForDpi(SM_CXSMICON, dpi);
    HIMAGELIST images = ImageList_Create(side, side, ILC_COLOR32 | ILC_MASK, static_cast<int>(iconIds.size()), 2);
    for (const int id : iconIds) {
        HICON icon = nullptr;
        if (FAILED(LoadIconWithScaleDown(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), side, side, &icon))) icon = nullptr;
        ImageList_AddIcon(images, icon);
        if (icon) DestroyIcon(icon);
    }
    return images;
}

CTabbedOptions::CTabbedOptions(const OptionsSheetArgs& args)
    : Dialog(IDD_OPTIONS),
      args_(args),
      options_(OptionsBinding{args.settings, args.texts, args.themes, args.host, args.messenger, nullptr, args.autostart,
                                  &SystemKeyName}),
      pageContext_{options_, *args.settings, *args.texts, *args.themes, *args.host, [this] { RefreshTexts(); }} {
    EnsureCommonControls();
    pages_[0] = std::make_unique<COptionsWindow>(pageContext_);
    pages_[1] = std::make_unique<COptionsUsability>(pageContext_);
    pages_[2] = std::make_unique<COptionsActivation>(pageContext_);
    pages_[3] = std::make_unique<COptionsUpdates>(pageContext_);
    pages_[4] = std::make_unique<COptionsCategories>(pageContext_);
}

CTabbedOptions::~CTabbedOptions() {
    if (images_) ImageList_Destroy(images_);
}

bool CTabbedOptions::OnInitDialog() {
    options_.SetOwner(Hwnd());
    CreateTabs();
    RefreshTexts();
    SelectPage(0);
    PlaceBesideOwner();
    return true;
}

// The launcher shows every change at once: the window opens beside it, not over it.
void CTabbedOptions::PlaceBesideOwner() {
    if (!args_.owner || !IsWindowVisible(args_.owner)) return;
    RECT owner{};
    RECT own{};
    GetWindowRect(args_.owner, &owner);
    GetWindowRect(Hwnd(), &own);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoA(MonitorFromWindow(args_.owner, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    RECT gap{kBesideGapDlu, 0, 0, 0};
    MapDialogRect(Hwnd(), &gap);
    const RECT& work = monitor.rcWork;
    const std::optional<Point> corner = PlaceBeside(BesidePlacement{
        own.right - own.left, own.bottom - own.top, Rect{owner.left, owner.top, owner.right, owner.bottom},
        Rect{work.left, work.top, work.right, work.bottom}, gap.left});
    if (corner) SetWindowPos(Hwnd(), nullptr, corner->x, corner->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTabbedOptions::CreateTabs() {
    const Rect frame = ChildRect(Hwnd(), Item(IDC_OPTIONS_FRAME));
    // A tab stop of its own (a control parent never is: the dialog manager looks only inside it);
    // with the focus on it the arrow keys turn the pages.
    tabs_ = CreateWindowExA(0, WC_TABCONTROLA, "",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | TCS_SINGLELINE, frame.left,
                            frame.top, frame.Width(), frame.Height(), Hwnd(), nullptr, GetModuleHandleA(nullptr), nullptr);
    // Right behind the frame in the tab order, before the buttons; the frame only marks the place.
    SetWindowPos(tabs_, Item(IDC_OPTIONS_FRAME), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(Item(IDC_OPTIONS_FRAME), SW_HIDE);
    ScaleTabs();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        item.pszText = const_cast<char*>("");
        item.iImage = static_cast<int>(i);
        SendMessageA(tabs_, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
}

void CTabbedOptions::ScaleTabs() {
    const UINT dpi = GetDpiForWindow(Hwnd());
    SendMessageA(tabs_, WM_SETFONT, SendMessageA(Hwnd(), WM_GETFONT, 0, 0), FALSE);
    // Room for the five titles in one row, with a little air around each.
    SendMessageA(tabs_, TCM_SETPADDING, 0, MAKELPARAM(ScaledForDpi(6, dpi), ScaledForDpi(3, dpi)));
    // A short title beside its icon was measured too tightly and lost its last letter: every tab
    // is at least this wide.
    RECT minimum{kMinimumTabWidthDlu, 0, 0, 0};
    MapDialogRect(Hwnd(), &minimum);
    SendMessageA(tabs_, TCM_SETMINTABWIDTH, 0, minimum.left);
    std::vector<int> iconIds;
    for (const auto& page : pages_) iconIds.push_back(page->IconId());
    HIMAGELIST images = MakeTabIcons(iconIds, dpi);
    SendMessageA(tabs_, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    // The tab control does not own its list: the old one goes once the new one is in place.
    if (images_) ImageList_Destroy(images_);
    images_ = images;
}

void CTabbedOptions::Rescale() {
    // The system has scaled the template's controls, the hidden frame among them: the tabs follow
    // it, and the page shown fills the tabs' new display area.
    const Rect frame = ChildRect(Hwnd(), Item(IDC_OPTIONS_FRAME));
    SetWindowPos(tabs_, nullptr, frame.left, frame.top, frame.Width(), frame.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    ScaleTabs();
    const int shown = current_;
    current_ = -1;
    SelectPage(shown);
}

void CTabbedOptions::OnScaleSettled() { Rescale(); }

void CTabbedOptions::RefreshTexts() {
    LanguageTable& texts = *args_.texts;
    SetWindowTextA(Hwnd(), texts.Text("ID_OPTIONS_TITLE").c_str());
    SetItemText(IDC_RESET_TO_DEFAULTS, texts.Text("ID_RESET_TO_DEFAULTS"));
    SetItemText(IDC_SAVE_SETTINGS, texts.Text("ID_SAVESETTINGS"));
    SetItemText(IDC_DISCARD_CHANGES, texts.Text("ID_DISCARDCHANGES"));
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        std::string title = texts.Text(pages_[i]->TitleId());
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = title.data();
        SendMessageA(tabs_, TCM_SETITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    for (auto& page : pages_)
        if (page->Hwnd()) page->SetTexts();
}

void CTabbedOptions::SelectPage(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    if (current_ >= 0 && current_ != index) {
        pages_[static_cast<std::size_t>(current_)]->TransferToValues();
        pages_[static_cast<std::size_t>(current_)]->Hide();
    }
    current_ = index;
    SendMessageA(tabs_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    RECT display{};
    GetWindowRect(tabs_, &display);
    MapWindowPoints(nullptr, Hwnd(), reinterpret_cast<POINT*>(&display), 2);
    SendMessageA(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    pages_[static_cast<std::size_t>(index)]->Show(Hwnd(), Rect{display.left, display.top, display.right, display.bottom});
}

bool CTabbedOptions::OnKeyDownBeforeDialog(UINT virtualKey) {
    const auto down = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    const PageKey key{static_cast<int>(virtualKey), down(VK_CONTROL), down(VK_SHIFT), down(VK_MENU)};
    const std::optional<int> next = PageAfterKey(key, current_, static_cast<int>(pages_.size()));
    if (!next) return false;
    TurnToPage(*next);
    return true;
}

void CTabbedOptions::TurnToPage(int index) {
    const bool onTabs = GetFocus() == tabs_;
    SelectPage(index);
    // The focus stays on the tabs when it was there; otherwise it goes to the new page's first
    // control, as if the user had tabbed into the page.
    if (onTabs) return;
    HWND page = pages_[static_cast<std::size_t>(index)]->Hwnd();
    HWND first = page ? GetNextDlgTabItem(page, nullptr, FALSE) : nullptr;
    if (!first || !IsChild(page, first)) first = tabs_;
    SendMessageW(Hwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
}

bool CTabbedOptions::OnNotify(int, NMHDR* header, LRESULT&) {
    if (header->hwndFrom != tabs_ || header->code != TCN_SELCHANGE) return false;
    SelectPage(static_cast<int>(SendMessageA(tabs_, TCM_GETCURSEL, 0, 0)));
    return true;
}

bool CTabbedOptions::OnCommand(int id, int notifyCode, HWND) {
    if (notifyCode != BN_CLICKED) return false;
    switch (id) {
        case IDC_SAVE_SETTINGS: SaveSettings(); return true;
        case IDC_DISCARD_CHANGES: DiscardChanges(); return true;
        case IDC_RESET_TO_DEFAULTS:
            if (options_.Reset()) End(IDOK);
            return true;
        default: return false;
    }
}

void CTabbedOptions::SaveSettings() {
    for (auto& page : pages_)
        if (page->Hwnd()) page->TransferToValues();
    if (options_.Save(pages_[2]->Hotkey())) End(IDOK);
}

void CTabbedOptions::DiscardChanges() {
    options_.Discard();
    End(IDCANCEL);
}

void CTabbedOptions::OnCancel() {
    if (current_ >= 0 && pages_[static_cast<std::size_t>(current_)]->KeepsEscape()) return;
    DiscardChanges();
}

INT_PTR RunOptionsSheet(const OptionsSheetArgs& args) {
    CTabbedOptions options(args);
    return options.RunModal(args.owner);
}

}  // namespace zelk
