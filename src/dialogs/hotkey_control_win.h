// CMyHotKeyCtrl: records a key combination for the activation hotkey and shows it as text. It is
// placed by a dialog template through its window class and then attached to its object, which
// receives the window's messages until the window dies.
#pragma once

#include <windows.h>

#include <string>

#include "dialogs/hotkey_recorder.h"
#include "dialogs/hotkey_text.h"
#include "framework/geometry.h"
#include "framework/message_target_win.h"

namespace zelk {

inline constexpr const char* kHotkeyControlClass = "MFCMyHotKeyCtrl_toviraSoftware";

// "MyHotkeyCtrl_UpdateMessage", registered on first use.
UINT HotkeyUpdateMessage();

// The system's name of a virtual key as the key is labelled: its scan code, with the extended-key
// flag for the keys that carry it, named by the keyboard layout.
std::string SystemKeyName(int virtualKey);
// A key name the layout gives, first character upper case and the rest lower case in every
// script ("ПРОБЕЛ" becomes "Пробел"), as UTF-8.
std::string RecasedKeyName(std::wstring name);
// HotkeyText with the system's key names.
std::string HotkeyTextOf(int key, int modifiers);

// The control's text is this many points high at the scale of its window, less when a long text
// would not fit its width or the control is too low for its lines.
inline constexpr int kHotkeyTextPoints = 9;
// The pixel height the control draws `text` at inside `inner` at `dpi` (96 when 0).
int HotkeyTextHeight(HDC dc, const RECT& inner, const std::string& text, UINT dpi);

class CMyHotKeyCtrl final : public MessageTarget {
public:
    // Registers the window class once; throws std::runtime_error when that fails.
    CMyHotKeyCtrl();
    ~CMyHotKeyCtrl() override;

    // Takes over a control that a dialog template created with the class.
    bool Attach(HWND control);
    // Creates the control as a child of `parent` with a border.
    bool Create(HWND parent, const Rect& bounds, int id, DWORD style);
    HWND Hwnd() const { return hwnd_; }

    void SetHotKey(int key, int modifiers);
    int Key() const { return static_cast<unsigned short>(recorder_.key); }
    int Modifiers() const { return static_cast<unsigned short>(recorder_.modifiers); }
    void SetInvalidCombinations(unsigned char combinations) { recorder_.invalidCombinations = combinations; }
    // What a screen reader calls the control (its label) and the text it shows while no key is
    // chosen, both in the user's language; the combination shown is the control's value.
    void SetReaderTexts(const std::string& name, const std::string& none);

protected:
    bool OnPaint() override;
    bool OnLeftButtonUp(const MouseEvent&) override;
    bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);
    void Detach();
    void OnKeyMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Changed(bool notify);
    // True when the text changed.
    bool ShowTextAsName();
    void PaintTo(HDC dc);
    static void DrawFittedText(HDC dc, RECT inner, const std::string& text, UINT dpi);

    // The text shown: the combination, or the text for none.
    std::string ShownText() const;

    HWND hwnd_ = nullptr;
    HotkeyRecorder recorder_;
    std::string none_ = "None";
    std::string windowText_;
};

}  // namespace zelk
