/*
 * Copies the built program folder into a scratch folder, starts Zelk.exe from it as a child
 * process, and then drives that process through its window handles, posted messages and
 * synthesized input. Each wait in ZelkRun polls through WaitUntil, combining Windows(), which
 * filters all top-level windows by the child's process id, with IsRunning(), so a process that
 * dies ends the wait early. PostCommand and Exit depend on WaitForLauncherWindow finding the
 * launcher first. The user's state lives in %APPDATA%\Zelk and under HKEY_CURRENT_USER, and
 * RemoveUserState clears both.
 */
#include "zelk_harness.h"

#include <shlobj.h>

#include <fstream>
#include <sstream>

#include "resources/resource_ids.h"

namespace zelk::e2e {
namespace {

// Names in skippedNames are matched case-insensitively and only at the top level, because
// recursive calls pass an empty list, so a nested "languages" folder is still copied. Failed
// creates and copies are ignored, and an unreadable source leaves the target empty.
void CopyFolderTree(const std::string& from, const std::string& to, const std::vector<std::string>& skippedNames) {
    CreateDirectoryA(to.c_str(), nullptr);
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((from + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        bool skipped = false;
        for (const std::string& skippedName : skippedNames)
            if (lstrcmpiA(name.c_str(), skippedName.c_str()) == 0) skipped = true;
        if (skipped) continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopyFolderTree(from + "\\" + name, to + "\\" + name, {});
        else
            CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE);
    } while (FindNextFileA(find, &found));
    FindClose(find);
}

// Carries the wanted process id into the EnumWindows callback through its LPARAM and collects the
// matches.
struct WindowSearch {
    DWORD processId;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectProcessWindow(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Returning TRUE keeps the enumeration going, so every top-level window of the process is
    // collected, including hidden ones.
    if (owner == search->processId) search->windows.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM parameter) {
    reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
    return TRUE;
}

// The launcher is a dialog-class window that carries all three extended styles at once; a dialog
// lacking any one of them does not match.
bool IsLauncherWindow(HWND window) {
    const LONG_PTR wanted = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_ACCEPTFILES;
    return WindowClass(window) == "#32770" && (GetWindowLongPtrA(window, GWL_EXSTYLE) & wanted) == wanted;
}

// Any visible captioned dialog of the process matches, not only message boxes; when several match,
// the callers keep the last one in enumeration order.
bool IsMessageBox(HWND window) {
    return WindowClass(window) == "#32770" && IsWindowVisible(window) &&
           (GetWindowLongPtrA(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
}

INPUT KeyInput(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

INPUT MouseInput(DWORD flags, POINT screen = {}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        // Absolute mouse coordinates are normalised to 0..65535 across the primary screen. For
        // example, on a 1920-pixel-wide screen x=959 gives MulDiv(959, 65535, 1919) = 32750, and
        // x=1919 gives 65535.
        input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    return input;
}

}  // namespace

std::string ConfigFolder() {
    char appData[MAX_PATH] = {};
    // CSIDL_FLAG_CREATE makes the folder if needed. The result is not checked, so on failure
    // appData stays empty and the path becomes "\Zelk".
    SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, appData);
    return std::string(appData) + "\\Zelk";
}

std::string ConfigFile() { return ConfigFolder() + "\\Zelk_config.xml"; }

void RemoveUserState() {
    testing::RemoveFolderTree(ConfigFolder());
    // RegDeleteTreeA removes the profile key together with its subkeys, usersettings among them.
    RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
    for (const char* key : {".zelklang", ".zelktheme", "Zelk.LanguageFile", "Zelk.ThemeFile"})
        RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\Classes\\") + key).c_str());
}

bool SetSetting(const std::string& key, const std::string& value) {
    HKEY settings = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &settings, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // The size counts the terminating null that a REG_SZ value stores.
    const bool set = RegSetValueExA(settings, key.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                    static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(settings);
    return set;
}

void SetUpdateSite(const std::string& site) { SetSetting("updatesite", site); }

void KeepUpdateCheckLocal() { SetUpdateSite("http://127.0.0.1:1"); }

std::optional<std::string> RegistryString(const std::string& key, const std::string& valueName) {
    char buffer[1024] = {};
    DWORD size = sizeof(buffer);
    // An empty valueName selects the key's default value. Values of another type, or longer than
    // the 1024-byte buffer, fail and give nothing.
    if (RegGetValueA(HKEY_CURRENT_USER, key.c_str(), valueName.empty() ? nullptr : valueName.c_str(), RRF_RT_REG_SZ,
                     nullptr, buffer, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(buffer);
}

std::string ReadTextFile(const std::string& path) {
    // Binary mode keeps CR/LF bytes as they are, so byte-for-byte comparisons hold. A missing file
    // reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteTextFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

ProgramFolder::ProgramFolder(const ProgramFolderOptions& options) {
    std::vector<std::string> skipped;
    if (!options.withHookLibrary) skipped.push_back("HookDLL.dll");
    if (!options.withLanguages) skipped.push_back("languages");
    CopyFolderTree(testing::DistFolder(), folder_.Path(), skipped);
}

ZelkRun::ZelkRun(const ProgramFolder& folder, const std::string& arguments, const std::string& workingFolder) {
    // The quoted path keeps a scratch path that contains spaces from splitting argv[0].
    // CreateProcessA needs the command line in writable memory, hence data().
    std::string commandLine = "\"" + folder.ExePath() + "\"";
    if (!arguments.empty()) commandLine += " " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    // On failure process_ stays null, so Started() is false, the waits return nothing and the
    // destructor does nothing.
    if (!CreateProcessA(folder.ExePath().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workingFolder.empty() ? folder.Path().c_str() : workingFolder.c_str(), &startup, &info))
        return;
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    processId_ = info.dwProcessId;
    // This gives the new process up to 5 seconds to reach its message loop before any window
    // search. The result is ignored.
    WaitForInputIdle(process_, 5000);
}

ZelkRun::~ZelkRun() {
    if (!process_) return;
    if (IsRunning()) {
        // Exit code 99 marks a forced end.
        TerminateProcess(process_, 99);
        WaitForSingleObject(process_, kExitTimeoutMs);
    }
    CloseHandle(process_);
}

std::optional<DWORD> ZelkRun::WaitForExit(DWORD timeoutMs) {
    if (!process_) return std::nullopt;
    // Polling through WaitUntil keeps this thread pumping its own messages while it waits.
    bool ended = WaitUntil([&] { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }, timeoutMs);
    if (!ended) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

bool ZelkRun::IsRunning() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

std::vector<HWND> ZelkRun::Windows() const {
    WindowSearch search{processId_, {}};
    if (process_) EnumWindows(&CollectProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.windows;
}

HWND ZelkRun::WaitForLauncherWindow(DWORD timeoutMs) const {
    HWND launcher = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : Windows())
                if (IsLauncherWindow(window)) launcher = window;
            // The wait ends as soon as the process is gone, so a crashed run returns null at once
            // instead of after the full timeout.
            return launcher != nullptr || !IsRunning();
        },
        timeoutMs);
    return launcher;
}

HWND ZelkRun::WaitForMessageBox(DWORD timeoutMs) const {
    HWND box = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : Windows())
                if (IsMessageBox(window)) box = window;
            return box != nullptr || !IsRunning();
        },
        timeoutMs);
    return box;
}

bool ZelkRun::PostCommand(int commandId) const {
    // This first waits up to kStartTimeoutMs for the launcher. With none found, nothing is posted
    // and Exit returns nothing.
    HWND launcher = WaitForLauncherWindow();
    return launcher && PostMessageA(launcher, WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
}

std::optional<DWORD> ZelkRun::Exit() {
    if (!PostCommand(IDM_EXIT)) return std::nullopt;
    return WaitForExit();
}

void ZelkRun::Terminate() {
    if (!process_) return;
    TerminateProcess(process_, 99);
    WaitForSingleObject(process_, kExitTimeoutMs);
}

std::string WindowText(HWND window) {
    char text[1024] = {};
    // WM_GETTEXT reaches another process's static controls, which GetWindowText does not read.
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
    return text;
}

std::string WindowClass(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

std::string MessageBoxText(HWND box) {
    std::vector<HWND> children;
    EnumChildWindows(box, &CollectChild, reinterpret_cast<LPARAM>(&children));
    std::string text;
    for (HWND child : children) {
        // Only Static children hold the message text; buttons and other controls are skipped.
        if (lstrcmpiA(WindowClass(child).c_str(), "Static") != 0) continue;
        std::string part = WindowText(child);
        if (part.empty()) continue;
        if (!text.empty()) text += "\n";
        text += part;
    }
    return text;
}

bool PressButton(HWND dialog, int buttonId) {
    HWND button = GetDlgItem(dialog, buttonId);
    return button && PostMessageA(button, BM_CLICK, 0, 0);
}

bool WaitForWindowGone(HWND window, DWORD timeoutMs) {
    return WaitUntil([&] { return !IsWindow(window); }, timeoutMs);
}

void SendKeyChord(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) inputs.push_back(KeyInput(key, false));
    // Releases go in reverse order. For {VK_MENU, VK_ESCAPE} the sequence is Alt down, Esc down,
    // Esc up, Alt up. A single SendInput call keeps other input from interleaving.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) inputs.push_back(KeyInput(*it, true));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void MoveMouseTo(POINT screen) {
    INPUT input = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen);
    SendInput(1, &input, sizeof(input));
}

void ClickAt(POINT screen, bool rightButton) {
    // The cursor moves first, so the press and release both land at the target point.
    INPUT inputs[] = {MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen),
                      MouseInput(rightButton ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN),
                      MouseInput(rightButton ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP)};
    SendInput(3, inputs, sizeof(INPUT));
}

COLORREF ScreenPixel(POINT screen) {
    HDC screenDc = GetDC(nullptr);
    // A point outside the screen yields CLR_INVALID.
    COLORREF colour = GetPixel(screenDc, screen.x, screen.y);
    ReleaseDC(nullptr, screenDc);
    return colour;
}

}  // namespace zelk::e2e
