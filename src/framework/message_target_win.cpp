/*
 * Decodes raw window messages into calls on MessageTarget's typed virtual handlers, so subclasses
 * never unpack WPARAM or LPARAM. Dispatch zeroes the result, picks the handler by message number
 * and returns whether it was handled. Only erase, hit test, WM_UNICHAR, WM_NOTIFY and unlisted
 * messages write a result. WM_CHAR units pass through DispatchCharacter, which keeps the first
 * half of a surrogate pair in highSurrogate_ between calls and joins it with the next unit.
 * Dropped files are copied out of the drop handle before it is freed.
 */
#include "framework/message_target_win.h"

#include <shellapi.h>
#include <windowsx.h>

namespace zelk {
namespace {

// GET_X_LPARAM and GET_Y_LPARAM sign-extend, so positions left of or above the client area stay
// negative instead of wrapping to large values.
MouseEvent MouseFrom(WPARAM wParam, LPARAM lParam) {
    return MouseEvent{Point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, static_cast<UINT>(GET_KEYSTATE_WPARAM(wParam))};
}

Point PointFrom(LPARAM lParam) { return Point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

DroppedFiles ReadDrop(HDROP drop) {
    DroppedFiles dropped;
    POINT at{};
    DragQueryPoint(drop, &at);
    dropped.point = Point{at.x, at.y};
    // Index 0xFFFFFFFF asks for the number of files rather than a name.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // A null buffer returns the name's length without its terminator. The buffer gets one more
        // character for the terminator, and the resize drops it again.
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring name(length + 1, L'\0');
        DragQueryFileW(drop, i, name.data(), length + 1);
        name.resize(length);
        dropped.files.push_back(std::move(name));
    }
    return dropped;
}

}  // namespace

bool MessageTarget::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    switch (message) {
        case WM_COMMAND:
            return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            return OnNotify(static_cast<int>(header->idFrom), header, result);
        }
        case WM_TIMER:
            return OnTimer(wParam);
        case WM_PAINT:
            return OnPaint();
        case WM_ERASEBKGND:
            // A nonzero result tells the system the background is already erased.
            if (OnEraseBackground(reinterpret_cast<HDC>(wParam))) {
                result = 1;
                return true;
            }
            return false;
        case WM_HOTKEY:
            return OnHotKey(static_cast<int>(wParam));
        case WM_MOUSEMOVE:
            return OnMouseMove(MouseFrom(wParam, lParam));
        case WM_LBUTTONDOWN:
            return OnLeftButtonDown(MouseFrom(wParam, lParam));
        case WM_LBUTTONUP:
            return OnLeftButtonUp(MouseFrom(wParam, lParam));
        case WM_RBUTTONDOWN:
            return OnRightButtonDown(MouseFrom(wParam, lParam));
        case WM_RBUTTONUP:
            return OnRightButtonUp(MouseFrom(wParam, lParam));
        case WM_MBUTTONUP:
            return OnMiddleButtonUp(MouseFrom(wParam, lParam));
        case WM_CAPTURECHANGED:
            return OnCaptureChanged(reinterpret_cast<HWND>(lParam));
        case WM_CANCELMODE:
            return OnCancelMode();
        case WM_MOUSEWHEEL:
            return OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), MouseFrom(wParam, lParam));
        case WM_CONTEXTMENU:
            return OnContextMenu(reinterpret_cast<HWND>(wParam), PointFrom(lParam));
        case WM_DROPFILES: {
            auto drop = reinterpret_cast<HDROP>(wParam);
            const bool handled = OnDropFiles(ReadDrop(drop));
            // The drop handle is freed whatever the handler answered; handlers only ever see the
            // copied names.
            DragFinish(drop);
            return handled;
        }
        case WM_NCHITTEST: {
            LRESULT hit = 0;
            if (!OnNcHitTest(PointFrom(lParam), hit)) return false;
            result = hit;
            return true;
        }
        case WM_NCMOUSEMOVE:
            return OnNcMouseMove(PointFrom(lParam));
        case WM_NCRBUTTONDOWN:
            return OnNcRightButtonDown(PointFrom(lParam));
        case WM_NCRBUTTONUP:
            return OnNcRightButtonUp(PointFrom(lParam));
        case WM_SIZE:
            // The low and high words of lParam hold the new client width and height.
            return OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        case WM_CLOSE:
            return OnClose();
        case WM_DESTROY:
            return OnDestroy();
        case WM_ACTIVATE:
            return OnActivate(LOWORD(wParam) != WA_INACTIVE);
        case WM_KEYDOWN:
            return OnKeyDown(static_cast<UINT>(wParam));
        case WM_CHAR:
            return DispatchCharacter(wParam);
        case WM_UNICHAR:
            // Answering TRUE to UNICODE_NOCHAR tells the sender that whole code points are welcome.
            if (wParam == UNICODE_NOCHAR) {
                result = TRUE;
                return true;
            }
            return OnCharacter(static_cast<char32_t>(wParam));
        case WM_IME_STARTCOMPOSITION:
            return OnImeStartComposition();
        case WM_IME_ENDCOMPOSITION:
            return OnImeEndComposition();
        case WM_WINDOWPOSCHANGING:
            return OnWindowPosChanging(*reinterpret_cast<WINDOWPOS*>(lParam));
        case WM_SYSCOMMAND:
            // The low four bits of a system command are used by the system itself, so they are
            // masked off before the handler compares commands.
            return OnSysCommand(static_cast<UINT>(wParam & 0xFFF0));
        case WM_DISPLAYCHANGE:
            return OnDisplayChange();
        default:
            return OnOtherMessage(message, wParam, lParam, result);
    }
}

bool MessageTarget::DispatchCharacter(WPARAM unit) {
    const auto code = static_cast<char16_t>(unit);
    // The pending half is taken and cleared at once, so it pairs only with the very next unit; any
    // other unit drops it.
    const char16_t high = highSurrogate_;
    highSurrogate_ = 0;
    if (code >= 0xD800 && code <= 0xDBFF) {
        highSurrogate_ = code;
        // Nothing is typed yet; true keeps the default from seeing half a character.
        return true;
    }
    if (code >= 0xDC00 && code <= 0xDFFF) {
        // A second half without its first types nothing.
        if (!high) return true;
        // Example: U+1F600 arrives as 0xD83D then 0xDE00; (0xD83D - 0xD800) << 10 is 0xF400, plus
        // 0x200, plus 0x10000, gives 0x1F600.
        return OnCharacter(0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (code - 0xDC00));
    }
    return OnCharacter(code);
}

}  // namespace zelk
