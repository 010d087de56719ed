// The running programs as Windows reports them, and the windows of a process.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "launch/process_list.h"
#include "launch/remote_long_paths_win.h"

namespace zelk {

// EnumProcesses, the first module's names through the process status API, GetLongPathNameW;
// for a path on another machine the long form comes from `remoteLookUp` on a worker thread.
std::unique_ptr<ProcessSystem> MakeWindowsProcessSystem(LongPathLookUp remoteLookUp = &SystemLongPath);

// A process list over the live system.
inline ProcessList MakeSystemProcessList() { return ProcessList(MakeWindowsProcessSystem()); }

// The process's main window, looked up afresh: of its unowned visible top-level windows, the last
// with WS_EX_APPWINDOW in z-order when there are several, else the first; null with none.
HWND MainWindowOf(const ProcessRecord& record);
// The main window's text; "NO TITLE" when the process has no main window.
std::string TitleOf(const ProcessRecord& record);
// Brings the main window to the front, restoring it when minimised; nothing without one.
void ActivateProcess(const ProcessRecord& record);

}  // namespace zelk
