// Lengths of what the dialogs draw or size themselves, at the display scale of their window: the
// system scales a dialog's template, Zelk its own pictures, icons, fonts and pixel distances.
// Pure arithmetic.
#pragma once

namespace zelk {

// The dots per inch of 100 %.
inline constexpr unsigned kBaseDpi = 96;

// `length` pixels at 100 % scaled to `dpi`, rounded to the nearest pixel (halves away from zero);
// `length` itself for a `dpi` of 0 (not known).
int ScaledForDpi(int length, unsigned dpi);

// The dialog pictures are drawn for 100 % and for this many times that.
inline constexpr int kLargePictureFactor = 3;

// Which drawing of a dialog picture to show at `dpi`: the 100 % one only at 100 % and below;
// otherwise the large one, reduced to the size the scale asks.
bool UsesLargePicture(unsigned dpi);

}  // namespace zelk
