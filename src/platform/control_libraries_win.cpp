/*
 * Registers the common-control classes, and loads the rich-edit library from the system folder
 * only.
 */
#include "platform/control_libraries_win.h"

#include <commctrl.h>

namespace zelk {

void EnsureCommonControls() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&controls);
}

ScopedModule LoadRichEditLibrary() {
    return ScopedModule(LoadLibraryExA("Msftedit.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

}  // namespace zelk
