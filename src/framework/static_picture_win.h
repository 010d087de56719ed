// A bitmap shown in a static picture control (SS_BITMAP) and owned here. Under Wine the control does
// not free a bitmap named in a dialog template when it goes (about 110 KB stayed behind per dialog),
// and no control frees a bitmap it was handed, so the picture is loaded and freed by its dialog.
#pragma once

#include <windows.h>

#include "framework/handles_win.h"

namespace zelk {

class StaticPicture {
public:
    StaticPicture() = default;
    ~StaticPicture() { TakeBack(); }
    StaticPicture(const StaticPicture&) = delete;
    StaticPicture& operator=(const StaticPicture&) = delete;

    // Loads the bitmap resource and shows it in `control`; false when it does not load.
    bool Show(HWND control, int bitmapId);
    // Shows `bitmap`, which it keeps from now on, in `control` (the one shown before is taken
    // back); false for no bitmap or no control.
    bool Show(HWND control, ScopedBitmap bitmap);
    // Takes the picture out of the control (call it before the control goes): a control that made
    // itself a copy of the bitmap hands the copy back, and it is freed with it.
    void TakeBack();

private:
    HWND control_ = nullptr;
    ScopedBitmap bitmap_;
};

}  // namespace zelk
