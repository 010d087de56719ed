// The launcher window's side of accessibility: answers WM_GETOBJECT for its client area with the
// launcher's accessible object, keeps the tree that object answers from (built again only after
// the window said that what it shows changed), and tells screen readers what happened: shown,
// hidden, the focus moved, the matches changed. Each change is said once (ReaderAnnouncements).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launcher/accessible_tree.h"
#include "launcher/launcher_accessible_win.h"
#include "launcher/reader_announcements.h"
#include "launcher/reader_notifier_win.h"

namespace zelk {

struct LauncherAccessibilityArgs {
    // The tree of what the window shows now.
    std::function<AccessibleTree()> buildTree;
    // A cell's default action, taken once the caller's call has returned.
    std::function<void(int entry)> doDefaultAction;
    // A reader chose the cell of `entry`: the keyboard focus moves there as with the arrow keys.
    // False when it cannot (the launcher is hidden, the cell is gone).
    std::function<bool(int entry)> takeFocus;
    // Says the number of matches through UI Automation; the system's (UiaNotifier) when null.
    std::unique_ptr<ReaderNotifier> notifier;
};

class LauncherAccessibility final : private AccessibleHost {
public:
    explicit LauncherAccessibility(LauncherAccessibilityArgs args);
    ~LauncherAccessibility() override;
    LauncherAccessibility(const LauncherAccessibility&) = delete;
    LauncherAccessibility& operator=(const LauncherAccessibility&) = delete;

    void Attach(HWND window);
    // The window dies: every object handed out answers CO_E_OBJNOTCONNECTED from now on.
    void Detach();

    // WM_GETOBJECT: only the client area is Zelk's; false leaves every other id to the system.
    bool OnGetObject(WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The message a default action is posted with, and its handling.
    static UINT DefaultActionMessage();
    void OnDefaultActionMessage(WPARAM entry);

    // What the window shows changed: the tree is built anew when next asked for.
    void Invalidate() { treeDue_ = true; }

    // Where the keyboard focus is: `id` the focused object's child id (kNoAccessible: the window
    // itself), `entry` its entry (-1: none).
    struct Focus {
        int id = kNoAccessible;
        int entry = -1;
    };
    // Events. The window is shown (and its focus said) or hidden.
    void Shown(Focus focus);
    void Hidden();
    // The focus may have moved: said when it is not where it was last said to be.
    void FocusMoved(Focus focus);
    // WM_ACTIVATE: a dialog or another program took the keyboard, or the launcher has it back.
    void KeyboardLeft();
    // Back on the shown launcher, its focus is said again, after the system has said that the
    // window has the focus (that comes with WM_SETFOCUS, after WM_ACTIVATE): the window posts
    // itself FocusBackMessage, whose handling calls KeyboardBack.
    void Activated();
    static UINT FocusBackMessage();
    void KeyboardBack(Focus focus);
    // The grid after typing: while `filtering`, when `matching` (the entries shown, in grid
    // order) differs from what was last said, readers are told `text` ("3 matches") by a name
    // change and an alert on the status object `statusId`, and by a UI Automation notification.
    void MatchesChanged(bool filtering, const std::vector<int>& matching, int statusId, const std::string& text);

private:
    const AccessibleTree& CurrentTree() override;
    HWND AccessibleWindow() const override { return window_; }
    void DoDefaultAction(int entry) override;
    bool TakeFocus(int entry) override;
    void SayFocus(Focus focus);
    // Whether a reader has shown itself: it asked for the window's objects, or the system says
    // one runs. Only then is UI Automation loaded to notify.
    bool ReaderAround() const;

    LauncherAccessibilityArgs args_;
    HWND window_ = nullptr;
    std::shared_ptr<AccessibleLink> link_;
    OwnedAccessible root_;
    std::optional<AccessibleTree> tree_;
    bool treeDue_ = true;
    ReaderAnnouncements said_;
    bool readerAsked_ = false;
};

}  // namespace zelk
