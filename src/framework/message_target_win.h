// Typed message handlers shared by plain windows and dialogs. A subclass overrides the handlers it
// needs; Dispatch decodes WPARAM/LPARAM once, here, so no handler juggles them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/geometry.h"

namespace zelk {

struct MouseEvent {
    Point pos;         // client coordinates (screen coordinates for the wheel)
    UINT keys = 0;     // MK_* flags
};

// Files dropped from the shell, read out of the drop handle (which the dispatcher releases). The
// names are as the system holds them, in UTF-16: the code page may not hold every one.
struct DroppedFiles {
    std::vector<std::wstring> files;  // in drop order
    Point point;                     // client coordinates of the drop
};

class MessageTarget {
public:
    virtual ~MessageTarget() = default;

protected:
    MessageTarget() = default;
    MessageTarget(const MessageTarget&) = delete;
    MessageTarget& operator=(const MessageTarget&) = delete;

    // Each handler returns true when it handled the message; false lets the default run.
    virtual bool OnCommand(int /*id*/, int /*notifyCode*/, HWND /*control*/) { return false; }
    virtual bool OnNotify(int /*controlId*/, NMHDR* /*header*/, LRESULT& /*result*/) { return false; }
    virtual bool OnTimer(UINT_PTR /*id*/) { return false; }
    virtual bool OnPaint() { return false; }
    virtual bool OnEraseBackground(HDC /*dc*/) { return false; }
    virtual bool OnHotKey(int /*id*/) { return false; }
    virtual bool OnMouseMove(const MouseEvent&) { return false; }
    virtual bool OnLeftButtonDown(const MouseEvent&) { return false; }
    virtual bool OnLeftButtonUp(const MouseEvent&) { return false; }
    virtual bool OnRightButtonDown(const MouseEvent&) { return false; }
    virtual bool OnRightButtonUp(const MouseEvent&) { return false; }
    virtual bool OnMiddleButtonUp(const MouseEvent&) { return false; }
    // The mouse capture went to `newCapture` (null: to no window).
    virtual bool OnCaptureChanged(HWND /*newCapture*/) { return false; }
    // The system asks the window to end its modes (a press, a drag) before something modal.
    virtual bool OnCancelMode() { return false; }
    virtual bool OnMouseWheel(int /*delta*/, const MouseEvent&) { return false; }
    virtual bool OnContextMenu(HWND /*window*/, Point /*screenPos*/) { return false; }
    virtual bool OnDropFiles(const DroppedFiles&) { return false; }
    // Non-client messages carry screen coordinates. The hit test stores its HT* answer in `hit`.
    virtual bool OnNcHitTest(Point /*screenPos*/, LRESULT& /*hit*/) { return false; }
    virtual bool OnNcMouseMove(Point /*screenPos*/) { return false; }
    virtual bool OnNcRightButtonDown(Point /*screenPos*/) { return false; }
    virtual bool OnNcRightButtonUp(Point /*screenPos*/) { return false; }
    virtual bool OnSize(UINT /*type*/, int /*width*/, int /*height*/) { return false; }
    virtual bool OnClose() { return false; }
    virtual bool OnDestroy() { return false; }
    virtual bool OnActivate(bool /*active*/) { return false; }
    virtual bool OnKeyDown(UINT /*virtualKey*/) { return false; }
    // A typed character as a code point: the window is a Unicode one, and the two halves of a
    // surrogate pair arrive here as one character. An input method's committed text arrives this
    // way too, a character at a time.
    virtual bool OnCharacter(char32_t /*code*/) { return false; }
    // An input method opens and closes its composition. Return false: the system's default shows
    // the composition.
    virtual bool OnImeStartComposition() { return false; }
    virtual bool OnImeEndComposition() { return false; }
    // The handler may change the position in place; returning false lets the default run with it.
    virtual bool OnWindowPosChanging(WINDOWPOS& /*pos*/) { return false; }
    // `command` is the system command with its low four bits cleared (SC_MINIMIZE, SC_CLOSE, ...).
    virtual bool OnSysCommand(UINT /*command*/) { return false; }
    // The monitors were added, removed, moved or resized.
    virtual bool OnDisplayChange() { return false; }
    // Everything without a typed handler (registered messages, WM_APP messages, ...).
    virtual bool OnOtherMessage(UINT /*message*/, WPARAM, LPARAM, LRESULT& /*result*/) { return false; }

    // Decodes the message and calls the typed handler; returns whether it was handled.
    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    bool DispatchCharacter(WPARAM unit);

    // The first half of a surrogate pair, waiting for its second.
    char16_t highSurrogate_ = 0;
};

}  // namespace zelk
