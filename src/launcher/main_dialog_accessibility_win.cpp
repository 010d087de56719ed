// Screen readers on the launcher window: the tree they are shown is built here from the window's
// state, and the window tells them when the focus and the matches change.
#include <string>
#include <vector>

#include "catalog/app_list.h"
#include "framework/text.h"
#include "launcher/main_dialog_win.h"
#include "launch/system_links.h"
#include "platform/language_table.h"

namespace zelk {
namespace {

// The entries the grid shows, in its order.
std::vector<int> ShownEntries(const CategoryItems& items) {
    std::vector<int> entries;
    for (const auto& [index, category] : items)
        for (const LayoutItem& cell : category.children) entries.push_back(cell.entryIndex);
    return entries;
}

std::string MatchesText(const CategoryItems& items, LanguageTable& texts) {
    int count = 0;
    for (const auto& [index, category] : items) count += static_cast<int>(category.children.size());
    return MatchCountText(count, MatchCountTexts{texts.Text("ID_NO_MATCHES"), texts.Text("ID_MATCH_ONE"),
                                                 texts.Text("ID_MATCHES")});
}

}  // namespace

AccessibleTree CMainDlg::BuildAccessibleTree() {
    LanguageTable& texts = context_.texts;
    const AppList& apps = context_.apps;
    AccessibleScene scene;
    scene.items = &categoryItems;
    RECT client{};
    GetClientRect(Hwnd(), &client);
    scene.client = Rect{client.left, client.top, client.right, client.bottom};
    if (scroll.Scrolls()) scene.viewport = Rect{layoutArea.left, scroll.Viewport().top, layoutArea.right, scroll.Viewport().bottom};
    scene.focusEntry = keyboard.FocusedEntry();
    // One cell at a time is chosen, the one the keyboard is on, as in a list.
    scene.selectedEntry = keyboard.FocusedEntry();
    scene.hotEntry = hoverEntry;
    scene.hasKeyboard = visible && GetFocus() == Hwnd();
    scene.shown = visible;
    scene.windowName = "Zelk";
    scene.filterText = keyboard.FilterTextShown();
    if (keyboard.Filtering()) scene.statusText = MatchesText(categoryItems, texts);
    // The menu's text, without the mark of its underlined letter.
    scene.defaultAction = ReplaceAll(texts.Text("ID_LAUNCH"), "&", "");
    scene.positionFormat = texts.Text("ID_POSITION_OF");
    scene.entryName = [&apps](int entry) {
        return entry >= 0 && entry < apps.Count() ? apps.At(entry).name : std::string();
    };
    const std::string startsFormat = texts.Text("ID_TIP_STARTS");
    const std::string opensFolderFormat = texts.Text("ID_OPENS_FOLDER");
    scene.entryDescription = [&](int entry) {
        if (entry < 0 || entry >= apps.Count()) return std::string();
        const AppEntry& shown = apps.At(entry);
        std::string meaning;
        if (IsSpecialLinkPath(shown.path)) {
            meaning = SpecialLinkMeaning(shown.path.substr(1), shown.name,
                                         [&texts](const std::string& key) { return texts.Text(key); }, opensFolderFormat);
        }
        return EntryStartsText(shown.path, shown.cmdline, startsFormat, meaning);
    };
    return AccessibleTree::Build(scene);
}

void CMainDlg::OnAccessibleDefaultAction(int entry) {
    // The grid may have changed since the reader asked, or the launcher gone: only a cell still
    // shown starts, as only a shown cell can be clicked.
    if (!visible || !FindCellOfEntry(categoryItems, entry)) return;
    LaunchAsClicked(entry);
}

void CMainDlg::LaunchAsClicked(int index) {
    selectedEntry = index;
    LaunchEntry(selectedEntry, true);
}

bool CMainDlg::OnAccessibleTakeFocus(int entry) {
    // Only the shown launcher has a focus to move.
    if (!visible) return false;
    const int previousFocus = keyboard.FocusedEntry();
    const KeyAction action = keyboard.FocusOn(entry, categoryItems);
    if (action == KeyAction::None) return false;
    ActOnKey(action, previousFocus);
    return true;
}

LauncherAccessibility::Focus CMainDlg::FocusForReaders() const {
    const int entry = keyboard.FocusedEntry();
    const int id = AccessibleIdOfEntry(categoryItems, entry);
    return LauncherAccessibility::Focus{id, id == kNoAccessible ? -1 : entry};
}

void CMainDlg::AnnounceFocus() { accessibility.FocusMoved(FocusForReaders()); }

void CMainDlg::AnnounceMatches() {
    const bool filtering = keyboard.Filtering();
    accessibility.MatchesChanged(filtering, ShownEntries(categoryItems), AccessibleStatusId(categoryItems),
                                 filtering ? MatchesText(categoryItems, context_.texts) : std::string());
}

bool CMainDlg::OnActivate(bool active) {
    // A dialog or message of Zelk's (or another program) had the keyboard: back on the shown
    // launcher, the reader is told again where its focus is.
    if (!active) {
        accessibility.KeyboardLeft();
    } else if (visible) {
        accessibility.Activated();
    }
    return CTrayDialog::OnActivate(active);
}

}  // namespace zelk
