// The launcher in high contrast: the system's colours, not the theme's, for the background, every
// cell, its caption and the focus, and the switch back when the mode goes off. Wine keeps no
// high-contrast setting of its own (setting it fails), so the mode is fed to the reader; the
// system colours are set for real, to values no theme colour here shares.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "catalog/app_list.h"
#include "imaging/gdiplus_session_win.h"
#include "imaging/paint_surface_win.h"
#include "launcher/launcher_painter_win.h"
#include "launcher/layout_theme.h"
#include "launcher/system_contrast_win.h"
#include "launcher/tests/test_theme.h"

namespace zelk {
namespace {

using namespace test_theme;

constexpr ColorRef kThemeBackground = MakeRgb(32, 32, 32);
constexpr ColorRef kThemeCell = MakeRgb(0, 0, 200);
constexpr ColorRef kThemeCellMO = MakeRgb(200, 0, 0);
constexpr ColorRef kThemeCaption = MakeRgb(255, 255, 255);

constexpr ColorRef kWindow = MakeRgb(250, 250, 240);
constexpr ColorRef kWindowText = MakeRgb(10, 10, 120);
constexpr ColorRef kHighlight = MakeRgb(200, 40, 40);
constexpr ColorRef kHighlightText = MakeRgb(255, 255, 0);
constexpr ColorRef kGrayText = MakeRgb(90, 150, 90);

// 400 x 130: one row of four 100-pixel cells with their captions low in the cell, then a status line.
Theme GridTheme() {
    Theme theme;
    AddRect(theme, "content", Declared(0, 0, -1, -31));
    AddRect(theme, "cells", Declared(0, 0, -1, -1));
    AddRect(theme, "labels", Declared(10, 50, -11, -6));
    AddRect(theme, "labelsMO", Declared(10, 50, -11, -6));
    AddRect(theme, "status", Declared(0, -30, -11, -1));
    theme.elements["background"] = Fill(kThemeBackground);
    theme.elements["cell"] = Fill(kThemeCell);
    theme.elements["cellMO"] = Fill(kThemeCellMO);
    LabelStyle link;
    link.color = kThemeCaption;
    link.colorMO = kThemeCaption;
    theme.labelStyles["link"] = link;
    return theme;
}

// Sets the five system colours the launcher takes, and puts the old ones back when it goes.
class SystemColorsScope {
public:
    explicit SystemColorsScope(const SystemColors& colors) {
        for (size_t k = 0; k < kIndexes.size(); ++k) saved_[k] = GetSysColor(kIndexes[k]);
        const std::array<COLORREF, 5> wanted{colors.window, colors.windowText, colors.highlight, colors.highlightText,
                                             colors.grayText};
        set_ = SetSysColors(static_cast<int>(kIndexes.size()), kIndexes.data(), wanted.data()) != FALSE;
    }
    ~SystemColorsScope() { SetSysColors(static_cast<int>(kIndexes.size()), kIndexes.data(), saved_.data()); }
    SystemColorsScope(const SystemColorsScope&) = delete;
    SystemColorsScope& operator=(const SystemColorsScope&) = delete;
    bool Set() const { return set_; }

private:
    static constexpr std::array<INT, 5> kIndexes{COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT,
                                                 COLOR_GRAYTEXT};
    std::array<COLORREF, 5> saved_{};
    bool set_ = false;
};

int PixelsOf(PaintSurface& surface, const Rect& area, ColorRef color) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) count += surface.ColorAt(x, y) == color ? 1 : 0;
    return count;
}

// Pixels within `tolerance` of `color` on every channel: anti-aliased text reaches its colour only
// in its strokes' middle.
int PixelsNear(PaintSurface& surface, const Rect& area, ColorRef color, int tolerance = 40) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const ColorRef c = surface.ColorAt(x, y);
            if (std::abs(RedOf(c) - RedOf(color)) < tolerance && std::abs(GreenOf(c) - GreenOf(color)) < tolerance &&
                std::abs(BlueOf(c) - BlueOf(color)) < tolerance) {
                ++count;
            }
        }
    }
    return count;
}

class HighContrastTest : public ::testing::Test {
protected:
    void SetUp() override {
        Install(themes, GridTheme());
        apps.Categories() = {"Misc"};
        for (const char* name : {"alpha", "beta", "gamma", "delta"}) {
            AppEntry entry;
            entry.name = name;
            entry.category = "Misc";
            entry.order = apps.Count();
            apps.Entries().push_back(entry);
        }
        ASSERT_EQ(BuildLayout(LayoutThemeOf(themes), apps, {400, 0, 4}, items), 130);
    }

