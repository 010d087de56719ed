// Checks every theme package Zelk ships: its config.xml is well-formed and spelled the way the
// engine reads it (a misspelt tag or attribute would be skipped without a word), defines what the
// launcher and trigger windows ask for, names only pictures the generator draws, and places each
// picture so the engine's nearest-neighbour scaling cannot make it blocky. The packed .zelktheme
// files must hold exactly those sources.
#include "art.h"
#include "png_writer.h"
#include "theme/config_reader.h"
#include "theme/theme_model.h"

#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zelk::themegen {
namespace {

using tinyxml2::XMLElement;

const char* const kElementsAsked[] = {"background", "category",  "cell",      "cellActive", "cellMO",   "cellMOActive",
                                      "drop",       "triggerTL", "triggerTR", "triggerBR",  "triggerBL"};
const char* const kRectsAsked[] = {"content", "cells", "category", "labels", "labelsMO", "icon", "iconMO", "status"};
const char* const kLabelsAsked[] = {"link", "category", "status"};

struct TagRule {
    std::set<std::string> attributes;
    std::set<std::string> required;
    std::set<std::string> children;
};

const std::map<std::string, TagRule>& Grammar() {
    static const std::map<std::string, TagRule> grammar = {
        {"theme", {{"title"}, {"title"}, {"config", "rects", "elements"}}},
        {"config", {{}, {}, {"minsize", "transparency", "cellspacing", "label"}}},
        {"minsize", {{"width", "height"}, {"width", "height"}, {}}},
        {"transparency", {{"enable", "alpha", "chromakey"}, {"enable"}, {}}},
        {"cellspacing", {{"l", "t", "r", "b"}, {}, {}}},
        {"label", {{"name", "limit", "color", "colorMO", "align"}, {"name", "color"}, {"onesizeforall", "font", "shadow"}}},
        {"onesizeforall", {{}, {}, {}}},
        {"font", {{"face", "size", "bold", "italics"}, {"face", "size"}, {}}},
        {"shadow", {{"x", "y", "color"}, {"x", "y", "color"}, {}}},
        {"rects", {{}, {}, {"rect"}}},
        {"rect", {{"name", "x1", "y1", "x2", "y2", "flags"}, {"name", "x1", "y1", "x2", "y2"}, {}}},
        {"elements", {{}, {}, {"element"}}},
        {"element", {{"name", "base"}, {"name"}, {"colorfill", "gradient", "bitmap", "polygon"}}},
        {"colorfill", {{"x1", "y1", "x2", "y2", "flags", "color"}, {"x1", "y1", "x2", "y2", "color"}, {}}},
        {"gradient",
         {{"x1", "y1", "x2", "y2", "flags", "color1", "color2", "alpha1", "alpha2", "dir"},
          {"x1", "y1", "x2", "y2", "color1", "color2"},
          {}}},
        {"bitmap", {{"img", "mask", "x1", "y1", "x2", "y2", "flags"}, {"img", "x1", "y1", "x2", "y2"}, {}}},
        {"polygon", {{"color", "bordercolor", "bordersize"}, {"color", "bordercolor"}, {"point"}}},
        {"point", {{"x", "y", "flags"}, {"x", "y"}, {}}},
    };
    return grammar;
}

const std::set<std::string> kColourAttributes = {"color", "colorMO", "color1", "color2", "bordercolor", "chromakey"};

bool IsHexColour(const std::string& text) {
    return text.size() == 6 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// Only the two words the engine looks for, so a misspelt flag cannot pass unnoticed.
bool IsFlagsText(const std::string& text) {
    std::istringstream words(text);
    std::string word;
    bool any = false;
    while (words >> word) {
        if (word != "centerx" && word != "centery") return false;
        any = true;
    }
    return any;
}

std::string PathOf(const XMLElement* e) {
    std::string path;
    for (const tinyxml2::XMLNode* n = e; n && n->ToElement(); n = n->Parent()) {
        const XMLElement* el = n->ToElement();
        std::string step = el->Name();
        if (const char* name = el->Attribute("name")) step += "[" + std::string(name) + "]";
        if (const char* title = el->Attribute("title")) step += "[" + std::string(title) + "]";
        path = path.empty() ? step : step + "/" + path;
    }
    return path;
}

void CheckSpelling(const XMLElement* e) {
    const auto rule = Grammar().find(e->Name());
    ASSERT_NE(rule, Grammar().end()) << "unknown tag " << PathOf(e);
    for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
        EXPECT_TRUE(rule->second.attributes.count(a->Name())) << "attribute " << a->Name() << " on " << PathOf(e);
        if (kColourAttributes.count(a->Name())) {
            EXPECT_TRUE(IsHexColour(a->Value())) << a->Name() << " on " << PathOf(e);
        }
        if (std::string(a->Name()) == "flags") {
            EXPECT_TRUE(IsFlagsText(a->Value())) << PathOf(e);
        }
    }
    for (const std::string& name : rule->second.required)
        EXPECT_NE(e->Attribute(name.c_str()), nullptr) << name << " missing on " << PathOf(e);
    for (const XMLElement* child = e->FirstChildElement(); child; child = child->NextSiblingElement()) {
        EXPECT_TRUE(rule->second.children.count(child->Name())) << child->Name() << " inside " << PathOf(e);
        CheckSpelling(child);
    }
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string EntryName(std::string img) {
    std::replace(img.begin(), img.end(), '\\', '/');
    return img;
}

// One axis of a bitmap part, as the engine resolves it: centred parts take the picture's own size
// (halved and doubled, so an odd size would lose a pixel and be rescaled); two coordinates of the
// same kind measured from the same edge give a fixed size; anything else follows its parent.
struct Axis {
    const char* from;
    const char* to;
    const char* centreFlag;
    bool horizontal;
};

// Nearest-neighbour stretching repeats or drops whole lines, which only goes unseen where the
// picture has a single line in that direction or changes by a few levels at most between lines.
bool StretchesCleanly(const Image& image, bool horizontal) {
    const int lines = horizontal ? image.Width() : image.Height();
    const int length = horizontal ? image.Height() : image.Width();
    if (lines == 1) return true;
    for (int i = 1; i < lines; ++i) {
        for (int j = 0; j < length; ++j) {
            const Rgba8 a = horizontal ? image.At(i - 1, j) : image.At(j, i - 1);
            const Rgba8 b = horizontal ? image.At(i, j) : image.At(j, i);
            const int step = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            if (step > 8) return false;
        }
    }
    return true;
}

// The trigger window scales its pictures smoothly (GDI+ interpolation), not from the cache.
bool IsTriggerElement(const XMLElement* element) {
    const char* name = element->Attribute("name");
    return name && std::string(name).rfind("trigger", 0) == 0;
}

void CheckPlacement(const XMLElement* bitmap, const Image& image) {
    const std::string flags = bitmap->Attribute("flags") ? bitmap->Attribute("flags") : "";
    for (const Axis& axis : {Axis{"x1", "x2", "centerx", true}, Axis{"y1", "y2", "centery", false}}) {
        const std::string from = bitmap->Attribute(axis.from);
        const std::string to = bitmap->Attribute(axis.to);
        const int size = axis.horizontal ? image.Width() : image.Height();
        const int a = std::atoi(from.c_str());
        const int b = std::atoi(to.c_str());
        const bool percent = from.find('%') != std::string::npos || to.find('%') != std::string::npos;
        if (flags.find(axis.centreFlag) != std::string::npos) {
            EXPECT_EQ(size % 2, 0) << "centred picture of odd size on " << axis.from << " in " << PathOf(bitmap);
        } else if (!percent && (a < 0) == (b < 0)) {
            EXPECT_EQ(b - a, size) << "fixed " << axis.from << ".." << axis.to << " differs from the picture in "
                                   << PathOf(bitmap) << " " << bitmap->Attribute("img");
        } else if (!IsTriggerElement(bitmap->Parent()->ToElement())) {
            EXPECT_TRUE(StretchesCleanly(image, axis.horizontal))
                << bitmap->Attribute("img") << " is stretched along " << axis.from << " in " << PathOf(bitmap);
        }
    }
}

std::map<std::string, Image> ArtByEntryName(const std::string& package) {
    std::map<std::string, Image> art;
    for (ArtImage& picture : RenderPackageArt(package)) art[picture.path] = std::move(picture.image);
    return art;
}

std::string ConfigPath(const std::string& package) {
    return std::string(ZELK_THEME_SOURCES) + "/" + package + "/config.xml";
}

class ShippedTheme : public ::testing::TestWithParam<std::string> {};

void CheckSpelling(const tinyxml2::XMLDocument& doc) {
    const XMLElement* root = doc.RootElement();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->FirstChildElement("theme"), nullptr);
    for (const XMLElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        EXPECT_STREQ(child->Name(), "theme");
        CheckSpelling(child);
    }
}

void CheckDefinesWhatTheWindowsAskFor(const tinyxml2::XMLDocument& doc) {
    std::set<std::string> titles;
    for (const XMLElement* node = doc.RootElement()->FirstChildElement("theme"); node;
         node = node->NextSiblingElement("theme")) {
        const std::string title = node->Attribute("title") ? node->Attribute("title") : "";
        SCOPED_TRACE("theme " + title);
        EXPECT_FALSE(title.empty());
        EXPECT_TRUE(titles.insert(title).second) << "a later theme of the same title would hide this one";

        // The engine ignores a `base` it has not read yet, which would silently drop its parts.
        std::set<std::string> defined;
        const XMLElement* elements = node->FirstChildElement("elements");
        ASSERT_NE(elements, nullptr);
        for (const XMLElement* e = elements->FirstChildElement("element"); e; e = e->NextSiblingElement("element")) {
            if (const char* base = e->Attribute("base")) {
                EXPECT_TRUE(defined.count(base)) << e->Attribute("name") << " is based on " << base << ", defined later";
            }
            defined.insert(e->Attribute("name") ? e->Attribute("name") : "");
        }

        Theme theme;
        ASSERT_EQ(ReadTheme(*node, theme), ThemeReadResult::Read);
        EXPECT_GT(theme.minWidth, 0);
        EXPECT_GT(theme.minHeight, 0);
        for (const char* name : kElementsAsked) {
            const auto element = theme.elements.find(name);
            ASSERT_NE(element, theme.elements.end()) << "element " << name;
            EXPECT_FALSE(element->second.steps.empty()) << "element " << name << " draws nothing";
        }
        for (const char* name : kRectsAsked) EXPECT_TRUE(theme.rects.count(name)) << "rect " << name;
        for (const char* name : kLabelsAsked) {
            const auto style = theme.labelStyles.find(name);
            ASSERT_NE(style, theme.labelStyles.end()) << "label " << name;
            EXPECT_FALSE(style->second.font.face.empty()) << "label " << name;
        }
        // The status line takes its font size as a pixel height; the others are fitted to their rects.
        EXPECT_GE(theme.labelStyles["status"].font.size, 9);
    }
    EXPECT_FALSE(titles.empty());
}

TEST_P(ShippedTheme, ConfigIsWellFormedAndSpelledAsTheEngineReadsIt) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(ConfigPath(GetParam()).c_str()), tinyxml2::XML_SUCCESS) << doc.ErrorStr();
    CheckSpelling(doc);
}

