/*
 * Reads one theme element in a fixed order: the config, then the named rects on top of a built-in
 * ROOT rect, then the elements. The elements take their parts from a PartBudget that a caller may
 * share across the themes of a package. Reading stops at a missing config or elements child, or
 * when the budget runs out, and leaves whatever was already stored in the theme. Mouse-over rects
 * are added last, so they copy the rects as they were read.
 */
#include "theme/config_reader.h"

#include <tinyxml2.h>

#include "theme/config_values.h"

namespace zelk {
namespace {

void ReadConfig(const tinyxml2::XMLElement& config, Theme& theme) {
    ReadLabelStyles(config, theme.labelStyles);
    if (const tinyxml2::XMLElement* minsize = config.FirstChildElement("minsize")) {
        // An absent width or height keeps the theme's current value, while the cell spacing sides
        // fall back to 2.
        theme.minWidth = ReadInt(*minsize, "width", theme.minWidth);
        theme.minHeight = ReadInt(*minsize, "height", theme.minHeight);
    }
    if (const tinyxml2::XMLElement* transparency = config.FirstChildElement("transparency")) {
        // Only exactly 1 turns transparency on; "2" or "yes" read as off.
        theme.transparent = ReadInt(*transparency, "enable") == 1;
        // Masked to a byte: "300" gives 44, and an absent alpha gives 255.
        theme.alpha = static_cast<std::uint8_t>(ReadInt(*transparency, "alpha", 255) & 0xFF);
        theme.chromaKey = ReadColor(*transparency, "chromakey");
    }
    if (const tinyxml2::XMLElement* spacing = config.FirstChildElement("cellspacing")) {
        // The default of 2 applies only to a missing attribute; a present but empty one reads as
        // 0.
        theme.spacingLeft = ReadInt(*spacing, "l", 2);
        theme.spacingTop = ReadInt(*spacing, "t", 2);
        theme.spacingRight = ReadInt(*spacing, "r", 2);
        theme.spacingBottom = ReadInt(*spacing, "b", 2);
    }
}

void ReadRects(const tinyxml2::XMLElement& rects, std::map<std::string, ThemeRect>& out) {
    for (const tinyxml2::XMLElement* rect = rects.FirstChildElement("rect"); rect;
         rect = rect->NextSiblingElement("rect")) {
        const std::string name(AttributeText(*rect, "name"));
        // An unnamed rect is skipped; a later rect with the same name replaces an earlier one.
        if (name.empty()) continue;
        // Rects do not nest: a `parent` attribute is not read, every rect resolves against the
        // layout rectangle.
        out[name] = ThemeRect{ReadPlacement(*rect), Rect{}, PercentFlags{}};
    }
}

// A theme that draws labels or icons only under the mouse-over names falls back to the normal ones.
void AddMouseOverDefault(std::map<std::string, ThemeRect>& rects, const std::string& normal,
                         const std::string& mouseOver) {
    // A mouse-over rect that the theme declares itself is kept.
    if (rects.count(mouseOver)) return;
    auto found = rects.find(normal);
    // This stores a copy of the normal rect, so later changes to the normal rect do not reach it.
    if (found != rects.end()) rects[mouseOver] = found->second;
}

}  // namespace

ThemeReadResult ReadTheme(const tinyxml2::XMLElement& themeElement, Theme& theme) {
    // Each call gets a fresh budget, so one theme read alone may use all of kMaxPartsPerPackage.
    PartBudget budget;
    return ReadTheme(themeElement, theme, budget);
}

ThemeReadResult ReadTheme(const tinyxml2::XMLElement& themeElement, Theme& theme, PartBudget& budget) {
    const tinyxml2::XMLElement* config = themeElement.FirstChildElement("config");
    if (!config) return ThemeReadResult::MissingConfig;
    ReadConfig(*config, theme);

    // ROOT is stored before the file's rects are read, so a rect named ROOT in the file replaces
    // it.
    theme.rects["ROOT"] = ThemeRect{Placement{0, 0, -1, -1, PercentFlags{}, 0}, Rect{}, PercentFlags{}};
    if (const tinyxml2::XMLElement* rects = themeElement.FirstChildElement("rects")) ReadRects(*rects, theme.rects);

    const tinyxml2::XMLElement* elements = themeElement.FirstChildElement("elements");
    // On this early return the config and the rects are already stored in the theme.
    if (!elements) return ThemeReadResult::MissingElements;
    if (!ReadElements(*elements, theme.elements, budget)) return ThemeReadResult::TooManyParts;

    AddMouseOverDefault(theme.rects, "labels", "labelsMO");
    AddMouseOverDefault(theme.rects, "icon", "iconMO");
    return ThemeReadResult::Read;
}

}  // namespace zelk
