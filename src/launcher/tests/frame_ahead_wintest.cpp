// The first frame of a call-up is painted while the launcher is hidden. What the call-up shows must
// be exactly what drawing it then would give, whatever changed in between.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "catalog/app_list.h"
#include "launcher/main_dialog_win.h"
#include "launcher/tests/scripted_launcher_win.h"
#include "launcher/tests/solid_icon_win.h"
#include "launcher/tests/test_theme.h"

namespace zelk {
namespace {

using namespace test_theme;

// Captions, icons and a status line, so that a stale frame shows in its pixels.
Theme CaptionedTheme(ColorRef cell) {
    Theme theme;
    AddRect(theme, "content", Declared(0, 0, -1, -31));
    AddRect(theme, "cells", Declared(0, 0, -1, -1));
    AddRect(theme, "labels", Declared(4, 40, -5, -3));
    AddRect(theme, "labelsMO", Declared(4, 40, -5, -3));
    AddRect(theme, "icon", Declared(40, 4, 72, 36));
    AddRect(theme, "iconMO", Declared(40, 4, 72, 36));
    AddRect(theme, "status", Declared(0, -30, -1, -1));
    theme.minWidth = 200;
    theme.minHeight = 100;
    theme.transparent = true;
    theme.alpha = 230;
    theme.elements["background"] = Fill(MakeRgb(40, 40, 40));
    theme.elements["cell"] = Fill(cell);
    theme.elements["cellMO"] = Fill(MakeRgb(200, 0, 0));
    theme.elements["cellActive"] = Fill(MakeRgb(0, 200, 0));
    LabelStyle link;
    link.color = MakeRgb(255, 255, 255);
    link.colorMO = MakeRgb(255, 255, 0);
    theme.labelStyles["link"] = link;
    return theme;
}

bool FadeIdle(ScriptedLauncher& w) { return w.FadeState() == kFadeIdle; }

struct ChangeWhileHidden {
    const char* what;
    std::function<void(ScriptedLauncher&, LauncherTestContext&)> change;
    bool firstFramePaintedAhead;
};

void PrintTo(const ChangeWhileHidden& c, std::ostream* out) { *out << c.what; }

class FrameAheadTest : public MainDialogTest {
protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        Install(test.themes, CaptionedTheme(MakeRgb(0, 0, 200)));
        const ColorRef colours[] = {MakeRgb(250, 130, 10), MakeRgb(10, 250, 130), MakeRgb(130, 10, 250)};
        for (int i = 0; i < test.apps.Count(); ++i) test.apps.At(i).image = SolidIcon(colours[i % 3]);
    }

    // Calls the launcher up by `callUp` and compares its first frame with the same frame drawn
    // right after it.
    static void CallUpAndCompare(ScriptedLauncher& w, const std::function<void(ScriptedLauncher&)>& callUp) {
        callUp(w);
        UpdateWindow(w.Hwnd());
        ASSERT_TRUE(w.Visible());
        const std::vector<std::uint32_t> shown = w.FramePixels();
        ASSERT_FALSE(shown.empty());
        w.DrawAgain();
        EXPECT_TRUE(shown == w.FramePixels()) << "the first frame differs from one drawn then";
    }

