/*
 * Runs the Windows process list against live processes and windows. Two copies of the idle helper
 * give a known program running twice. Windows created in this test's own process drive
 * MainWindowOf, TitleOf and ActivateProcess. A process system built with a long-path look-up that
 * blocks shows that share paths are converted on another thread, without holding up the caller or
 * the list's destruction. The list answers from its last Refresh, so each test refreshes after
 * changing what runs.
 */
#include "launch/process_list_win.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "framework/window_win.h"
#include "launch/tests/running_helper_win.h"

namespace zelk {
namespace {

std::string Upper(std::string text) {
    // Upper-cases in place under the system's letter rules, so the helper can be asked for in a
    // case the file system ignores.
    CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

TEST(ProcessListWin, FindsAProgramRunningTwice) {
    RunningHelper first;
    RunningHelper second;
    ASSERT_TRUE(first.Started() && second.Started()) << HelperPath();

    ProcessList list = MakeSystemProcessList();
    list.Refresh();
    const std::string path = HelperPath();
    EXPECT_EQ(list.CountInstances(path), 2);
    // Matching is on lower-cased long paths, so the upper-cased path finds the same two copies.
    EXPECT_EQ(list.CountInstances(Upper(path)), 2);
    const int firstIndex = list.FirstIndexOf(path);
    ASSERT_GE(firstIndex, 0);
    const ProcessRecord& record = list.Records()[static_cast<size_t>(firstIndex)];
    EXPECT_EQ(record.baseName, "zelk_idle_helper.exe");
    // The first match is the copy the system enumerated first.
    for (int i = 0; i < firstIndex; ++i) EXPECT_NE(list.Records()[static_cast<size_t>(i)].longPath, record.longPath);

    std::vector<ProcessRecord> copies;
    list.CollectInstances(path, copies);
    ASSERT_EQ(copies.size(), 2u);
    // The order of the two copies follows the system's enumeration, so either order passes.
    EXPECT_TRUE((copies[0].processId == first.Id() && copies[1].processId == second.Id()) ||
                (copies[0].processId == second.Id() && copies[1].processId == first.Id()));
    // A console program without windows has no main window.
    EXPECT_EQ(MainWindowOf(copies[0]), nullptr);
    // "NO TITLE" is what TitleOf gives when the process has no main window.
    EXPECT_EQ(TitleOf(copies[0]), "NO TITLE");
    ActivateProcess(copies[0]);  // does nothing, and must not fail

    EXPECT_EQ(list.CountInstances("C:\\no\\such\\folder\\program.exe"), -1);
    EXPECT_EQ(list.FirstIndexOf("C:\\no\\such\\folder\\program.exe"), -1);
}

TEST(ProcessListWin, EndedProgramsLeaveTheNextSnapshot) {
    ProcessList list = MakeSystemProcessList();
    {
        RunningHelper helper;
        ASSERT_TRUE(helper.Started());
        list.Refresh();
        EXPECT_EQ(list.CountInstances(HelperPath()), 1);
    }
    EXPECT_EQ(list.CountInstances(HelperPath()), 1);  // a snapshot
    list.Refresh();
    EXPECT_EQ(list.CountInstances(HelperPath()), 0);
}

class PlainWindow : public Window {};

struct TestWindows {
    std::vector<std::unique_ptr<PlainWindow>> windows;

    // Each call registers the class again and then creates a 50 by 50 popup; passing an owner
    // makes the new window owned by it.
    HWND Add(DWORD exStyle, bool visible, HWND owner = nullptr, const char* title = "") {
        WindowClassArgs cls;
        cls.className = "ZelkProcessListTest";
        Window::RegisterWindowClass(cls);
        auto window = std::make_unique<PlainWindow>();
        WindowCreateArgs args;
        args.className = cls.className;
        args.title = title;
        args.style = WS_POPUP;
        args.exStyle = exStyle;
        args.bounds = Rect{0, 0, 50, 50};
        args.parent = owner;
        EXPECT_TRUE(window->Create(args));
        HWND hwnd = window->Hwnd();
        // Shown without activation: under Wine without a window manager, hiding or destroying the
        // active window waits two seconds for the focus to move.
        if (visible) ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        // The vector keeps every window object alive until the TestWindows goes, after the test's
        // checks.
        windows.push_back(std::move(window));
        return hwnd;
    }
};

// Puts the windows in this z-order, topmost first.
void StackInOrder(const std::vector<HWND>& order) {
    // Each window goes directly below the previous one and the first goes to the top, so the list
    // ends up in its given order from the top.
    HWND above = HWND_TOP;
    for (HWND w : order) {
        SetWindowPos(w, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        above = w;
    }
}

TEST(MainWindowOf, PrefersTheLastAppWindowInZOrder) {
    ProcessRecord self;
    self.processId = GetCurrentProcessId();
    TestWindows test;
    // Before any window exists, the test's own process has no main window.
    EXPECT_EQ(MainWindowOf(self), nullptr);

    HWND plain = test.Add(0, true, nullptr, "plain");
    HWND appA = test.Add(WS_EX_APPWINDOW, true, nullptr, "app A");
    HWND appB = test.Add(WS_EX_APPWINDOW, true, nullptr, "app B");
    test.Add(WS_EX_APPWINDOW, false);        // hidden: never a candidate
    test.Add(WS_EX_APPWINDOW, true, plain);  // owned: never a candidate

    StackInOrder({plain, appA, appB});
    // Both app windows qualify, and appB is lower in the z-order, so the last app window wins; the
    // next order makes appA the last.
    EXPECT_EQ(MainWindowOf(self), appB);
    EXPECT_EQ(TitleOf(self), "app B");
    StackInOrder({appB, plain, appA});
    EXPECT_EQ(MainWindowOf(self), appA);
}

TEST(MainWindowOf, WithoutAppWindowsTakesTheFirstInZOrder) {
    ProcessRecord self;
    self.processId = GetCurrentProcessId();
    TestWindows test;
    HWND a = test.Add(0, true, nullptr, "");
    HWND b = test.Add(0, true, nullptr, "b");
    StackInOrder({b, a});
    // No window has WS_EX_APPWINDOW, so the topmost of the process's visible unowned windows is
    // taken.
    EXPECT_EQ(MainWindowOf(self), b);
    StackInOrder({a, b});
    EXPECT_EQ(MainWindowOf(self), a);
    // An empty title comes back empty, unlike the "NO TITLE" of a process without a main window.
    EXPECT_EQ(TitleOf(self), "");
}

TEST(ActivateProcess, RestoresAMinimisedMainWindow) {
    ProcessRecord self;
    self.processId = GetCurrentProcessId();
    TestWindows test;
    HWND main = test.Add(WS_EX_APPWINDOW, true, nullptr, "main");
    ShowWindow(main, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(main));
    ActivateProcess(self);
    // ActivateProcess both restores the minimised window and brings it to the foreground.
    EXPECT_FALSE(IsIconic(main));
    EXPECT_EQ(GetForegroundWindow(), main);
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

// A share that is offline: its look-up holds the caller until the test lets it go.
class OfflineShare {
public:
    // Manual-reset and not signalled at first: once Release signals it, every held look-up and
    // every later one returns at once.
    OfflineShare() : release_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~OfflineShare() {
        // Releases before closing, so a look-up still waiting on the event returns instead of
        // waiting on a closed handle.
        Release();
        CloseHandle(release_);
    }
    LongPathLookUp LookUp(std::optional<std::string> answer) {
        // The look-up captures this, so the share must outlive every list built with it, which
        // both tests arrange by declaring the share first.
        return [this, answer](const std::string& path) {
            asked_.push_back(path);
            threads_.push_back(GetCurrentThreadId());
            ++calls_;
            // Holds for at most a minute, so a test that finishes well within that shows the
            // caller was not kept waiting.
            WaitForSingleObject(release_, 60000);
            return answer;
        };
    }
    void Release() { SetEvent(release_); }
    // Written by the look-up's thread before it counts the call; read once Calls() has seen it.
    int Calls() const { return calls_; }
    const std::vector<std::string>& Asked() const { return asked_; }
    const std::vector<DWORD>& Threads() const { return threads_; }

private:
    HANDLE release_;
    std::vector<std::string> asked_;
    std::vector<DWORD> threads_;
    std::atomic<int> calls_{0};
};

template <typename Condition>
bool WaitFor(Condition condition) {
    // Polls every 20 ms for at most 1500 rounds, about thirty seconds, then checks once more.
    for (int i = 0; i < 1500 && !condition(); ++i) Sleep(20);
    return condition();
}

TEST(ProcessListWin, AShareIsLookedUpAwayFromTheCallerAndItsAnswerKept) {
    const std::string onShare = "\\\\fileserver\\tools\\EDITOR~1.EXE";
    OfflineShare share;
    ProcessList list(MakeWindowsProcessSystem(share.LookUp("\\\\fileserver\\tools\\Editor Program.exe")));
    list.Refresh();
    // The caller is not held: the share's answer is simply not known yet.
    EXPECT_EQ(list.CountInstances(onShare), -1);
    EXPECT_EQ(list.FirstIndexOf(onShare), -1);
    ASSERT_TRUE(WaitFor([&] { return share.Calls() == 1; }));
    // The look-up ran on a thread other than the test's.
    EXPECT_NE(share.Threads()[0], GetCurrentThreadId());
    EXPECT_EQ(share.Asked()[0], onShare);
    share.Release();
    // Known from the next refresh on: no program runs from there.
    EXPECT_TRUE(WaitFor([&] {
        // Refreshes on each poll, because the look-up's thread may finish at any moment and the
        // test waits until a refresh reflects its answer.
        list.Refresh();
        return list.CountInstances(onShare) == 0;
    }));
    list.Refresh();
    EXPECT_EQ(list.CountInstances(onShare), 0);
    // The kept answer is reused: the share is asked only once.
    EXPECT_EQ(share.Calls(), 1);
}

TEST(ProcessListWin, AnOfflineShareDoesNotHoldUpTheEnd) {
    OfflineShare share;
    {
        ProcessList list(MakeWindowsProcessSystem(share.LookUp(std::nullopt)));
        list.Refresh();
        EXPECT_EQ(list.CountInstances("\\\\offline\\share\\a.exe"), -1);
        ASSERT_TRUE(WaitFor([&] { return share.Calls() == 1; }));
        const DWORD start = GetTickCount();
        // Assigning a new list destroys the old one and its system while the look-up is still held
        // on the share.
        list = ProcessList(MakeWindowsProcessSystem());
        // Far less than the minute the look-up is held.
        EXPECT_LT(GetTickCount() - start, 30000u);
    }
}

}  // namespace
}  // namespace zelk
