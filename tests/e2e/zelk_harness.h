// The end-to-end harness: runs the real Zelk.exe from a scratch copy of the program folder, finds
// its windows, drives it with input and commands, and reads back what it left in the user's
// configuration folder and registry.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "test_folders_win.h"

namespace zelk::e2e {

inline constexpr DWORD kStartTimeoutMs = 20000;
inline constexpr DWORD kExitTimeoutMs = 20000;

// --- The user's state --------------------------------------------------------------------------

// %APPDATA%\Zelk and the file Zelk_config.xml in it.
std::string ConfigFolder();
std::string ConfigFile();
// HKEY_CURRENT_USER\Software\Tovira Software\Zelk: the settings live in its "usersettings".
inline constexpr const char* kProfileKey = "Software\\Tovira Software\\Zelk";
inline constexpr const char* kSettingsKey = "Software\\Tovira Software\\Zelk\\usersettings";

// Removes the configuration folder, the profile key and the file-type registration, so a test
// starts from (and leaves) a machine on which Zelk never ran. Tests call it through UserStateScope.
void RemoveUserState();

// Points the update check at a closed port on this machine, so no test asks a site outside it.
// Tests of the update check point it at their own server instead.
void KeepUpdateCheckLocal();
void SetUpdateSite(const std::string& site);
// Writes one option into the profile, as the program keeps it.
bool SetSetting(const std::string& key, const std::string& value);

class UserStateScope {
public:
    UserStateScope() {
        RemoveUserState();
        KeepUpdateCheckLocal();
    }
    ~UserStateScope() { RemoveUserState(); }
    UserStateScope(const UserStateScope&) = delete;
    UserStateScope& operator=(const UserStateScope&) = delete;
};

// A string value under HKEY_CURRENT_USER; nothing when the key or value is missing.
std::optional<std::string> RegistryString(const std::string& key, const std::string& valueName = "");
std::string ReadTextFile(const std::string& path);
void WriteTextFile(const std::string& path, const std::string& content);

// --- The program -------------------------------------------------------------------------------

struct ProgramFolderOptions {
    bool withHookLibrary = true;
    bool withLanguages = true;
};

// A copy of the built program folder (Zelk.exe, HookDLL.dll, languages\, themes\) for one test.
class ProgramFolder {
public:
    explicit ProgramFolder(const ProgramFolderOptions& options = {});
    const std::string& Path() const { return folder_.Path(); }
    std::string ExePath() const { return folder_ / "Zelk.exe"; }
    std::string operator/(const std::string& name) const { return folder_ / name; }

private:
    testing::ScratchFolder folder_{"zelk-program"};
};

// One run of Zelk.exe. A process still running when the object goes is terminated.
class ZelkRun {
public:
    // Starts `folder`\Zelk.exe with `arguments` appended to its quoted path, in `workingFolder`
    // (the program folder when empty).
    explicit ZelkRun(const ProgramFolder& folder, const std::string& arguments = "",
                     const std::string& workingFolder = "");
    ~ZelkRun();
    ZelkRun(const ZelkRun&) = delete;
    ZelkRun& operator=(const ZelkRun&) = delete;

    bool Started() const { return process_ != nullptr; }
    DWORD ProcessId() const { return processId_; }
    // The exit code, or nothing when the process still runs after `timeoutMs`.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs = kExitTimeoutMs);
    bool IsRunning() const;

    // The process's top-level windows, visible or not.
    std::vector<HWND> Windows() const;
    // The launcher window (the tool-window dialog that accepts files), once it exists.
    HWND WaitForLauncherWindow(DWORD timeoutMs = kStartTimeoutMs) const;
    // A message box of this process: a visible dialog with a caption.
    HWND WaitForMessageBox(DWORD timeoutMs = kStartTimeoutMs) const;
    // Posts a menu command (WM_COMMAND) to the launcher window.
    bool PostCommand(int commandId) const;
    // The Exit command, then waits for the process to end; its exit code.
    std::optional<DWORD> Exit();
    // Ends the process at once, as a crash or the task manager would, and waits until it is gone.
    void Terminate();

private:
    HANDLE process_ = nullptr;
    DWORD processId_ = 0;
};

// Waits until `condition` holds or `timeoutMs` passed, pumping this thread's messages.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(20);
    }
}

// --- Windows of another process -----------------------------------------------------------------

std::string WindowText(HWND window);
std::string WindowClass(HWND window);
// The texts of a message box's static controls, joined by newlines (the icon has none).
std::string MessageBoxText(HWND box);
// Presses a button of a dialog (IDOK, IDYES, IDNO, ...).
bool PressButton(HWND dialog, int buttonId);
// Whether a window (and the message box's owner) is still there.
bool WaitForWindowGone(HWND window, DWORD timeoutMs = kExitTimeoutMs);

// --- Input and pixels ---------------------------------------------------------------------------

// Keys down in order, then up in reverse: e.g. {VK_MENU, VK_ESCAPE} for Alt+Escape.
void SendKeyChord(const std::vector<WORD>& keys);
void MoveMouseTo(POINT screen);
void ClickAt(POINT screen, bool rightButton = false);
// The colour on the screen at a point.
COLORREF ScreenPixel(POINT screen);

}  // namespace zelk::e2e
