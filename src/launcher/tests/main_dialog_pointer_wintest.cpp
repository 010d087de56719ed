// The launcher window under the pointer: the hit test that lets the background move the window,
// drags of cells, the context menus, the tray icon, Escape and dropped files.
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "launcher/tests/grid_points_win.h"
#include "launcher/tests/scripted_launcher_win.h"
#include "launcher/tray_dialog_win.h"
#include "platform/language_table.h"

namespace zelk {
namespace {

// Drives the launcher window with the messages that mouse input, the tray icon and a shell drop
// would bring, and checks the result through the scripted launcher's state and the real menu
// windows. Each test hands Run a list of steps, and a step wrapped in After waits until its
// condition holds. Menus run their own modal loop, so a test posts the click that opens one, waits
// until a window of the system menu class "#32768" exists, checks it and closes it with EndMenu.
// The fixture turns fading off and loads a mix of English and German texts, so an item's text
// tells whether it came from the language table or from the menu itself. The helpers here turn
// client points into the screen coordinates that hit testing and non-client messages take, send a
// whole drag, and build a drop handle.
LPARAM ScreenAt(HWND window, Point client) {
    POINT p{client.x, client.y};
    ClientToScreen(window, &p);
    return MAKELPARAM(p.x, p.y);
}

// All three messages are sent, not posted, so the launcher has handled the press, the move with
// the button held and the release before this returns.
void DragEntry(HWND window, Point from, Point to) {
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, At(from));
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, At(to));
    SendMessageA(window, WM_LBUTTONUP, 0, At(to));
}

// A drop handle as the shell makes it, with the files at a client point.
HDROP MakeDrop(Point client, const std::vector<std::string>& files) {
    // Builds the list of names that DROPFILES expects: each name ends with a NUL and one more NUL
    // ends the list. For {"a.exe"} that is "a.exe\0\0", 7 bytes.
    std::string names;
    for (const std::string& file : files) names += file + '\0';
    names += '\0';
    // GHND zero-fills the block, so fWide stays FALSE (the names are read as ANSI) and fNC stays
    // FALSE (pt is read as a client point).
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size());
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    // pFiles is the offset of the names from the start of the header, and the names are copied
    // right after it.
    header->pFiles = sizeof(DROPFILES);
    header->pt = POINT{client.x, client.y};
    std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(), names.size());
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

// The running test program is an existing executable, so importing it as a dropped file finds a
// real file.
std::string ThisProgram() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

class PointerWindowTest : public MainDialogTest {
protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        settings.SetBool("fadeinout", false);
        test.texts.LoadText(
            "ID_SWITCHTOEXISTINGINSTANCE: Switch To Running Copy\n"
            "ID_OPTIONS: Optionen...\n"
            "ID_HELP: Hilfe\n"
            "ID_EXIT: Beenden\n"
            "ID_CONFIRM_DELETE: Delete Shortcut\n"
            "ID_CONFIRM_DELETE_MSG: Remove it?\n"
            "ID_TRAY_TOOLTIP: Zelk tooltip\n"
            "ID_TRAYSTARTTITLE: Zelk is running\n"
            "ID_TRAYSTARTMESSAGE: Press %s to call it up\n");
    }
    // The pointer is set to the same point before each call-up. This does not make the window the
    // foreground window, so tests that post keys do that themselves.
    static void CallUp(ScriptedLauncher& w) {
        SetCursorPos(600, 500);
        w.ToggleLauncher();
    }
};

TEST_F(PointerWindowTest, OnlyCellsTakeClicksTheBackgroundMovesTheWindow) {
    Run({
        [&](ScriptedLauncher& w) {
            CallUp(w);
            const Rect first = CellOf(w, 0);
            // WM_NCHITTEST takes screen coordinates. A cell's middle answers HTCLIENT, and a point
            // on the first cell's right edge, 5 below its top, is background and answers
            // HTCAPTION, which lets the system move the window.
            EXPECT_EQ(SendMessageA(w.Hwnd(), WM_NCHITTEST, 0, ScreenAt(w.Hwnd(), Middle(first))), HTCLIENT);
            EXPECT_EQ(SendMessageA(w.Hwnd(), WM_NCHITTEST, 0, ScreenAt(w.Hwnd(), Point{first.right, first.top + 5})), HTCAPTION);
            // A click that ends on no cell starts nothing and leaves the launcher shown.
            SendMessageA(w.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(Point{first.right, first.top + 5}));
            SendMessageA(w.Hwnd(), WM_LBUTTONUP, 0, At(Point{first.right, first.top + 5}));
            EXPECT_EQ(w.SelectedEntry(), -1);
            EXPECT_TRUE(IsWindowVisible(w.Hwnd()));
        },
    });
}

