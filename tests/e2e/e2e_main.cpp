// zelk_e2e: Zelk's end-to-end tests, run under Wine in an X display.
//   zelk_e2e [gtest options]  runs the tests
//   zelk_e2e --warm-up        exercises a fresh Wine prefix once (a layered window, the tray),
//                             since the very first such calls after booting a prefix can fail
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

void PumpFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(20);
    }
}

int WarmUp() {
    HWND window = CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW, "STATIC", "warm-up", WS_POPUP, 10, 10, 64, 64,
                                  nullptr, nullptr, nullptr, nullptr);
    if (window) {
        SetLayeredWindowAttributes(window, RGB(1, 2, 3), 200, LWA_COLORKEY | LWA_ALPHA);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        PumpFor(200);
    }
    // The tray only takes icons once its window exists.
    const DWORD start = GetTickCount();
    while (!FindWindowA("Shell_TrayWnd", nullptr) && GetTickCount() - start < 10000) PumpFor(100);
    NOTIFYICONDATAA icon{};
    icon.cbSize = sizeof(icon);
    icon.hWnd = window;
    icon.uID = 1;
    icon.uFlags = NIF_ICON | NIF_TIP;
    icon.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    lstrcpynA(icon.szTip, "warm-up", sizeof(icon.szTip));
    if (window && Shell_NotifyIconA(NIM_ADD, &icon)) {
        PumpFor(200);
        Shell_NotifyIconA(NIM_DELETE, &icon);
    }
    if (window) DestroyWindow(window);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--warm-up") == 0) return WarmUp();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
