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
};

// Fills `theme` (which starts as a fresh Theme) from the `config`, `rects` and `elements`
// children of `themeElement`; the built-in ROOT rect and the mouse-over rect copies are added.
ThemeReadResult ReadTheme(const tinyxml2::XMLElement& themeElement, Theme& theme);

// The `label` children of a `config` element, stored by name (a later one replaces an earlier).
void ReadLabelStyles(const tinyxml2::XMLElement& config, std::map<std::string, LabelStyle>& styles);

// The `element` children of an `elements` element, stored by name into `elements`, which also
// holds the elements a `base` attribute may name.
void ReadElements(const tinyxml2::XMLElement& elementsElement, std::map<std::string, ThemeElement>& elements);

}  // namespace zelk
