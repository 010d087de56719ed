// The launcher's accessible objects (MSAA): the window's client area, each shown category and
// each cell are objects of their own, so a cell's parent is its category and a reader that follows
// the focus into another category says so; the match count is a simple element of the client
// area. Every object is also addressed by its child id from its ancestors (events name cells so).
// Every object answers from the tree the host builds of what is shown now, and tells callers that
// it is gone (CO_E_OBJNOTCONNECTED) once the host has let go of it.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <memory>

#include "launcher/accessible_tree.h"

namespace zelk {

class AccessibleHost {
public:
    virtual ~AccessibleHost() = default;
    virtual const AccessibleTree& CurrentTree() = 0;
    virtual HWND AccessibleWindow() const = 0;
    // The default action of the cell of `entry`: what a click on it does.
    virtual void DoDefaultAction(int entry) = 0;
    // The keyboard focus moves to the cell of `entry`; false when it cannot.
    virtual bool TakeFocus(int entry) = 0;
};

// What every object of one window shares: the host while the window lives.
struct AccessibleLink {
    AccessibleHost* host = nullptr;
};

// Releases a COM interface it owns.
struct ComReleaser {
    void operator()(IUnknown* object) const {
        if (object) object->Release();
    }
};
using OwnedAccessible = std::unique_ptr<IAccessible, ComReleaser>;

// The object for `self` (kAccessibleWindowId: the client area; else the id of a category or a
// cell), with one reference owned by the caller.
OwnedAccessible MakeLauncherAccessible(std::shared_ptr<AccessibleLink> link, int self);

}  // namespace zelk
