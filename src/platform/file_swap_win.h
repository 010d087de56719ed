// Putting a freshly written file in the place of an old one without ever leaving neither.
#pragma once

#include <windows.h>

#include <string>

namespace zelk {

// The system's MoveFileExW, or a stand-in with its contract.
using MoveFileCall = BOOL(WINAPI*)(LPCWSTR existing, LPCWSTR target, DWORD flags);

// Renames `replacement` over `path` in one step, so that a process killed at any moment leaves
// either the old file or the new one at `path`. ReplaceFile is not used: where it copies the new
// file over the old one (Wine does), a kill in the middle leaves a cut-off file, and where it fails
// halfway (errors 1176 and 1177) the old file is already gone. True when `path` holds the new
// file; otherwise `replacement` is deleted and the old file is untouched.
bool SwapInFile(const std::string& replacement, const std::string& path, MoveFileCall moveFile = MoveFileExW);

}  // namespace zelk
