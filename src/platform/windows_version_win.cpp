/*
 * Wraps Win32 calls for the application core. The version query feeds the portable classifier, and
 * its code then decides whether the application-data folder comes from the registry or from the
 * shell's known folder. The folder chooser and the error text work in wide or system-allocated
 * buffers and convert through Narrow and Widen. ShowLastError sends its text through a Messenger,
 * so tests can record it where the plain overload shows a message box.
 */
#include "platform/windows_version_win.h"

#include <shlobj.h>

#include "platform/paths.h"
#include "platform/windows_version.h"
#include "framework/handles_win.h"
#include "framework/wide_text_win.h"
#include "platform/system_paths_win.h"
#include "framework/message_box_win.h"

namespace zelk {
namespace {

// Asks with the extended structure first and, when the system refuses that size, again with the
// basic one; only basic fields are read, so either answer serves. False when both fail.
bool QueryVersion(WindowsVersionRecord& record) {
    OSVERSIONINFOEXA extended{};
    extended.dwOSVersionInfoSize = sizeof extended;
    OSVERSIONINFOA& basic = reinterpret_cast<OSVERSIONINFOA&>(extended);
    if (!GetVersionExA(&basic)) {
        // Clears what the failed call may have left and declares the smaller size.
        basic = OSVERSIONINFOA{};
        basic.dwOSVersionInfoSize = sizeof basic;
        if (!GetVersionExA(&basic)) return false;
    }
    record.platformId = static_cast<int>(basic.dwPlatformId);
    record.major = basic.dwMajorVersion;
    record.minor = basic.dwMinorVersion;
    record.servicePack = basic.szCSDVersion;
    return true;
}

// The 9x systems keep the folder in the shell's folder list of the user's registry.
std::string AppDataFromShellFolders() {
    ScopedRegKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", 0,
                      KEY_READ, key.Put()) != ERROR_SUCCESS)
        return {};
    char buffer[kMaxPath] = {};
    DWORD type = 0;
    DWORD size = sizeof buffer;
    if (RegQueryValueExA(key.Get(), "AppData", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
        return {};
    // Accepts only string types whose data ends in a terminator, so the buffer can be returned as
    // a C string; an empty or unterminated value gives empty text.
    if ((type != REG_SZ && type != REG_EXPAND_SZ) || size == 0 || buffer[size - 1] != '\0') return {};
    return buffer;
}

}  // namespace

int GetWindowsVersion() {
    WindowsVersionRecord record;
    return QueryVersion(record) ? ClassifyWindowsVersion(record) : 0;
}

std::string GetAppDataFolder() {
    // Codes below 100, the 9x family and a failed or unknown query (0), read the registry; all
    // others ask the shell.
    if (GetWindowsVersion() < 100) return AppDataFromShellFolders();
    // Asked wide: the folder's UTF-8 form may be longer than MAX_PATH bytes.
    return Narrow(KnownFolder(CSIDL_APPDATA | CSIDL_FLAG_CREATE).value_or(std::wstring()));
}

// The shell's allocator is needed to free the item list the chooser returns; cancelling still
// returns true with both outputs untouched.
bool BrowseForFolder(const FolderChoice& choice, std::string& displayName, std::string& path) {
    ComPtr<IMalloc> allocator;
    if (FAILED(SHGetMalloc(allocator.Put()))) return false;
    // Wide, so a folder whose UTF-8 form is longer than MAX_PATH bytes can still be chosen.
    wchar_t nameBuffer[MAX_PATH] = {};
    const std::wstring title = Widen(choice.title);
    BROWSEINFOW info{};
    info.hwndOwner = choice.owner;
    info.pszDisplayName = nameBuffer;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_NEWDIALOGSTYLE;
    if (LPITEMIDLIST chosen = SHBrowseForFolderW(&info)) {
        // Room for 32768 wide characters, enough for a long path; the text is then cut at its
        // first terminator.
        std::wstring folder(32768, L'\0');
        if (SHGetPathFromIDListEx(chosen, folder.data(), static_cast<DWORD>(folder.size()), GPFIDL_DEFAULT)) {
            folder.resize(folder.find(L'\0'));
            path = Narrow(folder);
        }
        // Set whenever a folder was chosen, even when the path lookup failed and `path` kept its
        // old value.
        displayName = Narrow(nameBuffer);
        allocator->Free(chosen);
    }
    return true;
}

std::string SystemErrorText(DWORD error) {
    char* text = nullptr;
    // The system allocates the buffer; the returned length excludes the terminator, and zero means
    // the code has no text.
    DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                  reinterpret_cast<char*>(&text), 0, nullptr);
    std::string result;
    if (length > 0 && text) result.assign(text, length);
    if (text) LocalFree(text);
    return result;
}

void ShowLastError(Messenger& messenger) {
    const std::string text = SystemErrorText(GetLastError());
    // Codes without text show nothing.
    if (text.empty()) return;
    MessageRequest request;
    request.text = text;
    request.caption = "error";
    messenger.Show(request);
}

// Shows the text in a real message box.
void ShowLastError() {
    MessageBoxMessenger messenger;
    ShowLastError(messenger);
}

}  // namespace zelk
