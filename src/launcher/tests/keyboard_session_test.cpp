#include "launcher/keyboard_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "catalog/app_list.h"
#include "framework/utf8.h"
#include "launcher/tests/test_catalogue.h"

namespace zelk {
namespace {

using test_catalogue::MakeApps;

// The window's part: lay the grid out over what the session shows, then tell it.
struct Launcher {
    AppList apps = MakeApps({"Office", "Tools"}, {
                                                     {"Keynote", "Office", 0},   // 0
                                                     {"Notepad", "Tools", 1},    // 1
                                                     {"Calculator", "Tools", 0},  // 2
                                                     {"My notes", "Office", 1},  // 3
                                                 });
    KeyboardSession keyboard;
    CategoryItems items;

    Launcher() { Relayout(); }
    void Relayout() {
        keyboard.LayOut(LayoutTheme{}, apps, {400, 0, 2}, items);
    }
    // A character at a time, as the window hands them over.
    KeyAction Type(const std::string& text) {
        KeyAction last = KeyAction::None;
        for (size_t at = 0; at < text.size();) {
            const Utf8Char c = ReadUtf8Char(text, at);
            at += c.length;
            last = keyboard.OnCharacter(c.code);
            if (last == KeyAction::Relayout) Relayout();
        }
        return last;
    }
    KeyAction Press(int key, bool ctrl = false, bool shift = false, bool alt = false) {
        const KeyAction action = keyboard.OnKey(KeyPress{key, ctrl, shift, alt}, items);
        if (action == KeyAction::Relayout) Relayout();
        return action;
    }
    size_t CellCount() const {
        size_t count = 0;
        for (const auto& [index, category] : items) count += category.children.size();
        return count;
    }
};

TEST(KeyboardSession, TypingNarrowsTheGridAndFocusesTheFirstMatch) {
    Launcher launcher;
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), -1);
    EXPECT_EQ(launcher.CellCount(), 4u);
    EXPECT_EQ(launcher.Type("NOTE"), KeyAction::Relayout);
    EXPECT_TRUE(launcher.keyboard.Filtering());
    EXPECT_EQ(launcher.keyboard.FilterTextShown(), "NOTE");
    EXPECT_EQ(launcher.CellCount(), 3u);
    // "My notes" has a word beginning with the text, so it comes before "Keynote".
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), 3);
    EXPECT_EQ(launcher.Press(keys::kBack), KeyAction::Relayout);
    EXPECT_EQ(launcher.keyboard.FilterTextShown(), "NOT");
    EXPECT_EQ(launcher.Type("epad"), KeyAction::Relayout);
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), 1);
    EXPECT_EQ(launcher.Type("x"), KeyAction::Relayout);
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), -1);
    EXPECT_EQ(launcher.Press(keys::kReturn), KeyAction::Handled);  // nothing to launch
    EXPECT_EQ(launcher.keyboard.OnCharacter(U'\x1b'), KeyAction::None);
}

TEST(KeyboardSession, TypedTextInAnyScriptFindsItsEntry) {
    Launcher launcher;
    // Блокнот, 日本語メモ
    launcher.apps = MakeApps({"Tools"}, {{"Notepad", "Tools", 0},
                                         {"\xD0\x91\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBD\xD0\xBE\xD1\x82", "Tools", 1},
                                         {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x83\xA1\xE3\x83\xA2", "Tools", 2}});
    launcher.Relayout();
    EXPECT_EQ(launcher.Type("\xD0\xB1\xD0\xBB\xD0\xBE\xD0\xBA"), KeyAction::Relayout);  // блок
    EXPECT_EQ(launcher.CellCount(), 1u);
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), 1);
    launcher.keyboard.Reset();
    EXPECT_EQ(launcher.keyboard.OnText("\xE3\x83\xA1\xE3\x83\xA2"), KeyAction::Relayout);  // メモ, committed at once
    launcher.Relayout();
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), 2);
    EXPECT_EQ(launcher.keyboard.OnText("\r"), KeyAction::None);
}

// The candidate window of an input method stays where it is: what it commits is taken, and the
// grid follows only when the composition ends.
TEST(KeyboardSession, AnOpenCompositionHoldsTheLayoutBack) {
    Launcher launcher;
    launcher.keyboard.StartComposition();
    EXPECT_EQ(launcher.Type("pad"), KeyAction::Handled);
    EXPECT_EQ(launcher.keyboard.FilterTextShown(), "pad");
    EXPECT_EQ(launcher.keyboard.EndComposition(), KeyAction::Relayout);
    launcher.Relayout();
    EXPECT_EQ(launcher.CellCount(), 1u);
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), 1);
    // A composition that commits nothing changes nothing.
    launcher.keyboard.StartComposition();
    EXPECT_EQ(launcher.keyboard.EndComposition(), KeyAction::Handled);
    EXPECT_EQ(launcher.Type("x"), KeyAction::Relayout);
    // Hiding the launcher ends what was open.
    launcher.keyboard.StartComposition();
    launcher.keyboard.Reset();
    EXPECT_EQ(launcher.Type("n"), KeyAction::Relayout);
}

