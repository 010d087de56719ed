// The launcher window's commands, from its context menus and from the tray menu alike.
#include <windows.h>
#include <shellapi.h>

#include "catalog/app_list.h"
#include "framework/messenger.h"
#include "framework/text.h"
#include "launcher/main_dialog_win.h"
#include "platform/language_table.h"
#include "platform/web_site.h"
#include "resources/resource_ids.h"

namespace zelk {

// Finds the handler by a linear scan of the table, and the first row whose command equals id runs.
// It returns true once a handler has run; any other id returns false and is left to the caller.
bool CMainDlg::OnCommand(int id, int /*notifyCode*/, HWND /*control*/) {
    struct Route {
        int command;
        void (CMainDlg::*run)();
    };
    // Each row pairs a menu command with a member function taking no arguments. A command listed
    // twice would only ever reach its first row.
    static constexpr Route kRoutes[] = {
        {IDM_EXIT, &CMainDlg::ExitCommand},
        {IDM_OPTIONS, &CMainDlg::OptionsCommand},
        {IDM_ABOUT, &CMainDlg::AboutCommand},
        {IDM_DELETE, &CMainDlg::DeleteCommand},
        {IDM_PROPERTIES, &CMainDlg::PropertiesCommand},
        {IDM_NEW_SHORTCUT, &CMainDlg::NewShortcutCommand},
        {IDM_LAUNCH, &CMainDlg::LaunchCommand},
        {IDM_SWITCH_TO_EXISTING, &CMainDlg::SwitchToExistingCommand},
        {IDM_MANAGE_CATEGORIES, &CMainDlg::ManageCategoriesCommand},
        {IDM_HELP, &CMainDlg::HelpCommand},
        {IDM_ADD_PROGRAMS, &CMainDlg::AddProgramsCommand},
    };
    for (const Route& route : kRoutes) {
        if (route.command != id) continue;
        (this->*route.run)();
        return true;
    }
    return false;
}

void CMainDlg::ExitCommand() {
    // The trigger window is taken down before the dialog ends with IDOK.
    DestroyTriggerWindow();
    End(IDOK);
}

// The options sheet and the about box are not part of this window; they plug in here.
void CMainDlg::OptionsCommand() { OpenOptions(); }
void CMainDlg::AboutCommand() { OpenAbout(); }

// The index is passed on even when nothing is selected; DeleteEntryWithConfirm ignores any index
// outside the list.
void CMainDlg::DeleteCommand() { DeleteEntryWithConfirm(selectedEntry); }

void CMainDlg::LaunchCommand() {
    // With no selection (-1) nothing happens; false asks the launch plan for a new copy rather
    // than a switch to a running one.
    if (selectedEntry >= 0) LaunchEntry(selectedEntry, false);
}

void CMainDlg::SwitchToExistingCommand() {
    if (selectedEntry >= 0) LaunchEntry(selectedEntry, true);
}

void CMainDlg::HelpCommand() {
    const std::string page = std::string(kWebSite) + "/doc/index.php/Zelk";
    ShellExecuteA(Hwnd(), "open", page.c_str(), "", "", SW_SHOWNORMAL);
}

void CMainDlg::DeleteEntryWithConfirm(int index) {
    AppList& apps = context_.apps;
    // An index outside the list returns at once, with no question asked.
    if (index < 0 || index >= apps.Count()) return;
    MessageRequest question;
    question.text = FormatText(context_.texts.Text("ID_CONFIRM_DELETE_MSG"), apps.At(index).name);
    question.caption = context_.texts.Text("ID_CONFIRM_DELETE");
    question.icon = MessageIcon::Warning;
    question.buttons = MessageButtons::YesNo;
    question.owner = Hwnd();
    // Only a Yes removes the entry; No or closing the box keeps it.
    if (context_.messenger.Show(question) != MessageAnswer::Yes) return;
    apps.RemoveAt(index);
    // Indices after the removed entry moved down by one.
    hoverEntry = previousHoverEntry = selectedEntry = -1;
    // The keyboard session hears of the removed index while categoryItems still holds the old
    // grid, before RelayoutCentered rebuilds it.
    keyboard.EntryRemoved(index, categoryItems);
    RelayoutCentered();
}

}  // namespace zelk
