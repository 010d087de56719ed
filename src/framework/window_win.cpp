/*
 * Binds a Window object to its HWND through the creation parameter and the window's user data.
 * Create passes `this` to CreateWindowExW. The shared window procedure picks it up on WM_NCCREATE
 * and stores it, and from then on routes each message to the object's Dispatch, falling back to
 * DefWindowProcW. WM_NCDESTROY unlinks both sides before OnDetached runs.
 */
#include "framework/window_win.h"

#include <string>

#include "framework/wide_text_win.h"

namespace zelk {

// The class and its windows are Unicode ones, so typed characters arrive whole whatever the
// code page; every call on the window's procedure and data is the W one to match.
Window::~Window() { Destroy(); }

bool Window::RegisterWindowClass(const WindowClassArgs& args) {
    const std::wstring className = Widen(args.className ? args.className : "");
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // An already registered class name counts as success, so registering twice is harmless; the
    // struct is cleared afterwards because the query may have filled it.
    if (GetClassInfoExW(GetModuleHandleW(nullptr), className.c_str(), &wc)) return true;
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof(wc);
    wc.style = args.style;
    wc.lpfnWndProc = &Window::StaticWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = args.icon;
    wc.hCursor = args.cursor ? args.cursor : LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = args.background;
    wc.lpszClassName = className.c_str();
    return RegisterClassExW(&wc) != 0;
}

bool Window::Create(const WindowCreateArgs& args) {
    // A Window drives one HWND at a time; hwnd_ is set during CreateWindowExW itself, by the
    // WM_NCCREATE branch of the window procedure.
    if (hwnd_) return false;
    HWND hwnd = CreateWindowExW(args.exStyle, Widen(args.className ? args.className : "").c_str(),
                                Widen(args.title ? args.title : "").c_str(), args.style,
                                args.bounds.left, args.bounds.top, args.bounds.Width(), args.bounds.Height(),
                                args.parent, nullptr, GetModuleHandleW(nullptr), this);
    return hwnd != nullptr;
}

void Window::Destroy() {
    // DestroyWindow sends WM_NCDESTROY, which clears hwnd_ in the window procedure.
    if (hwnd_) DestroyWindow(hwnd_);
}

LRESULT CALLBACK Window::StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    // Messages that arrive before WM_NCCREATE carry no object pointer and get the default
    // handling.
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);

    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        self->OnDetached();
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    LRESULT result = 0;
    if (self->Dispatch(message, wParam, lParam, result)) return result;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace zelk
