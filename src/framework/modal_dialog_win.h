// The modal dialog a window waits on. While a modal dialog (a dialog box, a message box, a file
// dialog) runs over its owner, the system keeps the owner disabled; input that reaches the owner
// all the same, such as its tray icon's clicks, belongs to that dialog.
#pragma once

#include <windows.h>

namespace zelk {

// The dialog the user works in over `owner`: the visible, enabled window at the end of the chain of
// disabled windows owned by `owner` (options window, then the categories dialog it opened, then a
// message box). Null when no modal dialog runs over `owner` (it is enabled) or none is visible.
HWND ModalDialogOver(HWND owner);

// True when a modal dialog runs over `owner`; its innermost dialog is then brought to the front.
bool BringModalDialogForward(HWND owner);

}  // namespace zelk
