// The value notations of a theme's config.xml: integers, hex colours, coordinates and flags, read
// from tinyxml2 attributes. An absent attribute reads like an empty text unless a default is given.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/geometry.h"
#include "theme/theme_model.h"

namespace tinyxml2 {
class XMLElement;
}

namespace zelk {

struct Coordinate {
    int value = 0;
    bool percent = false;
};

// RRGGBB read like strtol base 16 (a leading "0x" is accepted, "#" stops it at 0), as a COLORREF.
ColorRef ParseHexColor(std::string_view text);
// An integer optionally followed by '%'; everything from the '%' on is ignored.
Coordinate ParseCoordinate(std::string_view text);
// Lowered free text: "centerx" anywhere sets bit 0, "centery" bit 1.
std::uint32_t ParseCenteringFlags(std::string_view text);

// The attribute's text; empty when absent.
std::string_view AttributeText(const tinyxml2::XMLElement& element, const char* name);
bool HasAttribute(const tinyxml2::XMLElement& element, const char* name);
// Read like atoi; `fallback` only when the attribute is absent.
int ReadInt(const tinyxml2::XMLElement& element, const char* name, int fallback = 0);
ColorRef ReadColor(const tinyxml2::XMLElement& element, const char* name, ColorRef fallback = 0);
// x1, y1, x2, y2 and flags of a rect or drawable part.
Placement ReadPlacement(const tinyxml2::XMLElement& element);

}  // namespace zelk
