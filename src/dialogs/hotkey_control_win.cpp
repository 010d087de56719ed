#include "dialogs/hotkey_control_win.h"

#include <commctrl.h>

#include <iterator>
#include <stdexcept>
#include <string>

#include "dialogs/hotkey_text.h"
#include "dialogs/reader_label_win.h"
#include "framework/handles_win.h"
#include "framework/wide_text_win.h"
#include "dialogs/dialog_scale.h"
#include "theme/font_spec_win.h"

namespace zelk {
namespace {

constexpr UINT_PTR kSubclassId = 1;
constexpr const char* kWindowText = "MyHotKeyCtrl";

void RegisterHotkeyControlClass() {
    WNDCLASSA existing{};
    if (GetClassInfoA(GetModuleHandleA(nullptr), kHotkeyControlClass, &existing)) return;
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kHotkeyControlClass;
    if (!RegisterClassA(&wc)) throw std::runtime_error("the hotkey control's window class could not be registered");
}

HeldModifiers HeldNow() {
    auto held = [](int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; };
    return HeldModifiers{held(VK_CONTROL), held(VK_SHIFT), held(VK_MENU)};
}

}  // namespace

UINT HotkeyUpdateMessage() {
    static const UINT message = RegisterWindowMessageA("MyHotkeyCtrl_UpdateMessage");
    return message;
}

namespace {

std::wstring SystemKeyNameW(int virtualKey) {
    const UINT scanCode = MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC);
    wchar_t name[64] = {};
    constexpr LONG kExtendedKeyFlag = 1 << 24;
    const LONG keyData = static_cast<LONG>(scanCode << 16) | (IsExtendedKey(virtualKey) ? kExtendedKeyFlag : 0);
    const int length = GetKeyNameTextW(keyData, name, static_cast<int>(std::size(name)));
    return length > 0 ? std::wstring(name, static_cast<size_t>(length)) : std::wstring();
}

}  // namespace

std::string SystemKeyName(int virtualKey) { return Narrow(SystemKeyNameW(virtualKey)); }

std::string RecasedKeyName(std::wstring name) {
    if (name.empty()) return {};
    // The first character may be a surrogate pair; it is upper-cased whole.
    const bool pair = name.size() > 1 && name[0] >= 0xD800 && name[0] <= 0xDBFF && name[1] >= 0xDC00 && name[1] <= 0xDFFF;
    const DWORD first = pair ? 2 : 1;
    CharUpperBuffW(name.data(), first);
    if (name.size() > first) CharLowerBuffW(name.data() + first, static_cast<DWORD>(name.size() - first));
    return Narrow(name);
}

std::string HotkeyTextOf(int key, int modifiers) {
    // The layout's names are re-cased here, where the system knows every script's letter case;
    // HotkeyText's own re-casing then leaves them as they are.
    return HotkeyText(key, modifiers, [](int virtualKey) { return RecasedKeyName(SystemKeyNameW(virtualKey)); });
}

CMyHotKeyCtrl::CMyHotKeyCtrl() { RegisterHotkeyControlClass(); }

CMyHotKeyCtrl::~CMyHotKeyCtrl() { Detach(); }

bool CMyHotKeyCtrl::Attach(HWND control) {
    if (hwnd_ || !control) return false;
    if (!SetWindowSubclass(control, &CMyHotKeyCtrl::SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
        return false;
    hwnd_ = control;
    ShowTextAsName();
    return true;
}

std::string CMyHotKeyCtrl::ShownText() const {
    std::string text = HotkeyTextOf(recorder_.key, recorder_.modifiers);
    return text.empty() ? none_ : text;
}

bool CMyHotKeyCtrl::ShowTextAsName() {
    // The window text is the combination shown: a reader without the control's name (given by
    // SetReaderTexts) takes it for the name, and with it for the value.
    if (!hwnd_) return false;
    std::string text = ShownText();
    if (text == windowText_) return false;
    SetWindowTextW(hwnd_, Widen(text).c_str());
    windowText_ = std::move(text);
    return true;
}

void CMyHotKeyCtrl::SetReaderTexts(const std::string& name, const std::string& none) {
    if (!none.empty()) none_ = none;
    ShowTextAsName();
    InvalidateRect(hwnd_, nullptr, TRUE);
    if (hwnd_) NameForReaders(hwnd_, name, ReaderValue::WindowText);
}

void CMyHotKeyCtrl::Detach() {
    if (!hwnd_) return;
    RemoveWindowSubclass(hwnd_, &CMyHotKeyCtrl::SubclassProc, kSubclassId);
    hwnd_ = nullptr;
    windowText_.clear();
}

bool CMyHotKeyCtrl::Create(HWND parent, const Rect& bounds, int id, DWORD style) {
    HWND control = CreateWindowExA(0, kHotkeyControlClass, kWindowText, style | WS_BORDER, bounds.left, bounds.top,
                                   bounds.Width(), bounds.Height(), parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    return control && Attach(control);
}

void CMyHotKeyCtrl::SetHotKey(int key, int modifiers) {
    recorder_.key = key & 0xFFFF;
    recorder_.modifiers = modifiers & 0xFFFF;
    ShowTextAsName();
}

void CMyHotKeyCtrl::Changed(bool notify) {
    // Readers hear the new combination as the control's value.
    if (ShowTextAsName()) NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd_, OBJID_CLIENT, CHILDID_SELF);
    if (notify) SendMessageA(GetParent(hwnd_), HotkeyUpdateMessage(), 0, 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

bool CMyHotKeyCtrl::OnLeftButtonUp(const MouseEvent&) {
    SetFocus(hwnd_);
    return false;
}

bool CMyHotKeyCtrl::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        // Drawn into a device context it is given too, as by PrintWindow.
        case WM_PRINTCLIENT:
            PaintTo(reinterpret_cast<HDC>(wParam));
            result = 0;
            return true;
        case WM_GETDLGCODE: {
            // Tab and Shift+Tab move on through the dialog as from any other control: recorded, they
            // would hold a keyboard user in the box and change the hotkey on the way. Every other key,
            // Escape and Tab with Ctrl or Alt among them, is one to record.
            const MSG* key = reinterpret_cast<const MSG*>(lParam);
            const bool movesOn = key && key->message == WM_KEYDOWN && key->wParam == VK_TAB &&
                                 GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
            result = movesOn ? 0 : DLGC_WANTALLKEYS;
            return true;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(hwnd_, nullptr, TRUE);
            return false;
        default: return false;
    }
}

void CMyHotKeyCtrl::OnKeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const int key = static_cast<int>(wParam);
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
        // One recording per press, however long the key is held.
        if (!(lParam & 0x40000000)) Changed(recorder_.RecordKeyDown(key, HeldNow()));
    } else if (message == WM_KEYUP || message == WM_SYSKEYUP) {
        if (recorder_.RecordKeyUp(key, HeldNow())) Changed(true);
    }
}

bool CMyHotKeyCtrl::OnPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd_, &paint);
    PaintTo(dc);
    EndPaint(hwnd_, &paint);
    return true;
}

