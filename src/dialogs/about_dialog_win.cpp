#include "dialogs/about_dialog_win.h"

#include <richedit.h>
#include <shellapi.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

#include "dialogs/about_rtf.h"
#include "dialogs/scaled_picture_win.h"
#include "platform/language_table.h"
#include "resources/resource_ids.h"
#include "update/rich_edit_stream_win.h"
#include "update/update_check.h"

namespace zelk {
namespace {

void OpenWithShell(HWND owner, const std::wstring& url) {
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    ShellExecuteW(owner, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    SetCursor(previous);
}

// The characters of a range, read without touching the selection.
std::wstring TextRange(HWND richEdit, CHARRANGE range) {
    if (range.cpMax <= range.cpMin) return {};
    std::vector<wchar_t> buffer(static_cast<std::size_t>(range.cpMax - range.cpMin) + 1);
    TEXTRANGEW request{range, buffer.data()};
    const LRESULT length = SendMessageW(richEdit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&request));
    return std::wstring(buffer.data(), static_cast<std::size_t>(length > 0 ? length : 0));
}

// Web addresses are plain ASCII; anything else in the text makes it no address to open.
std::optional<std::wstring> WebAddressOfW(const std::wstring& text) {
    std::string narrow;
    for (wchar_t c : text) narrow += c < 128 ? static_cast<char>(c) : '\x01';
    const std::optional<std::string> address = WebAddressOf(narrow);
    if (!address || address->find('\x01') != std::string::npos) return std::nullopt;
    return std::wstring(address->begin(), address->end());
}

// A control's place in its dialog's client area.
RECT ClientRectOf(HWND dialog, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The picture takes the size of its bitmap, which is larger than the room the template gives it
// at some font sizes: the text and the button start a margin to the right of it, the box grows by
// what they moved, and as tall as the picture.
void PlaceBesidePicture(HWND dialog, HWND picture, std::initializer_list<HWND> beside) {
    RECT margin{kAboutTextMarginDlu, 0, 0, 0};
    MapDialogRect(dialog, &margin);
    const RECT pictureRect = ClientRectOf(dialog, picture);
    RECT client{};
    GetClientRect(dialog, &client);
    const int grow = std::max(0, static_cast<int>(pictureRect.bottom - client.bottom));
    int shift = 0;
    for (HWND control : beside) {
        const RECT r = ClientRectOf(dialog, control);
        shift = std::max(shift, static_cast<int>(pictureRect.right + margin.left - r.left));
    }
    shift = std::max(shift, 0);
    if (shift == 0 && grow == 0) return;
    for (HWND control : beside) {
        const RECT r = ClientRectOf(dialog, control);
        MoveWindow(control, r.left + shift, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    }
    RECT window{};
    GetWindowRect(dialog, &window);
    SetWindowPos(dialog, nullptr, window.left - shift / 2, window.top - grow / 2, window.right - window.left + shift,
                 window.bottom - window.top + grow, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CAboutDlg::CAboutDlg(const AboutBoxArgs& args) : Dialog(IDD_ABOUT), args_(args) {
    if (!args_.openUrl) args_.openUrl = &OpenWithShell;
}

void CAboutDlg::ShowPicture() {
    picture_.Show(Item(IDC_ABOUT_PICTURE), LoadScaledPicture(IDB_ABOUT, IDB_ABOUT_LARGE, GetDpiForWindow(Hwnd())));
    PlaceBesidePicture(Hwnd(), Item(IDC_ABOUT_PICTURE), {Item(IDC_ABOUT_TEXT), Item(IDOK)});
    ++picturesMade_;
}

// The picture is Zelk's own: drawn anew once the system has scaled the template's controls.
void CAboutDlg::OnScaleSettled() { ShowPicture(); }

bool CAboutDlg::OnInitDialog() {
    ShowPicture();
    HWND text = Item(IDC_ABOUT_TEXT);
    const LRESULT mask = SendMessageA(text, EM_GETEVENTMASK, 0, 0);
    SendMessageA(text, EM_SETEVENTMASK, 0, mask | ENM_LINK);
    SendMessageA(text, EM_AUTOURLDETECT, TRUE, 0);
    SetItemText(IDOK, args_.texts->Text("CLOSE"));
    SetWindowTextA(Hwnd(), args_.texts->Text("ID_ABOUT_TITLE").c_str());
    StreamIntoRichEdit(text, AboutDocument(kZelkVersion, args_.texts->Text("TRANSLATION")), RichTextFormat::Rtf);
    // On the button, so the text does not open all selected.
    SetFocus(Item(IDOK));
    return false;
}

bool CAboutDlg::OnDestroy() {
    picture_.TakeBack();
    return false;
}

bool CAboutDlg::OnNotify(int controlId, NMHDR* header, LRESULT& result) {
    if (controlId != IDC_ABOUT_TEXT || header->code != EN_LINK) return false;
    const auto* link = reinterpret_cast<const ENLINK*>(header);
    if (link->msg == WM_LBUTTONDOWN) {
        // Whatever a language file calls a link, only web addresses are opened.
        if (const std::optional<std::wstring> url = WebAddressOfW(TextRange(header->hwndFrom, link->chrg)))
            args_.openUrl(Hwnd(), *url);
    } else if (link->msg != WM_LBUTTONUP) {
        return false;
    }
    result = 1;
    return true;
}

INT_PTR RunAboutBox(const AboutBoxArgs& args) {
    CAboutDlg about(args);
    return about.RunModal(args.owner);
}

}  // namespace zelk
