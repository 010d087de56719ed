// Putting a freshly written file in the place of an old one without ever leaving neither.
#pragma once

#include <windows.h>

#include <string>

namespace zelk {

// The system's ReplaceFileA, or a stand-in with its contract.
using ReplaceFileCall = BOOL(WINAPI*)(LPCSTR replaced, LPCSTR replacement, LPCSTR backup, DWORD flags,
                                      LPVOID exclude, LPVOID reserved);

// Moves `replacement` over `path`: through ReplaceFile when `path` exists (it keeps the old file's
// attributes and security), else by moving it there. True when `path` now holds the new file.
// When ReplaceFile has already taken the old file away but could not put the new one in its place
// (errors 1176 and 1177), the move is finished; should that fail too, the new file is kept under
// its own name rather than deleted, so one version always survives. Otherwise a failure deletes
// `replacement` and leaves the old file untouched.
bool SwapInFile(const std::string& replacement, const std::string& path, ReplaceFileCall replaceFile = ReplaceFileA);

}  // namespace zelk
