// The keyboard on the launcher window: the keyboard session decides what a key means, this file
// carries it out on the window.
#include <windows.h>

#include "catalog/app_list.h"
#include "launcher/main_dialog_win.h"

namespace zelk {
namespace {

bool KeyIsDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace

int CMainDlg::BuildGrid(const LayoutTheme& theme, const LayoutRequest& request) {
    accessibility.Invalidate();
    return keyboard.LayOut(theme, context_.apps, request, categoryItems);
}

void CMainDlg::HideLauncher() {
    EndPress();
    cellTip.Hide();
    const bool wasFiltering = keyboard.Filtering();
    keyboard.Reset();
    CTrayDialog::HideLauncher();
    accessibility.Hidden();
    // The next showing, however it comes, shows the whole grid.
    if (wasFiltering) RelayoutCentered();
    AskForNextFrame();
}

bool CMainDlg::CellHeld() const {
    // The capture ends with the release or when the system takes it away, so a lost release
    // never leaves the keyboard held.
    return pressedEntry != -1 && GetCapture() == Hwnd();
}

bool CMainDlg::OnKeyDownBeforeDialog(UINT virtualKey) {
    keyboard.HoldFilter(CellHeld());
    const KeyPress key{static_cast<int>(virtualKey), KeyIsDown(VK_CONTROL), KeyIsDown(VK_SHIFT), KeyIsDown(VK_MENU)};
    const int previousFocus = keyboard.FocusedEntry();
    return ActOnKey(keyboard.OnKey(key, categoryItems), previousFocus);
}

bool CMainDlg::OnCharacter(char32_t code) {
    // Ctrl with a letter arrives as a control character, which types nothing; Ctrl+Alt (AltGr)
    // characters are letters of the user's keyboard and do. An input method's committed text
    // comes here too, a character at a time.
    keyboard.HoldFilter(CellHeld());
    return ActOnKey(keyboard.OnCharacter(code), keyboard.FocusedEntry());
}

bool CMainDlg::OnImeStartComposition() {
    keyboard.StartComposition();
    // The system's default goes on to show the composition.
    return false;
}

bool CMainDlg::OnImeEndComposition() {
    ActOnKey(keyboard.EndComposition(), keyboard.FocusedEntry());
    return false;
}

bool CMainDlg::ActOnKey(KeyAction action, int previousFocus) {
    const int focus = keyboard.FocusedEntry();
    switch (action) {
        case KeyAction::None: return false;
        case KeyAction::Handled: return true;
        case KeyAction::Relayout:
            RelayoutCentered();
            ScrollToEntry(keyboard.FocusedEntry());
            AnnounceMatches();
            AnnounceFocus();
            return true;
        case KeyAction::MoveFocus:
            for (int entry : {previousFocus, focus}) {
                if (const LayoutItem* cell = FindCellOfEntry(categoryItems, entry)) InvalidateArea(cell->rect);
            }
            ScrollToEntry(focus);
            AnnounceFocus();
            return true;
        case KeyAction::Launch:
            selectedEntry = focus;
            LaunchEntry(focus, true);
            return true;
        case KeyAction::LaunchNewCopy:
            selectedEntry = focus;
            LaunchEntry(focus, false);
            return true;
        case KeyAction::EntryMenu:
            if (const LayoutItem* cell = FindCellOfEntry(categoryItems, focus)) ShowContextMenu(CenterOf(cell->rect));
            return true;
        case KeyAction::LauncherMenu:
            ShowLauncherMenu();
            return true;
        case KeyAction::Hide:
            // Only hides: the launcher runs for the whole session.
            StartFade(kFadeOut);
            return true;
    }
    return false;
}

}  // namespace zelk
