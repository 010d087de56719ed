/*
 * Runs the tip window for a cell. Show makes the popup on first use and measures the text with the
 * font FontAt picks for the launcher's scale. It sizes the window to that text plus scaled padding
 * and the border, places it through CellTipRect on the cell's monitor and shows it without
 * activating it. OnPaint draws the stored text with the same font and padding, so the measured and
 * painted sizes agree. FontAt keeps one scaled copy of the system's interface font and makes it
 * again only when the DPI changes; Hide clears the entry and hides the window.
 */
#include "launcher/cell_tip_win.h"

#include "launcher/cell_tip.h"
#include "framework/wide_text_win.h"
#include "launcher/monitors_win.h"

namespace zelk {
namespace {

constexpr char kClassName[] = "ZelkCellTip";
constexpr int kPadding = 4;
constexpr UINT kTextFormat = DT_NOPREFIX | DT_LEFT | DT_TOP;

// The screen's vertical DPI, or the base DPI when no screen DC is available. It is the scale the
// stock interface font was made for.
int SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : DisplayScale::kBaseDpi;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace

HFONT CellTip::FontAt(DisplayScale scale) {
    // Same DPI as the last call: the scaled font is reused, or the stock font when none was made
    // because the scale matched the system's or scaling failed.
    if (fontDpi_ == scale.Dpi()) return font_ ? font_.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // The system's interface font is made for the system's scale; the tip shows at the launcher's.
    HFONT system = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW font{};
    font_.Reset();
    if (scale.Dpi() != SystemDpi() && GetObjectW(system, sizeof(font), &font) == sizeof(font)) {
        // Example: a height of -12 made for 96 DPI becomes -18 at 144 DPI.
        font.lfHeight = MulDiv(font.lfHeight, scale.Dpi(), SystemDpi());
        font_.Reset(CreateFontIndirectW(&font));
    }
    // Recorded even when no font was made, so a failed scaling is not tried again on every call
    // until the DPI changes.
    fontDpi_ = scale.Dpi();
    return font_ ? font_.Get() : system;
}

CellTip::~CellTip() { Destroy(); }

bool CellTip::EnsureWindow() {
    if (Hwnd()) return true;
    RegisterWindowClass(WindowClassArgs{kClassName, CS_DROPSHADOW, nullptr, LoadCursor(nullptr, IDC_ARROW), nullptr});
    return Create(WindowCreateArgs{kClassName, "", WS_POPUP | WS_BORDER,
                                   WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, Rect{0, 0, 1, 1}, nullptr});
}

void CellTip::Show(int entry, const std::string& text, const Rect& cellOnScreen, DisplayScale scale) {
    if (!EnsureWindow()) return;
    entry_ = entry;
    text_ = text;
    scale_ = scale;
    RECT measured{0, 0, 0, 0};
    {
        HDC dc = GetDC(Hwnd());
        HGDIOBJ previous = SelectObject(dc, FontAt(scale_));
        const std::wstring wide = Widen(text_);
        // DT_CALCRECT only measures: it grows `measured` from 0,0 to the text's extent, line
        // breaks included, and draws nothing.
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &measured, kTextFormat | DT_CALCRECT);
        SelectObject(dc, previous);
        ReleaseDC(Hwnd(), dc);
    }
    // The border takes a pixel on each side.
    const int padding = scale_.Scale(kPadding);
    // Example: text measuring 100 by 16 at 150 %, with padding 6, gives a window 114 by 30.
    const int width = measured.right + 2 * padding + 2;
    const int height = measured.bottom + 2 * padding + 2;
    const Rect tip = CellTipRect(cellOnScreen, width, height, MonitorRectFor(cellOnScreen, true));
    SetWindowPos(Hwnd(), HWND_TOPMOST, tip.left, tip.top, tip.Width(), tip.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(Hwnd(), nullptr, TRUE);
}

void CellTip::Hide() {
    // Cleared before the window check, so Entry() reads -1 even when the window was never made.
    entry_ = -1;
    if (Hwnd() && IsWindowVisible(Hwnd())) ShowWindow(Hwnd(), SW_HIDE);
}

bool CellTip::OnPaint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(Hwnd(), &paint);
    RECT client{};
    GetClientRect(Hwnd(), &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_INFOBK));
    HGDIOBJ previous = SelectObject(dc, FontAt(scale_));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    const int padding = scale_.Scale(kPadding);
    RECT text{client.left + padding, client.top + padding, client.right - padding, client.bottom - padding};
    const std::wstring wide = Widen(text_);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &text, kTextFormat);
    SelectObject(dc, previous);
    EndPaint(Hwnd(), &paint);
    return true;
}

}  // namespace zelk
