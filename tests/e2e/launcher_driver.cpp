/*
 * Sets up the launcher and its environment from outside and then drives it. Catalogues are written
 * as configuration XML, the pointer is moved with SetCursorPos and checked until it arrives, and
 * button events go through SendInput. Window state is polled with WaitUntil until the expected
 * capture, focus, visibility or fade holds. Cells are found by hit-testing the launcher.
 * LaunchRecorder reads back the starts its program appended, and LauncherSession must run Start
 * before CallUp, because Start is what sets launcher_.
 */
#include "launcher_driver.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace zelk::e2e {
namespace {

INPUT ButtonInput(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

// Each event goes in its own SendInput call, so a press and its release are queued one after the
// other.
void SendButton(DWORD flags) {
    INPUT input = ButtonInput(flags);
    SendInput(1, &input, sizeof(input));
}

// On failure the zeroed struct is returned, so CaptureOf and FocusOf then give null.
GUITHREADINFO GuiThreadInfoOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return GUITHREADINFO{};
    return info;
}

// Apostrophes pass through unchanged, which holds only because every value is written inside
// double quotes.
std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

// The result of CreateDirectoryA is ignored, so an existing folder is fine. The icon path is the
// entry's own path with index 0.
void WriteCatalogue(const std::vector<CatalogueEntry>& entries, const std::vector<std::string>& categories) {
    CreateDirectoryA(ConfigFolder().c_str(), nullptr);
    std::string apps;
    for (size_t i = 0; i < entries.size(); ++i) {
        const CatalogueEntry& e = entries[i];
        int order = 0;
        // Order counts the earlier entries of the same category: for categories Misc, Games, Misc
        // the orders are 0, 0, 1.
        for (size_t j = 0; j < i; ++j) order += entries[j].category == e.category ? 1 : 0;
        apps += "<app name=\"" + XmlEscaped(e.name) + "\" path=\"" + XmlEscaped(e.path) + "\" cmdline=\"" +
                XmlEscaped(e.cmdline) + "\" workingfolder=\"" + XmlEscaped(e.workingfolder) + "\" iconpath=\"" +
                XmlEscaped(e.path) + "\" iconindex=\"0\" category=\"" + XmlEscaped(e.category) + "\" order=\"" +
                std::to_string(order) + "\"/>";
    }
    std::string list;
    for (const std::string& name : categories) list += "<category name=\"" + XmlEscaped(name) + "\"/>";
    // The whole file is replaced, and the options element is left empty.
    WriteTextFile(ConfigFile(), "<?xml version=\"1.0\" standalone=\"no\"?><config version=\"1\"><options/><apps>" + apps +
                                    "</apps><categories>" + list + "</categories></config>");
}

// Entries are named entry0, entry1 and so on, and keep the struct defaults: no arguments, no
// folder, category "Misc".
void WriteCatalogue(const std::vector<std::string>& paths) {
    std::vector<CatalogueEntry> entries;
    for (size_t i = 0; i < paths.size(); ++i) entries.push_back(CatalogueEntry{"entry" + std::to_string(i), paths[i]});
    WriteCatalogue(entries);
}

Rect RectOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return Rect{r.left, r.top, r.right, r.bottom};
}

