#include "framework/dialog_win.h"

#include <vector>

namespace zelk {

namespace {

// The thread's message filter for the time of one modal loop.
class ScopedMessageFilter {
public:
    explicit ScopedMessageFilter(HOOKPROC procedure)
        : hook_(SetWindowsHookExW(WH_MSGFILTER, procedure, nullptr, GetCurrentThreadId())) {}
    ~ScopedMessageFilter() {
        if (hook_) UnhookWindowsHookEx(hook_);
    }
    ScopedMessageFilter(const ScopedMessageFilter&) = delete;
    ScopedMessageFilter& operator=(const ScopedMessageFilter&) = delete;

private:
    HHOOK hook_;
};

}  // namespace

INT_PTR Dialog::RunModal(HWND owner) {
    // The modal loop hands every message to the thread's message filter before the dialog manager.
    ScopedMessageFilter filter(&Dialog::KeyFilterProc);
    // A Unicode dialog, so that typed characters arrive whole whatever the code page.
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), owner,
                           &Dialog::StaticDialogProc, reinterpret_cast<LPARAM>(this));
}

LRESULT CALLBACK Dialog::KeyFilterProc(int code, WPARAM wParam, LPARAM lParam) {
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    // F10 and keys held with Alt arrive as system keys; Shift+F10 is the keyboard's way to a
    // context menu, so the dialog is asked about those too.
    const bool keyDown = msg && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN);
    if (code == MSGF_DIALOGBOX && keyDown && msg->hwnd) {
        HWND root = GetAncestor(msg->hwnd, GA_ROOT);
        // Only Zelk's own dialogs carry their object; a message box or a system dialog does not.
        // The W call: on a Unicode dialog the A one answers a stand-in for the procedure.
        if (root && reinterpret_cast<DLGPROC>(GetWindowLongPtrW(root, DWLP_DLGPROC)) == &Dialog::StaticDialogProc) {
            if (auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrW(root, DWLP_USER))) {
                // Nested modal loops install one filter each; the innermost answers for the
                // dialog, the outer ones would only ask it again.
                return dialog->OnKeyDownBeforeDialog(static_cast<UINT>(msg->wParam)) ? 1 : 0;
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool Dialog::CreateModeless(HWND owner) {
    if (hwnd_) return false;
    modeless_ = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), owner,
                                   &Dialog::StaticDialogProc, reinterpret_cast<LPARAM>(this)) != nullptr;
    return modeless_;
}

void Dialog::DestroyModeless() {
    if (modeless_ && hwnd_) DestroyWindow(hwnd_);
    modeless_ = false;
}

void Dialog::End(INT_PTR result) {
    if (hwnd_) EndDialog(hwnd_, result);
}

std::string Dialog::ItemText(int id) const {
    HWND item = Item(id);
    int length = item ? GetWindowTextLengthA(item) : 0;
    if (length <= 0) return {};
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    GetWindowTextA(item, buffer.data(), length + 1);
    return std::string(buffer.data());
}

void Dialog::SetItemText(int id, const std::string& text) const { SetDlgItemTextA(hwnd_, id, text.c_str()); }

namespace {

UINT ScaleSettledMessage() {
    static const UINT message = RegisterWindowMessageW(L"Zelk_DialogScaleSettled");
    return message;
}

}  // namespace

INT_PTR CALLBACK Dialog::StaticDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Dialog* self = nullptr;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<Dialog*>(lParam);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
        return self->OnInitDialog() ? TRUE : FALSE;
    }
    self = reinterpret_cast<Dialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (!self) return FALSE;

    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        self->hwnd_ = nullptr;
        return FALSE;
    }
    // The system scales the template's controls while it handles WM_DPICHANGED; the dialog's
    // own pictures are made after that, at a message of their own.
    if (message == WM_DPICHANGED) PostMessageW(hwnd, ScaleSettledMessage(), 0, 0);
    if (message == ScaleSettledMessage()) {
        self->OnScaleSettled();
        return TRUE;
    }
    LRESULT result = 0;
    if (self->Dispatch(message, wParam, lParam, result)) {
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
        return TRUE;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDOK) {
            self->OnOk();
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            self->OnCancel();
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace zelk