void CMyHotKeyCtrl::PaintTo(HDC dc) {
    const std::string text = ShownText();
    const bool focused = GetFocus() == hwnd_;
    ScopedBrush brush(CreateSolidBrush(GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_MENU)));
    SetTextColor(dc, GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    RECT client{};
    GetClientRect(hwnd_, &client);
    {
        SelectionScope brushScope(dc, brush.Get());
        SelectionScope penScope(dc, GetStockObject(NULL_PEN));
        // A null pen leaves out the last row and column: one more pixel each way covers them.
        Rectangle(dc, client.left, client.top, client.right + 1, client.bottom + 1);
    }
    const UINT dpi = GetDpiForWindow(hwnd_);
    // A margin at the sides; the text is centred in the whole height, so a tall scale's
    // descenders are not cut off by the margin.
    const int margin = ScaledForDpi(3, dpi);
    RECT inner{client.left + margin, client.top, client.right - margin, client.bottom};
    DrawFittedText(dc, inner, text, dpi);
}

namespace {

FontSpec HotkeyFont() {
    FontSpec font;
    font.face = "Microsoft Sans Serif";
    font.size = kHotkeyTextPoints;
    return font;
}

}  // namespace

int HotkeyTextHeight(HDC dc, const RECT& inner, const std::string& text, UINT dpi) {
    const int full = MulDiv(kHotkeyTextPoints, static_cast<int>(dpi ? dpi : kBaseDpi), 72);
    const FontSpec font = HotkeyFont();
    const std::wstring wide = Widen(text);
    // Its lines keep a little air above and below, so no descender touches the edge.
    const int air = ScaledForDpi(1, dpi);
    const int roomWidth = inner.right - inner.left;
    const int roomHeight = inner.bottom - inner.top - 2 * air;
    // The largest height up to the full one at which the text fits the room on one line; a text
    // too long at any height is cut with an ellipsis at the full size.
    for (int height = full; height > 0; --height) {
        const LOGFONTW description = DescribeFont(font, height);
        ScopedFont probe(CreateFontIndirectW(&description));
        SelectionScope selected(dc, probe.Get());
        RECT measured = inner;
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        if (measured.right - measured.left <= roomWidth && measured.bottom - measured.top <= roomHeight) return height;
    }
    return full;
}

void CMyHotKeyCtrl::DrawFittedText(HDC dc, RECT inner, const std::string& text, UINT dpi) {
    // The description puts the previous font back when it goes, before the paint ends.
    FontSpec font = HotkeyFont();
    CreateFont(font, HotkeyTextHeight(dc, inner, text, dpi));
    Select(font, dc);
    SetBkMode(dc, TRANSPARENT);
    const std::wstring wide = Widen(text);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &inner, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

LRESULT CALLBACK CMyHotKeyCtrl::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR selfPointer) {
    auto* self = reinterpret_cast<CMyHotKeyCtrl*>(selfPointer);
    if (message == WM_NCDESTROY) {
        self->Detach();
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }
    // Key messages are recorded here and then go on to the default processing.
    self->OnKeyMessage(message, wParam, lParam);
    LRESULT result = 0;
    if (self->Dispatch(message, wParam, lParam, result)) return result;
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace zelk