// Enter right after typing starts what the text matches best, not the first cell: a weaker match
// in a category above does not take the focus.
TEST(KeyboardSession, TheFirstFocusGoesToTheBestRankedMatch) {
    struct Case {
        const char* typed;
        const char* focused;
    } cases[] = {
        {"note", "Notepad"},  // not "Keynote", though its category comes first
        {"NOT", "Notepad"},
        {"e", "Keynote"},     // equal ranks: the first in the grid
        {"calc", "Calculator"},
        {"pad", "Notepad"},
    };
    for (const Case& c : cases) {
        Launcher launcher;
        launcher.apps = MakeApps({"Office", "Tools"}, {{"Keynote", "Office", 0}, {"Calculator", "Tools", 0}, {"Notepad", "Tools", 1}});
        launcher.Relayout();
        launcher.Type(c.typed);
        ASSERT_NE(launcher.keyboard.FocusedEntry(), -1) << c.typed;
        EXPECT_EQ(launcher.apps.At(launcher.keyboard.FocusedEntry()).name, c.focused) << c.typed;
        EXPECT_EQ(launcher.Press(keys::kReturn), KeyAction::Launch);
    }
}

// A deleted entry takes its index with it: the entries after it move down by one. The focus keeps
// to its entry, and a deleted focused entry hands it to the cell that takes its place.
TEST(KeyboardSession, TheFocusFollowsItsEntryWhenAnEntryIsDeleted) {
    // The grid: Office [Keynote, My notes], Tools [Calculator, Notepad].
    struct Case {
        const char* typed;
        const char* focused;
        const char* deleted;
        const char* focusedAfter;
    } cases[] = {
        {"", "Notepad", "Keynote", "Notepad"},
        {"", "My notes", "My notes", "Calculator"},  // the next cell
        {"", "Notepad", "Notepad", "Calculator"},    // the last cell: the one before
        {"", "Calculator", "Notepad", "Calculator"},
        {"note", "My notes", "My notes", "Keynote"},
        {"note", "Notepad", "Keynote", "Notepad"},
        {"pad", "Notepad", "Notepad", nullptr},      // the only cell: no focus
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " deleting " + c.deleted);
        Launcher launcher;
        launcher.Type(c.typed);
        const auto indexOf = [&](const char* name) {
            for (int i = 0; i < launcher.apps.Count(); ++i)
                if (launcher.apps.At(i).name == name) return i;
            return -1;
        };
        // Through the grid row by row until the focus is on the entry.
        launcher.Press(keys::kHome);
        for (int step = 0; step < 10 && launcher.keyboard.FocusedEntry() != indexOf(c.focused); ++step) {
            if (launcher.Press(keys::kRight) == KeyAction::MoveFocus) continue;
            launcher.Press(keys::kDown);
            while (launcher.Press(keys::kLeft) == KeyAction::MoveFocus) {}
        }
        ASSERT_EQ(launcher.keyboard.FocusedEntry(), indexOf(c.focused));

        const int deleted = indexOf(c.deleted);
        launcher.apps.RemoveAt(deleted);
        launcher.keyboard.EntryRemoved(deleted, launcher.items);
        launcher.Relayout();
        if (!c.focusedAfter) {
            EXPECT_EQ(launcher.keyboard.FocusedEntry(), -1);
        } else {
            ASSERT_NE(launcher.keyboard.FocusedEntry(), -1);
            EXPECT_EQ(launcher.apps.At(launcher.keyboard.FocusedEntry()).name, c.focusedAfter);
        }
    }
}

TEST(KeyboardSession, EscapeClearsTheFilterFirstAndHidesAfterwards) {
    Launcher launcher;
    launcher.Type("calc");
    EXPECT_EQ(launcher.Press(keys::kEscape), KeyAction::Relayout);
    EXPECT_FALSE(launcher.keyboard.Filtering());
    EXPECT_EQ(launcher.CellCount(), 4u);
    EXPECT_EQ(launcher.Press(keys::kEscape), KeyAction::Hide);
    EXPECT_EQ(launcher.Press(keys::kBack), KeyAction::Handled);
}

