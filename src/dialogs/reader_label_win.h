// Names a control for screen readers where the system's own object has no name or a wrong one:
// a radio button without text, a list, an edit box whose prompt is no label, the hotkey box. The
// control answers WM_GETOBJECT with the system's standard object for it, wrapped so that the
// control itself (not its items) is called by the given name; everything else is the standard
// object's. This works with readers in other processes and also where the system does not look
// for a label before the control (annotation services are missing under Wine).
#pragma once

#include <windows.h>

#include <string>

namespace zelk {

enum class ReaderValue {
    Standard,    // the standard object's value
    WindowText,  // the control's window text is its value (the hotkey box shows its combination)
};

// Gives `control` the name `name` (UTF-8) until the control dies; a later call renames it, as
// after a language change. False when the control cannot be subclassed.
bool NameForReaders(HWND control, const std::string& name, ReaderValue value = ReaderValue::Standard);

}  // namespace zelk
