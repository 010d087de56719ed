// What a running Zelk holds, read from outside, as Wine lets it be read: under Wine a process's
// handle count and memory counters answer 0 when asked through the process status calls, from
// another process and from the process itself.
//   Handles: the system's table of every open handle (NtQuerySystemInformation), the wineserver's
//   own list, so every kernel object Zelk keeps open counts, whether or not a Linux file lies
//   behind it (events, threads, processes, registry keys have none: the Linux process's open file
//   descriptors would miss them).
//   Memory: the private pages of the Linux process that runs Zelk.exe (/proc/PID/smaps_rollup,
//   resident and swapped out), found by the program path Wine gives it as its command line.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace zelk::e2e {

// Open handles of the process; nothing when the system's table cannot be read.
std::optional<size_t> OpenHandleCount(DWORD processId);

// The Linux process of the Wine process started from `exePath`: the only one whose command line
// starts with that path. Nothing when none or several.
std::optional<unsigned> LinuxProcessOf(const std::string& exePath);
// Private memory of a Linux process in kilobytes; nothing when it cannot be read.
std::optional<size_t> PrivateKilobytes(unsigned linuxProcessId);

}  // namespace zelk::e2e
