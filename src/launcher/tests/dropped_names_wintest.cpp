// Files dropped on a cell reach its program as one quoted argument each, and a name that cannot
// travel unchanged is refused with a message. The cell's program is a batch file that records the
// arguments it was given, so the test sees what the command interpreter made of them.
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "launcher/tests/grid_points_win.h"
#include "launcher/tests/scripted_launcher_win.h"
#include "test_folders_win.h"

namespace zelk {
namespace {

using testing::ScratchFolder;

// A drop handle as the shell makes it: wide names at a client point.
HDROP MakeWideDrop(Point client, const std::vector<std::wstring>& files) {
    std::wstring names;
    for (const std::wstring& file : files) names += file + L'\0';
    names += L'\0';
    const size_t bytes = names.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + bytes);
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    header->pt = POINT{client.x, client.y};
    header->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(), bytes);
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

std::wstring WideOf(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class DroppedNamesTest : public MainDialogTest {
protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        settings.SetBool("fadeinout", false);
        test.texts.LoadText("ID_DROP_REFUSED: refused: %s\nINFO: info\n");
        // Each start appends one line: every argument in brackets, as the interpreter split them.
        std::ofstream(recorder) << "@echo off\r\n"
                                   "echo [%1] [%2] [%3]>>\"%~dp0args.txt\"\r\n";
        test.apps.At(0).path = recorder;
    }

    // Drops `names` on the first cell with the launch button.
    void DropOnFirstCell(ScriptedLauncher& w, const std::vector<std::wstring>& names) {
        SetCursorPos(600, 500);
        if (!w.Visible()) w.ToggleLauncher();
        // Only what the drops say counts (the test program's folder has no keyboard hook to load).
        if (!dropped_) test.messenger.shown.clear();
        dropped_ = true;
        w.HookReport(WM_LBUTTONUP, 600, 500);
        SendMessageA(w.Hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeWideDrop(Middle(CellOf(w, 0)), names)), 0);
    }

    std::string Recorded() const { return ReadWhole(folder / "args.txt"); }
    // Waits for a start's line; a batch file under Wine takes its time to start.
    static ScriptedLauncher::Step AfterLines(DroppedNamesTest& self, size_t lines, std::function<void(ScriptedLauncher&)> run) {
        return ScriptedLauncher::After(
            [&self, lines](ScriptedLauncher&) {
                const std::string text = self.Recorded();
                return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines;
            },
            std::move(run));
    }

    bool dropped_ = false;
    ScratchFolder folder{"zelkdrop"};
    std::string recorder = folder / "record.bat";
};

TEST_F(DroppedNamesTest, EachNameIsOneArgumentAndCommandsInNamesNeverRun) {
    const std::string planted = folder / "planted";
    Run({
        [&](ScriptedLauncher& w) {
            // A batch file acts on "&" once it takes the quotes off: such a name never reaches it.
            DropOnFirstCell(w, {WideOf("C:\\a&mkdir " + planted + "&.txt")});
            ASSERT_EQ(test.messenger.shown.size(), 1u);
            EXPECT_EQ(test.messenger.shown[0].text, "refused: C:\\a&mkdir " + planted + "&.txt");
            EXPECT_EQ(test.messenger.shown[0].owner, w.Hwnd());
            DropOnFirstCell(w, {L"C:\\my files\\a b.txt", L"C:\\c.txt"});
        },
        AfterLines(*this, 1, [&](ScriptedLauncher&) {
            EXPECT_EQ(Recorded(), "[\"C:\\my files\\a b.txt\"] [\"C:\\c.txt\"] []\r\n");
            EXPECT_FALSE(Exists(planted));
            EXPECT_EQ(test.messenger.shown.size(), 1u);
        }),
    });
}

TEST_F(DroppedNamesTest, ANameThatIsNotWholeCharactersIsRefusedNotMendedIntoAnother) {
    Run({
        [&](ScriptedLauncher& w) {
            // A lone surrogate would become U+FFFD, a file of another name.
            DropOnFirstCell(w, {L"C:\\fine.txt", L"C:\\half\xD800.txt"});
            ASSERT_EQ(test.messenger.shown.size(), 1u);
            EXPECT_EQ(test.messenger.shown[0].text, "refused: C:\\half\xEF\xBF\xBD.txt");
            // Whole characters pass, exactly.
            DropOnFirstCell(w, {L"C:\\Caf\u00E9.txt"});
        },
        AfterLines(*this, 1, [&](ScriptedLauncher&) {
            // The batch file writes its lines in the console's code page: the locale's, since this
            // process, like Zelk, has UTF-8 for its own.
            DWORD console = CP_OEMCP;
            GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTCODEPAGE | LOCALE_RETURN_NUMBER,
                           reinterpret_cast<LPWSTR>(&console), sizeof(console) / sizeof(wchar_t));
            char cafe[16] = {};
            WideCharToMultiByte(console, 0, L"Caf\u00E9", -1, cafe, sizeof(cafe), nullptr, nullptr);
            EXPECT_EQ(Recorded(), std::string("[\"C:\\") + cafe + ".txt\"] [] []\r\n");
        }),
    });
}

}  // namespace
}  // namespace zelk
