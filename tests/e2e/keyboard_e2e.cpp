// Finding and starting a shortcut without the mouse: typing narrows the grid, the arrow keys move
// the focus, Enter starts, Escape clears and then hides. The launch recorder stands in for the
// user's programs and notes each start with its command line.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "launcher_driver.h"
#include "zelk_harness.h"

namespace zelk::e2e {
namespace {

void Type(const std::string& letters) {
    for (char c : letters) SendKeyChord({static_cast<WORD>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c)});
}

// Types UTF-16 units as an on-screen keyboard or an input method does, whatever the layout: a
// character beyond the BMP goes as its two surrogates.
void TypeUnicode(const std::wstring& text) {
    std::vector<INPUT> inputs;
    for (wchar_t unit : text) {
        for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = unit;
            input.ki.dwFlags = KEYEVENTF_UNICODE | up;
            inputs.push_back(input);
        }
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

class KeyboardE2E : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string recorder = recorder_.Path();
        WriteCatalogue({CatalogueEntry{"Notepad", recorder, "--notepad"},
                        CatalogueEntry{"My notes", recorder, "--my-notes"},
                        CatalogueEntry{"Calculator", recorder, "--calculator"},
                        CatalogueEntry{"Paint", recorder, "--paint"},
                        CatalogueEntry{"Chess", recorder, "--chess", "", "Games"}},
                       {"Misc", "Games"});
        catalogue_ = ReadTextFile(ConfigFile());
        // No first-start balloon: where the desktop has no tray of its own, Wine's stand-in tray
        // window takes the foreground to show it, and with it the keys typed meanwhile.
        SetSetting("firststart", "0");
    }

    // The command lines of the recorder's starts, one after the other.
    std::string Record() const {
        std::string lines;
        for (const LaunchRecorder::Start& start : recorder_.Starts()) lines += start.commandLine + "\n";
        return lines;
    }
    bool WaitForStart(const std::string& argument) const {
        return WaitUntil([&] { return Record().find(argument) != std::string::npos; }, kShowTimeoutMs);
    }
    size_t CellCount(HWND launcher) const { return CellRects(launcher).size(); }
    bool WaitForCells(HWND launcher, size_t count) const {
        return WaitUntil([&] { return CellCount(launcher) == count; }, kShowTimeoutMs);
    }

    UserStateScope state_;
    LaunchRecorder recorder_;
    std::string catalogue_;
    LauncherSession session_;
};

