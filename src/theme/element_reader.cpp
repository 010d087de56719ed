// The `elements` and `label` parts of a theme's config.xml.
#include <tinyxml2.h>


#include "framework/text.h"
#include "theme/config_reader.h"
#include "theme/config_values.h"

namespace zelk {
namespace {

std::uint8_t ReadAlpha(const tinyxml2::XMLElement& element, const char* name) {
    return static_cast<std::uint8_t>(ReadInt(element, name, 255) & 0xFF);
}

ColorFillPrimitive ReadColorFill(const tinyxml2::XMLElement& part) {
    ColorFillPrimitive fill;
    fill.placement = ReadPlacement(part);
    fill.color = ReadColor(part, "color");
    return fill;
}

GradientPrimitive ReadGradient(const tinyxml2::XMLElement& part) {
    GradientPrimitive gradient;
    gradient.placement = ReadPlacement(part);
    gradient.color1 = ReadColor(part, "color1");
    gradient.color2 = ReadColor(part, "color2");
    gradient.alpha1 = ReadAlpha(part, "alpha1");
    gradient.alpha2 = ReadAlpha(part, "alpha2");
    gradient.horizontal = AttributeText(part, "dir") == "x";
    return gradient;
}

BitmapPrimitive ReadBitmap(const tinyxml2::XMLElement& part) {
    BitmapPrimitive bitmap;
    bitmap.img = AttributeText(part, "img");
    bitmap.mask = AttributeText(part, "mask");
    bitmap.placement = ReadPlacement(part);
    return bitmap;
}

PolygonPrimitive ReadPolygon(const tinyxml2::XMLElement& part) {
    PolygonPrimitive polygon;
    polygon.borderSize = ReadInt(part, "bordersize");
    polygon.color = ReadColor(part, "color");
    polygon.borderColor = ReadColor(part, "bordercolor");
    for (const tinyxml2::XMLElement* p = part.FirstChildElement("point"); p; p = p->NextSiblingElement("point")) {
        const Coordinate x = ParseCoordinate(AttributeText(*p, "x"));
        const Coordinate y = ParseCoordinate(AttributeText(*p, "y"));
        polygon.points.push_back(
            PolygonPoint{x.value, y.value, x.percent, y.percent, ParseCenteringFlags(AttributeText(*p, "flags"))});
    }
    return polygon;
}

template <typename Part>
void Append(ThemeElement& element, std::vector<Part>& list, PrimitiveKind kind, Part part) {
    list.push_back(std::move(part));
    element.steps.push_back(DrawStep{kind, static_cast<std::int32_t>(list.size() - 1)});
}

// Appends the part a child stands for; part tags are matched without regard to letter case and
// any other child is ignored.
void ReadPart(const tinyxml2::XMLElement& child, ThemeElement& element) {
    const std::string tag = ToLowerAscii(child.Name());
    if (tag == "colorfill")
        Append(element, element.fills, PrimitiveKind::ColorFill, ReadColorFill(child));
    else if (tag == "gradient")
        Append(element, element.gradients, PrimitiveKind::Gradient, ReadGradient(child));
    else if (tag == "bitmap")
        Append(element, element.bitmaps, PrimitiveKind::Bitmap, ReadBitmap(child));
    else if (tag == "polygon")
        Append(element, element.polygons, PrimitiveKind::Polygon, ReadPolygon(child));
}

// What one child will add to an element, as PartBudget counts it: nothing for a child that is no
// part, one for a part, plus the points of a polygon.
long long PartCountOf(const tinyxml2::XMLElement& child) {
    const std::string tag = ToLowerAscii(child.Name());
    if (tag != "colorfill" && tag != "gradient" && tag != "bitmap" && tag != "polygon") return 0;
    long long count = 1;
    if (tag == "polygon") {
        for (const tinyxml2::XMLElement* p = child.FirstChildElement("point"); p; p = p->NextSiblingElement("point")) ++count;
    }
    return count;
}

std::int32_t ReadAlign(const tinyxml2::XMLElement& label) {
    const std::string align = ToLowerAscii(AttributeText(label, "align"));
    if (align == "center") return kAlignCenter;
    if (align == "right") return kAlignRight;
    return kAlignLeft;
}

LabelStyle ReadLabel(const tinyxml2::XMLElement& label) {
    LabelStyle style;
    style.limit = ReadInt(label, "limit", 13);
    style.color = ReadColor(label, "color");
    style.colorMO = ReadColor(label, "colorMO", style.color);
    style.align = ReadAlign(label);
    // The flag is an element of its own; an attribute of that name does not count.
    style.oneSizeForAll = label.FirstChildElement("onesizeforall") != nullptr;
    if (const tinyxml2::XMLElement* font = label.FirstChildElement("font")) {
        // A font child replaces the whole default: what it leaves out reads as empty or 0.
        style.font.face = AttributeText(*font, "face");
        style.font.size = ReadInt(*font, "size");
        style.font.bold = ReadInt(*font, "bold") > 0;
        style.font.italics = ReadInt(*font, "italics") > 0;
    }
    for (const tinyxml2::XMLElement* s = label.FirstChildElement("shadow"); s; s = s->NextSiblingElement("shadow"))
        style.shadows.push_back(ShadowSpec{ReadInt(*s, "x"), ReadInt(*s, "y"), ReadColor(*s, "color")});
    return style;
}

}  // namespace

void ReadLabelStyles(const tinyxml2::XMLElement& config, std::map<std::string, LabelStyle>& styles) {
    for (const tinyxml2::XMLElement* label = config.FirstChildElement("label"); label;
         label = label->NextSiblingElement("label"))
        styles[std::string(AttributeText(*label, "name"))] = ReadLabel(*label);
}

long long PartCount(const ThemeElement& element) {
    long long count = static_cast<long long>(element.steps.size());
    for (const PolygonPrimitive& polygon : element.polygons) count += static_cast<long long>(polygon.points.size());
    return count;
}

bool ReadElements(const tinyxml2::XMLElement& elementsElement, std::map<std::string, ThemeElement>& elements,
                  PartBudget& budget) {
    for (const tinyxml2::XMLElement* source = elementsElement.FirstChildElement("element"); source;
         source = source->NextSiblingElement("element")) {
        const std::string name(AttributeText(*source, "name"));
        if (name.empty()) continue;
        // `base` names an element stored before this one (possibly an earlier definition of the
        // same name); the new element starts as a copy of it and appends to it. The copy is
        // counted before it is made.
        ThemeElement element;
        auto base = elements.find(std::string(AttributeText(*source, "base")));
        if (HasAttribute(*source, "base") && base != elements.end()) {
            if (!budget.Take(PartCount(base->second))) return false;
            element = base->second;
        }
        for (const tinyxml2::XMLElement* child = source->FirstChildElement(); child; child = child->NextSiblingElement()) {
            if (!budget.Take(PartCountOf(*child))) return false;
            ReadPart(*child, element);
        }
        elements[name] = std::move(element);
    }
    return true;
}

}  // namespace zelk