TEST_F(PointerWindowTest, ADragReordersAndADragOutAsksBeforeDeleting) {
    Run({
        [&](ScriptedLauncher& w) {
            CallUp(w);
            // Whatever the start reported (the test has no hook library) is not the question.
            test.messenger.shown.clear();
            // The answers are used in order: the first drag-out is answered No and nothing is
            // deleted; the second is answered Yes.
            test.messenger.answers = {MessageAnswer::No, MessageAnswer::Yes};
            const Rect fourth = CellOf(w, 3);
            SendMessageA(w.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(Middle(CellOf(w, 0))));
            // The pointer ends near the right edge of the fourth cell, so the drop goes after it:
            // dropTarget is 4 and the marker is a 3-pixel strip just right of that cell.
            SendMessageA(w.Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(Point{fourth.right - 5, fourth.top + 5}));
            EXPECT_TRUE(w.Drag().dragging);
            EXPECT_EQ(w.Drag().dropTarget, 4);
            EXPECT_EQ(w.Drag().dropMarker, (Rect{fourth.right + 1, fourth.top, fourth.right + 4, fourth.bottom}));
            SendMessageA(w.Hwnd(), WM_LBUTTONUP, 0, At(Point{fourth.right - 5, fourth.top + 5}));
            EXPECT_FALSE(w.Drag().dragging);
            // Entry 0 takes order 4, and entry 4 moves from 4 to 5 to make room. Entries 1 to 3
            // keep their orders, so entry 1, with order 1, now comes first.
            EXPECT_EQ(test.apps.At(0).order, 4);
            EXPECT_EQ(test.apps.At(3).order, 3);
            EXPECT_EQ(test.apps.At(4).order, 5);
            // The grid follows: the first cell now shows entry 1.
            EXPECT_EQ(EntryAt(w.Layout(), Middle(w.Layout().at(0).children[0].rect)).entryIndex, 1);
            EXPECT_TRUE(IsWindowVisible(w.Hwnd()));

            // The point (-40, -40) lies outside the window, so the release counts as a drag out
            // and the launcher asks before deleting. The No keeps all six entries.
            DragEntry(w.Hwnd(), Middle(CellOf(w, 2)), Point{-40, -40});
            ASSERT_EQ(test.messenger.shown.size(), 1u);
            EXPECT_EQ(test.messenger.shown[0].text, "Remove it?");
            EXPECT_EQ(test.messenger.shown[0].caption, "Delete Shortcut");
            EXPECT_EQ(test.messenger.shown[0].buttons, MessageButtons::YesNo);
            EXPECT_EQ(test.messenger.shown[0].icon, MessageIcon::Warning);
            EXPECT_EQ(test.apps.Count(), 6);
            // The same drag again is answered Yes, and one entry is removed.
            DragEntry(w.Hwnd(), Middle(CellOf(w, 2)), Point{-40, -40});
            EXPECT_EQ(test.apps.Count(), 5);
            EXPECT_EQ(test.apps.At(2).name, "entry3");
        },
    });
}

