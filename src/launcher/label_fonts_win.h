// The launcher's caption fonts, made once per description and pixel height and kept, and the
// fitted heights of caption sets, so a repaint creates no font and measures no text it has
// measured before.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/geometry.h"
#include "framework/handles_win.h"
#include "launcher/layout.h"
#include "theme/font_spec.h"

namespace zelk {

class LabelFonts {
public:
    // The font of `description` at `pixelHeight` (character height); null when GDI refuses.
    HFONT Font(const FontSpec& description, int pixelHeight);

    // FitFontHeight of the texts in `rect` with `maximum` at `scale` (the height fitted at 100 %
    // and scaled), remembered per description, rectangle size, maximum, scale and texts.
    int FitHeight(const FontSpec& description, HDC dc, const Rect& rect, const std::vector<std::string>& texts,
                  int maximum, DisplayScale scale = {});

    // Starts afresh once sizes changed so often that the caches grew large. Only between paints:
    // it deletes fonts that a paint may still hold.
    void Trim();

    // FitHeight of the captions of every cell in `items`. The last such set is kept and compared
    // in place, so a repaint of a large catalogue neither copies its captions nor looks them up.
    int FitCellCaptions(const FontSpec& description, HDC dc, const Rect& rect, const CategoryItems& items,
                        int maximum, DisplayScale scale = {});
    void Clear();
    size_t FontCount() const { return fonts_.size(); }

private:
    using Description = std::tuple<std::string, bool, bool, int>;  // face, bold, italics, points
    using FontKey = std::tuple<Description, int>;
    using FitKey = std::tuple<Description, int, int, int, int, std::vector<std::string>>;

    std::map<FontKey, ScopedFont> fonts_;
    std::map<FitKey, int> fits_;

    struct CellCaptionsFit {
        Description description;
        int width = 0;
        int height = 0;
        int maximum = 0;
        int dpi = 0;
        std::vector<std::string> texts;
        int result = -1;
    };
    std::optional<CellCaptionsFit> lastCellCaptions_;
};

}  // namespace zelk