TEST(KeyboardSession, KeysActOnTheFocusedCell) {
    Launcher launcher;
    // Office: [0 3]; Tools: [2 1].
    EXPECT_EQ(launcher.Press(keys::kReturn), KeyAction::Handled);  // no focus yet
    // Without a focused cell the menu keys open the launcher's own menu.
    EXPECT_EQ(launcher.Press(keys::kApps), KeyAction::LauncherMenu);
    EXPECT_EQ(launcher.Press(keys::kF10, false, true), KeyAction::LauncherMenu);
    EXPECT_EQ(launcher.Press(keys::kF10), KeyAction::None);
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), -1);
    EXPECT_EQ(launcher.Press(keys::kDown), KeyAction::MoveFocus);
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), 0);
    EXPECT_EQ(launcher.Press(keys::kRight), KeyAction::MoveFocus);
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), 3);
    EXPECT_EQ(launcher.Press(keys::kRight), KeyAction::Handled);
    EXPECT_EQ(launcher.Press(keys::kDown), KeyAction::MoveFocus);
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), 1);
    EXPECT_EQ(launcher.Press(keys::kHome), KeyAction::MoveFocus);
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), 0);
    EXPECT_EQ(launcher.Press(keys::kEnd), KeyAction::MoveFocus);
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), 1);

    struct Case { int key; bool ctrl; bool shift; bool alt; KeyAction action; };
    const Case cases[] = {
        {keys::kReturn, false, false, false, KeyAction::Launch},
        {keys::kReturn, false, true, false, KeyAction::Launch},
        {keys::kReturn, true, false, false, KeyAction::LaunchNewCopy},
        {keys::kApps, false, false, false, KeyAction::EntryMenu},
        {keys::kF10, false, true, false, KeyAction::EntryMenu},
        {keys::kF10, false, false, false, KeyAction::None},
        {keys::kReturn, false, false, true, KeyAction::None},  // Alt belongs to the system
        {keys::kEscape, false, false, true, KeyAction::None},
        {0x41, false, false, false, KeyAction::None},
    };
    for (const Case& c : cases) EXPECT_EQ(launcher.Press(c.key, c.ctrl, c.shift, c.alt), c.action) << c.key;
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), 1);
}

TEST(KeyboardSession, WithoutAFocusedCellTheMenuKeysOpenTheLaunchersOwnMenu) {
    struct Case {
        const char* name;
        std::function<void(Launcher&)> prepare;
    };
    const Case cases[] = {
        {"empty catalogue", [](Launcher& l) { l.apps = MakeApps({"Office"}, {}); l.Relayout(); }},
        {"typed text matches nothing", [](Launcher& l) { l.Type("zzz"); }},
        {"focused entry deleted from the grid", [](Launcher& l) {
             l.Press(keys::kDown);
             l.apps = MakeApps({"Office", "Tools"}, {});
             l.Relayout();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launcher launcher;
        c.prepare(launcher);
        EXPECT_EQ(launcher.Press(keys::kApps), KeyAction::LauncherMenu);
        EXPECT_EQ(launcher.Press(keys::kF10, false, true), KeyAction::LauncherMenu);
        EXPECT_EQ(launcher.Press(keys::kApps, false, false, true), KeyAction::None);
        EXPECT_EQ(launcher.Press(keys::kReturn), KeyAction::Handled);
    }
}

TEST(KeyboardSession, TabMovesTheFocusFromCategoryToCategory) {
    Launcher launcher;
    // Office: [0 3]; Tools: [2 1].
    struct Step { bool ctrl; bool shift; KeyAction action; int focus; };
    const Step steps[] = {
        {false, false, KeyAction::MoveFocus, 0},  // no focus yet: the first category
        {false, false, KeyAction::MoveFocus, 2},
        {false, false, KeyAction::MoveFocus, 0},  // around
        {false, true, KeyAction::MoveFocus, 2},
        {false, true, KeyAction::MoveFocus, 0},
        {true, false, KeyAction::None, 0},  // Ctrl+Tab is not the launcher's
    };
    for (const Step& step : steps) {
        EXPECT_EQ(launcher.Press(keys::kTab, step.ctrl, step.shift), step.action);
        EXPECT_EQ(launcher.keyboard.FocusedEntry(), step.focus);
    }
    // From within a category, Tab goes to the next one's first cell, Shift+Tab to the previous one's.
    launcher.Press(keys::kRight);
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), 3);
    EXPECT_EQ(launcher.Press(keys::kTab, false, true), KeyAction::MoveFocus);
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), 2);
    // Narrowed to one category, Tab stays where it is.
    launcher.Type("calc");
    ASSERT_EQ(launcher.keyboard.FocusedEntry(), 2);
    EXPECT_EQ(launcher.Press(keys::kTab), KeyAction::Handled);
    EXPECT_EQ(launcher.Press(keys::kTab, false, true), KeyAction::Handled);
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), 2);
}

