#include "launcher/label_fonts_win.h"

#include "theme/font_spec_win.h"

namespace zelk {
namespace {

// Sizes change with the wheel and with themes; past these counts the caches start afresh rather
// than grow without end.
constexpr size_t kMaxFonts = 256;
constexpr size_t kMaxFits = 4096;

}  // namespace

HFONT LabelFonts::Font(const FontSpec& description, int pixelHeight) {
    FontKey key{Description{description.face, description.bold, description.italics, description.size}, pixelHeight};
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second.Get();
    const LOGFONTA logFont = DescribeFont(description, pixelHeight);
    ScopedFont font(CreateFontIndirectA(&logFont));
    HFONT handle = font.Get();
    if (handle) fonts_.emplace(std::move(key), std::move(font));
    return handle;
}

int LabelFonts::FitHeight(const FontSpec& description, HDC dc, const Rect& rect,
                          const std::vector<std::string>& texts, int maximum) {
    FitKey key{Description{description.face, description.bold, description.italics, description.size},
               rect.Width(), rect.Height(), maximum, texts};
    auto found = fits_.find(key);
    if (found != fits_.end()) return found->second;
    const int height = FitFontHeight(description, dc, rect, texts, maximum);
    fits_.emplace(std::move(key), height);
    return height;
}

void LabelFonts::Trim() {
    if (fonts_.size() > kMaxFonts) fonts_.clear();
    if (fits_.size() > kMaxFits) fits_.clear();
}

void LabelFonts::Clear() {
    fonts_.clear();
    fits_.clear();
}

}  // namespace zelk
