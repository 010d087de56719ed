/*
 * Loads a bitmap or takes one over, hands it to a static control with STM_SETIMAGE, and keeps
 * owning it. TakeBack clears the control's image before a new picture is shown and when the object
 * goes, and it frees any copy the control hands back.
 */
#include "framework/static_picture_win.h"

#include <utility>

namespace zelk {

bool StaticPicture::Show(HWND control, int bitmapId) {
    return Show(control, ScopedBitmap(static_cast<HBITMAP>(LoadImageA(
                             GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR))));
}

bool StaticPicture::Show(HWND control, ScopedBitmap bitmap) {
    // The previous control is cleared first, so it no longer points at the old bitmap once bitmap_
    // takes the new one; on failure bitmap_ still holds what was passed and control_ stays null.
    TakeBack();
    bitmap_ = std::move(bitmap);
    if (!bitmap_ || !control) return false;
    control_ = control;
    SendMessageA(control_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap_.Get()));
    return true;
}

void StaticPicture::TakeBack() {
    if (!control_) return;
    if (IsWindow(control_)) {
        auto shown = reinterpret_cast<HBITMAP>(SendMessageA(control_, STM_SETIMAGE, IMAGE_BITMAP, 0));
        // A bitmap with alpha is copied by the control; the copy comes back here.
        if (shown && shown != bitmap_.Get()) DeleteObject(shown);
    }
    control_ = nullptr;
}

}  // namespace zelk
