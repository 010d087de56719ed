/*
 * Turns the attribute texts of config.xml into integers, colours, coordinates, centring flags and
 * placements. Every reader goes through AttributeText, so an absent attribute parses as empty text
 * unless ReadInt or ReadColor applies its fallback.
 */
#include "theme/config_values.h"

#include <tinyxml2.h>

#include "framework/text.h"

namespace zelk {

ColorRef ParseHexColor(std::string_view text) {
    const long value = ParseLeadingHex(text);
    // "FF8000" reads as 0xFF8000, which gives red 255, green 128 and blue 0; bits above the low 24
    // are dropped.
    return MakeRgb(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                   static_cast<int>(value & 0xFF));
}

Coordinate ParseCoordinate(std::string_view text) {
    const size_t percentSign = text.find('%');
    // "50%" gives 50 with percent set; "12" has no '%', so the whole text is parsed and percent
    // stays false.
    return Coordinate{ParseLeadingInt(text.substr(0, percentSign)), percentSign != std::string_view::npos};
}

std::uint32_t ParseCenteringFlags(std::string_view text) {
    const std::string lowered = ToLowerAscii(text);
    std::uint32_t flags = 0;
    // The match is on a substring: "centerx,centery" sets both bits, and "CenterX" counts after
    // lowering.
    if (lowered.find("centerx") != std::string::npos) flags |= kCenterHorizontally;
    if (lowered.find("centery") != std::string::npos) flags |= kCenterVertically;
    return flags;
}

std::string_view AttributeText(const tinyxml2::XMLElement& element, const char* name) {
    const char* text = element.Attribute(name);
    // tinyxml2 returns null for an absent attribute.
    return text ? std::string_view(text) : std::string_view();
}

bool HasAttribute(const tinyxml2::XMLElement& element, const char* name) { return element.Attribute(name) != nullptr; }

int ReadInt(const tinyxml2::XMLElement& element, const char* name, int fallback) {
    // A present but empty attribute is parsed, not replaced by the fallback.
    return HasAttribute(element, name) ? ParseLeadingInt(AttributeText(element, name)) : fallback;
}

ColorRef ReadColor(const tinyxml2::XMLElement& element, const char* name, ColorRef fallback) {
    return HasAttribute(element, name) ? ParseHexColor(AttributeText(element, name)) : fallback;
}

Placement ReadPlacement(const tinyxml2::XMLElement& element) {
    const Coordinate x1 = ParseCoordinate(AttributeText(element, "x1"));
    const Coordinate y1 = ParseCoordinate(AttributeText(element, "y1"));
    const Coordinate x2 = ParseCoordinate(AttributeText(element, "x2"));
    const Coordinate y2 = ParseCoordinate(AttributeText(element, "y2"));
    Placement placement;
    placement.x1 = x1.value;
    placement.y1 = y1.value;
    placement.x2 = x2.value;
    placement.y2 = y2.value;
    // PercentFlags takes x1, x2, y1, y2, which differs from the order the coordinates are read in.
    placement.percent = PercentFlags{x1.percent, x2.percent, y1.percent, y2.percent};
    placement.flags = ParseCenteringFlags(AttributeText(element, "flags"));
    return placement;
}

}  // namespace zelk