TEST_P(ShippedTheme, EveryThemeDefinesWhatTheWindowsAskFor) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(ConfigPath(GetParam()).c_str()), tinyxml2::XML_SUCCESS);
    CheckDefinesWhatTheWindowsAskFor(doc);
}

TEST_P(ShippedTheme, PicturesExistAndAreDrawnWithoutBlockyScaling) {
    const std::map<std::string, Image> art = ArtByEntryName(GetParam());
    ASSERT_FALSE(art.empty());
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(ConfigPath(GetParam()).c_str()), tinyxml2::XML_SUCCESS);
    std::set<std::string> used;
    for (const XMLElement* theme = doc.RootElement()->FirstChildElement("theme"); theme;
         theme = theme->NextSiblingElement("theme")) {
        const XMLElement* elements = theme->FirstChildElement("elements");
        ASSERT_NE(elements, nullptr);
        for (const XMLElement* e = elements->FirstChildElement("element"); e; e = e->NextSiblingElement("element")) {
            for (const XMLElement* b = e->FirstChildElement("bitmap"); b; b = b->NextSiblingElement("bitmap")) {
                const std::string img = EntryName(b->Attribute("img"));
                used.insert(img);
                const auto picture = art.find(img);
                ASSERT_NE(picture, art.end()) << img << " is not drawn by zelk_themegen";
                if (const char* mask = b->Attribute("mask")) {
                    used.insert(EntryName(mask));
                    const auto maskPicture = art.find(EntryName(mask));
                    ASSERT_NE(maskPicture, art.end()) << mask << " is not drawn by zelk_themegen";
                    // The engine ignores a mask of another size.
                    EXPECT_EQ(maskPicture->second.Width(), picture->second.Width()) << mask;
                    EXPECT_EQ(maskPicture->second.Height(), picture->second.Height()) << mask;
                }
                CheckPlacement(b, picture->second);
            }
        }
    }
    for (const auto& [name, image] : art) {
        if (name.find("@2x") != std::string::npos) continue;
        EXPECT_TRUE(used.count(name)) << name << " is packed but never drawn";
    }
}