    // Calls the launcher up and sends it away, makes the change while it is hidden, and calls it
    // up again once the messages the change left are handled: its first frame is compared with
    // the same frame drawn right after it.
    void CheckCallUpAfter(const ChangeWhileHidden& c) {
        bool checked = false;
        Run({
            [](ScriptedLauncher& w) {
                SetCursorPos(600, 500);
                w.ToggleLauncher();
            },
            ScriptedLauncher::After(FadeIdle, [](ScriptedLauncher& w) { w.ToggleLauncher(); }),
            ScriptedLauncher::After(FadeIdle, [&](ScriptedLauncher& w) {
                ASSERT_FALSE(w.Visible());
                c.change(w, test);
            }),
            [&](ScriptedLauncher& w) {
                ASSERT_FALSE(w.Visible());
                const int keptBefore = w.KeptFramesShown();
                w.ToggleLauncher();
                UpdateWindow(w.Hwnd());
                EXPECT_EQ(w.KeptFramesShown() > keptBefore, c.firstFramePaintedAhead) << c.what;
                const std::vector<std::uint32_t> shown = w.FramePixels();
                ASSERT_FALSE(shown.empty()) << c.what;
                w.DrawAgain();
                EXPECT_EQ(w.KeptFramesShown(), keptBefore + (c.firstFramePaintedAhead ? 1 : 0)) << c.what;
                EXPECT_TRUE(shown == w.FramePixels()) << c.what << ": the first frame differs from one drawn then";
                checked = true;
            },
            ScriptedLauncher::After(FadeIdle, [](ScriptedLauncher& w) { w.ToggleLauncher(); }),
            ScriptedLauncher::After(FadeIdle, [](ScriptedLauncher& w) { EXPECT_FALSE(w.Visible()); }),
        });
        EXPECT_TRUE(checked) << c.what;
    }
};

class CallUpAfterChange : public FrameAheadTest, public ::testing::WithParamInterface<ChangeWhileHidden> {};

TEST_P(CallUpAfterChange, ShowsWhatDrawingThenWouldShow) { CheckCallUpAfter(GetParam()); }

const ChangeWhileHidden kChanges[] = {
    // Painted ahead: nothing the frame shows changed.
    {"nothing", [](ScriptedLauncher&, LauncherTestContext&) {}, true},
    {"the pointer moved elsewhere on the monitor",
     [](ScriptedLauncher&, LauncherTestContext&) { SetCursorPos(300, 200); }, true},
    // Drawn at the call-up.
    {"an entry's picture",
     [](ScriptedLauncher&, LauncherTestContext& t) { t.apps.At(1).image = SolidIcon(MakeRgb(255, 255, 255)); },
     false},
    {"an entry's name", [](ScriptedLauncher&, LauncherTestContext& t) { t.apps.At(2).name = "renamed"; }, false},
    {"a new entry",
     [](ScriptedLauncher&, LauncherTestContext& t) {
         AppEntry added;
         added.name = "added";
         added.category = "Misc";
         added.order = 6;
         t.apps.Entries().push_back(added);
     },
     false},
    {"another theme",
     [](ScriptedLauncher&, LauncherTestContext& t) {
         t.themes.UnloadAll();
         Install(t.themes, CaptionedTheme(MakeRgb(0, 120, 120)));
     },
     false},
    {"a wider launcher", [](ScriptedLauncher&, LauncherTestContext& t) { t.settings.SetInt("size", 600); }, false},
    {"the fade switched off", [](ScriptedLauncher&, LauncherTestContext& t) { t.settings.SetBool("fadeinout", false); },
     false},
    // Painted anew while hidden: the launcher learns of the change.
    {"the display",
     [](ScriptedLauncher& w, LauncherTestContext&) { SendMessageA(w.Hwnd(), WM_DISPLAYCHANGE, 32, 0); }, true},
    {"the system's settings",
     [](ScriptedLauncher& w, LauncherTestContext&) { SendMessageA(w.Hwnd(), WM_SETTINGCHANGE, 0, 0); }, true},
    {"the installed fonts", [](ScriptedLauncher& w, LauncherTestContext&) { SendMessageA(w.Hwnd(), WM_FONTCHANGE, 0, 0); },
     true},
    {"an entry renamed in a dialog",
     [](ScriptedLauncher& w, LauncherTestContext& t) {
         t.apps.At(2).name = "renamed";
         w.RelayoutCentered();
     },
     true},
};

// Shown from the tray, the launcher keeps the grid it had, not the one painted ahead for a call-up
// at the pointer.
TEST_F(FrameAheadTest, ShownFromTheTrayItShowsItsOwnGrid) {
    bool checked = false;
    Run({
        [](ScriptedLauncher& w) {
            SetCursorPos(600, 500);
            w.ToggleLauncher();
        },
        ScriptedLauncher::After(FadeIdle,
                                [](ScriptedLauncher& w) {
                                    w.HideNow();
                                    SetCursorPos(300, 200);
                                }),
        [&](ScriptedLauncher& w) {
            const Rect before = w.WindowRect();
            CallUpAndCompare(w, [](ScriptedLauncher& l) { l.ShowFromTray(); });
            EXPECT_EQ(w.WindowRect(), before);
            checked = true;
        },
        ScriptedLauncher::After(FadeIdle, [](ScriptedLauncher& w) { w.ToggleLauncher(); }),
        ScriptedLauncher::After(FadeIdle, [](ScriptedLauncher& w) { EXPECT_FALSE(w.Visible()); }),
    });
    EXPECT_TRUE(checked);
}

// A grid taller than the monitor is cut to it the same way wherever the pointer calls it up, so
// its first frame is still painted ahead.
TEST_F(FrameAheadTest, GridTallerThanTheMonitorIsPaintedAheadAsCut) {
    for (int i = test.apps.Count(); i < 800; ++i) {
        AppEntry entry;
        entry.name = "entry" + std::to_string(i);
        entry.category = "Misc";
        entry.order = i;
        entry.image = SolidIcon(MakeRgb(i % 256, 90, 200));
        test.apps.Entries().push_back(entry);
    }
    CheckCallUpAfter({"the pointer moved elsewhere on the monitor",
                      [this](ScriptedLauncher& w, LauncherTestContext&) {
                          const Rect window = w.WindowRect();
                          EXPECT_EQ(window.Height(), monitor.Height()) << "the launcher is cut to its monitor";
                          EXPECT_GT(w.Layout().at(0).rect.Height(), window.Height());
                          SetCursorPos(300, 200);
                      },
                      true});
}

// Called up again before the launcher got round to painting the next frame ahead: that call-up
// draws its frame, and the next hiding still paints one ahead.
TEST_F(FrameAheadTest, CallUpBeforeTheFrameIsPaintedAheadDrawsIt) {
    int checks = 0;
    const auto callUpAndCompare = [&checks](ScriptedLauncher& w, bool paintedAhead) {
        const int keptBefore = w.KeptFramesShown();
        CallUpAndCompare(w, [](ScriptedLauncher& l) { l.ToggleLauncher(); });
        EXPECT_EQ(w.KeptFramesShown() > keptBefore, paintedAhead);
        ++checks;
    };
    Run({
        [](ScriptedLauncher& w) {
            SetCursorPos(600, 500);
            w.ToggleLauncher();
        },
        ScriptedLauncher::After(FadeIdle,
                                [&](ScriptedLauncher& w) {
                                    w.HideNow();
                                    ASSERT_FALSE(w.Visible());
                                    test.apps.At(0).name = "renamed";
                                    callUpAndCompare(w, false);
                                }),
        ScriptedLauncher::After(FadeIdle, [](ScriptedLauncher& w) { w.HideNow(); }),
        [&](ScriptedLauncher& w) { callUpAndCompare(w, true); },
        ScriptedLauncher::After(FadeIdle, [](ScriptedLauncher& w) { w.ToggleLauncher(); }),
        ScriptedLauncher::After(FadeIdle, [](ScriptedLauncher& w) { EXPECT_FALSE(w.Visible()); }),
    });
    EXPECT_EQ(checks, 2);
}

INSTANTIATE_TEST_SUITE_P(FrameAhead, CallUpAfterChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ChangeWhileHidden>& param) {
                             std::string name;
                             for (const char* c = param.param.what; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

}  // namespace
}  // namespace zelk