    std::unique_ptr<PaintSurface> Paint(const std::optional<ContrastLook>& look, int focused, int hovered,
                                        DisplayScale scale = DisplayScale(), const std::set<int>& running = {}) {
        auto surface = std::make_unique<PaintSurface>(400, 130);
        LauncherView view;
        view.items = &items;
        view.focusEntry = focused;
        view.hoverEntry = hovered;
        view.scale = scale;
        view.isActive = [&running](int entry) { return running.count(entry) > 0; };
        if (const LayoutItem* cell = FindCellOfEntry(items, hovered)) view.pointer = Point{cell->rect.left + 50, cell->rect.top + 20};
        view.contrast = look;
        painter.Paint(*surface, themes, apps, view, drag);
        return surface;
    }

    GdiplusSession gdiplus;
    ThemeManager themes;
    AppList apps;
    CategoryItems items;
    LauncherPainter painter;
    DragFeedback drag;
};

TEST_F(HighContrastTest, CellsCaptionsAndTheFocusTakeTheSystemColoursAndFollowTheMode) {
    SystemColorsScope colors({kWindow, kWindowText, kHighlight, kHighlightText, kGrayText});
    ASSERT_TRUE(colors.Set());
    bool on = true;
    SystemContrast contrast([&on] { return on; });
    ASSERT_TRUE(contrast.Refresh());
    ASSERT_TRUE(contrast.Look().has_value());
    EXPECT_FALSE(contrast.Refresh());  // nothing changed

    // The focus on beta (the second cell), the pointer over delta (the fourth).
    auto surface = Paint(contrast.Look(), 1, 3);
    const Rect beta = items.at(0).children[1].rect;
    const Rect alpha = items.at(0).children[0].rect;
    ASSERT_GT(beta.Width(), 40);
    // Nothing of the theme's own colours: no picture or fill behind any text.
    for (ColorRef themeColor : {kThemeBackground, kThemeCell, kThemeCellMO, kThemeCaption})
        EXPECT_EQ(PixelsOf(*surface, Rect{0, 0, 400, 130}, themeColor), 0);
    // The background and an unfocused cell in the window colour, with its caption in the text colour.
    EXPECT_EQ(surface->ColorAt(395, 125), kWindow);
    EXPECT_EQ(surface->ColorAt(alpha.left + 5, alpha.top + 5), kWindow);
    const Rect alphaCaption{alpha.left + 10, alpha.top + 50, alpha.right - 11, alpha.bottom - 6};
    EXPECT_GT(PixelsNear(*surface, alphaCaption, kWindowText), 10);
    // The focused cell filled with the highlight, its caption in the highlight's text colour, and
    // a focus frame two pixels wide in the text colour all round.
    EXPECT_EQ(surface->ColorAt(beta.left + 5, beta.top + 5), kHighlight);
    const Rect betaCaption{beta.left + 10, beta.top + 50, beta.right - 11, beta.bottom - 6};
    EXPECT_GT(PixelsNear(*surface, betaCaption, kHighlightText), 10);
    EXPECT_EQ(PixelsNear(*surface, betaCaption, kWindowText, 20), 0);
    for (const Point p : {Point{beta.left, 50}, Point{beta.left + 1, 50}, Point{beta.right - 1, 50},
                          Point{beta.right - 2, 50}, Point{150, beta.top}, Point{150, beta.top + 1},
                          Point{150, beta.bottom - 1}, Point{150, beta.bottom - 2}}) {
        EXPECT_EQ(surface->ColorAt(p.x, p.y), kWindowText) << p.x << "," << p.y;
    }
    EXPECT_EQ(surface->ColorAt(beta.left + 2, 50), kHighlight);
    // The cell under the pointer is framed in the highlight, one pixel wide.
    const Rect delta = items.at(0).children[3].rect;
    EXPECT_EQ(surface->ColorAt(delta.left, 50), kHighlight);
    EXPECT_EQ(surface->ColorAt(delta.left + 1, 50), kWindow);

    // Other colours, read again: the look follows.
    {
        SystemColorsScope dark({MakeRgb(0, 0, 0), MakeRgb(255, 255, 255), MakeRgb(0, 255, 255), MakeRgb(0, 0, 0),
                                MakeRgb(0, 255, 0)});
        ASSERT_TRUE(dark.Set());
        ASSERT_TRUE(contrast.Refresh());
        surface = Paint(contrast.Look(), 1, -1);
        EXPECT_EQ(surface->ColorAt(395, 125), MakeRgb(0, 0, 0));
        EXPECT_EQ(surface->ColorAt(beta.left + 5, beta.top + 5), MakeRgb(0, 255, 255));
        EXPECT_EQ(surface->ColorAt(beta.left, 50), MakeRgb(255, 255, 255));
    }

    // The mode goes off: the theme is back.
    on = false;
    ASSERT_TRUE(contrast.Refresh());
    EXPECT_FALSE(contrast.Look().has_value());
    surface = Paint(contrast.Look(), 1, -1);
    EXPECT_EQ(surface->ColorAt(alpha.left + 5, alpha.top + 5), kThemeCell);
    EXPECT_EQ(surface->ColorAt(beta.left + 5, beta.top + 5), kThemeCellMO);
}