TEST(KeyboardSession, ANewLayoutKeepsTheFocusWhileItsCellIsThere) {
    Launcher launcher;
    launcher.Press(keys::kEnd);
    launcher.Relayout();
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), 1);
    launcher.apps.Entries().pop_back();
    launcher.apps.Entries().pop_back();
    launcher.apps.Entries().pop_back();
    launcher.Relayout();
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), -1);
}

TEST(KeyboardSession, AReaderPutsTheFocusOnAShownCellOnly) {
    Launcher launcher;
    launcher.Type("note");  // Keynote, Notepad and My notes; Calculator is filtered out
    ASSERT_EQ(launcher.CellCount(), 3u);
    const int best = launcher.keyboard.FocusedEntry();
    ASSERT_NE(best, -1);
    const int other = best == 3 ? 0 : 3;
    struct Step { int entry; KeyAction action; int focus; };
    const Step steps[] = {
        {other, KeyAction::MoveFocus, other},
        {other, KeyAction::Handled, other},  // there already
        {2, KeyAction::None, other},  // no cell: filtered out
        {-1, KeyAction::None, other},
        {42, KeyAction::None, other},
        {best, KeyAction::MoveFocus, best},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(launcher.keyboard.FocusOn(step.entry, launcher.items), step.action) << step.entry;
        EXPECT_EQ(launcher.keyboard.FocusedEntry(), step.focus) << step.entry;
    }
    // The keys go on from where the reader put the focus.
    const int first = launcher.items.begin()->second.children.front().entryIndex;
    const int last = launcher.items.rbegin()->second.children.back().entryIndex;
    ASSERT_NE(first, last);
    ASSERT_EQ(launcher.keyboard.FocusOn(last, launcher.items), last == best ? KeyAction::Handled : KeyAction::MoveFocus);
    EXPECT_EQ(launcher.Press(keys::kHome), KeyAction::MoveFocus);
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), first);
}

TEST(KeyboardSession, ResetForgetsFilterAndFocus) {
    Launcher launcher;
    launcher.Type("pad");
    ASSERT_EQ(launcher.keyboard.FocusedEntry(), 1);
    launcher.keyboard.Reset();
    launcher.Relayout();
    EXPECT_FALSE(launcher.keyboard.Filtering());
    EXPECT_EQ(launcher.keyboard.FocusedEntry(), -1);
    EXPECT_EQ(launcher.CellCount(), 4u);
}

TEST(KeyboardSession, AHeldCellKeepsTheFilterAsItIs) {
    struct Case {
        const char* typedBefore;
        const char* name;
        std::function<KeyAction(Launcher&)> key;
    };
    const Case cases[] = {
        {"", "a character on the whole grid", [](Launcher& l) { return l.Type("n"); }},
        {"note", "a character on a narrowed grid", [](Launcher& l) { return l.Type("s"); }},
        {"note", "Backspace", [](Launcher& l) { return l.Press(keys::kBack); }},
        {"note", "Escape with a filter", [](Launcher& l) { return l.Press(keys::kEscape); }},
        {"", "Escape without a filter", [](Launcher& l) { return l.Press(keys::kEscape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launcher launcher;
        launcher.Type(c.typedBefore);
        const size_t cells = launcher.CellCount();
        launcher.keyboard.HoldFilter(true);
        EXPECT_EQ(c.key(launcher), KeyAction::Handled);
        EXPECT_EQ(launcher.keyboard.FilterTextShown(), c.typedBefore);
        launcher.Relayout();
        EXPECT_EQ(launcher.CellCount(), cells);
        // Released, the same key works again.
        launcher.keyboard.HoldFilter(false);
        EXPECT_NE(c.key(launcher), KeyAction::Handled);
    }
}

TEST(KeyboardSession, AHeldCellLeavesTheFocusKeysWorking) {
    Launcher launcher;
    launcher.keyboard.HoldFilter(true);
    EXPECT_EQ(launcher.Press(keys::kHome), KeyAction::MoveFocus);
    EXPECT_EQ(launcher.Press(keys::kRight), KeyAction::MoveFocus);
    EXPECT_EQ(launcher.Press(keys::kReturn), KeyAction::Launch);
}

}  // namespace
}  // namespace zelk
