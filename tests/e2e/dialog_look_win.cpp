/*
 * Checks the look of a dialog from outside and saves pictures of windows. Descendants gathers
 * every child window at any depth, and both other functions use it. MisfitControls creates a
 * DialogFont once per call and walks every visible descendant. It checks each control's screen
 * rectangle against its parent's client area, then, by class and style, compares the text's
 * measured extent with the room left after fixed allowances. SaveScreenshot writes a BMP only when
 * ZELK_SCREENSHOTS is set, and waits for all pending painting first.
 */
#include "dialog_look_win.h"

#include <algorithm>
#include <cstdlib>

#include "launcher_driver.h"
#include "zelk_harness.h"

namespace zelk::e2e {
namespace {

// EnumChildWindows also visits grandchildren, so the list holds the whole tree; returning TRUE
// keeps the enumeration going.
BOOL CALLBACK CollectDescendant(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// Asked wide: a control of another process answers a narrow question with its first character
// only under Wine.
std::string ComboSelectionText(HWND combo) {
    const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) return {};
    wchar_t wide[256] = {};
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // A text of 255 characters or more would not fit the buffer with its terminator, so it yields
    // an empty string and the caller skips the check.
    if (length == CB_ERR || length >= 255) return {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide));
    char text[512] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof(text), nullptr, nullptr);
    return text;
}

// The dialogs' font: 8-point "MS Shell Dlg" at the screen's resolution, as their templates ask.
class DialogFont {
public:
    DialogFont() : dc_(GetDC(nullptr)) {
        // A negative height asks for the character height: at 96 DPI, MulDiv(8, 96, 72) rounds
        // 10.67 to 11, so -11; at 192 DPI it is -21.
        font_ = CreateFontA(-MulDiv(8, GetDeviceCaps(dc_, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_DONTCARE, "MS Shell Dlg");
        // The old object is kept so the destructor can select it back before deleting the font,
        // since a font still selected into a DC must not be deleted.
        previous_ = SelectObject(dc_, font_);
    }
    ~DialogFont() {
        SelectObject(dc_, previous_);
        DeleteObject(font_);
        ReleaseDC(nullptr, dc_);
    }
    DialogFont(const DialogFont&) = delete;
    DialogFont& operator=(const DialogFont&) = delete;

    // The text's extent on one line.
    SIZE Line(const std::string& text) const {
        RECT r{0, 0, 0, 0};
        DrawTextA(dc_, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
        return SIZE{r.right, r.bottom};
    }
    // The text's extent broken into lines at most `width` wide.
    SIZE Wrapped(const std::string& text, int width) const {
        RECT r{0, 0, width, 0};
        DrawTextA(dc_, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK);
        return SIZE{r.right, r.bottom};
    }

private:
    HDC dc_;
    HFONT font_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// Produces lines such as: control 1043 (Button) "Columns".
std::string Describe(HWND control, const std::string& text) {
    return "control " + std::to_string(GetDlgCtrlID(control)) + " (" + WindowClass(control) + ") \"" + text + "\"";
}

}  // namespace

std::vector<HWND> Descendants(HWND window) {
    std::vector<HWND> found;
    EnumChildWindows(window, &CollectDescendant, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::vector<std::string> MisfitControls(HWND dialog) {
    DialogFont font;
    // Widths taken off a control before its text: the check box or radio mark, and the combo box's
    // arrow.
    const int checkMark = GetSystemMetrics(SM_CXMENUCHECK) + 4;
    const int comboArrow = GetSystemMetrics(SM_CXVSCROLL) + 6;
    std::vector<std::string> misfits;
    for (HWND control : Descendants(dialog)) {
        if (!IsWindowVisible(control)) continue;
        const std::string text = WindowText(control);
        const std::string className = WindowClass(control);
        HWND parent = GetParent(control);
        RECT room{};
        GetClientRect(parent, &room);
        // Maps the parent's client rectangle to screen coordinates so it compares with the
        // control's rectangle from GetWindowRect.
        MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&room), 2);
        RECT r{};
        GetWindowRect(control, &r);
        // A combo box's window reaches down over its drop-down list's height.
        const bool combo = className == "ComboBox";
        if (r.left < room.left || r.top < room.top || r.right > room.right || (!combo && r.bottom > room.bottom))
            misfits.push_back(Describe(control, text) + ": runs past its parent");
        RECT client{};
        GetClientRect(control, &client);
        // The client rectangle starts at 0,0, so its right and bottom are the width and height.
        const int width = client.right;
        const int height = client.bottom;
        const LONG style = GetWindowLongA(control, GWL_STYLE);
        auto tooWide = [&](int need, int have) {
            if (need > have)
                misfits.push_back(Describe(control, text) + ": text " + std::to_string(need) + " px in " +
                                  std::to_string(have) + " px");
        };
        if (className == "Button" && !text.empty()) {
            const LONG type = style & BS_TYPEMASK;
            const int textWidth = font.Line(text).cx;
            if (type == BS_GROUPBOX) tooWide(textWidth, width - 16);
            else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                     type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE) {
                if (style & BS_MULTILINE) {
                    // Multiline buttons wrap, so their wrapped height is what must fit the
                    // control's height.
                    const SIZE wrapped = font.Wrapped(text, width - checkMark);
                    tooWide(wrapped.cy, height);
                } else {
                    tooWide(textWidth, width - checkMark);
                }
            } else if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
                tooWide(textWidth, width - 6);
            }
        } else if (className == "Static" && !text.empty()) {
            const LONG type = style & SS_TYPEMASK;
            if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) {
                const SIZE wrapped = font.Wrapped(text, width);
                // DrawText does not break inside a single word, so the wrapped width can still
                // exceed the width given.
                tooWide(wrapped.cx, width);
                if (wrapped.cy > height)
                    misfits.push_back(Describe(control, text) + ": " + std::to_string(wrapped.cy) + " px of lines in " +
                                      std::to_string(height) + " px");
            } else if (type == SS_LEFTNOWORDWRAP) {
                tooWide(font.Line(text).cx, width);
            }
        } else if (combo && (style & 3) == CBS_DROPDOWNLIST) {
            const std::string shown = ComboSelectionText(control);
            if (!shown.empty()) {
                const int need = font.Line(shown).cx;
                if (need > width - comboArrow)
                    misfits.push_back(Describe(control, shown) + ": item " + std::to_string(need) + " px in " +
                                      std::to_string(width - comboArrow) + " px");
            }
        }
    }
    return misfits;
}

