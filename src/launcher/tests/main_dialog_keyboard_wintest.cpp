// The launcher window under the keyboard: the entry menu for the focused cell and what typing
// changes for the pointer.
#include <gtest/gtest.h>

#include <string>

#include "launcher/tests/grid_points_win.h"
#include "launcher/tests/scripted_launcher_win.h"

namespace zelk {
namespace {

bool MenuOpen(ScriptedLauncher&) { return FindWindowA("#32768", nullptr) != nullptr; }
bool MenuClosed(ScriptedLauncher&) { return FindWindowA("#32768", nullptr) == nullptr; }

void PostKey(HWND window, UINT virtualKey) { PostMessageA(window, WM_KEYDOWN, virtualKey, 0); }

// Posts the UTF-16 units of a text as a keyboard's WM_CHAR messages would come.
void PostCharacters(HWND window, const std::wstring& text) {
    for (wchar_t unit : text) PostMessageW(window, WM_CHAR, unit, 0);
}

// Shift as the thread's key state reports it when the key message is handled.
void HoldShift(bool down) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(state);
}

class KeyboardWindowTest : public MainDialogTest {
protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        settings.SetBool("fadeinout", false);
    }
    // Shows the launcher and types a letter every entry's name holds.
    static void CallUpAndType(ScriptedLauncher& w) {
        SetCursorPos(600, 500);
        w.ToggleLauncher();
        SetForegroundWindow(w.Hwnd());
        PostMessageW(w.Hwnd(), WM_CHAR, L'e', 0);
    }
    static bool FocusedCell(ScriptedLauncher& w) { return w.Keyboard().Filtering() && w.Keyboard().FocusedEntry() != -1; }
    // The menu open is the entry menu, for `entry`.
    static void ExpectEntryMenuFor(ScriptedLauncher& w, int entry) {
        const OpenMenu menu;
        ASSERT_NE(menu.menu, nullptr);
        EXPECT_EQ(w.SelectedEntry(), entry);
        EXPECT_TRUE(menu.Has(IDM_LAUNCH));
        EXPECT_TRUE(menu.Has(IDM_DELETE));
        EXPECT_FALSE(menu.Has(IDM_NEW_SHORTCUT));
    }
};

TEST_F(KeyboardWindowTest, TheContextMenuKeyAndShiftF10OpenTheFocusedEntrysMenu) {
    int first = -1;
    int second = -1;
    Run({
        CallUpAndType,
        ScriptedLauncher::After(FocusedCell, [&](ScriptedLauncher& w) {
            first = w.Keyboard().FocusedEntry();
            ASSERT_NE(first, -1);
            PostKey(w.Hwnd(), VK_APPS);
        }),
        ScriptedLauncher::After(MenuOpen, [&](ScriptedLauncher& w) {
            ExpectEntryMenuFor(w, first);
            EndMenu();
        }),
        ScriptedLauncher::After(MenuClosed, [&](ScriptedLauncher& w) {
            // F10 alone is no menu key: the arrow after it still moves the focus.
            PostKey(w.Hwnd(), VK_F10);
            PostKey(w.Hwnd(), VK_RIGHT);
        }),
        ScriptedLauncher::After([&](ScriptedLauncher& w) { return w.Keyboard().FocusedEntry() != first; },
                                [&](ScriptedLauncher& w) {
            EXPECT_FALSE(MenuOpen(w));
            second = w.Keyboard().FocusedEntry();
            EXPECT_NE(second, first);
            HoldShift(true);
            PostKey(w.Hwnd(), VK_F10);
        }),
        ScriptedLauncher::After(MenuOpen, [&](ScriptedLauncher& w) {
            HoldShift(false);
            ExpectEntryMenuFor(w, second);
            EndMenu();
        }),
        ScriptedLauncher::After(MenuClosed, [](ScriptedLauncher&) {}),
    });
    HoldShift(false);
}

