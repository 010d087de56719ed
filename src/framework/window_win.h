// A window object bound to one HWND. The object pointer lives in the window's user data and is
// cleared when the window dies, so a late message never reaches a destroyed object.
#pragma once

#include <windows.h>

#include "framework/message_target_win.h"

namespace zelk {

struct WindowClassArgs {
    const char* className = nullptr;
    UINT style = 0;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
};

struct WindowCreateArgs {
    const char* className = nullptr;
    const char* title = "";
    DWORD style = WS_POPUP;
    DWORD exStyle = 0;
    Rect bounds{};
    HWND parent = nullptr;
};

class Window : public MessageTarget {
public:
    Window() = default;
    ~Window() override;

    // Registers a class whose window procedure dispatches to Window objects (once per class name).
    static bool RegisterWindowClass(const WindowClassArgs& args);

    bool Create(const WindowCreateArgs& args);
    void Destroy();
    HWND Hwnd() const { return hwnd_; }

protected:
    // Called after the window has died and the object is detached from it.
    virtual void OnDetached() {}

private:
    static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
};

}  // namespace zelk