TEST_F(PointerWindowTest, TheEntryMenuGraysTheSwitchForAProgramThatIsNotRunning) {
    Run({
        [&](ScriptedLauncher& w) {
            CallUp(w);
            // Posted, not sent: the entry menu runs a modal loop, and a sent message would not
            // return until the menu closed.
            PostMessageA(w.Hwnd(), WM_RBUTTONUP, 0, At(Middle(CellOf(w, 1))));
        },
        ScriptedLauncher::After([](ScriptedLauncher&) { return FindWindowA("#32768", nullptr) != nullptr; },
                                [&](ScriptedLauncher& w) {
            const OpenMenu menu;
            ASSERT_NE(menu.menu, nullptr);
            EXPECT_EQ(w.SelectedEntry(), 1);
            // Cell 1 is in the first category, the only one here.
            EXPECT_EQ(w.ContextCategory(), 0);
            EXPECT_TRUE(menu.Grayed(IDM_SWITCH_TO_EXISTING));
            EXPECT_FALSE(menu.Grayed(IDM_LAUNCH));
            EXPECT_EQ(menu.Text(IDM_SWITCH_TO_EXISTING), "Switch To Running Copy");
            EXPECT_EQ(menu.Text(IDM_OPTIONS), "Optionen...");
            EXPECT_EQ(menu.Text(IDM_DELETE), "&Delete");  // no language text: the menu's own
            EXPECT_FALSE(menu.Has(IDM_NEW_SHORTCUT));
            EndMenu();
        }),
        ScriptedLauncher::After([](ScriptedLauncher&) { return FindWindowA("#32768", nullptr) == nullptr; },
                                [&](ScriptedLauncher& w) {
            const Rect first = CellOf(w, 0);
            // A right release on the background arrives as a non-client message with HTCAPTION and
            // a screen point. It opens the launcher's own menu with no entry selected, so the
            // entry items are absent.
            PostMessageA(w.Hwnd(), WM_NCRBUTTONUP, HTCAPTION, ScreenAt(w.Hwnd(), Point{first.right, first.top + 5}));
        }),
        ScriptedLauncher::After([](ScriptedLauncher&) { return FindWindowA("#32768", nullptr) != nullptr; },
                                [&](ScriptedLauncher& w) {
            const OpenMenu menu;
            EXPECT_EQ(w.SelectedEntry(), -1);
            EXPECT_TRUE(menu.Has(IDM_NEW_SHORTCUT));
            EXPECT_TRUE(menu.Has(IDM_MANAGE_CATEGORIES));
            EXPECT_EQ(menu.Text(IDM_HELP), "Hilfe");
            EXPECT_FALSE(menu.Has(IDM_DELETE));
            EndMenu();
        }),
    });
}

TEST_F(PointerWindowTest, TheTrayIconShowsAndHidesAtOnceAndItsMenuSpeaksTheLanguage) {
    // A set "firststart" makes start-up show the balloon and then clear the setting, as the first
    // checks show.
    settings.SetString("firststart", "1");
    Run({
        [&](ScriptedLauncher& w) {
            // The first start's balloon named the hotkey and was shown once.
            EXPECT_FALSE(settings.GetBool("firststart"));
            EXPECT_STREQ(w.TrayIconData().szTip, "Zelk tooltip");
            EXPECT_NE(std::string(w.TrayIconData().szInfo).find("Press "), std::string::npos);
            EXPECT_STREQ(w.TrayIconData().szInfoTitle, "Zelk is running");
            EXPECT_NE(std::string(w.TrayIconData().szInfo).find(" to call it up"), std::string::npos);
            EXPECT_EQ(w.TrayIconData().uFlags & NIF_INFO, 0u);

            // The icon id comes in wParam and the mouse message in lParam. A left press on the
            // icon toggles the launcher, and with fading off the window's visibility changes at
            // once.
            SendMessageA(w.Hwnd(), TRAY_CALLBACK_MESSAGE, kTrayIconId, WM_LBUTTONDOWN);
            EXPECT_TRUE(w.Visible());
            EXPECT_TRUE(IsWindowVisible(w.Hwnd()));
            SendMessageA(w.Hwnd(), TRAY_CALLBACK_MESSAGE, kTrayIconId + 1, WM_LBUTTONDOWN);  // not our icon
            EXPECT_TRUE(w.Visible());
            SendMessageA(w.Hwnd(), TRAY_CALLBACK_MESSAGE, kTrayIconId, WM_LBUTTONDOWN);
            EXPECT_FALSE(w.Visible());
            EXPECT_FALSE(IsWindowVisible(w.Hwnd()));
            // Posted for the same reason as the entry menu: the tray menu's loop would block a
            // sent message.
            PostMessageA(w.Hwnd(), TRAY_CALLBACK_MESSAGE, kTrayIconId, WM_RBUTTONDOWN);
        },
        ScriptedLauncher::After([](ScriptedLauncher&) { return FindWindowA("#32768", nullptr) != nullptr; },
                                [&](ScriptedLauncher&) {
            const OpenMenu menu;
            ASSERT_NE(menu.menu, nullptr);
            EXPECT_EQ(menu.Text(IDM_OPTIONS), "Optionen...");
            EXPECT_EQ(menu.Text(IDM_EXIT), "Beenden");
            EXPECT_EQ(menu.Text(IDM_ABOUT), "&About...");  // no language text: the menu's own
            EXPECT_EQ(menu.Text(IDM_HELP), "&Help");       // always the menu's own
            EndMenu();
        }),
    });
}

