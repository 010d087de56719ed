/*
 * Implements the GDI operations on a FontSpec, keeping each font's GDI font and selection
 * bookkeeping in a FontGdiState. StateOf creates that state on first use, and its deleter puts any
 * replaced font back before the state goes. Select records which font it displaced and in which
 * device context; Restore, DeleteFont and the release path put that font back. FitFontHeight
 * measures with short-lived probe fonts, while Prepare chains deletion, optional fitting, creation
 * and selection.
 */
#include "theme/font_spec_win.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

#include "framework/handles_win.h"
#include "framework/wide_text_win.h"

namespace zelk {

// The GDI half of a FontSpec. `dc` is where the font is selected (by Select or Prepare) and
// `previous` the font it replaced there; both are cleared when that font is put back.
struct FontGdiState {
    ScopedFont font;
    bool created = false;
    HDC dc = nullptr;
    HGDIOBJ previous = nullptr;
};

namespace {

void PutPreviousBack(FontGdiState& state) {
    if (state.dc && state.previous) SelectObject(state.dc, state.previous);
    state.previous = nullptr;
}

void ReleaseState(FontGdiState* state) {
    // A font must leave its device context before it is deleted.
    PutPreviousBack(*state);
    delete state;
}

// The ReleaseState deleter also runs when the FontSpec is destroyed or copy-assigned, since both
// drop `gdi`.
FontGdiState& StateOf(FontSpec& font) {
    if (!font.gdi) font.gdi = FontGdiStatePtr(new FontGdiState, FontGdiStateDeleter{&ReleaseState});
    return *font.gdi;
}

// Vertical dots per inch of the desktop, used to turn point sizes into pixels.
int DesktopPixelsPerInchY() {
    WindowDC desktop(GetDesktopWindow());
    return GetDeviceCaps(desktop.Get(), LOGPIXELSY);
}

// DrawTextW takes an int count, so longer texts are clamped to INT_MAX.
int TextLength(const std::wstring& text) {
    return static_cast<int>(std::min<size_t>(text.size(), INT_MAX));
}

}  // namespace

LOGFONTW DescribeFont(const FontSpec& font, int pixelHeight) {
    LOGFONTW description{};
    // A negative lfHeight asks GDI for a character height rather than a cell height. Example: 10
    // points at 96 dpi gives MulDiv(10, 96, 72) = 13, so lfHeight is -13.
    description.lfHeight = pixelHeight != 0 ? -pixelHeight : -MulDiv(font.size, DesktopPixelsPerInchY(), 72);
    description.lfWeight = font.bold ? 700 : 100;
    description.lfItalic = font.italics ? 1 : 0;
    // No fixed character set: the font of the face that covers the text's script is chosen, and
    // the system's font linking fills in what the face lacks (CJK, emoji).
    description.lfCharSet = DEFAULT_CHARSET;
    const std::u16string face = FaceNameUnits(font.face);
    static_assert(sizeof(wchar_t) == sizeof(char16_t) && std::size(LOGFONTW{}.lfFaceName) > kFaceNameUnits);
    // No terminator is copied: the LOGFONTW was zeroed and the face is at most 31 units, so the
    // zero after it is already there.
    std::memcpy(description.lfFaceName, face.data(), face.size() * sizeof(char16_t));
    return description;
}

bool CreateFont(FontSpec& font, int pixelHeight) {
    FontGdiState& state = StateOf(font);
    // This is cleared first, so a refused second call leaves IsFontCreated false even though the
    // earlier font is still held.
    state.created = false;
    if (state.font) return false;
    const LOGFONTW description = DescribeFont(font, pixelHeight);
    state.font.Reset(CreateFontIndirectW(&description));
    state.created = state.font.IsValid();
    return state.created;
}

bool IsFontCreated(const FontSpec& font) { return font.gdi && font.gdi->created; }

HFONT FontHandle(const FontSpec& font) { return font.gdi ? font.gdi->font.Get() : nullptr; }

void Select(FontSpec& font, HDC dc) {
    FontGdiState& state = StateOf(font);
    HGDIOBJ replaced = SelectObject(dc, state.font.Get());
    // The replaced font is recorded only if it is a real object other than this font. Reselecting
    // the same font would otherwise record itself as the font to put back.
    if (replaced && replaced != HGDI_ERROR && replaced != state.font.Get()) {
        state.dc = dc;
        state.previous = replaced;
    }
}

// This puts the font back into the given `dc`, not the recorded one. Clearing `previous` keeps
// DeleteFont and release from selecting it a second time.
void Restore(FontSpec& font, HDC dc) {
    if (!font.gdi || !font.gdi->previous) return;
    SelectObject(dc, font.gdi->previous);
    font.gdi->previous = nullptr;
}

void DeleteFont(FontSpec& font) {
    if (!font.gdi) return;
    // The font leaves the device context before it is deleted, so the context never holds a
    // deleted font.
    PutPreviousBack(*font.gdi);
    font.gdi->font.Reset();
    font.gdi->created = false;
}

int FitFontHeight(const FontSpec& font, HDC dc, const Rect& rect, const std::vector<std::string>& texts, int maximum,
                  DisplayScale scale) {
    std::vector<std::wstring> wide;
    wide.reserve(texts.size());
    // The texts are converted once here, not for every height tried.
    for (const std::string& text : texts) wide.push_back(Widen(text));
    return FitScaledFontHeight(scale, maximum, rect.Width(), rect.Height(), [&](int height, int width) {
        const LOGFONTW description = DescribeFont(font, height);
        ScopedFont probe(CreateFontIndirectW(&description));
        SelectionScope selected(dc, probe.Get());
        for (const std::wstring& text : wide) {
            SetBkMode(dc, TRANSPARENT);
            RECT measured{0, 0, width, rect.Height()};
            // DT_CALCRECT measures without drawing, and with DT_SINGLELINE it widens `measured` to
            // the text's full width. If any text is wider than `width`, that height is rejected.
            // An empty text list fits at the first height tried.
            DrawTextW(dc, text.data(), TextLength(text), &measured, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            if (measured.right - measured.left > width) return false;
        }
        return true;
    });
}

int FitFontHeight(const FontSpec& font, HDC dc, const Rect& rect, const std::string& text, int maximum) {
    return FitFontHeight(font, dc, rect, std::vector<std::string>{text}, maximum);
}

void Prepare(FontSpec& font, const FontPrepareArgs& args) {
    FontGdiState& state = StateOf(font);
    // This must happen before `state.dc` is replaced, because PutPreviousBack restores into the
    // recorded context.
    PutPreviousBack(state);
    state.dc = args.dc;
    DeleteFont(font);
    font.face = args.face;
    font.italics = args.italics;
    font.size = args.size;
    font.bold = args.bold;
    // The fitted height becomes the new `size`, with the old size as the maximum.
    if (args.rect && args.text) font.size = FitFontHeight(font, args.dc, *args.rect, *args.text, font.size);
    CreateFont(font, 0);
    Select(font, args.dc);
}

}  // namespace zelk
