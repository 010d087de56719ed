// The launcher window's side of accessibility: answers WM_GETOBJECT for its client area with the
// launcher's accessible object, keeps the tree that object answers from (built again only after
// the window said that what it shows changed), and tells screen readers what happened: shown,
// hidden, the focus moved, the number of matches changed.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

#include "launcher/accessible_tree.h"
#include "launcher/launcher_accessible_win.h"

namespace zelk {

struct LauncherAccessibilityArgs {
    // The tree of what the window shows now.
    std::function<AccessibleTree()> buildTree;
    // A cell's default action, taken once the caller's call has returned.
    std::function<void(int entry)> doDefaultAction;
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
    // Events. `focusId` is the focused object's child id (kNoAccessible: the window itself).
    void Shown(int focusId);
    void Hidden();
    void FocusMoved(int focusId);
    // The status object's text changed (the number of matches): readers are told by a name change
    // and an alert on it.
    void StatusChanged(int statusId);

private:
    const AccessibleTree& CurrentTree() override;
    HWND AccessibleWindow() const override { return window_; }
    void DoDefaultAction(int entry) override;

    LauncherAccessibilityArgs args_;
    HWND window_ = nullptr;
    std::shared_ptr<AccessibleLink> link_;
    OwnedAccessible root_;
    std::optional<AccessibleTree> tree_;
    bool treeDue_ = true;
};

}  // namespace zelk
