/*
 * Checks how ReadTheme turns one theme XML element into a Theme: which children it requires, and
 * how it reads config values, rects and their mouse-over copies, elements with their draw steps,
 * labels, and the part budget. The helpers wrap a fragment in a themes/theme document, parse it
 * with tinyxml2 and hand the first theme to ReadTheme, so each case writes only the part it tests.
 * Table-driven cases print their input with SCOPED_TRACE. The expected colours show the first byte
 * of the hex text ending up in the low byte.
 */
#include "theme/config_reader.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>

namespace zelk {
namespace {

// Reads the first `theme` of a document; `config` and `elements` are added unless the text says
// otherwise, so each case shows only what it is about.
struct ReadOutcome {
    ThemeReadResult result;
    // The theme as ReadTheme left it, returned even when reading stopped early, so partial results
    // can be checked.
    Theme theme;
};

// A parse failure is reported through EXPECT_EQ together with the full text, so a broken fixture
// shows what was fed in.
ReadOutcome ReadThemeXml(const std::string& themeBody) {
    tinyxml2::XMLDocument document;
    const std::string text = "<themes><theme title='t'>" + themeBody + "</theme></themes>";
    EXPECT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS) << text;
    // MissingConfig is only a starting value; the ReadTheme call below replaces it.
    ReadOutcome outcome{ThemeReadResult::MissingConfig, Theme{}};
    // Only the first theme element is read, found as the first `theme` child of the root.
    outcome.result = ReadTheme(*document.RootElement()->FirstChildElement("theme"), outcome.theme);
    return outcome;
}

Theme ReadConfig(const std::string& config) {
    // An empty elements tag is appended because a theme without one stops with MissingElements,
    // which would hide the config values under test.
    ReadOutcome outcome = ReadThemeXml("<config>" + config + "</config><elements/>");
    EXPECT_EQ(outcome.result, ThemeReadResult::Read);
    return outcome.theme;
}

Theme ReadRects(const std::string& rects) {
    // The rects sit between an empty config and an empty elements, since both are needed for the
    // read to report Read.
    ReadOutcome outcome = ReadThemeXml("<config/><rects>" + rects + "</rects><elements/>");
    EXPECT_EQ(outcome.result, ThemeReadResult::Read);
    return outcome.theme;
}

// Returns the element map by value, because the outcome it came from ends with the call.
std::map<std::string, ThemeElement> ReadElementsXml(const std::string& elements) {
    ReadOutcome outcome = ReadThemeXml("<config/><elements>" + elements + "</elements>");
    EXPECT_EQ(outcome.result, ThemeReadResult::Read);
    return outcome.theme.elements;
}

// Reduces the steps to their kinds in draw order, dropping the per-kind indices, so that copied or
// appended elements can be compared by shape.
std::vector<PrimitiveKind> KindsOf(const ThemeElement& element) {
    std::vector<PrimitiveKind> kinds;
    for (const DrawStep& step : element.steps) kinds.push_back(step.kind);
    return kinds;
}

TEST(ConfigReaderTest, ThemeWithoutConfigOrElementsStopsReading) {
    // Config is looked for first: with only elements present the result is MissingConfig, while a
    // config with rects but no elements gives MissingElements.
    EXPECT_EQ(ReadThemeXml("<elements/>").result, ThemeReadResult::MissingConfig);
    EXPECT_EQ(ReadThemeXml("<config/><rects/>").result, ThemeReadResult::MissingElements);
    // Names are case-sensitive: a `Config` is not a `config`.
    EXPECT_EQ(ReadThemeXml("<Config/><elements/>").result, ThemeReadResult::MissingConfig);
    EXPECT_EQ(ReadThemeXml("<config/><Elements/>").result, ThemeReadResult::MissingElements);
    EXPECT_EQ(ReadThemeXml("<config/><elements/>").result, ThemeReadResult::Read);
}

TEST(ConfigReaderTest, TransparencyAlphaAndKeyColour) {
    struct Case {
        const char* config;
        bool transparent;
        int alpha;
        ColorRef chromaKey;
    };
    // Worked values: alpha 300 keeps 300 & 0xFF = 44, and -1 keeps 0xFF = 255. Enable is read like
    // atoi, so ' 1x' is 1 and enables, while 2 leaves it off. When two transparency tags appear,
    // the first one's values stand. Chromakey 00FF00 puts its middle byte in bits 8-15.
    const Case cases[] = {
        {"", false, 255, 0},
        {"<transparency enable='1'/>", true, 255, 0},
        {"<transparency enable='2' alpha='100'/>", false, 100, 0},
        {"<transparency enable='1' alpha='300'/>", true, 44, 0},  // only the low 8 bits count
        {"<transparency enable='1' alpha='-1'/>", true, 255, 0},
        {"<transparency enable='1' alpha=''/>", true, 0, 0},     // present but empty reads as 0
        {"<transparency enable=' 1x' chromakey='00FF00'/>", true, 255, 0x0000FF00},
        {"<transparency enable='1' alpha='10'/><transparency enable='0' alpha='20'/>", true, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        const Theme theme = ReadConfig(c.config);
        EXPECT_EQ(theme.transparent, c.transparent);
        EXPECT_EQ(theme.alpha, c.alpha);
        EXPECT_EQ(theme.chromaKey, c.chromaKey);
    }
}

TEST(ConfigReaderTest, CellSpacingAndMinimumSize) {
    struct Case {
        const char* config;
        int left, right, top, bottom;
        int minWidth, minHeight;
    };
    // Spacing defaults to 2 on every side, but an attribute that is present and does not parse
    // gives 0 rather than the default, as r='x' shows. Negatives are kept, and of two minsize tags
    // the first wins.
    const Case cases[] = {
        {"", 2, 2, 2, 2, 0, 0},
        {"<cellspacing l='5'/>", 5, 2, 2, 2, 0, 0},
        {"<cellspacing l='1' t='3' r='4' b='-6'/>", 1, 4, 3, -6, 0, 0},
        {"<cellspacing r='x'/>", 2, 0, 2, 2, 0, 0},
        {"<minsize width='320'/>", 2, 2, 2, 2, 320, 0},
        {"<minsize width='320' height='200'/><minsize width='1' height='1'/>", 2, 2, 2, 2, 320, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        const Theme theme = ReadConfig(c.config);
        EXPECT_EQ(theme.spacingLeft, c.left);
        EXPECT_EQ(theme.spacingRight, c.right);
        EXPECT_EQ(theme.spacingTop, c.top);
        EXPECT_EQ(theme.spacingBottom, c.bottom);
        EXPECT_EQ(theme.minWidth, c.minWidth);
        EXPECT_EQ(theme.minHeight, c.minHeight);
    }
}

TEST(ConfigReaderTest, RectsAreStoredByNameBesideTheBuiltInRoot) {
    // Even with no rects the map holds ROOT, spanning the parent from 0 to the far edge (-1) on
    // both axes.
    const Theme none = ReadThemeXml("<config/><elements/>").theme;
    ASSERT_EQ(none.rects.size(), 1u);
    EXPECT_EQ(none.rects.at("ROOT").placement, (Placement{0, 0, -1, -1, {}, 0}));

    // The percent flags are ordered x1, x2, y1, y2: here only y1 and y2 carry a percent sign.
    const Theme theme = ReadRects(
        "<rect name='content' x1='10' y1='5%' x2='-10' y2='90%' flags='centerx' parent='ROOT'/>"
        "<rect x1='1'/><rect name='' x1='2'/>"
        "<rect name='status' x1='1'/><rect name='status' x1='7' y2='-1'/>"
        "<rect name='ROOT' x1='3' y1='3' x2='-4' y2='-4'/>");
    // Three names remain: content, status and ROOT. Neither content nor status gains an MO copy.
    ASSERT_EQ(theme.rects.size(), 3u);  // nameless rects are ignored
    EXPECT_EQ(theme.rects.at("content").placement,
              (Placement{10, 5, -10, 90, PercentFlags{false, false, true, true}, kCenterHorizontally}));
    // The later status replaces the earlier one entirely: x1 is 7, the coordinates it omits are 0,
    // and nothing is merged from the first. ROOT can be redefined like any other name.
    EXPECT_EQ(theme.rects.at("status").placement, (Placement{7, 0, 0, -1, {}, 0}));
    EXPECT_EQ(theme.rects.at("ROOT").placement, (Placement{3, 3, -4, -4, {}, 0}));
    // Reading fills only the declared placement; resolved stays an empty Rect.
    EXPECT_EQ(theme.rects.at("content").resolved, Rect{});
}

TEST(ConfigReaderTest, MouseOverRectsDefaultToTheNormalOnes) {
    const Theme copied = ReadRects("<rect name='labels' x1='1' y1='2' x2='3' y2='4%'/><rect name='icon' x1='9'/>");
    // When labels and icon have no MO twins, the twins are created with the same placement.
    EXPECT_EQ(copied.rects.at("labelsMO").placement, copied.rects.at("labels").placement);
    EXPECT_EQ(copied.rects.at("iconMO").placement, copied.rects.at("icon").placement);

    // An MO rect given explicitly keeps its own values even when declared before the normal one,
    // and no iconMO appears when icon itself is absent.
    const Theme both = ReadRects("<rect name='labelsMO' x1='5'/><rect name='labels' x1='1'/>");
    EXPECT_EQ(both.rects.at("labels").placement.x1, 1);
    EXPECT_EQ(both.rects.at("labelsMO").placement.x1, 5);
    EXPECT_EQ(both.rects.count("iconMO"), 0u);
}

TEST(ElementReaderTest, PartsAreReadInDocumentOrderWithTheirSteps) {
    const auto elements = ReadElementsXml(
        "<element name='cell'>"
        "  <colorfill x1='1' y1='2' x2='-1' y2='50%' flags='centery' color='FF0000'/>"
        "  <GRADIENT x1='0' y1='0' x2='-1' y2='-1' color1='00FF00' color2='0000FF' alpha1='300' dir='x'/>"
        "  <Bitmap img='images\\bg.png' mask='images\\bg_mask.png' x1='5' y1='5' x2='-5' y2='-5' parent='x'/>"
        "  <colorFill color='000001'/>"
        "  <text value='ignored'/>"
        "  <polygon color='010203' bordercolor='FFFFFF'>"
        "    <point x='0' y='0'/><point x='50%' y='-1' flags='centerx'/><Point x='9'/>"
        "  </polygon>"
        "</element>");
    const ThemeElement& cell = elements.at("cell");
    // A step holds the part kind and the index within that kind's vector, so the second colorfill
    // is ColorFill 1. Tag names match case-insensitively (GRADIENT, Bitmap, colorFill), and the
    // unknown text tag adds no step.
    const std::vector<DrawStep> expectedSteps = {{PrimitiveKind::ColorFill, 0}, {PrimitiveKind::Gradient, 0},
                                                 {PrimitiveKind::Bitmap, 0},    {PrimitiveKind::ColorFill, 1},
                                                 {PrimitiveKind::Polygon, 0}};
    EXPECT_EQ(cell.steps, expectedSteps);

    ASSERT_EQ(cell.fills.size(), 2u);
    // Only y2 is a percent here, and colour FF0000 stores red in the low byte as 0x000000FF.
    EXPECT_EQ(cell.fills[0].placement, (Placement{1, 2, -1, 50, PercentFlags{false, false, false, true}, kCenterVertically}));
    EXPECT_EQ(cell.fills[0].color, 0x000000FFu);
    EXPECT_EQ(cell.fills[1].color, 0x00010000u);

    ASSERT_EQ(cell.gradients.size(), 1u);
    EXPECT_EQ(cell.gradients[0].color1, 0x0000FF00u);
    EXPECT_EQ(cell.gradients[0].color2, 0x00FF0000u);
    // alpha1 300 keeps its low byte, 44; an absent alpha2 defaults to 255.
    EXPECT_EQ(cell.gradients[0].alpha1, 44);
    EXPECT_EQ(cell.gradients[0].alpha2, 255);
    EXPECT_TRUE(cell.gradients[0].horizontal);

    ASSERT_EQ(cell.bitmaps.size(), 1u);
    EXPECT_EQ(cell.bitmaps[0].img, "images\\bg.png");
    EXPECT_EQ(cell.bitmaps[0].mask, "images\\bg_mask.png");
    // The bitmap's parent attribute leaves the placement as given, paths are kept as written, and
    // the image stays null after reading.
    EXPECT_EQ(cell.bitmaps[0].placement, (Placement{5, 5, -5, -5, {}, 0}));
    EXPECT_EQ(cell.bitmaps[0].image, nullptr);

    ASSERT_EQ(cell.polygons.size(), 1u);
    const PolygonPrimitive& polygon = cell.polygons[0];
    // 010203 is reversed to 0x00030201, and a missing bordersize reads as 0.
    EXPECT_EQ(polygon.color, 0x00030201u);
    EXPECT_EQ(polygon.borderColor, 0x00FFFFFFu);
    EXPECT_EQ(polygon.borderSize, 0);
    // `point` is matched case-sensitively, unlike the part tags.
    const std::vector<PolygonPoint> points = {{0, 0, false, false, 0}, {50, -1, true, false, kCenterHorizontally}};
    EXPECT_EQ(polygon.points, points);
}

TEST(ElementReaderTest, GradientDirectionIsExactlyLowerCaseX) {
    const auto elements = ReadElementsXml(
        "<element name='a'><gradient dir='x'/><gradient dir='X'/><gradient dir='xx'/><gradient/>"
        "<gradient alpha1='128' alpha2='-1'/></element>");
    const auto& gradients = elements.at("a").gradients;
    ASSERT_EQ(gradients.size(), 5u);
    // Only the exact lowercase value x sets horizontal: X, xx and no dir all leave the gradient
    // vertical.
    EXPECT_TRUE(gradients[0].horizontal);
    EXPECT_FALSE(gradients[1].horizontal);
    EXPECT_FALSE(gradients[2].horizontal);
    EXPECT_FALSE(gradients[3].horizontal);
    // alpha2='-1' keeps its low byte, 255, the same as the default.
    EXPECT_EQ(gradients[4].alpha1, 128);
    EXPECT_EQ(gradients[4].alpha2, 255);
}

TEST(ElementReaderTest, BaseCopiesAnEarlierElementAndLeavesItUnchanged) {
    const auto elements = ReadElementsXml(
        "<element name='early' base='late'><colorfill/></element>"
        "<element name='late'><colorfill color='FF0000'/><gradient/></element>"
        "<element name='derived' base='late'><bitmap img='a.png'/></element>"
        "<element name='late' base='late'><polygon/></element>"
        "<element name='fresh'><colorfill/></element>"
        "<element name='fresh'><gradient/></element>"
        "<element base='late'><colorfill/></element>"
        "<element name=''><colorfill/></element>");
    // Four elements survive: early, late, derived and fresh. The one without a name and the one
    // with name='' are dropped even with a base.
    EXPECT_EQ(elements.size(), 4u);  // nameless elements are skipped

    // A base further down the document is not known yet: the element starts empty.
    EXPECT_EQ(KindsOf(elements.at("early")), std::vector<PrimitiveKind>{PrimitiveKind::ColorFill});

    const ThemeElement& derived = elements.at("derived");
    // derived starts from a copy of late as it stood at that point (fill and gradient) and appends
    // its bitmap.
    EXPECT_EQ(KindsOf(derived),
              (std::vector<PrimitiveKind>{PrimitiveKind::ColorFill, PrimitiveKind::Gradient, PrimitiveKind::Bitmap}));
    // The copied fill keeps late's colour, FF0000 stored as 0x000000FF.
    EXPECT_EQ(derived.fills.at(0).color, 0x000000FFu);
    // The bitmap step's index counts within derived's own bitmaps, which the copy left empty, so
    // it is 0.
    EXPECT_EQ(derived.steps.back(), (DrawStep{PrimitiveKind::Bitmap, 0}));

    // Redefining with its own name as base appends; `derived` keeps the copy it was made from.
    EXPECT_EQ(KindsOf(elements.at("late")),
              (std::vector<PrimitiveKind>{PrimitiveKind::ColorFill, PrimitiveKind::Gradient, PrimitiveKind::Polygon}));
    EXPECT_TRUE(derived.polygons.empty());

    // Without base a redefinition replaces.
    EXPECT_EQ(KindsOf(elements.at("fresh")), std::vector<PrimitiveKind>{PrimitiveKind::Gradient});
}

TEST(LabelReaderTest, DefaultsAndExplicitValues) {
    // Align is matched case-insensitively (RIGHT, Center), and an unknown word such as middle
    // falls back to left. Only the first font child is used, every shadow child appends, and
    // onesizeforall counts only as a child tag.
    const Theme theme = ReadConfig(
        "<label name='plain'/>"
        "<label name='link' limit='20' color='FF0000' colorMO='0000FF' align='RIGHT'>"
        "  <onesizeforall/>"
        "  <font face='Tahoma' size='12' bold='1' italics='0'/><font face='ignored'/>"
        "  <shadow x='1' y='2' color='010101'/><shadow/>"
        "</label>"
        "<label name='status' color='00FF00' align='Center'><font face='Verdana'/></label>"
        "<label name='category' onesizeforall='1' align='middle'><font size='9' bold='-1' italics='2'/></label>");

    const LabelStyle& plain = theme.labelStyles.at("plain");
    EXPECT_EQ(plain.font.face, "Arial");
    EXPECT_EQ(plain.font.size, 10);
    EXPECT_FALSE(plain.font.bold || plain.font.italics);
    EXPECT_EQ(plain.limit, 13);
    EXPECT_EQ(plain.color, 0u);
    EXPECT_EQ(plain.colorMO, 0u);
    EXPECT_EQ(plain.align, kAlignLeft);
    EXPECT_FALSE(plain.oneSizeForAll);
    EXPECT_TRUE(plain.shadows.empty());

    const LabelStyle& link = theme.labelStyles.at("link");
    EXPECT_EQ(link.limit, 20);
    EXPECT_EQ(link.color, 0x000000FFu);
    EXPECT_EQ(link.colorMO, 0x00FF0000u);
    EXPECT_EQ(link.align, kAlignRight);
    EXPECT_TRUE(link.oneSizeForAll);
    EXPECT_TRUE(link.font.SameDescription(FontSpec("Tahoma", 12, true, false)));
    EXPECT_EQ(link.shadows, (std::vector<ShadowSpec>{{1, 2, 0x00010101}, {0, 0, 0}}));

    // A font child replaces the defaults: what it leaves out is empty or 0, not Arial 10.
    const LabelStyle& status = theme.labelStyles.at("status");
    EXPECT_TRUE(status.font.SameDescription(FontSpec("Verdana", 0, false, false)));
    // Without colorMO, the mouse-over colour copies color.
    EXPECT_EQ(status.colorMO, status.color);
    EXPECT_EQ(status.align, kAlignCenter);

    const LabelStyle& category = theme.labelStyles.at("category");
    EXPECT_FALSE(category.oneSizeForAll);  // as an attribute it does not count
    EXPECT_EQ(category.align, kAlignLeft);
    // bold -1 reads as false while italics 2 reads as true; the face is empty because this font
    // child supplies none.
    EXPECT_TRUE(category.font.SameDescription(FontSpec("", 9, false, true)));
}

TEST(LabelReaderTest, LaterLabelsReplaceEarlierOnesUnderTheSameName) {
    // Labels without a name share the key "", so the second replaces the first. The later x
    // replaces the earlier one wholesale, and its limit returns to the default 13.
    const Theme theme = ReadConfig("<label limit='5'/><label limit='7'/><label name='x' limit='1'/><label name='x'/>");
    ASSERT_EQ(theme.labelStyles.size(), 2u);
    EXPECT_EQ(theme.labelStyles.at("").limit, 7);
    EXPECT_EQ(theme.labelStyles.at("x").limit, 13);
}

TEST(ElementReaderTest, EveryPartCopiesAndPolygonPointsAreTakenFromTheBudget) {
    const std::string elements =
        "<elements>"
        "<element name='a'><colorfill/><polygon><point x='0' y='0'/><point x='4' y='0'/><point x='0' y='4'/></polygon>"
        "<unknown/></element>"
        "<element name='b' base='a'><gradient/></element>"
        "</elements>";
    // a: a fill, a polygon and its three points (5); b: a copy of a (5) and a gradient (1).
    struct Case {
        long long budget;
        ThemeReadResult result;
        long long remaining;
        size_t elementsStored;
    };
    // Traced: a costs 5 (fill 1, plus the polygon with three points 4; the unknown tag is free)
    // and b costs 6, 11 in all. With 10, a leaves 5, the copy leaves 0 and the gradient fails, so
    // b is not stored. With 7, a leaves 2 and the copy (5) is refused without charging. With 4,
    // the fill leaves 3 and the polygon needs 4 as one charge, so a is dropped too.
    const Case cases[] = {
        {100, ThemeReadResult::Read, 89, 2},
        {11, ThemeReadResult::Read, 0, 2},
        {10, ThemeReadResult::TooManyParts, 0, 1},  // the gradient of b no longer fits
        {7, ThemeReadResult::TooManyParts, 2, 1},   // the copy of a does not fit
        {4, ThemeReadResult::TooManyParts, 3, 0},   // the polygon with its points does not fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budget);
        tinyxml2::XMLDocument document;
        const std::string text = "<themes><theme title='t'><config/>" + elements + "</theme></themes>";
        ASSERT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
        Theme theme;
        // ReadTheme lowers budget.remaining in place, and the check below reads that value.
        PartBudget budget{c.budget};
        EXPECT_EQ(ReadTheme(*document.RootElement()->FirstChildElement("theme"), theme, budget), c.result);
        EXPECT_EQ(budget.remaining, c.remaining);
        EXPECT_EQ(theme.elements.size(), c.elementsStored);
    }
}

}  // namespace
}  // namespace zelk
