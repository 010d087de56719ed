// The launcher window's speed with the default theme, 540 pixels wide and 48 entries: from the
// hotkey to the first complete frame, one full repaint (with cached and with directly scaled
// theme images), and the window's start up to the installed hook. Run under Wine:
//   wine build/win/bench/zelk_launcher_bench.exe <program folder>
#include <windows.h>
#include <objbase.h>
#include <psapi.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench_stats.h"
#include "launcher/main_dialog_win.h"
#include "launcher/tests/launcher_context_win.h"

namespace zelk {
namespace {

// Icons the entries show: programs every Windows (and Wine) has.
const char* const kPrograms[] = {
    "C:\\windows\\system32\\notepad.exe", "C:\\windows\\system32\\cmd.exe",     "C:\\windows\\regedit.exe",
    "C:\\windows\\system32\\winecfg.exe", "C:\\windows\\system32\\taskmgr.exe", "C:\\windows\\explorer.exe",
};

void FillCatalogue(AppList& apps, int count) {
    apps.Categories() = {"Tools", "Office", "Games"};
    for (int i = 0; i < count; ++i) {
        AppEntry entry;
        entry.name = "Program number " + std::to_string(i);
        entry.path = kPrograms[i % 6];
        entry.iconpath = entry.path;
        entry.category = apps.Categories()[static_cast<size_t>(i % 3)];
        entry.order = i;
        entry.LoadEntryImage();
        apps.Entries().push_back(entry);
    }
}

// The launcher window with probes: when its start ended and when each paint ended.
class MeasuredLauncher final : public CMainDlg {
public:
    using Script = std::function<void(MeasuredLauncher&)>;
    MeasuredLauncher(AppContext& context, Script script) : CMainDlg(context), script_(std::move(script)) {}

    double initStart = 0;
    double initEnd = 0;
    double lastPaintEnd = 0;
    int paints = 0;

    void SetImageMode(ImageDrawMode mode) { themes_.imageDrawMode = mode; }
    bool Shown() const { return visible; }

protected:
    bool OnInitDialog() override {
        initStart = bench::NowMs();
        const bool result = CMainDlg::OnInitDialog();
        initEnd = bench::NowMs();
        PostMessageA(Hwnd(), WM_APP, 0, 0);
        return result;
    }
    bool OnPaint() override {
        const bool result = CMainDlg::OnPaint();
        lastPaintEnd = bench::NowMs();
        ++paints;
        return result;
    }
    bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message != WM_APP) return CMainDlg::OnOtherMessage(message, wParam, lParam, result);
        script_(*this);
        End(IDOK);
        return true;
    }

private:
    Script script_;
};

void Pump(int ms) {
    const double until = bench::NowMs() + ms;
    MSG msg;
    while (bench::NowMs() < until) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(1);
    }
}

void MeasureWindow(MeasuredLauncher& w) {
    POINT middle{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
    SetCursorPos(middle.x, middle.y);

    std::vector<double> toFrame;
    for (int run = 0; run < 15; ++run) {
        const int paintsBefore = w.paints;
        const double start = bench::NowMs();
        SendMessageA(w.Hwnd(), WM_HOTKEY, 0, 0);
        UpdateWindow(w.Hwnd());
        if (w.paints > paintsBefore) toFrame.push_back(w.lastPaintEnd - start);
        Pump(150);  // the fade-in ends
        SendMessageA(w.Hwnd(), WM_HOTKEY, 0, 0);
        Pump(150);  // the fade-out ends
    }
    bench::Report("WM_HOTKEY -> first complete frame", toFrame, 16.0);

    SendMessageA(w.Hwnd(), WM_HOTKEY, 0, 0);
    Pump(200);
    for (ImageDrawMode mode : {ImageDrawMode::NearestCache, ImageDrawMode::Scaled}) {
        w.SetImageMode(mode);
        std::vector<double> repaint;
        for (int run = 0; run < 41; ++run) {
            InvalidateRect(w.Hwnd(), nullptr, FALSE);
            const double start = bench::NowMs();
            UpdateWindow(w.Hwnd());
            repaint.push_back(bench::NowMs() - start);
        }
        bench::Report(mode == ImageDrawMode::NearestCache ? "full repaint, cached images (mode 0)"
                                                          : "full repaint, images scaled each time (mode 1)",
                      repaint, 4.0);
    }
    w.SetImageMode(ImageDrawMode::NearestCache);
}

// The default theme from the program folder, the hook library and `entries` entries.
bool Load(LauncherTestContext& test, const std::string& programFolder, int entries) {
    test.paths.programFolder = programFolder;
    test.themes.Bind(ThemeManagerBinding{&test.settings, &test.messenger, programFolder, test.paths.tempFolder});
    if (!test.themes.LoadPackage(programFolder + "\\themes\\titan.zelktheme")) return false;
    test.themes.LoadImages();
    test.hook.Load(programFolder);
    FillCatalogue(test.apps, entries);
    return true;
}

}  // namespace
}  // namespace zelk

int main(int argc, char** argv) {
    using namespace zelk;
    if (argc < 2) {
        std::fprintf(stderr, "usage: zelk_launcher_bench <program folder with themes\\ and HookDLL.dll>\n");
        return 1;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        LauncherTestContext environment;
        if (!Load(environment, argv[1], 48)) {
            std::fprintf(stderr, "cannot load the default theme from %s\n", argv[1]);
            return 2;
        }
        MeasuredLauncher launcher(environment.context, MeasureWindow);
        launcher.RunModal(nullptr);
    }
    // What the program's start does for the launcher: GDI+, the default theme with its images, the
    // catalogue's 48 icons, the hook library, then the window's own start up to the installed hook.
    std::vector<double> starts;
    std::vector<double> windowStarts;
    for (int run = 0; run < 7; ++run) {
        const double start = bench::NowMs();
        LauncherTestContext environment;
        Load(environment, argv[1], 48);
        MeasuredLauncher launcher(environment.context, [&](MeasuredLauncher& w) {
            starts.push_back(w.initEnd - start);
            windowStarts.push_back(w.initEnd - w.initStart);
        });
        launcher.RunModal(nullptr);
    }
    bench::Report("start: theme, catalogue, window, hook installed", starts, 150.0);
    bench::Report("  of which the launcher window's own start", windowStarts, 150.0);
    {
        LauncherTestContext environment;
        Load(environment, argv[1], 100);
        std::vector<double> megabytes;
        MeasuredLauncher launcher(environment.context, [&](MeasuredLauncher& w) {
            SendMessageA(w.Hwnd(), WM_HOTKEY, 0, 0);
            Pump(300);
            PROCESS_MEMORY_COUNTERS_EX memory{};
            memory.cb = sizeof(memory);
            GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                                 sizeof(memory));
            // Wine leaves PrivateUsage empty; the page-file usage is the same committed private memory.
            const SIZE_T privateBytes = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
            megabytes.push_back(static_cast<double>(privateBytes) / (1024.0 * 1024.0));
        });
        launcher.RunModal(nullptr);
        bench::Report("private memory, shown with 100 entries", megabytes, 20.0, "MB");
    }
    CoUninitialize();
    return 0;
}
