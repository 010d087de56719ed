// Bringing the Start menu's programs in: the Add Programs command, which the empty grid's hint
// also leads to.
#include <windows.h>

#include "catalog/app_list.h"
#include "catalog/start_menu_win.h"
#include "dialogs/add_programs_dialog_win.h"
#include "launcher/empty_hint.h"
#include "launcher/main_dialog_win.h"
#include "theme/theme_manager.h"
#include "platform/language_table.h"
#include "platform/settings.h"

namespace zelk {

// True only when the list has no entries and at least one category is laid out. The hint area is
// then built from the first category's rect, its caption rect, the client bottom and the current
// scale.
bool CMainDlg::OnEmptyGridHint(Point p) const {
    if (context_.apps.Count() != 0 || categoryItems.empty()) return false;
    const Rect category = categoryItems.begin()->second.rect;
    Rect caption;
    // A theme with no "category" rect gives an empty caption rect.
    if (!themes_.GetRect("category", caption, category)) caption = Rect{};
    RECT client{};
    GetClientRect(Hwnd(), &client);
    return EmptyHintArea(category, caption, client.bottom, scale_.Current()).Contains(p);
}

void CMainDlg::AddProgramsCommand() {
    AppList& apps = context_.apps;
    LanguageTable& texts = context_.texts;
    // Reading a few hundred shortcuts takes a moment.
    const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    std::vector<StartMenuProgram> programs = MergeStartMenu(FindStartMenuPrograms());
    // The cursor that was showing before the wait comes back once the programs are found.
    SetCursor(previous);
    const auto& categories = apps.Categories();
    // The category the context menu was opened on is offered first, if its index is valid;
    // otherwise the preferred category is an empty string.
    const std::string preferred = contextCategory >= 0 && contextCategory < static_cast<int>(categories.size())
                                      ? categories[static_cast<size_t>(contextCategory)]
                                      : std::string();
    const std::optional<ProgramsToAdd> chosen =
        RunAddPrograms(AddProgramsArgs{Hwnd(), texts, std::move(programs), categories, preferred});
    // Cancelling, or choosing no program, changes nothing.
    if (!chosen || chosen->programs.empty()) return;
    std::string topCategory = texts.Text("ID_ADDPROGRAMS_TOPFOLDER");
    // An empty text from the language table falls back to "Programs".
    if (topCategory.empty()) topCategory = "Programs";
    const ImportResult result =
        ImportPrograms(apps, chosen->programs, ProgramImport{chosen->oneCategory, topCategory, &LongPathForm});
    // Settings are saved and the window laid out again only when at least one program was added.
    if (result.added.empty()) return;
    context_.settings.Save();
    RelayoutCentered();
}

}  // namespace zelk
