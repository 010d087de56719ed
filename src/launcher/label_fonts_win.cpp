/*
 * Caches GDI fonts by description and pixel height, and caches fitted font heights by description,
 * box size, maximum, DPI and texts, so repeated paints skip creating fonts and measuring.
 * FitCellCaptions keeps one extra result, keyed on the grid's captions, so an unchanged grid skips
 * even building the text list. Each handle that Font returns comes from a ScopedFont held in
 * fonts_, which Trim and Clear empty.
 */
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
    // The key is only face, bold, italics and size plus the pixel height, so other FontSpec fields
    // do not tell fonts apart.
    if (found != fonts_.end()) return found->second.Get();
    const LOGFONTW logFont = DescribeFont(description, pixelHeight);
    ScopedFont font(CreateFontIndirectW(&logFont));
    HFONT handle = font.Get();
    // A failed creation is not cached, so the next call tries again and returns null again if it
    // fails.
    if (handle) fonts_.emplace(std::move(key), std::move(font));
    return handle;
}

int LabelFonts::FitHeight(const FontSpec& description, HDC dc, const Rect& rect,
                          const std::vector<std::string>& texts, int maximum, DisplayScale scale) {
    // The texts are part of the key, so each different caption set is measured again.
    FitKey key{Description{description.face, description.bold, description.italics, description.size},
               rect.Width(), rect.Height(), maximum, scale.Dpi(), texts};
    auto found = fits_.find(key);
    if (found != fits_.end()) return found->second;
    const int height = FitFontHeight(description, dc, rect, texts, maximum, scale);
    fits_.emplace(std::move(key), height);
    return height;
}

namespace {

bool SameCellCaptions(const CategoryItems& items, const std::vector<std::string>& texts) {
    size_t i = 0;
    for (const auto& [index, item] : items) {
        for (const LayoutItem& cell : item.children) {
            // Any difference in content, order or count of captions is a mismatch, so the grid
            // order must match the stored list.
            if (i == texts.size() || texts[i] != cell.caption) return false;
            ++i;
        }
    }
    return i == texts.size();
}

}  // namespace

int LabelFonts::FitCellCaptions(const FontSpec& description, HDC dc, const Rect& rect, const CategoryItems& items,
                                int maximum, DisplayScale scale) {
    Description key{description.face, description.bold, description.italics, description.size};
    CellCaptionsFit* last = lastCellCaptions_ ? &*lastCellCaptions_ : nullptr;
    if (last && last->description == key && last->width == rect.Width() && last->height == rect.Height() &&
        last->maximum == maximum && last->dpi == scale.Dpi() && SameCellCaptions(items, last->texts)) {
        return last->result;
    }
    std::vector<std::string> texts;
    for (const auto& [index, item] : items) {
        for (const LayoutItem& cell : item.children) texts.push_back(cell.caption);
    }
    const int result = FitHeight(description, dc, rect, texts, maximum, scale);
    lastCellCaptions_ =
        CellCaptionsFit{std::move(key), rect.Width(), rect.Height(), maximum, scale.Dpi(), std::move(texts), result};
    return result;
}

void LabelFonts::Trim() {
    // Past its limit a map is emptied whole rather than trimmed one entry at a time.
    if (fonts_.size() > kMaxFonts) fonts_.clear();
    if (fits_.size() > kMaxFits) fits_.clear();
}

void LabelFonts::Clear() {
    fonts_.clear();
    lastCellCaptions_.reset();
    fits_.clear();
}

}  // namespace zelk
