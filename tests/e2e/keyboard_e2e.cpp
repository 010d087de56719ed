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
    // Called up with the hotkey, the launcher takes the keyboard at once.
    bool CallUpWithKeyboard() {
        HWND launcher = session_.Launcher();
        const DWORD thread = GetWindowThreadProcessId(launcher, nullptr);
        return session_.CallUp(MiddleOfScreen()) && WaitUntil([&] {
                   GUITHREADINFO info{};
                   info.cbSize = sizeof(info);
                   return GetForegroundWindow() == launcher && GetGUIThreadInfo(thread, &info) &&
                          info.hwndFocus == launcher;
               }, kShowTimeoutMs);
    }

    UserStateScope state_;
    LaunchRecorder recorder_;
    std::string catalogue_;
    LauncherSession session_;
};

TEST_F(KeyboardE2E, TypingNarrowsTheGridEnterStartsEscapeClearsAndThenHides) {
    HWND launcher = session_.Start();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(CallUpWithKeyboard());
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

    ASSERT_TRUE(CallUpWithKeyboard());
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
    ASSERT_TRUE(CallUpWithKeyboard());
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

}  // namespace
}  // namespace zelk::e2e
