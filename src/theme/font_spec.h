// A font description carried by label styles, the launcher window and the hotkey control.
//
// This header is portable: the description (face, bold, italics, size) and the pure height-fitting
// loop live here. The GDI side (creating the font from the description, selecting it into a
// device context, measuring texts, Prepare) is Windows-only and lives in font_spec_win.*; it keeps
// its font object and the device-context bookkeeping in the opaque FontGdiState below, which it
// defines. Copies carry the description only: a stored or copied FontSpec never shares a GDI font.
//
// The Windows side adds the GDI operations (CreateFont, Select, Restore, DeleteFont, FitFontHeight,
// Prepare) in a `#ifdef _WIN32` block of this class or in font_spec_win.h; FitFontHeight runs
// FitFontHeightByPercent with a measuring function that uses the device context.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/display_scale.h"

namespace zelk {

// The GDI font, the font it replaced in a device context, that device context and whether the last
// creation succeeded. Defined by the Windows side (font_spec_win.cpp), which creates it together
// with its release function (restore the replaced font into the recorded device context, then
// delete the font), so portable code never needs the definition.
struct FontGdiState;
struct FontGdiStateDeleter {
    void (*release)(FontGdiState* state) = nullptr;
    void operator()(FontGdiState* state) const noexcept {
        if (release) release(state);
    }
};
using FontGdiStatePtr = std::unique_ptr<FontGdiState, FontGdiStateDeleter>;

class FontSpec {
public:
    FontSpec() = default;
    FontSpec(std::string faceName, int pointSize, bool isBold, bool isItalic)
        : face(std::move(faceName)), bold(isBold), italics(isItalic), size(pointSize) {}

    FontSpec(const FontSpec& other) : face(other.face), bold(other.bold), italics(other.italics), size(other.size) {}
    // Takes over the description; a font this object had created is released, not kept.
    FontSpec& operator=(const FontSpec& other) {
        if (this != &other) {
            gdi.reset();
            face = other.face;
            bold = other.bold;
            italics = other.italics;
            size = other.size;
        }
        return *this;
    }
    FontSpec(FontSpec&&) noexcept = default;
    FontSpec& operator=(FontSpec&&) noexcept = default;
    ~FontSpec() = default;

    // Same description; the GDI state does not take part.
    bool SameDescription(const FontSpec& other) const {
        return face == other.face && bold == other.bold && italics == other.italics && size == other.size;
    }

    std::string face = "Arial";
    bool bold = false;
    bool italics = false;
    int size = 10;  // points; used when a font is created without an explicit pixel height

    // Win32 side only (null while the description is merely stored, and always null natively).
    FontGdiStatePtr gdi;
};

// The height search of FitFontHeight without a device context. base is the smaller of `maximum`
// and `rectHeight`; heights trunc(base * pct * 0.01f) are tried for pct = 100 down to 2 (the
// single-precision 0.01 makes the first try base - 1 for most bases), and the first height at
// which `fits` says every text fits the rectangle's width is returned; -1 when none does.
int FitFontHeightByPercent(int maximum, int rectHeight, const std::function<bool(int height)>& fits);

// The same search for a rectangle `rectWidth` x `rectHeight` pixels at `scale`: the height is
// fitted at 100 % (the rectangle and `maximum` unscaled; INT_MAX stays unbounded) and scaled, so
// a caption at 200 % is its 100 % self twice over rather than fitted afresh to the larger box
// (hinting makes small sizes relatively wider, which shrinks them more). Should the scaled height
// not fit the scaled width, the next smaller that does is taken. `fits(height, width)` says
// whether every text at `height` pixels is at most `width` wide. At 100 % it is exactly
// FitFontHeightByPercent; -1 when nothing fits.
int FitScaledFontHeight(DisplayScale scale, int maximum, int rectWidth, int rectHeight,
                        const std::function<bool(int height, int width)>& fits);

// The face name as a LOGFONT holds it: UTF-16, at most 31 units (the field's 32 with the closing
// zero), cut before a character that would not fit whole, so no surrogate pair is halved.
inline constexpr size_t kFaceNameUnits = 31;
std::u16string FaceNameUnits(std::string_view face);

}  // namespace zelk
