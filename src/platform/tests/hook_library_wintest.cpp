#include "platform/hook_library_win.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_folders_win.h"

namespace zelk {
namespace {

using testing::DistFolder;
using testing::ScratchFolder;

struct HookReport {
    WPARAM mouseMessage;
    int x;
    int y;
};

// A message-only window that collects what the hook library posts to it.
class ReportWindow {
public:
    ReportWindow() : hwnd_(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}
    ~ReportWindow() { DestroyWindow(hwnd_); }
    HWND Hwnd() const { return hwnd_; }

    // Pumps this thread's queue for `milliseconds` and returns the reports that arrived.
    std::vector<HookReport> Collect(DWORD milliseconds) {
        static const UINT kMouseMove = RegisterWindowMessageA("Zelk_MouseMove");
        std::vector<HookReport> reports;
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < milliseconds) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.hwnd == hwnd_ && msg.message == kMouseMove) {
                    // The launcher's reading: x from the high half (signed), y from the low half.
                    reports.push_back({msg.wParam, static_cast<int>(msg.lParam >> 16), static_cast<int>(msg.lParam & 65535)});
                } else {
                    DispatchMessageA(&msg);
                }
            }
            Sleep(10);
        }
        return reports;
    }

private:
    HWND hwnd_;
};

void SendMouse(DWORD flags, int x = 0, int y = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        input.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    SendInput(1, &input, sizeof(input));
}

TEST(HookLibrary, LoadsOnlyFromTheProgramFolder) {
    HookLibrary library;
    EXPECT_TRUE(library.Load(DistFolder()));
    EXPECT_TRUE(library.IsLoaded());
    library.Release();
    EXPECT_FALSE(library.IsLoaded());

    // A copy planted in the current folder is not picked up for a program folder without one.
    ScratchFolder planted("planted");
    ScratchFolder programFolder("program");
    ASSERT_TRUE(CopyFileA((DistFolder() + "\\HookDLL.dll").c_str(), (planted / "HookDLL.dll").c_str(), FALSE));
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    SetCurrentDirectoryA(planted.Path().c_str());
    EXPECT_FALSE(library.Load(programFolder.Path()));
    SetCurrentDirectoryA(previous);
    EXPECT_FALSE(library.IsLoaded());
}

TEST(HookLibrary, LibraryWithoutTheEntryPointsIsRefused) {
    ScratchFolder programFolder("program");
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    ASSERT_TRUE(CopyFileA((std::string(system) + "\\version.dll").c_str(), (programFolder / "HookDLL.dll").c_str(), FALSE));
    HookLibrary library;
    EXPECT_FALSE(library.Load(programFolder.Path()));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.Install(GetDesktopWindow()), 0);
}

TEST(HookLibrary, ReportsButtonPressesAndReleasesToTheWindowUntilUninstalled) {
    HookLibrary library;
    ASSERT_TRUE(library.Load(DistFolder()));
    ReportWindow window;
    ASSERT_NE(window.Hwnd(), nullptr);

    SetLastError(0);
    EXPECT_EQ(library.Install(nullptr), 0);
    EXPECT_NE(GetLastError(), 0u);

    ASSERT_NE(library.Install(window.Hwnd()), 0);
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 123, 234);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 140, 250);
    SendMouse(MOUSEEVENTF_LEFTUP);
    SendMouse(MOUSEEVENTF_WHEEL);
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    SendMouse(MOUSEEVENTF_RIGHTUP);
    SendMouse(MOUSEEVENTF_MIDDLEDOWN);
    SendMouse(MOUSEEVENTF_MIDDLEUP);
    std::vector<HookReport> reports = window.Collect(500);

    // Moves and the wheel are left out; every press and release comes in order.
    std::vector<WPARAM> messages;
    for (const HookReport& report : reports) messages.push_back(report.mouseMessage);
    EXPECT_EQ(messages, (std::vector<WPARAM>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP,
                                             WM_MBUTTONDOWN, WM_MBUTTONUP}));
    // Under Xvfb the system cursor need not follow injected input, so the requested point is the
    // reference (the absolute coordinates may round by a pixel).
    ASSERT_GE(reports.size(), 2u);
    EXPECT_NEAR(reports[0].x, 123, 1);
    EXPECT_NEAR(reports[0].y, 234, 1);
    EXPECT_NEAR(reports[1].x, 140, 1);
    EXPECT_NEAR(reports[1].y, 250, 1);

    library.Uninstall();
    window.Collect(100);  // drop what was still on its way
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(window.Collect(300).empty());

    // The hook can be installed again, and releasing the library with the hook still running is safe.
    EXPECT_NE(library.Install(window.Hwnd()), 0);
    library.Release();
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    window.Collect(200);
}

}  // namespace
}  // namespace zelk
