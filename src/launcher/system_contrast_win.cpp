/*
 * Reads the system's high-contrast flag and colours and keeps the ContrastLook derived from them,
 * so the window only rebuilds its look when Refresh reports a change.
 */
#include "launcher/system_contrast_win.h"

namespace zelk {

SystemColors ReadSystemColors() {
    SystemColors colors;
    colors.window = GetSysColor(COLOR_WINDOW);
    colors.windowText = GetSysColor(COLOR_WINDOWTEXT);
    colors.highlight = GetSysColor(COLOR_HIGHLIGHT);
    colors.highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    colors.grayText = GetSysColor(COLOR_GRAYTEXT);
    return colors;
}

bool HighContrastOn() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

bool SystemContrast::Refresh() {
    std::optional<ContrastLook> now;
    // Without a modeOn function, or with the mode off, the look becomes empty.
    if (modeOn_ && modeOn_()) now = ContrastLookOf(ReadSystemColors(), kKeyColor);
    if (now == look_) return false;
    look_ = now;
    return true;
}

bool SystemContrast::MayChange(UINT message, WPARAM wParam) {
    // WM_SETTINGCHANGE counts only for the high-contrast setting; other setting changes are
    // ignored.
    return message == WM_SYSCOLORCHANGE || message == WM_THEMECHANGED ||
           (message == WM_SETTINGCHANGE && wParam == SPI_SETHIGHCONTRAST);
}

}  // namespace zelk
