// A program that notes how it was started: its command line and working folder (as the wide calls
// give them, written in UTF-8), appended as one line "command line<TAB>working folder" to the
// file named by the environment variable
// ZELK_LAUNCH_RECORD. Given "--window <title>" it then shows a window with that title and runs
// until the window is closed, so a test has a running copy to switch to.
#include <windows.h>

#include <string>

namespace {

// UTF-8, so a test reads the very characters the program was given, whatever the code page.
std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length, nullptr, nullptr);
    return text;
}

void Record() {
    wchar_t file[32768] = {};
    if (GetEnvironmentVariableW(L"ZELK_LAUNCH_RECORD", file, 32768) == 0) return;
    wchar_t folder[32768] = {};
    GetCurrentDirectoryW(32768, folder);
    const std::string line = Utf8(GetCommandLineW()) + "\t" + Utf8(folder) + "\r\n";
    HANDLE out = CreateFileW(file, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(out);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

int RunWindow(const std::string& title) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "ZelkLaunchRecorder";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(WS_EX_APPWINDOW, wc.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  40, 40, 200, 120, nullptr, nullptr, wc.hInstance, nullptr);
    if (!window) return 1;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

}  // namespace

int main() {
    Record();
    const std::string commandLine = GetCommandLineA();
    const std::string marker = "--window ";
    const size_t at = commandLine.find(marker);
    if (at == std::string::npos) return 0;
    return RunWindow(commandLine.substr(at + marker.size()));
}
