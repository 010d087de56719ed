// The benchmark's own minimal Win32 program: what the platform costs without Zelk. Its figures are
// the baselines Zelk's are compared with, measured in the same run and in the same way.
//   baseline start                 process entry to its first window
//   baseline window <width> <height> <runs>
//                                  a layered window of that size, painted from a ready bitmap:
//                                  the hotkey to its first complete frame, a full repaint of it
//                                  shown (the platform's share of pushing that many pixels to the
//                                  screen) and its private memory
//   baseline wheel <width> <height> <turns>
//                                  a wheel turn's share of the platform: the same window shown, a
//                                  notch wider or narrower about its centre, repainted
// Each figure is printed as one line "<name> <value>".
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench_probe_win.h"

namespace {

constexpr COLORREF kKey = RGB(1, 2, 3);
const char kClassName[] = "ZelkBenchBaseline";

struct Baseline {
    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;
    bool shown = false;
    double lastPaintEnd = 0;
    int paints = 0;
};

Baseline* g_baseline = nullptr;  // the one window of this small program

LRESULT CALLBACK BaselineProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Baseline& b = *g_baseline;
    switch (message) {
        case WM_HOTKEY:
            // What a launcher must do at the least: show itself on top, faded in from a low alpha.
            if (b.shown) {
                ShowWindow(window, SW_HIDE);
                b.shown = false;
            } else {
                SetLayeredWindowAttributes(window, kKey, 50, LWA_COLORKEY | LWA_ALPHA);
                ShowWindow(window, SW_SHOW);
                SetActiveWindow(window);
                SetForegroundWindow(window);
                SetFocus(window);
                b.shown = true;
            }
            return 0;
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            BitBlt(dc, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
                   paint.rcPaint.bottom - paint.rcPaint.top, b.memory, paint.rcPaint.left, paint.rcPaint.top, SRCCOPY);
            EndPaint(window, &paint);
            b.lastPaintEnd = zelk::bench::NowMs();
            ++b.paints;
            return 0;
        }
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

// The ready picture: a frame and a grey body, like a plain theme.
void PrepareReadyPicture(Baseline& b, int width, int height) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    SelectObject(b.memory, bitmap);
    if (b.bitmap) DeleteObject(b.bitmap);
    b.bitmap = bitmap;
    const RECT all{0, 0, width, height};
    HBRUSH frame = CreateSolidBrush(RGB(40, 40, 48));
    HBRUSH body = CreateSolidBrush(RGB(200, 200, 210));
    FillRect(b.memory, &all, frame);
    const RECT inner{8, 8, width - 8, height - 8};
    FillRect(b.memory, &inner, body);
    DeleteObject(frame);
    DeleteObject(body);
}

// Zelk's wheel turn without Zelk: where the launcher sits when called up at the screen's centre,
// the window is made a notch (30 px) wider, then narrower again, about its centre, and repainted
// from the ready picture each time.
void MeasureWheel(Baseline& b, HWND window, int width, int height, int turns) {
    constexpr int kNotch = 30;
    PrepareReadyPicture(b, width + kNotch, height);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // Shown, as the launcher is when its wheel turns.
    if (!b.shown) SendMessageA(window, WM_HOTKEY, 0, 0);
    zelk::bench::Pump(150);
    for (int run = 0; run < turns; ++run) {
        const bool wider = run % 2 == 0;
        const double start = zelk::bench::NowMs();
        SetWindowPos(window, nullptr, wider ? left - kNotch / 2 : left, top, wider ? width + kNotch : width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
        std::printf("wheel %.3f\n", zelk::bench::NowMs() - start);
    }
    if (b.shown) SendMessageA(window, WM_HOTKEY, 0, 0);
    zelk::bench::Pump(150);
}

HWND CreateBaselineWindow(int width, int height, DWORD exStyle) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = BaselineProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClassName;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClassA(&windowClass);
    return CreateWindowExA(exStyle, kClassName, "", WS_POPUP, 100, 100, width, height, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

int Start(double entry) {
    Baseline b;
    g_baseline = &b;
    HWND window = CreateBaselineWindow(100, 100, WS_EX_TOOLWINDOW);
    const double ready = zelk::bench::NowMs();
    if (!window) return 2;
    std::printf("start %.3f\n", ready - entry);
    DestroyWindow(window);
    return 0;
}

// The launcher's stand-in: a hidden layered window of that size with its ready picture, where the
// launcher shows when called up at the screen's centre, so the whole window is on screen and every
// row of it is painted, as the launcher's are.
HWND CreateLayeredWindow(Baseline& b, int width, int height) {
    g_baseline = &b;
    b.width = width;
    b.height = height;
    HWND window = CreateBaselineWindow(width, height, WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    if (!window) return nullptr;
    b.memory = CreateCompatibleDC(nullptr);
    PrepareReadyPicture(b, width, height);
    SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2), width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return window;
}

void DestroyLayeredWindow(Baseline& b, HWND window) {
    DestroyWindow(window);
    DeleteDC(b.memory);
    DeleteObject(b.bitmap);
}

int Wheel(int width, int height, int turns) {
    Baseline b;
    HWND window = CreateLayeredWindow(b, width, height);
    if (!window) return 2;
    MeasureWheel(b, window, width, height, turns);
    DestroyLayeredWindow(b, window);
    return 0;
}

int Window(int width, int height, int runs) {
    Baseline b;
    HWND window = CreateLayeredWindow(b, width, height);
    if (!window) return 2;
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
    zelk::bench::Pump(100);
    for (int run = 0; run < runs; ++run) {
        const int paintsBefore = b.paints;
        const double start = zelk::bench::NowMs();
        SendMessageA(window, WM_HOTKEY, 0, 0);
        UpdateWindow(window);
        if (b.paints > paintsBefore) std::printf("frame %.3f\n", b.lastPaintEnd - start);
        zelk::bench::Pump(150);
        SendMessageA(window, WM_HOTKEY, 0, 0);
        zelk::bench::Pump(150);
    }
    SendMessageA(window, WM_HOTKEY, 0, 0);
    zelk::bench::Pump(300);
    // As many repaints as the launcher's figure takes, each the whole window from the ready picture.
    for (int run = 0; run < 41; ++run) {
        InvalidateRect(window, nullptr, FALSE);
        const double start = zelk::bench::NowMs();
        UpdateWindow(window);
        std::printf("repaint %.3f\n", zelk::bench::NowMs() - start);
    }
    std::printf("memory %.3f\n", zelk::bench::PrivateMegabytes());
    DestroyLayeredWindow(b, window);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const double entry = zelk::bench::NowMs();
    if (argc >= 2 && std::strcmp(argv[1], "start") == 0) return Start(entry);
    if (argc >= 5 && std::strcmp(argv[1], "window") == 0) {
        return Window(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    }
    if (argc >= 5 && std::strcmp(argv[1], "wheel") == 0) {
        return Wheel(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    }
    std::fprintf(stderr, "usage: zelk_bench_baseline start | window <width> <height> <runs> | wheel <width> <height> <turns>\n");
    return 1;
}
