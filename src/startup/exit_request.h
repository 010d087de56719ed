// Asking the running Zelk to end as its Exit command does (the catalogue and the options are
// saved on the way out): the installer and the uninstaller start Zelk.exe with "-exit" before they
// replace or remove the program's files. Such a start never becomes a running Zelk itself.
#pragma once

#include <string_view>

namespace zelk {

// Whether a process's whole command line (the program's own path first, quoted or not) asks
// for that and nothing else: one argument, "-exit" or "/exit" in any letter case.
bool IsExitRequest(std::string_view commandLine);

enum class ExitRequestOutcome {
    NoneRunning,   // no Zelk of this user was running
    Ended,         // the running Zelk ended within the wait
    StillRunning,  // it was asked but still runs (an open dialog, a question it waits on)
    NotAsked,      // it runs, but the request could not be made
};

// The exit code of a "-exit" start: 0 once no Zelk runs, otherwise 1 (still running) or 2 (not
// asked), so an installer can tell the user instead of replacing files in use.
int ExitCodeOf(ExitRequestOutcome outcome);

}  // namespace zelk
