// Win32 services of the application core: the system version, the application-data folder, the
// folder chooser and the system-error message box.
#pragma once

#include <windows.h>

#include <string>

namespace zelk {

class Messenger;

// The version code of the running system (see ClassifyWindowsVersion): below 100 the 9x family.
int GetWindowsVersion();
// The user's application-data folder; empty when the system cannot say.
std::string GetAppDataFolder();

// The shell's folder chooser. `path` becomes the chosen folder and `displayName` its display
// name; both stay as they are when the user cancels. False only when the shell's allocator
// cannot be obtained.
struct FolderChoice {
    HWND owner = nullptr;
    std::string title;
};
bool BrowseForFolder(const FolderChoice& choice, std::string& displayName, std::string& path);

// The system's text for an error code, in the user's language; empty when it has none.
std::string SystemErrorText(DWORD error);

// Shows the system's text for the calling thread's last error (caption "error"), if it has one.
void ShowLastError(Messenger& messenger);
void ShowLastError();

}  // namespace zelk