TEST_F(KeyboardE2E, TypingNarrowsTheGridEnterStartsEscapeClearsAndThenHides) {
    HWND launcher = session_.Start();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(session_.CallUpWithKeyboard());
    ASSERT_EQ(CellCount(launcher), 5u);
    const Rect whole = RectOf(launcher);

    Type("note");
    ASSERT_TRUE(WaitForCells(launcher, 2u));
    const Rect narrowed = RectOf(launcher);
    EXPECT_LT(narrowed.Height(), whole.Height());
    // Laid out again around the same centre.
    EXPECT_LE(std::abs((narrowed.top + narrowed.bottom) / 2 - (whole.top + whole.bottom) / 2), 1);

    SendKeyChord({VK_ESCAPE});
    ASSERT_TRUE(WaitForCells(launcher, 5u));
    EXPECT_TRUE(IsWindowVisible(launcher));
    EXPECT_EQ(RectOf(launcher), whole);
    SendKeyChord({VK_ESCAPE});
    EXPECT_TRUE(WaitVisible(launcher, false));

    ASSERT_TRUE(session_.CallUpWithKeyboard());
    ASSERT_EQ(CellCount(launcher), 5u);
    // Backspace takes back only the last letter: "no" matches Notepad and My notes again.
    Type("noq");
    ASSERT_TRUE(WaitForCells(launcher, 0u));
    EXPECT_TRUE(IsWindowVisible(launcher));
    SendKeyChord({VK_BACK});
    ASSERT_TRUE(WaitForCells(launcher, 2u));
    SendKeyChord({VK_BACK});
    SendKeyChord({VK_BACK});
    ASSERT_TRUE(WaitForCells(launcher, 5u));
    Type("NOTEPAD");
    ASSERT_TRUE(WaitForCells(launcher, 1u));
    SendKeyChord({VK_RETURN});
    ASSERT_TRUE(WaitForStart("--notepad"));
    EXPECT_TRUE(WaitVisible(launcher, false));

    // Shown again, the whole grid is back. (Under Wine with a window manager, the desktop keeps
    // the focus after a program was started, so the arrow keys get a start of their own below.)
    ASSERT_TRUE(session_.CallUp(MiddleOfScreen()));
    EXPECT_TRUE(WaitForCells(launcher, 5u));

    // Nothing of it reached the catalogue.
    EXPECT_EQ(ReadTextFile(ConfigFile()), catalogue_);
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

TEST_F(KeyboardE2E, ArrowKeysMoveTheFocusAndEnterStartsTheFocusedEntry) {
    HWND launcher = session_.Start();
    ASSERT_NE(launcher, nullptr);
    // The focus starts at the first cell: Notepad, then My notes, then Calculator in the first row.
    ASSERT_TRUE(session_.CallUpWithKeyboard());
    EXPECT_EQ(CellCount(launcher), 5u);
    SendKeyChord({VK_RIGHT});
    SendKeyChord({VK_RIGHT});
    SendKeyChord({VK_RIGHT});
    SendKeyChord({VK_RETURN});
    ASSERT_TRUE(WaitForStart("--calculator")) << Record();
    EXPECT_TRUE(WaitVisible(launcher, false));
    for (const char* other : {"--notepad", "--my-notes", "--paint", "--chess"})
        EXPECT_EQ(Record().find(other), std::string::npos);
    EXPECT_EQ(ReadTextFile(ConfigFile()), catalogue_);
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

// Names in Cyrillic, Japanese, with an emoji and with an accent are found by typing their
// characters, and Backspace takes back a character beyond the BMP whole.
TEST_F(KeyboardE2E, CharactersOfEveryScriptFindTheirEntryAndBackspaceTakesOneWhole) {
    const std::string recorder = recorder_.Path();
    WriteCatalogue({CatalogueEntry{"\xD0\x91\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBD\xD0\xBE\xD1\x82", recorder, "--bloknot"},  // Блокнот
                    CatalogueEntry{"\xE3\x83\xA1\xE3\x83\xA2\xE5\xB8\xB3", recorder, "--memo"},                          // メモ帳
                    CatalogueEntry{"\xF0\x9F\x8E\xAE Games", recorder, "--games"},                                           // 🎮 Games
                    CatalogueEntry{"Caf\xC3\xA9 Manager", recorder, "--cafe"},                                                  // Café Manager
                    CatalogueEntry{"Notepad", recorder, "--notepad"}});
    HWND launcher = session_.Start();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(session_.CallUpWithKeyboard());
    ASSERT_EQ(CellCount(launcher), 5u);

    TypeUnicode(L"\u0431\u043B\u043E\u043A");  // блок
    ASSERT_TRUE(WaitForCells(launcher, 1u));
    SendKeyChord({VK_ESCAPE});
    ASSERT_TRUE(WaitForCells(launcher, 5u));
    TypeUnicode(L"\u30E1\u30E2");  // メモ
    ASSERT_TRUE(WaitForCells(launcher, 1u));
    SendKeyChord({VK_ESCAPE});
    ASSERT_TRUE(WaitForCells(launcher, 5u));

    // 🎮 then x matches nothing; one Backspace gives the emoji back its entry, the next clears it.
    TypeUnicode(L"\xD83C\xDFAEx");
    ASSERT_TRUE(WaitForCells(launcher, 0u));
    SendKeyChord({VK_BACK});
    ASSERT_TRUE(WaitForCells(launcher, 1u));
    SendKeyChord({VK_BACK});
    ASSERT_TRUE(WaitForCells(launcher, 5u));

    // Without its accent, and started from the keyboard.
    TypeUnicode(L"CAFE");
    ASSERT_TRUE(WaitForCells(launcher, 1u));
    SendKeyChord({VK_RETURN});
    ASSERT_TRUE(WaitForStart("--cafe")) << Record();
    EXPECT_TRUE(WaitVisible(launcher, false));
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace zelk::e2e
