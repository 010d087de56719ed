#include "theme/font_spec_win.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "framework/handles_win.h"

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

FontGdiState& StateOf(FontSpec& font) {
    if (!font.gdi) font.gdi = FontGdiStatePtr(new FontGdiState, FontGdiStateDeleter{&ReleaseState});
    return *font.gdi;
}

int DesktopPixelsPerInchY() {
    WindowDC desktop(GetDesktopWindow());
    return GetDeviceCaps(desktop.Get(), LOGPIXELSY);
}

int TextLength(const std::string& text) {
    return static_cast<int>(std::min<size_t>(text.size(), INT_MAX));
}

}  // namespace

LOGFONTA DescribeFont(const FontSpec& font, int pixelHeight) {
    LOGFONTA description{};
    description.lfHeight = pixelHeight != 0 ? -pixelHeight : -MulDiv(font.size, DesktopPixelsPerInchY(), 72);
    description.lfWeight = font.bold ? 700 : 100;
    description.lfItalic = font.italics ? 1 : 0;
    const size_t length = std::min(font.face.size(), sizeof(description.lfFaceName) - 1);
    std::memcpy(description.lfFaceName, font.face.data(), length);
    return description;
}

bool CreateFont(FontSpec& font, int pixelHeight) {
    FontGdiState& state = StateOf(font);
    state.created = false;
    if (state.font) return false;
    const LOGFONTA description = DescribeFont(font, pixelHeight);
    state.font.Reset(CreateFontIndirectA(&description));
    state.created = state.font.IsValid();
    return state.created;
}

bool IsFontCreated(const FontSpec& font) { return font.gdi && font.gdi->created; }

HFONT FontHandle(const FontSpec& font) { return font.gdi ? font.gdi->font.Get() : nullptr; }

void Select(FontSpec& font, HDC dc) {
    FontGdiState& state = StateOf(font);
    HGDIOBJ replaced = SelectObject(dc, state.font.Get());
    if (replaced && replaced != HGDI_ERROR && replaced != state.font.Get()) {
        state.dc = dc;
        state.previous = replaced;
    }
}

void Restore(FontSpec& font, HDC dc) {
    if (!font.gdi || !font.gdi->previous) return;
    SelectObject(dc, font.gdi->previous);
    font.gdi->previous = nullptr;
}

void DeleteFont(FontSpec& font) {
    if (!font.gdi) return;
    PutPreviousBack(*font.gdi);
    font.gdi->font.Reset();
    font.gdi->created = false;
}

int FitFontHeight(const FontSpec& font, HDC dc, const Rect& rect, const std::vector<std::string>& texts,
                  int maximum) {
    const int width = rect.Width();
    return FitFontHeightByPercent(maximum, rect.Height(), [&](int height) {
        const LOGFONTA description = DescribeFont(font, height);
        ScopedFont probe(CreateFontIndirectA(&description));
        SelectionScope selected(dc, probe.Get());
        for (const std::string& text : texts) {
            SetBkMode(dc, TRANSPARENT);
            RECT measured{rect.left, rect.top, rect.right, rect.bottom};
            DrawTextA(dc, text.data(), TextLength(text), &measured, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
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
    PutPreviousBack(state);
    state.dc = args.dc;
    DeleteFont(font);
    font.face = args.face;
    font.italics = args.italics;
    font.size = args.size;
    font.bold = args.bold;
    if (args.rect && args.text) font.size = FitFontHeight(font, args.dc, *args.rect, *args.text, font.size);
    CreateFont(font, 0);
    Select(font, args.dc);
}

}  // namespace zelk