// The system's own scale stays at 100 % here; the launcher's monitor is at 100 % or 200 %: the
// frames and the running mark follow the monitor.
TEST_F(HighContrastTest, FramesAndTheRunningMarkFollowTheLaunchersScale) {
    SystemColorsScope colors({kWindow, kWindowText, kHighlight, kHighlightText, kGrayText});
    ASSERT_TRUE(colors.Set());
    SystemContrast contrast([] { return true; });
    ASSERT_TRUE(contrast.Refresh());
    struct Case {
        int dpi;
        int focusWidth;
        int hotWidth;
        int markOffset;  // from the cell's top left corner
        int markSide;
    };
    const Case cases[] = {{96, 2, 1, 4, 6}, {192, 4, 2, 8, 12}};
    const Rect alpha = items.at(0).children[0].rect;
    const Rect beta = items.at(0).children[1].rect;
    const Rect gamma = items.at(0).children[2].rect;
    const Rect delta = items.at(0).children[3].rect;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        // The focus on beta, the pointer over delta; beta and gamma run.
        auto surface = Paint(contrast.Look(), 1, 3, DisplayScale(c.dpi), {1, 2});
        const int middle = beta.top + 50;
        for (int k = 0; k < c.focusWidth; ++k) {
            EXPECT_EQ(surface->ColorAt(beta.left + k, middle), kWindowText) << k;
            EXPECT_EQ(surface->ColorAt(beta.right - 1 - k, middle), kWindowText) << k;
            EXPECT_EQ(surface->ColorAt(beta.left + 30, beta.bottom - 1 - k), kWindowText) << k;
        }
        EXPECT_EQ(surface->ColorAt(beta.left + c.focusWidth, middle), kHighlight);
        EXPECT_EQ(surface->ColorAt(beta.right - 1 - c.focusWidth, middle), kHighlight);
        for (int k = 0; k < c.hotWidth; ++k) EXPECT_EQ(surface->ColorAt(delta.left + k, middle), kHighlight) << k;
        EXPECT_EQ(surface->ColorAt(delta.left + c.hotWidth, middle), kWindow);

        // The running mark: a square in the caption's colour, on the focused cell in the
        // highlight's caption colour; none on a cell whose program does not run.
        struct Mark { Rect cell; ColorRef mark; ColorRef around; };
        const Mark marks[] = {{beta, kHighlightText, kHighlight}, {gamma, kWindowText, kWindow}, {alpha, kWindow, kWindow}};
        for (const Mark& m : marks) {
            const Rect square{m.cell.left + c.markOffset, m.cell.top + c.markOffset,
                              m.cell.left + c.markOffset + c.markSide, m.cell.top + c.markOffset + c.markSide};
            EXPECT_EQ(PixelsOf(*surface, square, m.mark), c.markSide * c.markSide) << m.cell.left;
            EXPECT_EQ(surface->ColorAt(square.left - 1, square.top), m.around) << m.cell.left;
            EXPECT_EQ(surface->ColorAt(square.right, square.top), m.around) << m.cell.left;
            EXPECT_EQ(surface->ColorAt(square.left, square.bottom), m.around) << m.cell.left;
        }
    }
}

TEST(SystemContrast, TheMessagesThatMayChangeTheModeOrItsColours) {
    struct Case { UINT message; WPARAM wParam; bool mayChange; };
    const Case cases[] = {
        {WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, true}, {WM_SYSCOLORCHANGE, 0, true}, {WM_THEMECHANGED, 0, true},
        {WM_SETTINGCHANGE, SPI_SETWORKAREA, false},   {WM_PAINT, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemContrast::MayChange(c.message, c.wParam), c.mayChange) << c.message;
}

}  // namespace
}  // namespace zelk
