// The GDI side of FontSpec: creating the font its description names, selecting it into a device
// context and back, and finding the largest height at which texts fit a width.
//
// Including <windows.h> turns the name CreateFont into CreateFontA; these functions live in
// namespace zelk and take a FontSpec first, so calls read the same either way.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/geometry.h"
#include "theme/font_spec.h"

namespace zelk {

// The LOGFONT the description gives for a pixel height: every field 0 except height (-h, or the
// size in points at the desktop's vertical resolution when h is 0), weight (700 bold, else 100),
// italic, the character set (DEFAULT_CHARSET) and the face (FaceNameUnits).
LOGFONTW DescribeFont(const FontSpec& font, int pixelHeight);

// Creates the font once: false, leaving the existing font alone, when the description already holds one
// (delete it first), or when GDI refuses.
bool CreateFont(FontSpec& font, int pixelHeight);
// Whether the last CreateFont succeeded and the font has not been deleted since.
bool IsFontCreated(const FontSpec& font);
HFONT FontHandle(const FontSpec& font);
// Selects the font into `dc`, remembering the font it replaces there.
void Select(FontSpec& font, HDC dc);
// Puts the remembered font back into `dc`.
void Restore(FontSpec& font, HDC dc);
// Deletes the GDI font (putting back the font it replaced if it is still selected).
void DeleteFont(FontSpec& font);

// The largest height trunc(base * pct * 0.01f), pct from 100 down to 2 and base = min(maximum,
// rect height), at which every text measured on one line is no wider than `rect`; -1 when none.
// Measures with fonts of its own, so the description's own font is left as it is. With a `scale`
// other than 100 % the rectangle and maximum are pixels at that scale, and the height is the one
// fitted at 100 % scaled (FitScaledFontHeight).
int FitFontHeight(const FontSpec& font, HDC dc, const Rect& rect, const std::vector<std::string>& texts,
                  int maximum, DisplayScale scale = {});
int FitFontHeight(const FontSpec& font, HDC dc, const Rect& rect, const std::string& text, int maximum);

struct FontPrepareArgs {
    HDC dc = nullptr;
    std::optional<Rect> rect;  // with a text: the size is fitted to it first
    std::string face;
    int size = 10;
    bool bold = false;
    bool italics = false;
    std::optional<std::string> text;
};

// Replaces the description, fits the size to the rectangle when both a rectangle and a text are
// given, creates the font with the size read as points and selects it into the device context,
// which is remembered so the description restores its font there when it goes away.
void Prepare(FontSpec& font, const FontPrepareArgs& args);

}  // namespace zelk
