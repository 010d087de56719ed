/*
 * Tests the Windows GDI side of FontSpec. They check how a spec becomes a LOGFONTW and an HFONT,
 * how that font is selected into a device context and put back, and how FitFontHeight measures
 * texts. A spec owns at most one font at a time: CreateFont refuses a second until DeleteFont, and
 * copies carry only the description. Two helpers read a spec's font back and measure text with
 * throwaway fonts, so the checks do not disturb the font under test.
 */
#include "theme/font_spec_win.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/wide_text_win.h"
#include "imaging/paint_surface_win.h"

namespace zelk {
namespace {

// Asks GDI for the description of the spec's current HFONT. If the call fails, the zeroed struct
// comes back unchanged.
LOGFONTW ReadBack(const FontSpec& font) {
    LOGFONTW described{};
    GetObjectW(FontHandle(font), sizeof(described), &described);
    return described;
}

// Measures one line of text at a given pixel height without touching the spec's own font. It
// builds a probe font from DescribeFont and selects it. DT_CALCRECT widens the rectangle to the
// text instead of drawing. It then reselects the old font and deletes the probe, so the device
// context ends as it began.
int TextWidth(HDC dc, const FontSpec& font, int height, const std::string& text) {
    const LOGFONTW description = DescribeFont(font, height);
    HFONT probe = CreateFontIndirectW(&description);
    HGDIOBJ old = SelectObject(dc, probe);
    RECT r{0, 0, 1000, 100};
    const std::wstring wide = Widen(text);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    SelectObject(dc, old);
    DeleteObject(probe);
    return r.right - r.left;
}

// A height argument of 0 derives the pixel height from the spec's point size. A nonzero argument,
// as in the second half, is used as the pixel height directly.
TEST(FontSpecGdi, DescribesHeightWeightItalicAndFace) {
    FontSpec font("Tahoma", 10, true, true);
    ASSERT_TRUE(CreateFont(font, 0));
    LOGFONTW made = ReadBack(font);
    EXPECT_EQ(made.lfHeight, -13);  // 10 points at 96 pixels per inch, MulDiv rounding 13.33
    EXPECT_EQ(made.lfWeight, 700);
    EXPECT_EQ(made.lfItalic, 1);
    EXPECT_STREQ(made.lfFaceName, L"Tahoma");
    EXPECT_EQ(made.lfWidth, 0);
    // No fixed character set: captions in any script find their glyphs.
    EXPECT_EQ(made.lfCharSet, DEFAULT_CHARSET);

    // 17 is not derived from size 10, because the explicit height takes over.
    FontSpec plain("Arial", 10, false, false);
    ASSERT_TRUE(CreateFont(plain, 17));
    made = ReadBack(plain);
    EXPECT_EQ(made.lfHeight, -17);
    EXPECT_EQ(made.lfWeight, 100);  // not the usual 400
    EXPECT_EQ(made.lfItalic, 0);
}

// The LOGFONTW face field holds 32 wide characters including the terminator, so 40 characters are
// cut to 31.
TEST(FontSpecGdi, CutsALongFaceNameTo31Characters) {
    const std::string face(40, 'x');
    const LOGFONTW description = DescribeFont(FontSpec(face, 10, false, false), 12);
    EXPECT_EQ(std::wstring(description.lfFaceName), std::wstring(31, L'x'));
}

// The UTF-8 face name must arrive as its UTF-16 characters, not as bytes.
TEST(FontSpecGdi, AFaceNamedInAnyScriptReachesTheFontAsItsCharacters) {
    // "ＭＳ ゴシック", as a Japanese theme names it.
    FontSpec font("\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF", 10, false, false);
    ASSERT_TRUE(CreateFont(font, 16));
    EXPECT_STREQ(ReadBack(font).lfFaceName, L"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF");
}

// A second CreateFont fails and leaves the first handle and its height of 12 in place. Only after
// DeleteFont clears the handle does a new height take effect.
TEST(FontSpecGdi, RefusesASecondCreationAndKeepsTheFirstFont) {
    FontSpec font;
    ASSERT_TRUE(CreateFont(font, 12));
    HFONT first = FontHandle(font);
    EXPECT_FALSE(CreateFont(font, 20));
    EXPECT_EQ(FontHandle(font), first);
    EXPECT_EQ(ReadBack(font).lfHeight, -12);
    EXPECT_FALSE(IsFontCreated(font));

    DeleteFont(font);
    EXPECT_EQ(FontHandle(font), nullptr);
    ASSERT_TRUE(CreateFont(font, 20));
    EXPECT_TRUE(IsFontCreated(font));
    EXPECT_EQ(ReadBack(font).lfHeight, -20);
}

// The copy starts without a handle, so creating its font gives a separate HFONT. This means
// neither spec can delete the other's font.
TEST(FontSpecGdi, CopiesCarryTheDescriptionButNoFont) {
    FontSpec font("Courier New", 9, true, false);
    ASSERT_TRUE(CreateFont(font, 12));
    FontSpec copy = font;
    EXPECT_TRUE(copy.SameDescription(font));
    EXPECT_EQ(FontHandle(copy), nullptr);
    EXPECT_TRUE(CreateFont(copy, 14));
    EXPECT_NE(FontHandle(copy), FontHandle(font));
}

// Select remembers whatever font the device context held before. Restore reinstates exactly that
// object.
TEST(FontSpecGdi, SelectAndRestorePutThePreviousFontBack) {
    PaintSurface surface(10, 10);
    HGDIOBJ original = GetCurrentObject(surface.Dc(), OBJ_FONT);
    FontSpec font;
    ASSERT_TRUE(CreateFont(font, 15));
    Select(font, surface.Dc());
    EXPECT_EQ(GetCurrentObject(surface.Dc(), OBJ_FONT), FontHandle(font));
    Restore(font, surface.Dc());
    EXPECT_EQ(GetCurrentObject(surface.Dc(), OBJ_FONT), original);
}

// Prepare with no rectangle does no fitting: size stays 12, and MulDiv(12, 96, 72) gives 16
// pixels. The font is left selected, so leaving the scope must reselect the original.
TEST(FontSpecGdi, DestructionRestoresThePreparedDeviceContext) {
    PaintSurface surface(10, 10);
    HGDIOBJ original = GetCurrentObject(surface.Dc(), OBJ_FONT);
    {
        FontSpec font;
        Prepare(font, FontPrepareArgs{surface.Dc(), std::nullopt, "Arial", 12, false, false, std::nullopt});
        EXPECT_TRUE(IsFontCreated(font));
        EXPECT_EQ(font.size, 12);
        EXPECT_EQ(ReadBack(font).lfHeight, -16);  // 12 points read as points
        EXPECT_EQ(GetCurrentObject(surface.Dc(), OBJ_FONT), FontHandle(font));
    }
    EXPECT_EQ(GetCurrentObject(surface.Dc(), OBJ_FONT), original);
}

// With maximum 40 and a rectangle 30 high, the first try is 29 and "Ok" fits at once. Prepare
// stores 29 as the size, and MulDiv(29, 96, 72) = 38.67 rounds to a height of 39.
TEST(FontSpecGdi, PrepareFitsTheSizeToTheRectangleFirst) {
    PaintSurface surface(10, 10);
    FontSpec font;
    const Rect rect{0, 0, 200, 30};
    const int fitted = FitFontHeight(FontSpec("Arial", 0, false, false), surface.Dc(), rect, "Ok", 40);
    Prepare(font, FontPrepareArgs{surface.Dc(), rect, "Arial", 40, false, false, std::string("Ok")});
    EXPECT_EQ(fitted, 29);
    EXPECT_EQ(font.size, fitted);
    // The fitted height is then taken as points, as the description says.
    EXPECT_EQ(ReadBack(font).lfHeight, -MulDiv(fitted, 96, 72));
    Restore(font, surface.Dc());
}

// The first try truncates one pixel below the smaller of the maximum and the rectangle height: 20
// gives 19, and 30 gives 29. An empty text list fits at the first try. 200 W characters never fit
// 3 pixels, so the search ends with -1.
TEST(FitFontHeight, StartsBelowTheSmallerOfMaximumAndRectangleHeight) {
    PaintSurface surface(10, 10);
    const FontSpec font("Arial", 10, false, false);
    const Rect rect{0, 0, 500, 30};
    EXPECT_EQ(FitFontHeight(font, surface.Dc(), rect, "a", 20), 19);
    EXPECT_EQ(FitFontHeight(font, surface.Dc(), rect, "a", 1000), 29);
    EXPECT_EQ(FitFontHeight(font, surface.Dc(), rect, std::vector<std::string>{}, 20), 19);
    EXPECT_EQ(FitFontHeight(font, surface.Dc(), Rect{0, 0, 3, 30}, std::string(200, 'W'), 30), -1);
}

// The rectangle height 100 is below the maximum, so the percentages apply to 100 and the first try
// is 99.
TEST(FitFontHeight, ReturnsTheLargestTriedHeightAtWhichEveryTextFits) {
    PaintSurface surface(10, 10);
    const FontSpec font("Arial", 10, true, false);
    const Rect rect{10, 10, 130, 110};  // 120 wide, 100 high
    // The longest text decides; it is measured in characters of any script, not in bytes.
    const std::vector<std::vector<std::string>> sets{
        {"short", "a much longer caption", "mid size"},
        {"ab", "\xD0\x9A\xD0\xB0\xD0\xBB\xD1\x8C\xD0\xBA\xD1\x83\xD0\xBB\xD1\x8F\xD1\x82\xD0\xBE\xD1\x80"},  // Калькулятор
        {"\xCE\x91\xCF\x81\xCE\xB9\xCE\xB8\xCE\xBC\xCE\xBF\xCE\xBC\xCE\xB7\xCF\x87\xCE\xB1\xCE\xBD\xCE\xAE", "x"},  // Αριθμομηχανή
        {"\xE9\x9B\xBB\xE5\x8D\x93\xE3\x81\xA8\xE3\x83\xA1\xE3\x83\xA2\xE5\xB8\xB3"},  // 電卓とメモ帳
    };
    for (const std::vector<std::string>& texts : sets) {
        SCOPED_TRACE(texts.back());
        const int height = FitFontHeight(font, surface.Dc(), rect, texts, 1000);
        ASSERT_GT(height, 0);
        ASSERT_LT(height, 99);
        int widest = 0;
        for (const std::string& text : texts) widest = std::max(widest, TextWidth(surface.Dc(), font, height, text));
        EXPECT_LE(widest, 120);
        // The previous height in the sequence (one percent more) was too wide for the longest text.
        int pct = 2;
        while (static_cast<int>(100.0f * pct * static_cast<double>(0.01f)) != height) ++pct;
        // One percent more is the height tried just before. It must already be too wide, or the
        // search would have stopped there.
        const int larger = static_cast<int>(100.0f * (pct + 1) * static_cast<double>(0.01f));
        int widestLarger = 0;
        for (const std::string& text : texts)
            widestLarger = std::max(widestLarger, TextWidth(surface.Dc(), font, larger, text));
        EXPECT_GT(widestLarger, 120);
    }
}

// Fitting works with temporary fonts only: the spec keeps its 11-pixel handle, and the device
// context keeps its original font.
TEST(FitFontHeight, LeavesTheSpecsOwnFontAndTheDeviceContextAlone) {
    PaintSurface surface(10, 10);
    HGDIOBJ original = GetCurrentObject(surface.Dc(), OBJ_FONT);
    FontSpec font;
    ASSERT_TRUE(CreateFont(font, 11));
    HFONT own = FontHandle(font);
    FitFontHeight(font, surface.Dc(), Rect{0, 0, 100, 40}, "text", 40);
    EXPECT_EQ(FontHandle(font), own);
    EXPECT_EQ(ReadBack(font).lfHeight, -11);
    EXPECT_EQ(GetCurrentObject(surface.Dc(), OBJ_FONT), original);
}

}  // namespace
}  // namespace zelk
