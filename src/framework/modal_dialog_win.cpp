#include "framework/modal_dialog_win.h"

#include <vector>

namespace zelk {
namespace {

// Deeper than any chain of dialogs opened from one another.
constexpr int kDeepestChain = 16;

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// Visible top-level windows of `owner`'s thread that `owner` owns, front first.
std::vector<HWND> OwnedWindows(HWND owner) {
    std::vector<HWND> all;
    EnumThreadWindows(GetWindowThreadProcessId(owner, nullptr), &CollectWindow, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> owned;
    for (HWND window : all)
        if (window != owner && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == owner) owned.push_back(window);
    return owned;
}

HWND InnermostOver(HWND owner, int depth) {
    if (depth > kDeepestChain) return nullptr;
    const std::vector<HWND> owned = OwnedWindows(owner);
    // A disabled owned window waits on a dialog of its own.
    for (HWND window : owned)
        if (!IsWindowEnabled(window))
            if (HWND inner = InnermostOver(window, depth + 1)) return inner;
    for (HWND window : owned)
        if (IsWindowEnabled(window)) return window;
    return nullptr;
}

}  // namespace

HWND ModalDialogOver(HWND owner) {
    if (!owner || !IsWindow(owner) || IsWindowEnabled(owner)) return nullptr;
    return InnermostOver(owner, 0);
}

bool BringModalDialogForward(HWND owner) {
    if (!owner || !IsWindow(owner) || IsWindowEnabled(owner)) return false;
    if (HWND dialog = ModalDialogOver(owner)) {
        if (IsIconic(dialog)) ShowWindow(dialog, SW_RESTORE);
        SetForegroundWindow(dialog);
        BringWindowToTop(dialog);
    }
    return true;
}

}  // namespace zelk
