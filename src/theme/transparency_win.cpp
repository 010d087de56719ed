// Making the launcher window see-through where the theme leaves the key colour.
#include <windows.h>

#include "platform/windows_version_win.h"
#include "framework/geometry.h"
#include "framework/messenger.h"
#include "imaging/image_math.h"
#include "theme/theme_manager.h"

namespace zelk {

bool ThemeManager::ApplyTransparency(void* window, int maximumAlpha) {
    HWND hwnd = static_cast<HWND>(window);
    if (!hwnd) return false;
    const Theme* theme = GetActiveTheme();
    if (!theme || !theme->transparent) {
        SetWindowLongA(hwnd, GWL_EXSTYLE, GetWindowLongA(hwnd, GWL_EXSTYLE) & ~WS_EX_LAYERED);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        return true;
    }
    if (!originalExStyle_) originalExStyle_ = GetWindowLongA(hwnd, GWL_EXSTYLE);
    // The fade calls this on every step; an unchanged style need not cost a trip to the system.
    const LONG layered = *originalExStyle_ | WS_EX_LAYERED;
    if (GetWindowLongA(hwnd, GWL_EXSTYLE) != layered) SetWindowLongA(hwnd, GWL_EXSTYLE, layered);
    const std::uint8_t alpha = CappedAlpha(theme->alpha, maximumAlpha);
    if (!SetLayeredWindowAttributes(hwnd, kKeyColor, alpha, LWA_COLORKEY | LWA_ALPHA)) {
        if (binding_.messenger) {
            ShowLastError(*binding_.messenger);
        } else {
            ShowLastError();
        }
    }
    return true;
}

}  // namespace zelk
