/*
 * Runs scripted steps against the calling thread's modal dialogs, plus helpers that read and poke
 * dialog controls. The driver is a hidden popup window whose 10 ms timer calls OnTimer. On each
 * tick it finds the visible, enabled dialog of class "#32770" and runs the next step only if that
 * dialog holds the step's control and the step's ready check, if any, passes. Otherwise it counts
 * an idle tick; past kMaxIdleTicks it cancels the dialog and then cancels each dialog it finds on
 * later ticks. The helpers work by sending or posting window messages.
 */
#include "dialogs/tests/dialog_driver_win.h"

namespace zelk::testing {
namespace {

constexpr const char* kDriverClass = "ZelkDialogDriver";
// The only timer the driver sets; OnTimer returns false for ticks of any other id.
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTickMs = 10;
// About 20 seconds without a dialog to act on: something is stuck, so end the test.
constexpr int kMaxIdleTicks = 2000;

// An EnumThreadWindows callback. Returning FALSE stops the enumeration at the first window of
// class "#32770" that is visible and enabled, and writes that window through `found`. A longer
// class name is cut to 15 characters, so it can never equal "#32770".
BOOL CALLBACK FindActiveDialog(HWND window, LPARAM found) {
    char className[16] = {};
    GetClassNameA(window, className, sizeof(className));
    if (std::string(className) == "#32770" && IsWindowVisible(window) && IsWindowEnabled(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Asks for the item's length first and allocates one more character for the zero the control
// writes, then trims to the length. An error (-1) or an empty item gives an empty string.
std::string ListText(HWND list, UINT lengthMessage, UINT textMessage, int index) {
    const LRESULT length = SendMessageA(list, lengthMessage, static_cast<WPARAM>(index), 0);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(list, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace

// The window has no WS_VISIBLE style, so it stays hidden. The timer is set after Create because it
// needs the window's handle.
DialogDriver::DialogDriver() {
    RegisterWindowClass(WindowClassArgs{kDriverClass});
    WindowCreateArgs args;
    args.className = kDriverClass;
    args.title = "Dialog driver";
    args.style = WS_POPUP;
    Create(args);
    SetTimer(Hwnd(), kTimerId, kTickMs, nullptr);
}

DialogDriver::~DialogDriver() {
    if (Hwnd()) KillTimer(Hwnd(), kTimerId);
    Destroy();
}

// Once gaveUp_ is set, each tick ends whichever dialog is active. Nested modal loops therefore
// unwind one per tick.
bool DialogDriver::OnTimer(UINT_PTR id) {
    if (id != kTimerId) return false;
    HWND dialog = ActiveDialog();
    if (gaveUp_) {
        if (dialog) EndDialog(dialog, IDCANCEL);
        return true;
    }
    // Finished() is tested before steps_[next_] is read, so the index stays in range; a step with
    // no ready check runs as soon as its control is present.
    if (dialog && !Finished() && GetDlgItem(dialog, steps_[next_].controlId) &&
        (!steps_[next_].ready || steps_[next_].ready(dialog))) {
        idleTicks_ = 0;
        // Advanced first: an action may start a nested dialog loop that ticks again.
        Action action = steps_[next_++].action;
        action(dialog);
        return true;
    }
    // idleTicks_ is reset only when a step runs. While no dialog is found, the count keeps rising
    // without giving up.
    if (++idleTicks_ > kMaxIdleTicks && dialog) {
        gaveUp_ = true;
        EndDialog(dialog, IDCANCEL);
    }
    return true;
}

// Returns nullptr when the thread has no visible, enabled dialog, for example between two modal
// dialogs.
HWND ActiveDialog() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindActiveDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Posts the same WM_COMMAND a pushed button sends (BN_CLICKED, with the button's handle). The
// dialog handles it from its own loop after the step has returned.
void Click(HWND dialog, int controlId) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(controlId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, controlId)));
}

// Text longer than 1023 characters is cut off.
std::string Text(HWND window) {
    char buffer[1024] = {};
    GetWindowTextA(window, buffer, sizeof(buffer));
    return buffer;
}

std::string ItemText(HWND dialog, int controlId) { return Text(GetDlgItem(dialog, controlId)); }

bool IsItemEnabled(HWND dialog, int controlId) { return IsWindowEnabled(GetDlgItem(dialog, controlId)) != FALSE; }

// Reads only the first column, at most 511 characters per item.
std::vector<std::string> ListViewTexts(HWND list) {
    std::vector<std::string> texts;
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char buffer[512] = {};
        LVITEMA item{};
        item.iSubItem = 0;
        item.pszText = buffer;
        item.cchTextMax = sizeof(buffer);
        SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        texts.push_back(buffer);
    }
    return texts;
}

// Both the mask and the state hold the two flags, so both are turned on. LVM_SETSELECTIONMARK
// takes the index in lParam.
void MarkListViewItem(HWND list, int index) {
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&state));
    SendMessageA(list, LVM_SETSELECTIONMARK, 0, index);
}

// Sent rather than posted: the dialog's handler runs before this returns, while `notice` on the
// stack is still alive.
void NotifyListView(HWND dialog, int listId, UINT code, int index) {
    NMITEMACTIVATE notice{};
    notice.hdr.hwndFrom = GetDlgItem(dialog, listId);
    notice.hdr.idFrom = static_cast<UINT_PTR>(listId);
    notice.hdr.code = code;
    notice.iItem = index;
    SendMessageA(dialog, WM_NOTIFY, static_cast<WPARAM>(listId), reinterpret_cast<LPARAM>(&notice));
}

std::vector<std::string> ComboTexts(HWND combo) {
    std::vector<std::string> texts;
    const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) texts.push_back(ListText(combo, CB_GETLBTEXTLEN, CB_GETLBTEXT, i));
    return texts;
}

// CB_ERR (-1) when nothing is selected.
int ComboSelection(HWND combo) { return static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)); }

std::vector<std::string> ListBoxTexts(HWND list) {
    std::vector<std::string> texts;
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) texts.push_back(ListText(list, LB_GETTEXTLEN, LB_GETTEXT, i));
    return texts;
}

}  // namespace zelk::testing