TEST_F(PointerWindowTest, EscapeHidesTheLauncherAndTheWindowLivesOn) {
    bool ranAfterEscape = false;
    Run({
        [&](ScriptedLauncher& w) {
            CallUp(w);
            SetForegroundWindow(w.Hwnd());
            PostMessageA(w.Hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
        },
        ScriptedLauncher::After([](ScriptedLauncher& w) { return !w.Visible(); },
                                [&](ScriptedLauncher& w) {
            EXPECT_FALSE(w.Visible());
            EXPECT_FALSE(IsWindowVisible(w.Hwnd()));
            ranAfterEscape = true;
        }),
    });
    // The step after Escape ran, so the window kept handling messages after it hid itself.
    EXPECT_TRUE(ranAfterEscape);
}

TEST_F(PointerWindowTest, DroppedFilesAreImportedIntoTheCategoryUnderThePointer) {
    test.apps.Categories() = {"Misc", "Tools"};
    test.apps.At(4).category = "Tools";
    test.apps.At(5).category = "Tools";
    Run({
        [&](ScriptedLauncher& w) {
            CallUp(w);
            // The second group of the layout is "Tools". A point near its top-right corner lies in
            // that group but on no cell, as the assertion checks.
            const Rect tools = w.Layout().at(1).rect;
            const Point beside{tools.right - 5, tools.top + 5};
            ASSERT_EQ(EntryAt(w.Layout(), beside).entryIndex, -1);
            // The shell's drag ends with the left button released over the window.
            w.HookReport(WM_LBUTTONUP, 600, 500);
            SendMessageA(w.Hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(beside, {ThisProgram()})), 0);
            // The new entry is appended at index 6 into the category under the point, so the
            // "Tools" group grows from two cells to three.
            ASSERT_EQ(test.apps.Count(), 7);
            EXPECT_EQ(test.apps.At(6).category, "Tools");
            EXPECT_EQ(w.Layout().at(1).children.size(), 3u);

            // Made with the right button while only the left one imports: nothing.
            w.HookReport(WM_RBUTTONUP, 600, 500);
            SendMessageA(w.Hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(beside, {ThisProgram()})), 0);
            EXPECT_EQ(test.apps.Count(), 7);
        },
    });
}

