// Reads one `theme` element of a package's config.xml into a Theme.
#pragma once

#include <map>
#include <string>

#include "theme/theme_model.h"

namespace tinyxml2 {
class XMLElement;
}

namespace zelk {

enum class ThemeReadResult {
    Read,
    MissingConfig,    // reading stopped: the theme has no `config`
    MissingElements,  // reading stopped: the theme has no `elements`
    TooManyParts,     // reading stopped: the package holds more parts than PartBudget allows
};

// How many drawable parts (and polygon points) one package may hold in all its themes. Real themes
// hold a few hundred; a chain of `base` copies in a small hostile file could otherwise ask for
// millions, since each copy repeats every part of the element it starts from.
inline constexpr long long kMaxPartsPerPackage = 100000;

struct PartBudget {
    long long remaining = kMaxPartsPerPackage;

    // Takes `count` parts from the budget; false (and nothing taken) when fewer remain.
    bool Take(long long count) {
        if (count > remaining) return false;
        remaining -= count;
        return true;
    }
};

// The parts an element holds as the budget counts them: every part, and every polygon point.
long long PartCount(const ThemeElement& element);

// Fills `theme` (which starts as a fresh Theme) from the `config`, `rects` and `elements`
// children of `themeElement`; the built-in ROOT rect and the mouse-over rect copies are added.
ThemeReadResult ReadTheme(const tinyxml2::XMLElement& themeElement, Theme& theme);
// The same, taking every part read (copies from a `base` included) from `budget`.
ThemeReadResult ReadTheme(const tinyxml2::XMLElement& themeElement, Theme& theme, PartBudget& budget);

// The `label` children of a `config` element, stored by name (a later one replaces an earlier).
void ReadLabelStyles(const tinyxml2::XMLElement& config, std::map<std::string, LabelStyle>& styles);

// The `element` children of an `elements` element, stored by name into `elements`, which also
// holds the elements a `base` attribute may name.
// False when the budget ran out; the elements read before then are stored.
bool ReadElements(const tinyxml2::XMLElement& elementsElement, std::map<std::string, ThemeElement>& elements,
                  PartBudget& budget);

}  // namespace zelk
