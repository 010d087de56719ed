#include "dialogs/dialog_scale.h"

#include "framework/display_scale.h"

namespace zelk {

int ScaledForDpi(int length, unsigned dpi) {
    // The launcher's own arithmetic, so a dialog and the launcher round alike.
    return DisplayScale(dpi > static_cast<unsigned>(DisplayScale::kMaxDpi) ? 0 : static_cast<int>(dpi)).Scale(length);
}

bool UsesLargePicture(unsigned dpi) { return dpi > kBaseDpi; }

}  // namespace zelk
