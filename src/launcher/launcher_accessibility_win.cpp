#include "launcher/launcher_accessibility_win.h"

#include <objbase.h>

#include <utility>

namespace zelk {

LauncherAccessibility::LauncherAccessibility(LauncherAccessibilityArgs args) : args_(std::move(args)) {}

LauncherAccessibility::~LauncherAccessibility() { Detach(); }

void LauncherAccessibility::Attach(HWND window) {
    Detach();
    window_ = window;
    link_ = std::make_shared<AccessibleLink>();
    link_->host = this;
}

void LauncherAccessibility::Detach() {
    if (link_) link_->host = nullptr;
    if (root_) {
        // Readers in other processes hold proxies: they learn at once that the object is gone
        // instead of keeping its stub (and this process's memory) alive.
        CoDisconnectObject(root_.get(), 0);
        root_.reset();
    }
    link_.reset();
    tree_.reset();
    treeDue_ = true;
    window_ = nullptr;
}

bool LauncherAccessibility::OnGetObject(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The id arrives as a DWORD; sign extension into the LPARAM differs between callers.
    if (!link_ || static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) return false;
    if (!root_) root_ = MakeLauncherAccessible(link_, kAccessibleWindowId);
    const LRESULT answer = LresultFromObject(__uuidof(IAccessible), wParam, root_.get());
    // Fails before the thread has its COM apartment: the system's own object answers then.
    if (FAILED(static_cast<HRESULT>(answer))) return false;
    result = answer;
    return true;
}

UINT LauncherAccessibility::DefaultActionMessage() {
    static const UINT message = RegisterWindowMessageA("Zelk_AccessibleDefaultAction");
    return message;
}

void LauncherAccessibility::OnDefaultActionMessage(WPARAM entry) {
    if (args_.doDefaultAction) args_.doDefaultAction(static_cast<int>(entry));
}

void LauncherAccessibility::DoDefaultAction(int entry) {
    // The reader waits for this call to return; a launch may ask the user first (which copy to
    // bring forward, whether to shut down), so it runs once the call is over.
    if (window_ && entry >= 0) PostMessageA(window_, DefaultActionMessage(), static_cast<WPARAM>(entry), 0);
}

const AccessibleTree& LauncherAccessibility::CurrentTree() {
    if (treeDue_ || !tree_) {
        tree_ = args_.buildTree ? args_.buildTree() : AccessibleTree::Build(AccessibleScene{});
        treeDue_ = false;
    }
    return *tree_;
}

void LauncherAccessibility::Shown(int focusId) {
    Invalidate();
    if (!window_) return;
    NotifyWinEvent(EVENT_OBJECT_SHOW, window_, OBJID_CLIENT, CHILDID_SELF);
    FocusMoved(focusId);
}

void LauncherAccessibility::Hidden() {
    Invalidate();
    if (window_) NotifyWinEvent(EVENT_OBJECT_HIDE, window_, OBJID_CLIENT, CHILDID_SELF);
}

void LauncherAccessibility::FocusMoved(int focusId) {
    Invalidate();
    if (!window_) return;
    NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, focusId > 0 ? focusId : CHILDID_SELF);
}

void LauncherAccessibility::StatusChanged(int statusId) {
    Invalidate();
    if (!window_ || statusId <= 0) return;
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window_, OBJID_CLIENT, statusId);
    NotifyWinEvent(EVENT_SYSTEM_ALERT, window_, OBJID_CLIENT, statusId);
}

}  // namespace zelk