void SaveScreenshot(HWND window, const std::string& name) {
    const char* folder = std::getenv("ZELK_SCREENSHOTS");
    if (!folder || !window) return;
    // Forces the window and all its controls to repaint now, so the wait below starts from a full
    // repaint.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Painted once neither the window nor any control in it has anything left to paint.
    WaitUntil(
        [&] {
            std::vector<HWND> all = Descendants(window);
            all.push_back(window);
            // GetUpdateRect returns nonzero while a window still has an area waiting to be
            // painted.
            return std::none_of(all.begin(), all.end(), [](HWND w) { return GetUpdateRect(w, nullptr, FALSE) != FALSE; });
        },
        kShowTimeoutMs);
    const Rect r = RectOf(window);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = r.Width();
    // A positive height makes the DIB bottom-up, which is the row order the BMP file stores.
    info.bmiHeader.biHeight = r.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    // Copies whatever the screen shows at the window's rectangle, including anything that covers
    // it.
    BitBlt(memory, 0, 0, r.Width(), r.Height(), screen, r.left, r.top, SRCCOPY);
    SelectObject(memory, previous);
    // BMP rows are padded to a multiple of 4 bytes: a width of 101 gives 303 bytes, rounded up to
    // 304.
    const DWORD rowSize = (static_cast<DWORD>(r.Width()) * 3 + 3) & ~3u;
    const DWORD dataSize = rowSize * static_cast<DWORD>(r.Height());
    BITMAPFILEHEADER header{};
    // The bitmap file signature; pixel data starts right after the two headers, with no colour
    // table at 24 bits.
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof(header) + sizeof(info.bmiHeader);
    header.bfSize = header.bfOffBits + dataSize;
    std::string content(reinterpret_cast<const char*>(&header), sizeof(header));
    content.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(info.bmiHeader));
    content.append(static_cast<const char*>(bits), dataSize);
    WriteTextFile(std::string(folder) + "\\" + name + ".bmp", content);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

}  // namespace zelk::e2e