// The pictures drawn for 200 % stand beside pictures the themes use, each exactly twice as large,
// so at 200 % the engine shows them 1:1; the pictures scaled with the window get one, and so do
// both halves of every picture-and-mask pair (the engine takes one only with the other).
TEST_P(ShippedTheme, PicturesFor200PercentAreTwiceTheSizeOfThePictureTheyStandFor) {
    const std::map<std::string, Image> art = ArtByEntryName(GetParam());
    int doubled = 0;
    int enlarged = 0;
    for (const auto& [name, image] : art) {
        const size_t mark = name.find("@2x");
        if (mark == std::string::npos) {
            // The trigger's corners are drawn large already and scaled down by the trigger window.
            if (name.find("trigger_") == std::string::npos) {
                EXPECT_TRUE(art.count(name.substr(0, name.rfind('.')) + "@2x.png")) << name << " has no 200 % picture";
            }
            continue;
        }
        ++doubled;
        const std::string base = name.substr(0, mark) + name.substr(mark + 3);
        const auto found = art.find(base);
        ASSERT_NE(found, art.end()) << name << " stands for no picture";
        EXPECT_EQ(image.Width(), 2 * found->second.Width()) << name;
        EXPECT_EQ(image.Height(), 2 * found->second.Height()) << name;
        // Drawn afresh rather than enlarged: it differs from its 100 % picture with every pixel
        // doubled. A piece whose every edge falls on the 100 % pixel grid (a straight border) is
        // the same either way, so this is counted over the whole package.
        bool sameAsEnlarged = true;
        for (int y = 0; y < image.Height() && sameAsEnlarged; ++y) {
            for (int x = 0; x < image.Width() && sameAsEnlarged; ++x) {
                const Rgba8 a = image.At(x, y);
                const Rgba8 b = found->second.At(x / 2, y / 2);
                sameAsEnlarged = a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
            }
        }
        enlarged += sameAsEnlarged ? 1 : 0;
    }
    EXPECT_GT(doubled, 0);
    EXPECT_LE(enlarged * 4, doubled) << enlarged << " of " << doubled << " pictures for 200 % look enlarged";
}