// Whatever takes the mouse from the launcher in the middle of a drag ends the drag: the drop
// marker goes, the release drops nothing, clicks elsewhere hide the launcher again, and the next
// plain click launches.
TEST_F(PointerWindowTest, ADragEndsWhenTheLauncherLosesTheMouse) {
    // Launching hides the launcher and starts nothing: no such special link.
    for (AppEntry& entry : test.apps.Entries()) entry.path = "#nothing";
    // A window of another program in the monitor's top-left corner. The click reported later at
    // monitor offset (60, 60) lands inside it.
    const ForeignWindow other(Rect{monitor.left + 10, monitor.top + 10, monitor.left + 110, monitor.top + 110});
    const auto orders = [this] {
        std::vector<int> values;
        for (const AppEntry& entry : test.apps.Entries()) values.push_back(entry.order);
        return values;
    };
    // The orders before any drag. Comparing against them later shows that no interrupted drag
    // dropped anything.
    const std::vector<int> ordersBefore = orders();
    const auto menuOpen = [](ScriptedLauncher&) { return FindWindowA("#32768", nullptr) != nullptr; };
    const auto menuGone = [](ScriptedLauncher&) { return FindWindowA("#32768", nullptr) == nullptr; };
    // The condition for interruptions that are over as soon as they have been made.
    const auto now = [](ScriptedLauncher&) { return true; };

    struct Interruption {
        const char* name;
        std::function<void(ScriptedLauncher&)> interrupt;
        // When the interruption is over, and what ends it.
        std::function<bool(ScriptedLauncher&)> over;
        std::function<void(ScriptedLauncher&)> end;
    };
    const Interruption interruptions[] = {
        {"the system cancels the mode", [](ScriptedLauncher& w) { SendMessageA(w.Hwnd(), WM_CANCELMODE, 0, 0); }, now,
         [](ScriptedLauncher&) {}},
        {"another window takes the mouse",
         [](ScriptedLauncher&) {
             // A throwaway window takes the mouse capture and gives it up. The launcher loses the
             // capture just as when another program takes the mouse.
             HWND taker = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
             SetCapture(taker);
             ReleaseCapture();
             DestroyWindow(taker);
         },
         now, [](ScriptedLauncher&) {}},
        {"a right click opens the entry menu",
         [](ScriptedLauncher& w) { PostMessageA(w.Hwnd(), WM_RBUTTONUP, 0, At(Middle(CellOf(w, 3)))); }, menuOpen,
         [](ScriptedLauncher& w) {
             // The marker is gone while the menu is still open.
             EXPECT_FALSE(w.Drag().dragging);
             EndMenu();
         }},
        {"the launcher is hidden", [](ScriptedLauncher& w) { w.HideNow(); }, now, [](ScriptedLauncher& w) { CallUp(w); }},
    };

    // Each interruption adds three steps: start a drag from cell 0 to cell 3 and interrupt it;
    // wait until the interruption is over and end it; then, once no menu is open, check the
    // launcher.
    std::vector<ScriptedLauncher::Step> steps;
    for (const Interruption& interruption : interruptions) {
        const std::string name = interruption.name;
        steps.push_back([&, name](ScriptedLauncher& w) {
            SCOPED_TRACE(name);
            // The previous round ends with a click that launches and hides the launcher, so each
            // round shows it again first.
            if (!w.Visible()) CallUp(w);
            SendMessageA(w.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(Middle(CellOf(w, 0))));
            SendMessageA(w.Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(Middle(CellOf(w, 3))));
            // The drag must really be under way, or the interruption would test nothing.
            ASSERT_TRUE(w.Drag().dragging);
            interruption.interrupt(w);
        });
        steps.push_back(ScriptedLauncher::After(interruption.over, interruption.end));
        steps.push_back(ScriptedLauncher::After(menuGone, [&, name](ScriptedLauncher& w) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(w.Visible());
            EXPECT_FALSE(w.Drag().dragging);
            EXPECT_FALSE(w.Drag().buttonDown);
            EXPECT_NE(GetCapture(), w.Hwnd());
            // The pointer moves on with no button held: no marker follows it.
            SendMessageA(w.Hwnd(), WM_MOUSEMOVE, 0, At(Middle(CellOf(w, 4))));
            EXPECT_EQ(w.Drag().dropTarget, -1);
            // The release of the lost press, should it come, neither drops nor launches.
            SendMessageA(w.Hwnd(), WM_LBUTTONUP, 0, At(Middle(CellOf(w, 4))));
            EXPECT_EQ(orders(), ordersBefore);
            EXPECT_TRUE(w.Visible());
            // A click on another program hides the launcher again.
            w.HookReport(WM_LBUTTONUP, monitor.left + 60, monitor.top + 60);
            EXPECT_FALSE(w.Visible());
            // And the next plain click launches.
            CallUp(w);
            // Entry 4's path is "#nothing", so the click selects it and hides the launcher without
            // starting a program, and the orders stay as they were.
            SendMessageA(w.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(Middle(CellOf(w, 4))));
            SendMessageA(w.Hwnd(), WM_LBUTTONUP, 0, At(Middle(CellOf(w, 4))));
            EXPECT_EQ(w.SelectedEntry(), 4);
            EXPECT_FALSE(w.Visible());
            EXPECT_EQ(orders(), ordersBefore);
        }));
    }
    Run(std::move(steps));
}

}  // namespace
}  // namespace zelk
