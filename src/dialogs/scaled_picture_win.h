// A dialog picture at the display scale of its window: the drawing for 100 % as it is at 100 %,
// else the drawing for 300 % reduced by area averaging to the size the scale asks, so the picture
// is as sharp as the text beside it at every scale.
#pragma once

#include <windows.h>

#include "framework/handles_win.h"

namespace zelk {

// `baseId` and `largeId` name the two drawings (bitmap resources of the program); the result is
// the 100 % drawing's size scaled to `dpi`. Null when a drawing does not load.
ScopedBitmap LoadScaledPicture(int baseId, int largeId, UINT dpi);

// The width and height of a bitmap; 0 x 0 for none.
SIZE BitmapSize(HBITMAP bitmap);

}  // namespace zelk
