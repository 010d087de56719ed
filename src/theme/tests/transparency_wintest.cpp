/*
 * Checks on a real Win32 popup window how ThemeManager::ApplyTransparency layers it: a transparent
 * theme sets WS_EX_LAYERED with the key colour and the theme's alpha limited by a cap, an opaque
 * theme takes the layering off, the extended style seen on the first call is the base for later
 * calls, and a null window is refused. Each test creates a 50 by 50 tool window, binds a manager
 * with no settings and empty folders, and then edits the current theme directly.
 */
#include <gtest/gtest.h>

#include "framework/tests/recording_messenger.h"
#include "framework/window_win.h"
#include "theme/theme_manager.h"

namespace zelk {
namespace {

class TransparencyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before every test, so registering the same class again has to succeed.
        ASSERT_TRUE(Window::RegisterWindowClass(WindowClassArgs{"ZelkTransparencyTest"}));
        ASSERT_TRUE(window_.Create(WindowCreateArgs{"ZelkTransparencyTest", "", WS_POPUP, WS_EX_TOOLWINDOW,
                                                    Rect{0, 0, 50, 50}}));
        // No settings and empty folders: these tests only touch the current theme and
        // ApplyTransparency.
        manager_.Bind(ThemeManagerBinding{nullptr, &messenger_, "", ""});
        manager_.currentTitle = "t";
    }
    void TearDown() override { window_.Destroy(); }

    Theme& Current() { return manager_.GetCurrentTheme(); }
    LONG ExStyle() const { return GetWindowLongA(window_.Hwnd(), GWL_EXSTYLE); }
    // Both the colour key and the alpha flag must be set, with kKeyColor as the key; only the
    // alpha is handed back.
    BYTE ShownAlpha() const {
        COLORREF key = 0;
        BYTE alpha = 0;
        DWORD flags = 0;
        EXPECT_TRUE(GetLayeredWindowAttributes(window_.Hwnd(), &key, &alpha, &flags));
        EXPECT_EQ(key, kKeyColor);
        EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));
        return alpha;
    }

    Window window_;
    RecordingMessenger messenger_;
    ThemeManager manager_;
};

TEST_F(TransparencyTest, ATransparentThemeLayersTheWindowWithTheKeyAndTheCappedAlpha) {
    Current().transparent = true;
    Current().alpha = 200;
    struct Case {
        int cap;
        BYTE shown;
    };
    // With a theme alpha of 200, the shown alpha is the smaller of the two: cap 120 gives 120, cap
    // 250 gives 200, and 0 gives 0. A cap of -1 sets no limit, so it gives 200.
    for (const Case& c : {Case{120, 120}, Case{250, 200}, Case{-1, 200}, Case{0, 0}}) {
        EXPECT_TRUE(manager_.ApplyTransparency(window_.Hwnd(), c.cap));
        EXPECT_TRUE(ExStyle() & WS_EX_LAYERED);
        EXPECT_EQ(ShownAlpha(), c.shown) << "cap " << c.cap;
    }
    EXPECT_TRUE(messenger_.shown.empty());
}

TEST_F(TransparencyTest, AnOpaqueThemeRemovesTheLayeringEvenWhileFading) {
    Current().transparent = true;
    ASSERT_TRUE(manager_.ApplyTransparency(window_.Hwnd(), -1));
    ASSERT_TRUE(ExStyle() & WS_EX_LAYERED);
    Current().transparent = false;
    // Whatever the cap, an opaque theme removes the layered style.
    for (int cap : {-1, 60, 255}) {
        EXPECT_TRUE(manager_.ApplyTransparency(window_.Hwnd(), cap));
        EXPECT_FALSE(ExStyle() & WS_EX_LAYERED) << cap;
    }
    // The tool window style from creation is kept when the layering is removed.
    EXPECT_TRUE(ExStyle() & WS_EX_TOOLWINDOW);
}

TEST_F(TransparencyTest, LayersOnTopOfTheStyleTheWindowHadTheFirstTime) {
    Current().transparent = true;
    ASSERT_TRUE(manager_.ApplyTransparency(window_.Hwnd(), -1));
    // A style added later is not kept: the remembered first style is the base every time.
    SetWindowLongA(window_.Hwnd(), GWL_EXSTYLE, ExStyle() | WS_EX_ACCEPTFILES);
    ASSERT_TRUE(ExStyle() & WS_EX_ACCEPTFILES);
    ASSERT_TRUE(manager_.ApplyTransparency(window_.Hwnd(), -1));
    // Both the original tool window bit and the layered bit are present after the second call.
    EXPECT_EQ(ExStyle() & (WS_EX_TOOLWINDOW | WS_EX_LAYERED), WS_EX_TOOLWINDOW | WS_EX_LAYERED);
    EXPECT_FALSE(ExStyle() & WS_EX_ACCEPTFILES);
}

TEST_F(TransparencyTest, NoWindowIsRefused) {
    Current().transparent = true;
    // A null window makes ApplyTransparency return false.
    EXPECT_FALSE(manager_.ApplyTransparency(nullptr, -1));
}

}  // namespace
}  // namespace zelk
