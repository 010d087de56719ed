// Driving the launcher window from outside: settings and catalogues written before a start, the
// pointer placed and clicked, and the cells found the way a user finds them, by where the window
// takes clicks.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/geometry.h"
#include "test_folders_win.h"
#include "zelk_harness.h"

namespace zelk::e2e {

inline constexpr DWORD kShowTimeoutMs = 5000;

struct CatalogueEntry {
    std::string name = {};
    std::string path = {};
    std::string cmdline = {};
    std::string workingfolder = {};
    std::string category = "Misc";
};
// Writes the configuration file with these entries, ordered as given within each category, and
// these categories.
void WriteCatalogue(const std::vector<CatalogueEntry>& entries, const std::vector<std::string>& categories = {"Misc"});
// A catalogue with one entry per path, all in "Misc".
void WriteCatalogue(const std::vector<std::string>& paths);

Rect RectOf(HWND window);
Rect PrimaryMonitor();
// The trigger window: Zelk's other top-level window.
HWND TriggerWindowOf(const ZelkRun& zelk, HWND launcher);

// Puts the pointer at `target` and waits until the system has it there. Under Wine, while another
// process holds a low-level mouse hook (Zelk does), moves sent with SendInput reach the hook but
// leave the pointer where it was; SetCursorPos moves it.
void PointerTo(POINT target);
// A click with the pointer really there, so the window under it gets the button messages.
void ClickOn(POINT target, bool rightButton = false);
void MiddleClickOn(POINT target);
// Presses the left button at `from`, moves through a few points to `to` and releases there. The
// window under `from` takes the mouse (captures it) once it has the press, so the moves reach it
// as a drag; the drag returns once the window has let the mouse go again with the release.
void DragFromTo(POINT from, POINT to);
// The window of `window`'s thread that has the mouse captured, or the keyboard focus; null when none.
HWND CaptureOf(HWND window);
HWND FocusOf(HWND window);
bool WaitVisible(HWND window, bool visible);
// Waits until the window is shown and its fade-in is over: the layered opacity has reached the
// full value the fade ends on (the themes the tests run with are opaque; the last step of the fade
// stops just short of it). A window that is not layered shows no fade.
bool WaitFadedIn(HWND window);
// Waits a little while for something that must not happen.
void Settle(DWORD milliseconds = 500);

// Where the tests keep the pointer while Zelk starts: off the middle of the screen, where no window
// of Zelk's sits before its start lays the launcher out there.
POINT StartPointer();
// Waits until Zelk's start is over, the pointer having been at StartPointer() since before Zelk
// started. The start registers the hotkey and then lays the still hidden launcher out around the
// pointer; a hotkey or click is handled only after the whole start, the mouse hook included.
bool WaitForStartOver(HWND launcher);

// The screen rectangles of the launcher's cells in reading order (categories top to bottom, cells
// in rows), found by asking the window where it takes clicks; accurate to a few pixels.
std::vector<Rect> CellRects(HWND launcher);
POINT CenterOf(const Rect& r);

// A plain window of this process, to click on as "another program".
class OtherProgramWindow {
public:
    explicit OtherProgramWindow(const Rect& r);
    ~OtherProgramWindow();
    OtherProgramWindow(const OtherProgramWindow&) = delete;
    OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;

private:
    HWND hwnd_;
};

POINT MiddleOfScreen();

// The launch recorder standing in for the user's programs: every start of it is noted (command
// line and working folder) in a scratch file that Zelk started later passes on through the
// environment, and copies with a window can be started as the user would.
class LaunchRecorder {
public:
    struct Start {
        std::string commandLine;
        std::string folder;
    };

    LaunchRecorder();
    // Ends the copies it started.
    ~LaunchRecorder();
    LaunchRecorder(const LaunchRecorder&) = delete;
    LaunchRecorder& operator=(const LaunchRecorder&) = delete;

    const std::string& Path() const { return path_; }
    std::vector<Start> Starts() const;
    bool WaitForStarts(size_t count) const;
    // A copy with a window of this title; null when it did not come up.
    HWND RunCopy(const std::string& title);

private:
    testing::ScratchFolder scratch_{"zelk-starts"};
    std::string path_;
    std::string record_;
    std::vector<HANDLE> copies_;
};

// Starts Zelk from a fresh program folder and waits until its start is over.
class LauncherSession {
public:
    HWND Start();
    // Calls the launcher up with the hotkey around `pointer` and waits for the fade-in.
    bool CallUp(POINT pointer);
    // CallUp in the middle of the screen, then waits until the launcher has the keyboard focus, as
    // the hotkey gives it.
    bool CallUpWithKeyboard();
    // Start, then CallUp in the middle of the screen; null when either failed.
    HWND StartCalledUp();
    ZelkRun& Zelk() { return *zelk_; }
    HWND Launcher() const { return launcher_; }
    const ProgramFolder& Program() const { return program_; }

private:
    ProgramFolder program_;
    std::unique_ptr<ZelkRun> zelk_;
    HWND launcher_ = nullptr;
};

}  // namespace zelk::e2e