// Without a focused cell (nothing typed yet, or an empty catalogue) the menu key and Shift+F10
// open the launcher's own menu, over the window, so a keyboard user can add a program.
TEST_F(KeyboardWindowTest, WithoutAFocusedCellTheMenuKeysOpenTheLaunchersOwnMenuOverTheWindow) {
    struct Case {
        const char* name;
        bool emptyCatalogue;
        bool shiftF10;
    };
    for (const Case& c : {Case{"entries, none focused, menu key", false, false}, Case{"empty catalogue, Shift+F10", true, true}}) {
        SCOPED_TRACE(c.name);
        if (c.emptyCatalogue) test.apps.Entries().clear();
        Rect window;
        Rect menuWindow;
        Run({
            [&](ScriptedLauncher& w) {
                SetCursorPos(600, 500);
                w.ToggleLauncher();
                SetForegroundWindow(w.Hwnd());
                EXPECT_EQ(w.Keyboard().FocusedEntry(), -1);
                HoldShift(c.shiftF10);
                PostKey(w.Hwnd(), c.shiftF10 ? VK_F10 : VK_APPS);
            },
            ScriptedLauncher::After(MenuOpen, [&](ScriptedLauncher& w) {
                HoldShift(false);
                const OpenMenu menu;
                ASSERT_NE(menu.menu, nullptr);
                EXPECT_TRUE(menu.Has(IDM_NEW_SHORTCUT));
                EXPECT_TRUE(menu.Has(IDM_ADD_PROGRAMS));
                EXPECT_TRUE(menu.Has(IDM_MANAGE_CATEGORIES));
                EXPECT_FALSE(menu.Has(IDM_LAUNCH));
                EXPECT_EQ(w.SelectedEntry(), -1);
                window = w.WindowRect();
                RECT r{};
                GetWindowRect(FindWindowA("#32768", nullptr), &r);
                menuWindow = ToRect(r);
                EndMenu();
            }),
            ScriptedLauncher::After(MenuClosed, [](ScriptedLauncher&) {}),
        });
        HoldShift(false);
        // Opened at a point of the launcher: the menu's corner lies in its window.
        EXPECT_TRUE(window.Contains(Point{menuWindow.left, menuWindow.top}))
            << menuWindow.left << "," << menuWindow.top << " outside " << window.left << "," << window.top << "-"
            << window.right << "," << window.bottom;
    }
}

TEST_F(KeyboardWindowTest, NoDragStartsWhileTypedTextNarrowsTheGrid) {
    Run({
        CallUpAndType,
        ScriptedLauncher::After(FocusedCell, [&](ScriptedLauncher& w) {
            test.messenger.shown.clear();
            const Rect fourth = CellOf(w, 3);
            SendMessageA(w.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(CenterOf(CellOf(w, 0))));
            SendMessageA(w.Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(Point{fourth.right - 5, fourth.top + 5}));
            EXPECT_FALSE(w.Drag().dragging);
            SendMessageA(w.Hwnd(), WM_LBUTTONUP, 0, At(Point{fourth.right - 5, fourth.top + 5}));
            for (int i = 0; i < 6; ++i) EXPECT_EQ(test.apps.At(i).order, i);
            // Nor is a cell dragged out to be deleted.
            SendMessageA(w.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(CenterOf(CellOf(w, 2))));
            SendMessageA(w.Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(Point{-40, -40}));
            SendMessageA(w.Hwnd(), WM_LBUTTONUP, 0, At(Point{-40, -40}));
            EXPECT_TRUE(test.messenger.shown.empty());
            EXPECT_EQ(test.apps.Count(), 6);
            EXPECT_EQ(w.SelectedEntry(), -1);
            PostKey(w.Hwnd(), VK_ESCAPE);
        }),
        ScriptedLauncher::After([](ScriptedLauncher& w) { return !w.Keyboard().Filtering(); },
                                [&](ScriptedLauncher& w) {
            // With the text cleared the grid is the catalogue's again, and cells move.
            ASSERT_FALSE(w.Keyboard().Filtering());
            const Rect fourth = CellOf(w, 3);
            SendMessageA(w.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(CenterOf(CellOf(w, 0))));
            SendMessageA(w.Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(Point{fourth.right - 5, fourth.top + 5}));
            EXPECT_TRUE(w.Drag().dragging);
            SendMessageA(w.Hwnd(), WM_LBUTTONUP, 0, At(Point{fourth.right - 5, fourth.top + 5}));
            EXPECT_EQ(test.apps.At(0).order, 4);
        }),
    });
}