std::string ReadZipEntry(unzFile zip, const std::string& name, bool& found) {
    found = unzLocateFile(zip, name.c_str(), 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK;
    std::string data;
    if (!found) return data;
    char buffer[8192];
    for (int n = unzReadCurrentFile(zip, buffer, sizeof buffer); n > 0; n = unzReadCurrentFile(zip, buffer, sizeof buffer))
        data.append(buffer, static_cast<std::size_t>(n));
    unzCloseCurrentFile(zip);
    return data;
}

TEST_P(ShippedTheme, PackageHoldsTheSourcesUnderTheirEntryNames) {
    const std::string path = std::string(ZELK_THEME_PACKAGES_DIR) + "/" + GetParam() + ".zelktheme";
    unzFile zip = unzOpen(path.c_str());
    ASSERT_NE(zip, nullptr) << path;
    bool found = false;
    EXPECT_EQ(ReadZipEntry(zip, "config.xml", found), ReadFile(ConfigPath(GetParam())));
    EXPECT_TRUE(found) << "config.xml at the top of " << path;
    for (const ArtImage& picture : RenderPackageArt(GetParam())) {
        const std::vector<std::uint8_t> png = EncodePng(picture.image);
        const std::string packed = ReadZipEntry(zip, picture.path, found);
        EXPECT_TRUE(found) << picture.path;
        EXPECT_TRUE(packed == std::string(png.begin(), png.end())) << picture.path << " differs from the generator's";
    }
    unzClose(zip);
}

INSTANTIATE_TEST_SUITE_P(Packages, ShippedTheme, ::testing::ValuesIn(ArtPackages()));

// The complete example of the theme-format documentation must be a theme that works.
TEST(ThemeFormatDocument, WorkedExampleIsACompleteTheme) {
    const std::string text = ReadFile(ZELK_THEME_FORMAT_DOC);
    const std::size_t root = text.find("<slate>");
    ASSERT_NE(root, std::string::npos);
    const std::size_t start = text.rfind("<?xml", root);
    const std::size_t end = text.find("```", root);
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string xml = text.substr(start, end - start);
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(xml.c_str(), xml.size()), tinyxml2::XML_SUCCESS) << doc.ErrorStr();
    CheckSpelling(doc);
    CheckDefinesWhatTheWindowsAskFor(doc);
}

TEST(ShippedThemes, TitanIsTheDefaultPackageWithFullAndMore) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(ConfigPath("titan").c_str()), tinyxml2::XML_SUCCESS);
    std::set<std::string> titles;
    for (const XMLElement* t = doc.RootElement()->FirstChildElement("theme"); t; t = t->NextSiblingElement("theme"))
        titles.insert(t->Attribute("title") ? t->Attribute("title") : "");
    EXPECT_TRUE(titles.count("full"));
    EXPECT_GE(titles.size(), 2u);
}

}  // namespace
}  // namespace zelk::themegen