// The primary screen's size, taken with its top-left at 0,0.
Rect PrimaryMonitor() { return Rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// Returns the first of Zelk's windows, other than the launcher, that has the tool-window style
// without the accept-files style.
HWND TriggerWindowOf(const ZelkRun& zelk, HWND launcher) {
    for (HWND window : zelk.Windows()) {
        if (window != launcher && (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) &&
            !(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) {
            return window;
        }
    }
    return nullptr;
}

// The result of the wait is ignored: if the pointer never arrives, this returns after the timeout
// all the same.
void PointerTo(POINT target) {
    SetCursorPos(target.x, target.y);
    WaitUntil(
        [&] {
            POINT now{};
            GetCursorPos(&now);
            return now.x == target.x && now.y == target.y;
        },
        kShowTimeoutMs);
}

void ClickOn(POINT target, bool rightButton) {
    PointerTo(target);
    ClickAt(target, rightButton);
}

void MiddleClickOn(POINT target) {
    PointerTo(target);
    SendButton(MOUSEEVENTF_MIDDLEDOWN);
    SendButton(MOUSEEVENTF_MIDDLEUP);
}

// The window is taken before the press. From (0,0) to (100,40) the moves go to (25,10), (50,20),
// (75,30) and (100,40).
void DragFromTo(POINT from, POINT to) {
    PointerTo(from);
    HWND window = WindowFromPoint(from);
    SendButton(MOUSEEVENTF_LEFTDOWN);
    WaitUntil([&] { return CaptureOf(window) == window; }, kShowTimeoutMs);
    for (int step = 1; step <= 4; ++step)
        PointerTo(POINT{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
    SendButton(MOUSEEVENTF_LEFTUP);
    // Neither the capture wait nor the release wait fails the call on timeout.
    WaitUntil([&] { return CaptureOf(window) != window; }, kShowTimeoutMs);
}

HWND CaptureOf(HWND window) { return GuiThreadInfoOf(window).hwndCapture; }
HWND FocusOf(HWND window) { return GuiThreadInfoOf(window).hwndFocus; }

// Any nonzero IsWindowVisible counts as shown.
bool WaitVisible(HWND window, bool visible) {
    return WaitUntil([&] { return (IsWindowVisible(window) != FALSE) == visible; }, kShowTimeoutMs);
}

// Unreadable layered attributes keep the wait going. With LWA_ALPHA set, only an alpha of exactly
// 255 ends it.
bool WaitFadedIn(HWND window) {
    return WaitUntil(
        [&] {
            if (!IsWindowVisible(window)) return false;
            if (!(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LAYERED)) return true;
            COLORREF key = 0;
            BYTE alpha = 0;
            DWORD flags = 0;
            if (!GetLayeredWindowAttributes(window, &key, &alpha, &flags)) return false;
            return !(flags & LWA_ALPHA) || alpha == 255;
        },
        kShowTimeoutMs);
}

// The condition is never met, so only the timeout ends the wait.
void Settle(DWORD milliseconds) {
    WaitUntil([] { return false; }, milliseconds);
}

// On a 1920 by 1080 screen this is (823, 601).
POINT StartPointer() {
    const Rect monitor = PrimaryMonitor();
    return POINT{monitor.Width() / 2 - 137, monitor.Height() / 2 + 61};
}

// Both checks allow one pixel off centre, and an empty rectangle never passes. The wait uses the
// longer start timeout.
bool WaitForStartOver(HWND launcher) {
    const POINT pointer = StartPointer();
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return WaitUntil(
        [&] {
            const Rect r = RectOf(launcher);
            // A grid taller than the work area takes all of its height instead.
            const bool placedVertically = std::abs((r.top + r.bottom) / 2 - pointer.y) <= 1 ||
                                          (r.top == work.top && r.bottom == work.bottom);
            // At a high display scale the window may be too wide to centre there: it is pushed
            // onto the monitor instead.
            const Rect monitor = PrimaryMonitor();
            const bool placedHorizontally = std::abs((r.left + r.right) / 2 - pointer.x) <= 1 ||
                                            r.left == monitor.left || r.right == monitor.right;
            return !r.IsEmpty() && placedHorizontally && placedVertically;
        },
        kStartTimeoutMs);
}

// Samples every 8 pixels. A sample that takes clicks and lies in no known cell is grown along its
// own row and column only, so a cell narrower than the step can be missed. A hung launcher or a
// timed-out message leaves hit at 0, which is not HTCLIENT.
std::vector<Rect> CellRects(HWND launcher) {
    constexpr int kStep = 8;
    const Rect window = RectOf(launcher);
    auto takesClicks = [launcher](int x, int y) {
        DWORD_PTR hit = 0;
        SendMessageTimeoutA(launcher, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 2000, &hit);
        return hit == HTCLIENT;
    };
    std::vector<Rect> cells;
    auto known = [&cells](int x, int y) {
        return std::any_of(cells.begin(), cells.end(), [x, y](const Rect& r) { return r.Contains(Point{x, y}); });
    };
    for (int y = window.top; y < window.bottom; y += kStep) {
        for (int x = window.left; x < window.right; x += kStep) {
            if (known(x, y) || !takesClicks(x, y)) continue;
            // The cell's top-left sample: walk right and down to its far edges, then pixel by pixel.
            int right = x;
            while (right + 1 < window.right && takesClicks(right + 1, y)) ++right;
            int bottom = y;
            while (bottom + 1 < window.bottom && takesClicks(x, bottom + 1)) ++bottom;
            int left = x;
            while (left - 1 >= window.left && takesClicks(left - 1, y)) --left;
            int top = y;
            while (top - 1 >= window.top && takesClicks(x, top - 1)) --top;
            // Right and bottom are the last pixels that took clicks, so one is added to make them
            // exclusive edges.
            cells.push_back(Rect{left, top, right + 1, bottom + 1});
        }
    }
    // Rows sort by exact top, so two cells whose tops differ by one pixel sort as separate rows.
    std::sort(cells.begin(), cells.end(), [](const Rect& a, const Rect& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    return cells;
}

POINT CenterOf(const Rect& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A topmost white popup with no owner, created on the calling thread.
OtherProgramWindow::OtherProgramWindow(const Rect& r)
    : hwnd_(CreateWindowExA(WS_EX_TOPMOST, "STATIC", "other", WS_POPUP | WS_VISIBLE | SS_WHITERECT, r.left, r.top,
                            r.Width(), r.Height(), nullptr, nullptr, nullptr, nullptr)) {}

OtherProgramWindow::~OtherProgramWindow() { DestroyWindow(hwnd_); }

POINT MiddleOfScreen() {
    const Rect monitor = PrimaryMonitor();
    return POINT{monitor.Width() / 2, monitor.Height() / 2};
}

// scratch_ is declared before record_, so it is built first and its path can be used here.
// Processes started afterwards inherit the variable, so Zelk must start after this constructor
// runs.
LaunchRecorder::LaunchRecorder() : path_(testing::WinePathOf(ZELK_LAUNCH_RECORDER_HOST)), record_(scratch_ / "starts.txt") {
    SetEnvironmentVariableA("ZELK_LAUNCH_RECORD", record_.c_str());
}

// Each copy gets up to five seconds to end before its handle is closed.
LaunchRecorder::~LaunchRecorder() {
    for (HANDLE copy : copies_) {
        TerminateProcess(copy, 0);
        WaitForSingleObject(copy, 5000);
        CloseHandle(copy);
    }
    SetEnvironmentVariableA("ZELK_LAUNCH_RECORD", nullptr);
}

// Rereads the whole file on each call. A line without a tab is skipped, and the trailing carriage
// return is dropped, so "x.exe --a<TAB>C:\d\r" gives command line "x.exe --a" and folder "C:\d".
std::vector<LaunchRecorder::Start> LaunchRecorder::Starts() const {
    std::vector<Start> starts;
    std::istringstream lines(ReadTextFile(record_));
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) starts.push_back(Start{line.substr(0, tab), line.substr(tab + 1)});
    }
    return starts;
}

// Succeeds at count or more starts, so extra starts only show up through Starts().
bool LaunchRecorder::WaitForStarts(size_t count) const {
    return WaitUntil([&] { return Starts().size() >= count; }, kShowTimeoutMs);
}

// The title is appended unquoted. The copy inherits ZELK_LAUNCH_RECORD, so it also adds a line to
// Starts().
HWND LaunchRecorder::RunCopy(const std::string& title) {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    std::string commandLine = "\"" + path_ + "\" --window " + title;
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return nullptr;
    // The process handle is kept so the destructor can end the copy. On timeout the window stays
    // null.
    CloseHandle(info.hThread);
    copies_.push_back(info.hProcess);
    HWND window = nullptr;
    WaitUntil([&] { return (window = FindWindowA("ZelkLaunchRecorder", title.c_str())) != nullptr; }, kShowTimeoutMs);
    return window;
}

// The pointer is placed before Zelk starts, as WaitForStartOver requires. On failure zelk_ is
// still kept, so Zelk() can be used to end the run.
HWND LauncherSession::Start() {
    PointerTo(StartPointer());
    zelk_ = std::make_unique<ZelkRun>(program_);
    if (!zelk_->Started()) return nullptr;
    launcher_ = zelk_->WaitForLauncherWindow();
    if (!launcher_ || !WaitForStartOver(launcher_)) return nullptr;
    return launcher_;
}

bool LauncherSession::CallUp(POINT pointer) {
    PointerTo(pointer);
    // Alt+Esc is the hotkey. launcher_ must already be set by Start.
    SendKeyChord({VK_MENU, VK_ESCAPE});
    return WaitFadedIn(launcher_);
}

bool LauncherSession::CallUpWithKeyboard() {
    // Passes only when the launcher is both the foreground window and the focus of its own thread.
    const DWORD thread = GetWindowThreadProcessId(launcher_, nullptr);
    return CallUp(MiddleOfScreen()) && WaitUntil([&] {
               GUITHREADINFO info{};
               info.cbSize = sizeof(info);
               return GetForegroundWindow() == launcher_ && GetGUIThreadInfo(thread, &info) && info.hwndFocus == launcher_;
           }, kShowTimeoutMs);
}

HWND LauncherSession::StartCalledUp() {
    if (!Start() || !CallUp(MiddleOfScreen())) return nullptr;
    return launcher_;
}

}  // namespace zelk::e2e
