/*
 * Builds the Usability page of the options window: theme and language drop-downs, two drag-button
 * lists, an autostart check box, and two rich edit boxes that act as links to the update site.
 * OnCreated fills the theme and language lists once and selects the pending settings. SetTexts
 * writes every language-dependent text, rebuilding the drag lists from the current values, so it
 * can run again after a language change. OnCommand writes drag and autostart changes straight into
 * the option values through TransferToValues, and hands theme and language picks to the options
 * object. OnNotify opens the matching web page when a link box is clicked.
 */
#include <windows.h>
#include <richedit.h>
#include <shellapi.h>

#include "dialogs/about_rtf.h"
#include "dialogs/options_pages_win.h"
#include "platform/language_table.h"
#include "resources/resource_ids.h"
#include "theme/theme_manager.h"
#include "update/rich_edit_stream_win.h"
#include "update/update_service_win.h"

namespace zelk {
namespace {

// Example: a file named "german.zelklang" has 15 characters, so the list shows its first 6,
// "german".
constexpr std::size_t kLanguageExtensionLength = 9;  // ".zelklang"

// Asks for the item's length first and sizes the buffer one larger for the terminating NUL that
// CB_GETLBTEXT writes, then trims the string back to that length. An index with no item makes the
// length call return CB_ERR, which gives an empty string.
std::string ListText(HWND list, int index) {
    const LRESULT length = SendMessageA(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Empty when nothing is selected, so callers can treat an empty name as "no choice".
std::string SelectedText(HWND list) {
    const LRESULT selection = SendMessageA(list, CB_GETCURSEL, 0, 0);
    return selection == CB_ERR ? std::string() : ListText(list, static_cast<int>(selection));
}

// Selects the first item that begins with `value`, ignoring case.
void SelectStartingWith(HWND list, const std::string& value) {
    // A start index of -1 makes the search cover the whole list from its top. When nothing
    // matches, the current selection is left as it was, which may be none.
    const LRESULT found = SendMessageA(list, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str()));
    if (found != CB_ERR) SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

}  // namespace

COptionsUsability::COptionsUsability(OptionsPageContext& context)
    : OptionsPage(IDD_PAGE_USABILITY, "ID_OPTIONS_USABILITY", IDI_TAB_USABILITY, context) {}

void COptionsUsability::OnCreated() {
    Settings& pending = context_.options.Pending();
    HWND themes = Item(IDC_THEME_LIST);
    for (const std::string& name : context_.themes.ListInstalledThemes())
        SendMessageA(themes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SelectStartingWith(themes, pending.GetString("theme"));
    HWND languages = Item(IDC_LANGUAGE_LIST);
    for (const FoundFile& file : context_.texts.ListLanguageFiles()) {
        // Names shorter than the extension are skipped, because the size minus 9 would otherwise
        // wrap around.
        if (file.name.size() < kLanguageExtensionLength) continue;
        const std::string name = file.name.substr(0, file.name.size() - kLanguageExtensionLength);
        SendMessageA(languages, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    SelectStartingWith(languages, pending.GetString("language"));
    // The check box still shows the stored value when it is greyed out because autostart is
    // unavailable.
    SetChecked(IDC_AUTOSTART, context_.options.Values().autostart);
    EnableWindow(Item(IDC_AUTOSTART), context_.options.CanAutostart());
    // A rich edit box only sends the EN_LINK notifications that OnNotify handles after ENM_LINK is
    // added to its event mask. The OR keeps the events it already had.
    for (int id : {IDC_MORE_THEMES, IDC_MORE_LANGUAGES}) {
        const LRESULT mask = SendMessageA(Item(id), EM_GETEVENTMASK, 0, 0);
        SendMessageA(Item(id), EM_SETEVENTMASK, 0, mask | ENM_LINK);
    }
}

// The button-face background makes the box blend into the page. Selecting all the text and setting
// CFE_LINK on it turns the whole text into one link. The selection is then collapsed to the start
// so no text looks highlighted.
void COptionsUsability::SetLinkBox(int id, const char* textId) {
    HWND box = Item(id);
    SendMessageA(box, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(GetSysColor(COLOR_BTNFACE)));
    StreamIntoRichEdit(box, LinkBoxDocument(context_.texts.Text(textId)), RichTextFormat::Rtf);
    SendMessageA(box, EM_SETSEL, 0, -1);
    CHARFORMAT2A format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_LINK;
    format.dwEffects = CFE_LINK;
    SendMessageA(box, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    SendMessageA(box, EM_SETSEL, 0, 0);
}

void COptionsUsability::FillDragList(int id, const std::string& value) {
    HWND list = Item(id);
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    for (const char* textId : {"ID_LEFTBUTTON", "ID_RIGHTBUTTON"})
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(context_.texts.Text(textId).c_str()));
    // The second item added is the right button, so "right" selects index 1. Any other value,
    // including an empty one, selects the left button.
    SendMessageA(list, CB_SETCURSEL, value == "right" ? 1 : 0, 0);
}

// The drag lists are refilled here because their item texts come from the language table. Their
// selections are restored from the current values.
void COptionsUsability::SetTexts() {
    SetTextOf(IDC_THEME_LABEL, "ID_THEME");
    SetTextOf(IDC_LANGUAGE_LABEL, "ID_LANGUAGE");
    SetTextOf(IDC_DRAGDROP_GROUP, "ID_DRAGDROP");
    SetTextOf(IDC_DRAGTOIMPORT_LABEL, "ID_DRAGTOIMPORT");
    SetTextOf(IDC_DRAGTOLAUNCH_LABEL, "ID_DRAGTOLAUNCH");
    SetTextOf(IDC_AUTOSTART, "ID_AUTOSTART");
    SetLinkBox(IDC_MORE_THEMES, "ID_MORE_THEMES");
    SetLinkBox(IDC_MORE_LANGUAGES, "ID_MORE_LANGUAGES");
    const OptionValues& values = context_.options.Values();
    FillDragList(IDC_DRAGTOIMPORT_LIST, values.dragToImport);
    FillDragList(IDC_DRAGTOLAUNCH_LIST, values.dragToLaunch);
}

void COptionsUsability::TransferToValues() {
    OptionValues& values = context_.options.Values();
    // Index 1 means the right button; any other index is stored as "left".
    values.dragToImport = ListSelection(IDC_DRAGTOIMPORT_LIST) == 1 ? "right" : "left";
    values.dragToLaunch = ListSelection(IDC_DRAGTOLAUNCH_LIST) == 1 ? "right" : "left";
    values.autostart = IsChecked(IDC_AUTOSTART);
}

// Returns true for the commands this page handles, and false to leave the rest to the caller.
bool COptionsUsability::OnCommand(int id, int notifyCode, HWND control) {
    if (id == IDC_AUTOSTART && notifyCode == BN_CLICKED) {
        TransferToValues();
        return true;
    }
    if (notifyCode != CBN_SELCHANGE) return false;
    switch (id) {
        case IDC_THEME_LIST: {
            const std::string name = SelectedText(control);
            // An empty name, meaning no item is selected, is ignored.
            if (!name.empty()) context_.options.ThemePicked(name);
            return true;
        }
        case IDC_LANGUAGE_LIST: {
            const std::string name = SelectedText(control);
            if (name.empty()) return true;
            // The language pick is handed over before the refresh, so the refresh runs after the
            // options already hold the new language.
            context_.options.LanguagePicked(name);
            context_.refreshTexts();
            return true;
        }
        case IDC_DRAGTOIMPORT_LIST:
        case IDC_DRAGTOLAUNCH_LIST: TransferToValues(); return true;
        default: return false;
    }
}

bool COptionsUsability::OnNotify(int controlId, NMHDR* header, LRESULT& result) {
    // Only link events from this page's two link boxes are handled here; everything else goes back
    // to the caller.
    if (header->code != EN_LINK || (controlId != IDC_MORE_THEMES && controlId != IDC_MORE_LANGUAGES)) return false;
    const auto* link = reinterpret_cast<const ENLINK*>(header);
    if (link->msg == WM_LBUTTONDOWN) {
        // Collapses the selection that the mouse-down would otherwise start in the box.
        SendMessageA(header->hwndFrom, EM_SETSEL, 0, 0);
        // The address is the configured update site, or the default one, with a path chosen by
        // which box was clicked.
        const SiteAddress site = UpdateSiteOrDefault(ConfiguredUpdateSite());
        const std::string url = SiteUrl(site, controlId == IDC_MORE_THEMES ? kMoreThemesPath : kMoreLanguagesPath);
        // A wait cursor shows while the shell opens the address, and the previous cursor is put
        // back afterwards.
        HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        ShellExecuteA(Hwnd(), "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        SetCursor(previous);
    } else if (link->msg != WM_LBUTTONUP) {
        return false;
    }
    // A nonzero result for EN_LINK tells the rich edit box not to process the mouse message
    // itself.
    result = 1;
    return true;
}

}  // namespace zelk
