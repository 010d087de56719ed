#include "launcher/launcher_accessibility_win.h"

#include <objbase.h>

#include <utility>

namespace zelk {

LauncherAccessibility::LauncherAccessibility(LauncherAccessibilityArgs args) : args_(std::move(args)) {
    if (!args_.notifier) args_.notifier = std::make_unique<UiaNotifier>();
}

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
    said_.Hidden();
}

bool LauncherAccessibility::OnGetObject(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!link_) return false;
    // Any object asked for, the client area or UI Automation's root, means a reader is there.
    readerAsked_ = true;
    // The id arrives as a DWORD; sign extension into the LPARAM differs between callers.
    if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) return false;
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

bool LauncherAccessibility::TakeFocus(int entry) {
    // Moving the focus shows nothing but the cell's frame, so it is done at once: the reader
    // reads the focus right after the call.
    return window_ && entry >= 0 && args_.takeFocus && args_.takeFocus(entry);
}

const AccessibleTree& LauncherAccessibility::CurrentTree() {
    if (treeDue_ || !tree_) {
        tree_ = args_.buildTree ? args_.buildTree() : AccessibleTree::Build(AccessibleScene{});
        treeDue_ = false;
    }
    return *tree_;
}

void LauncherAccessibility::Shown(Focus focus) {
    Invalidate();
    said_.Shown();
    if (!window_) return;
    NotifyWinEvent(EVENT_OBJECT_SHOW, window_, OBJID_CLIENT, CHILDID_SELF);
    SayFocus(focus);
}

void LauncherAccessibility::Hidden() {
    Invalidate();
    said_.Hidden();
    if (window_) NotifyWinEvent(EVENT_OBJECT_HIDE, window_, OBJID_CLIENT, CHILDID_SELF);
}

void LauncherAccessibility::FocusMoved(Focus focus) {
    Invalidate();
    SayFocus(focus);
}

void LauncherAccessibility::KeyboardLeft() { said_.KeyboardLeft(); }

UINT LauncherAccessibility::FocusBackMessage() {
    static const UINT message = RegisterWindowMessageA("Zelk_AccessibleFocusBack");
    return message;
}

void LauncherAccessibility::Activated() {
    if (window_) PostMessageA(window_, FocusBackMessage(), 0, 0);
}

void LauncherAccessibility::KeyboardBack(Focus focus) {
    if (!said_.KeyboardBack()) return;
    Invalidate();
    SayFocus(focus);
}

void LauncherAccessibility::SayFocus(Focus focus) {
    const LONG child = focus.id > 0 ? focus.id : CHILDID_SELF;
    if (!window_ || !said_.FocusDue(child, focus.entry)) return;
    NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, child);
}

void LauncherAccessibility::MatchesChanged(bool filtering, const std::vector<int>& matching, int statusId,
                                           const std::string& text) {
    Invalidate();
    if (!window_ || statusId <= 0 || !said_.MatchesDue(filtering, matching)) return;
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window_, OBJID_CLIENT, statusId);
    NotifyWinEvent(EVENT_SYSTEM_ALERT, window_, OBJID_CLIENT, statusId);
    if (ReaderAround()) args_.notifier->Notify(window_, text);
}

bool LauncherAccessibility::ReaderAround() const {
    if (readerAsked_) return true;
    BOOL running = FALSE;
    return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) && running;
}

}  // namespace zelk