// Enter after typing starts what the text matches best, and after the focused entry was deleted
// from its menu the focus is on the cell that took its place, not on whatever entry took its index.
TEST_F(KeyboardWindowTest, TheFocusGoesToTheBestMatchAndFollowsEntriesThroughADelete) {
    test.apps.Categories() = {"Office", "Tools"};
    const char* names[] = {"Keynote", "Notepad", "Calculator", "Notebook", "Paint", "Chess"};
    for (int i = 0; i < 6; ++i) {
        AppEntry& entry = test.apps.At(i);
        entry.name = names[i];
        entry.category = i == 0 ? "Office" : "Tools";
        entry.order = i;
        // Launching only hides the launcher: no such special link.
        entry.path = "#nothing";
    }
    const auto focusedName = [this](ScriptedLauncher& w) {
        const int focus = w.Keyboard().FocusedEntry();
        return focus >= 0 && focus < test.apps.Count() ? test.apps.At(focus).name : std::string("(none)");
    };
    Run({
        [](ScriptedLauncher& w) {
            SetCursorPos(600, 500);
            w.ToggleLauncher();
            SetForegroundWindow(w.Hwnd());
            for (wchar_t c : std::wstring(L"note")) PostMessageW(w.Hwnd(), WM_CHAR, c, 0);
        },
        ScriptedLauncher::After([](ScriptedLauncher& w) { return w.Keyboard().FilterTextShown() == "note"; },
                                [&](ScriptedLauncher& w) {
            // "Keynote" comes first in the grid, but "Notepad" begins with the text.
            EXPECT_EQ(focusedName(w), "Notepad");
            PostKey(w.Hwnd(), VK_APPS);
        }),
        ScriptedLauncher::After(MenuOpen, [&](ScriptedLauncher& w) {
            ExpectEntryMenuFor(w, 1);
            EndMenu();
            test.messenger.answers = {MessageAnswer::Yes};
            PostMessageA(w.Hwnd(), WM_COMMAND, IDM_DELETE, 0);
        }),
        ScriptedLauncher::After([&](ScriptedLauncher&) { return test.apps.Count() == 5; },
                                [&](ScriptedLauncher& w) {
            ASSERT_EQ(test.apps.Count(), 5);
            EXPECT_EQ(focusedName(w), "Notebook");
            PostKey(w.Hwnd(), VK_RETURN);
        }),
        ScriptedLauncher::After([](ScriptedLauncher& w) { return !w.Visible(); },
                                [&](ScriptedLauncher& w) {
            EXPECT_FALSE(w.Visible());
            ASSERT_GE(w.SelectedEntry(), 0);
            EXPECT_EQ(test.apps.At(w.SelectedEntry()).name, "Notebook");
        }),
    });
}

// The launcher is a Unicode window: characters beyond any code page filter, the halves of a
// surrogate pair make one character, Backspace takes back the whole of it, and what an input
// method commits lays the grid out only when its composition ends.
TEST_F(KeyboardWindowTest, CharactersOfEveryScriptFilterAndBackspaceTakesOneWhole) {
    test.apps.At(0).name = "\xD0\x91\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBD\xD0\xBE\xD1\x82";  // Блокнот
    test.apps.At(1).name = "\xE3\x83\xA1\xE3\x83\xA2\xE5\xB8\xB3";                          // メモ帳
    test.apps.At(2).name = "\xF0\x9F\x8E\xAE Games";                                            // 🎮 Games
    const auto typed = [](const char* text) {
        return [text](ScriptedLauncher& w) { return w.Keyboard().FilterTextShown() == text; };
    };
    const auto onlyCell = [](ScriptedLauncher& w, int entry) {
        EXPECT_EQ(w.Keyboard().FocusedEntry(), entry);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(CellOf(w, i).Width() > 0, i == entry) << i;
    };
    Run({
        [](ScriptedLauncher& w) {
            EXPECT_TRUE(IsWindowUnicode(w.Hwnd()));
            SetCursorPos(600, 500);
            w.ToggleLauncher();
            SetForegroundWindow(w.Hwnd());
            PostCharacters(w.Hwnd(), L"\u0411\u041B");  // БЛ, in capitals
        },
        ScriptedLauncher::After(typed("\xD0\x91\xD0\x9B"), [&](ScriptedLauncher& w) {
            onlyCell(w, 0);
            PostKey(w.Hwnd(), VK_ESCAPE);
            PostCharacters(w.Hwnd(), L"\xD83C\xDFAE");  // 🎮 as its surrogate pair
        }),
        ScriptedLauncher::After(typed("\xF0\x9F\x8E\xAE"), [&](ScriptedLauncher& w) {
            onlyCell(w, 2);
            PostKey(w.Hwnd(), VK_BACK);
        }),
        ScriptedLauncher::After([](ScriptedLauncher& w) { return !w.Keyboard().Filtering(); },
                                [&](ScriptedLauncher& w) {
            EXPECT_EQ(w.Keyboard().FilterTextShown(), "");
            EXPECT_GT(CellOf(w, 5).Width(), 0);
            PostMessageW(w.Hwnd(), WM_IME_STARTCOMPOSITION, 0, 0);
            PostCharacters(w.Hwnd(), L"\u30E1\u30E2");  // メモ, committed
        }),
        ScriptedLauncher::After(typed("\xE3\x83\xA1\xE3\x83\xA2"), [&](ScriptedLauncher& w) {
            // Taken, but the grid waits for the composition's end.
            EXPECT_GT(CellOf(w, 5).Width(), 0);
            PostMessageW(w.Hwnd(), WM_IME_ENDCOMPOSITION, 0, 0);
        }),
        ScriptedLauncher::After([](ScriptedLauncher& w) { return CellOf(w, 5).Width() == 0; },
                                [&](ScriptedLauncher& w) { onlyCell(w, 1); }),
    });
}

}  // namespace
}  // namespace zelk
