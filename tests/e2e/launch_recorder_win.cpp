// A program that notes how it was started: its command line and working folder, appended as one
// line "command line<TAB>working folder" to the file named by the environment variable
// ZELK_LAUNCH_RECORD. Given "--window <title>" it then shows a window with that title and runs
// until the window is closed, so a test has a running copy to switch to.
#include <windows.h>

#include <string>

namespace {

void Record() {
    char file[MAX_PATH] = {};
    if (GetEnvironmentVariableA("ZELK_LAUNCH_RECORD", file, MAX_PATH) == 0) return;
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    const std::string line = std::string(GetCommandLineA()) + "\t" + folder + "\r\n";
    HANDLE out = CreateFileA(file, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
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
