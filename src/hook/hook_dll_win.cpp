// HookDLL: tells Zelk's launcher window about mouse buttons pressed and released anywhere on the
// desktop. A low-level mouse hook runs on a thread of its own that pumps messages (the system calls
// the hook through that thread's queue), and posts "Zelk_MouseMove" to the window given to
// installHook: wParam is the mouse message, lParam the screen point with x in the high 16 bits
// (signed) and y in the low 16. Moves and wheel turns are not reported: the launcher only acts on
// clicks elsewhere and on the button that ended a drop, and reporting every move would hide it
// as soon as the pointer crossed another window and wake Zelk with each move while it is hidden.
#include <windows.h>

#include <atomic>
#include <cstdint>

namespace {

// The hook procedure gets no context of its own, so the window it reports to and the running hook
// thread are the library's one piece of process-wide state.
struct HookThreadState {
    std::atomic<HWND> target{nullptr};
    UINT message = 0;
    HANDLE thread = nullptr;
    DWORD threadId = 0;
};

HookThreadState& State() {
    static HookThreadState state;
    return state;
}

struct StartReport {
    HANDLE ready = nullptr;
    HMODULE module = nullptr;
    bool installed = false;
    DWORD error = 0;
};

LPARAM PackPoint(POINT pt) {
    std::uint32_t packed = (static_cast<std::uint32_t>(pt.x) << 16) | (static_cast<std::uint32_t>(pt.y) & 0xFFFFu);
    return static_cast<LPARAM>(static_cast<std::int32_t>(packed));
}

bool IsButtonMessage(WPARAM message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_XBUTTONDOWN:
        case WM_XBUTTONUP: return true;
        default: return false;
    }
}

LRESULT CALLBACK MouseProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && IsButtonMessage(wParam)) {
        HookThreadState& state = State();
        if (HWND target = state.target.load()) {
            const auto* info = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
            PostMessageA(target, state.message, wParam, PackPoint(info->pt));
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

DWORD WINAPI HookThread(void* parameter) {
    auto* report = static_cast<StartReport*>(parameter);
    HMODULE module = report->module;
    // Give the thread its message queue before anyone may post WM_QUIT to it.
    MSG msg;
    PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    HHOOK hook = SetWindowsHookExA(WH_MOUSE_LL, &MouseProc, module, 0);
    report->installed = hook != nullptr;
    report->error = GetLastError();
    SetEvent(report->ready);  // `report` belongs to installHook from here on
    if (hook) {
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        UnhookWindowsHookEx(hook);
    }
    // The thread holds its own reference to the library, so releasing the library while the hook
    // is still installed cannot pull the code out from under it.
    FreeLibraryAndExitThread(module, 0);
}

void StopHookThread() {
    HookThreadState& state = State();
    state.target.store(nullptr);
    if (!state.thread) return;
    PostThreadMessageA(state.threadId, WM_QUIT, 0, 0);
    WaitForSingleObject(state.thread, INFINITE);
    CloseHandle(state.thread);
    state.thread = nullptr;
    state.threadId = 0;
}

}  // namespace

extern "C" {

// Non-zero when the hook runs and reports to `window`; 0 with the last error set otherwise.
// A second call moves the hook to the new window.
__declspec(dllexport) int WINAPI installHook(HWND window) {
    StopHookThread();
    if (!window || !IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    HookThreadState& state = State();
    state.message = RegisterWindowMessageA("Zelk_MouseMove");

    StartReport report;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&MouseProc),
                            &report.module))
        return 0;
    report.ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!report.ready) {
        DWORD error = GetLastError();
        FreeLibrary(report.module);
        SetLastError(error);
        return 0;
    }
    state.target.store(window);
    state.thread = CreateThread(nullptr, 0, &HookThread, &report, 0, &state.threadId);
    if (!state.thread) {
        DWORD error = GetLastError();
        state.target.store(nullptr);
        CloseHandle(report.ready);
        FreeLibrary(report.module);
        SetLastError(error);
        return 0;
    }
    WaitForSingleObject(report.ready, INFINITE);
    CloseHandle(report.ready);
    if (report.installed) return 1;
    // The thread ends by itself when the hook could not be set.
    StopHookThread();
    SetLastError(report.error);
    return 0;
}

// Removes the hook and waits for its thread to end. Returns non-zero.
__declspec(dllexport) int WINAPI uninstallHook() {
    StopHookThread();
    return 1;
}

}  // extern "C"
