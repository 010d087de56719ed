// Launching from the launcher window with real programs: one start per intent, however fast the
// clicks and keys come, and a switch to a running copy that looks at the programs as they run at
// the moment of the click.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launch/process_list_win.h"
#include "launch/tests/running_helper_win.h"
#include "launcher/tests/grid_points_win.h"
#include "launcher/tests/scripted_launcher_win.h"

namespace zelk {
namespace {

// The copies of a program running now.
std::vector<ProcessRecord> CopiesOf(const std::string& path) {
    ProcessList list = MakeSystemProcessList();
    list.Refresh();
    std::vector<ProcessRecord> copies;
    list.CollectInstances(path, copies);
    return copies;
}

void EndCopiesOf(const std::string& path) {
    for (const ProcessRecord& copy : CopiesOf(path)) {
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, copy.processId)) {
            TerminateProcess(process, 0);
            WaitForSingleObject(process, 5000);
            CloseHandle(process);
        }
    }
}

// Every copy of the program that a test started, whoever started it, ends with the test.
class CopiesEnded {
public:
    explicit CopiesEnded(std::string path) : path_(std::move(path)) { EndCopiesOf(path_); }
    ~CopiesEnded() { EndCopiesOf(path_); }
    CopiesEnded(const CopiesEnded&) = delete;
    CopiesEnded& operator=(const CopiesEnded&) = delete;

private:
    std::string path_;
};

// A step's condition that holds once `milliseconds` have passed since it was first asked.
std::function<bool(ScriptedLauncher&)> AfterMs(DWORD milliseconds) {
    return [milliseconds, start = DWORD{0}](ScriptedLauncher&) mutable {
        if (start == 0) start = GetTickCount() | 1;
        return GetTickCount() - start >= milliseconds;
    };
}

bool FadeIdle(ScriptedLauncher& w) { return w.FadeState() == kFadeIdle; }

// A program with a window of its own, as the user's programs have: Wine's notepad.
std::string WindowedProgram() {
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    return std::string(windows) + "\\notepad.exe";
}

// Starts the windowed program and waits until its main window is there.
HWND StartWindowedProgram() {
    std::string commandLine = "\"" + WindowedProgram() + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) return nullptr;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 20000) {
        for (const ProcessRecord& copy : CopiesOf(WindowedProgram())) {
            if (copy.processId != info.dwProcessId) continue;
            if (HWND window = MainWindowOf(copy)) return window;
        }
        Sleep(50);
    }
    return nullptr;
}

class LaunchWindowTest : public MainDialogTest {
protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        // Only the first cell starts a program; the others would hide the launcher and do nothing.
        for (AppEntry& entry : test.apps.Entries()) entry.path = "#nothing";
    }
    static void CallUp(ScriptedLauncher& w) {
        SetCursorPos(600, 500);
        w.ToggleLauncher();
        SetForegroundWindow(w.Hwnd());
    }
    static void Click(ScriptedLauncher& w, int entry, UINT down = WM_LBUTTONDOWN) {
        const LPARAM at = At(Middle(CellOf(w, entry)));
        SendMessageA(w.Hwnd(), down, MK_LBUTTON, at);
        SendMessageA(w.Hwnd(), WM_LBUTTONUP, 0, at);
    }
};

