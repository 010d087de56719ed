#include "framework/window_win.h"

namespace zelk {

Window::~Window() { Destroy(); }

bool Window::RegisterWindowClass(const WindowClassArgs& args) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    if (GetClassInfoExA(GetModuleHandleA(nullptr), args.className, &wc)) return true;
    wc = WNDCLASSEXA{};
    wc.cbSize = sizeof(wc);
    wc.style = args.style;
    wc.lpfnWndProc = &Window::StaticWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hIcon = args.icon;
    wc.hCursor = args.cursor ? args.cursor : LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = args.background;
    wc.lpszClassName = args.className;
    return RegisterClassExA(&wc) != 0;
}

bool Window::Create(const WindowCreateArgs& args) {
    if (hwnd_) return false;
    HWND hwnd = CreateWindowExA(args.exStyle, args.className, args.title, args.style, args.bounds.left,
                                args.bounds.top, args.bounds.Width(), args.bounds.Height(), args.parent, nullptr,
                                GetModuleHandleA(nullptr), this);
    return hwnd != nullptr;
}

void Window::Destroy() {
    if (hwnd_) DestroyWindow(hwnd_);
}

LRESULT CALLBACK Window::StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    }
    if (!self) return DefWindowProcA(hwnd, message, wParam, lParam);

    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        self->OnDetached();
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    LRESULT result = 0;
    if (self->Dispatch(message, wParam, lParam, result)) return result;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace zelk