// The second click of a double click, a middle click and Enter while the launcher fades out after
// the first click: the snapshot of running programs does not hold the first start yet, and each
// of them started the program again.
TEST_F(LaunchWindowTest, OneLaunchPerCallUpHoweverFastTheInputComes) {
    const std::string program = HelperPath();
    const CopiesEnded ended(program);
    test.apps.At(0).path = program;
    Run({
        [&](ScriptedLauncher& w) { CallUp(w); },
        ScriptedLauncher::After(FadeIdle, [&](ScriptedLauncher& w) {
            Click(w, 0);
            ASSERT_EQ(w.FadeState(), kFadeOut);
            Click(w, 0, WM_LBUTTONDBLCLK);  // as the system sends a double click's second press
            SendMessageA(w.Hwnd(), WM_MBUTTONUP, 0, At(Middle(CellOf(w, 0))));
            // Handled before the fade's next step: keys wait in the queue ahead of timers.
            PostMessageA(w.Hwnd(), WM_KEYDOWN, VK_HOME, 0);
            PostMessageA(w.Hwnd(), WM_KEYDOWN, VK_RETURN, 0);
        }),
        ScriptedLauncher::After([&](ScriptedLauncher& w) { return !w.Visible() && !CopiesOf(program).empty(); },
                                [&](ScriptedLauncher& w) { EXPECT_FALSE(w.Visible()); }),
        // Time for starts that must not come.
        ScriptedLauncher::After(AfterMs(2000), [&](ScriptedLauncher&) { EXPECT_EQ(CopiesOf(program).size(), 1u); }),
        // Shown again, the launcher launches again.
        [&](ScriptedLauncher& w) { CallUp(w); },
        ScriptedLauncher::After(FadeIdle, [&](ScriptedLauncher& w) { Click(w, 0); }),
        ScriptedLauncher::After([&](ScriptedLauncher&) { return CopiesOf(program).size() >= 2; },
                                [&](ScriptedLauncher&) { EXPECT_EQ(CopiesOf(program).size(), 2u); }),
    });
}

// The only copy runs without a window (it is closing, or works in the background): there is
// nothing to bring forward, so a click starts a new copy.
TEST_F(LaunchWindowTest, AClickOnAProgramWhoseWindowsAreGoneStartsANewCopy) {
    const std::string program = HelperPath();
    const CopiesEnded ended(program);
    const RunningHelper running;
    ASSERT_TRUE(running.Started());
    test.apps.At(0).path = program;
    settings.SetBool("fadeinout", false);
    Run({
        [&](ScriptedLauncher& w) {
            CallUp(w);
            ASSERT_EQ(w.Processes().CountInstances(program), 1);
            Click(w, 0);
            EXPECT_FALSE(w.Visible());
        },
        ScriptedLauncher::After([&](ScriptedLauncher&) { return CopiesOf(program).size() >= 2; },
                                [&](ScriptedLauncher&) { EXPECT_EQ(CopiesOf(program).size(), 2u); }),
    });
}

// The launcher last asked which programs run when it was shown, and asks again only every two
// seconds: a click looks again, so a copy started or ended since counts as it is now.
TEST_F(LaunchWindowTest, AClickSeesTheProgramsAsTheyRunAtTheClick) {
    const std::string program = WindowedProgram();
    const CopiesEnded ended(program);
    test.apps.At(0).path = program;
    settings.SetBool("fadeinout", false);
    Run({
        [&](ScriptedLauncher& w) {
            CallUp(w);
            ASSERT_EQ(w.Processes().CountInstances(program), 0);
            // Started after the launcher looked; all in one step, so the launcher's timer cannot
            // look in between.
            HWND window = StartWindowedProgram();
            ASSERT_NE(window, nullptr);
            Click(w, 0);
            EXPECT_FALSE(w.Visible());
        },
        ScriptedLauncher::After(AfterMs(2000), [&](ScriptedLauncher&) {
            // Brought forward, not started again.
            EXPECT_EQ(CopiesOf(program).size(), 1u);
        }),
        [&](ScriptedLauncher& w) {
            CallUp(w);
            ASSERT_EQ(w.Processes().CountInstances(program), 1);
            // Ended after the launcher looked: a click starts it.
            EndCopiesOf(program);
            Click(w, 0);
            EXPECT_FALSE(w.Visible());
        },
        ScriptedLauncher::After([&](ScriptedLauncher&) { return !CopiesOf(program).empty(); },
                                [&](ScriptedLauncher&) { EXPECT_EQ(CopiesOf(program).size(), 1u); }),
    });
}

}  // namespace
}  // namespace zelk
