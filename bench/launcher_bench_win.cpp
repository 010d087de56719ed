// The launcher's speed against the platform's, measured in one run so the figures hold on a busy
// machine: each figure of Zelk beside a baseline of the benchmark's own minimal program
// (zelk_bench_baseline.exe), for catalogues of 100, 1,000 and 5,000 entries, default theme, 540
// pixels wide. Every figure runs in fresh processes. Run under Wine:
//   wine build/win/bench/zelk_launcher_bench.exe <program folder> [runs]
// The program starts itself again for each measured process:
//   --start <program folder> <catalogue>    process entry to the hotkey being live
//   --window <program folder> <catalogue>   hotkey to frame, repaints, keystrokes, memory
//   --wheel <program folder> <catalogue>    wheel turns
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bench_probe_win.h"
#include "bench_stats.h"
#include "catalog/app_list.h"
#include "catalog/entry_image_loader_win.h"
#include "launcher/main_dialog_win.h"
#include "launcher/tests/launcher_context_win.h"
#include "platform/paths.h"

namespace zelk {
namespace {

// The window figures (hotkey to frame, repaints, keystrokes, memory) are measured in rounds too,
// Zelk's window and the baseline's in turn: five, so that even the memory, taken once a round, is a
// figure of five runs. Each round calls the window up kFrameRuns times with its first frame painted
// ahead and as often with it drawn at the call-up.
constexpr int kWindowRounds = 5;
constexpr int kFrameRuns = 10;
// Wheel turns are measured in rounds as well: the platform's share of a turn is most of it.
constexpr int kWheelRounds = 5;
constexpr int kWheelTurns = 11;
constexpr int kEntrySizes[] = {100, 1000, 5000};

// Icons the entries show: programs every Windows (and Wine) has.
const char* const kPrograms[] = {
    "C:\\windows\\system32\\notepad.exe", "C:\\windows\\system32\\cmd.exe",     "C:\\windows\\regedit.exe",
    "C:\\windows\\system32\\winecfg.exe", "C:\\windows\\system32\\taskmgr.exe", "C:\\windows\\explorer.exe",
};

// A catalogue of `count` entries in ten categories, as Zelk writes it.
std::string CatalogueText(int count) {
    std::string apps;
    for (int i = 0; i < count; ++i) {
        const std::string path = kPrograms[i % 6];
        apps += "<app name=\"Program number " + std::to_string(i) + "\" path=\"" + path +
                "\" cmdline=\"\" workingfolder=\"\" iconpath=\"" + path + "\" iconindex=\"0\" category=\"Group " +
                std::to_string(i % 10) + "\" order=\"" + std::to_string(i) + "\"/>\n";
    }
    std::string categories;
    for (int c = 0; c < 10; ++c) categories += "<category name=\"Group " + std::to_string(c) + "\"/>\n";
    return "<?xml version=\"1.0\" standalone=\"no\"?>\n<config version=\"1\">\n<options/>\n<apps>\n" + apps +
           "</apps>\n<categories>\n" + categories + "</categories>\n</config>\n";
}

// The launcher window with probes: when its start ended and when each paint ended.
class MeasuredLauncher final : public CMainDlg {
public:
    using Script = std::function<void(MeasuredLauncher&)>;
    MeasuredLauncher(AppContext& context, Script script) : CMainDlg(context), script_(std::move(script)) {}

    double initEnd = 0;
    double lastPaintEnd = 0;
    int paints = 0;

    bool Shown() const { return visible; }
    // A key as the window's dialog loop hands it over.
    void PressKey(UINT virtualKey) { OnKeyDownBeforeDialog(virtualKey); }
    // Until the window has started its worker, the images count as pending too.
    bool ImagesPending() { return !entryImages || entryImages->Busy(); }
    // A repaint that draws everything: no frame painted before is shown for it.
    void RepaintEverything() { RepaintForUnseenChange(); }

protected:
    bool OnInitDialog() override {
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

// What Zelk's start does before its window: GDI+ (the context) and the hook library, then the
// settings with the catalogue and the theme package they name. COM follows the window's start.
bool StartLikeZelk(LauncherTestContext& test, const std::string& programFolder, const std::string& catalogue) {
    test.paths.programFolder = programFolder;
    if (!test.hook.Load(programFolder)) return false;
    test.themes.Bind(ThemeManagerBinding{&test.settings, &test.messenger, programFolder, test.paths.tempFolder});
    SettingsBinding binding;
    binding.catalog = &test.apps;
    binding.configFile = catalogue;
    ThemeManager* themes = &test.themes;
    binding.loadTheme = [themes](const std::string& name) { return themes->LoadTheme(name, false); };
    test.settings.Bind(std::move(binding));
    return test.settings.Load();
}

int ChildStart(double entry, const std::string& programFolder, const std::string& catalogue) {
    LauncherTestContext test;
    const double context = bench::NowMs();
    if (!StartLikeZelk(test, programFolder, catalogue)) return 2;
    const double loaded = bench::NowMs();
    double live = 0;
    double iconsDone = 0;
    MeasuredLauncher launcher(test.context, [&](MeasuredLauncher& w) {
        live = w.initEnd;
        bench::PumpUntil([&w] { return !w.ImagesPending(); }, 60000);
        bench::Pump(20);
        iconsDone = bench::NowMs();
    });
    launcher.RunModal(nullptr);
    std::printf("start %.3f\nicons %.3f\n", live - entry, iconsDone - entry);
    std::printf("start_gdiplus %.3f\nstart_settings %.3f\nstart_window %.3f\n", context - entry, loaded - context,
                live - loaded);
    return 0;
}

// Private memory is printed at each step of the start too, to tell where it goes.
int ChildWindow(double entryMemory, const std::string& programFolder, const std::string& catalogue) {
    std::printf("memory_entry %.3f\n", entryMemory);
    LauncherTestContext test;
    if (!StartLikeZelk(test, programFolder, catalogue)) return 2;
    std::printf("memory_loaded %.3f\n", bench::PrivateMegabytes());
    MeasuredLauncher launcher(test.context, [](MeasuredLauncher& w) {
        HWND window = w.Hwnd();
        std::printf("memory_window %.3f\n", bench::PrivateMegabytes());
        bench::PumpUntil([&w] { return !w.ImagesPending(); }, 60000);
        bench::Pump(50);
        std::printf("memory_icons %.3f\n", bench::PrivateMegabytes());
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
        // Every other call-up finds its first frame stale, as after a change while hidden, and
        // draws it then.
        for (int run = 0; run < 2 * kFrameRuns; ++run) {
            const bool drawn = run % 2 == 1;
            if (drawn) w.RepaintEverything();
            const int paintsBefore = w.paints;
            const int keptBefore = w.KeptFramesShown();
            const double start = bench::NowMs();
            SendMessageA(window, WM_HOTKEY, kActivationHotKeyId, 0);
            UpdateWindow(window);
            if (w.paints > paintsBefore) {
                std::printf("%s %.3f\n", drawn ? "frame_drawn" : "frame", w.lastPaintEnd - start);
                if (!drawn) std::printf("frame_ahead %d\n", w.KeptFramesShown() > keptBefore ? 1 : 0);
            }
            bench::Pump(150);  // the fade-in ends
            SendMessageA(window, WM_HOTKEY, kActivationHotKeyId, 0);
            bench::Pump(150);  // the fade-out ends, and the next first frame is painted ahead
        }
        SendMessageA(window, WM_HOTKEY, kActivationHotKeyId, 0);
        bench::Pump(200);
        RECT client{};
        GetClientRect(window, &client);
        std::printf("width %ld\nheight %ld\n", client.right, client.bottom);
        for (int run = 0; run < 41; ++run) {
            w.RepaintEverything();
            const double start = bench::NowMs();
            UpdateWindow(window);
            std::printf("repaint %.3f\n", bench::NowMs() - start);
        }
        // A letter every entry's name holds: the typed grid is as large as the whole one. The
        // text is erased between runs, untimed, so every run starts from the whole grid.
        for (int run = 0; run < 20; ++run) {
            const int paintsBefore = w.paints;
            const double start = bench::NowMs();
            SendMessageW(window, WM_CHAR, L'r', 0);
            UpdateWindow(window);
            // Only a key that narrowed and repainted the grid counts.
            if (w.Keyboard().Filtering() && w.paints > paintsBefore) {
                std::printf("keystroke %.3f\n", w.lastPaintEnd - start);
            }
            w.PressKey(VK_BACK);
            UpdateWindow(window);
        }
        bench::Pump(100);
        std::printf("memory %.3f\n", bench::PrivateMegabytes());
    });
    launcher.RunModal(nullptr);
    return 0;
}

// Wheel turns, a notch up and a notch down in turn, of the launcher shown at the screen's centre.
int ChildWheel(const std::string& programFolder, const std::string& catalogue) {
    LauncherTestContext test;
    if (!StartLikeZelk(test, programFolder, catalogue)) return 2;
    MeasuredLauncher launcher(test.context, [](MeasuredLauncher& w) {
        HWND window = w.Hwnd();
        bench::PumpUntil([&w] { return !w.ImagesPending(); }, 60000);
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
        SendMessageA(window, WM_HOTKEY, kActivationHotKeyId, 0);
        bench::Pump(200);
        RECT bounds{};
        GetWindowRect(window, &bounds);
        const LPARAM at = MAKELPARAM((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
        for (int run = 0; run < kWheelTurns; ++run) {
            const double start = bench::NowMs();
            // With Ctrl, as a grid taller than the screen scrolls under the plain wheel.
            SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, run % 2 ? -WHEEL_DELTA : WHEEL_DELTA), at);
            UpdateWindow(window);
            std::printf("wheel %.3f\n", bench::NowMs() - start);
        }
    });
    launcher.RunModal(nullptr);
    return 0;
}

// --- The parent: runs the children and reports -------------------------------------------------

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string ThisProgram() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

// The file name keeps this program's extension.
std::string BaselineProgram() { return ReplaceFileName(ThisProgram(), "zelk_bench_baseline"); }

struct SizeFigures {
    int entries = 0;
    bench::Figures zelk;
    bench::Figures baseline;
};

void Append(bench::Figures& into, const bench::Figures& from) {
    for (const auto& [name, values] : from) into[name].insert(into[name].end(), values.begin(), values.end());
}

SizeFigures Measure(const std::string& programFolder, int entries, int runs) {
    SizeFigures figures;
    figures.entries = entries;
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string catalogue = std::string(temp) + "zelk_bench_" + std::to_string(entries) + ".xml";
    WriteFileAtomically(catalogue, CatalogueText(entries));
    const std::string self = Quoted(ThisProgram());
    const std::string baseline = Quoted(BaselineProgram());
    const std::string arguments = " " + Quoted(programFolder) + " " + Quoted(catalogue);
    // Zelk and the baseline take turns, so a burst of load elsewhere falls on both alike.
    for (int run = 0; run < runs; ++run) {
        Append(figures.zelk, bench::RunChild(self + " --start" + arguments));
        Append(figures.baseline, bench::RunChild(baseline + " start"));
    }
    // The first window run tells the window's size, which the baseline's window takes.
    Append(figures.zelk, bench::RunChild(self + " --window" + arguments));
    const auto width = figures.zelk["width"];
    const auto height = figures.zelk["height"];
    if (!width.empty() && !height.empty()) {
        // The same size as Zelk's window, as far as the screen shows it.
        const int shownHeight = std::min(static_cast<int>(height.front()), GetSystemMetrics(SM_CYSCREEN));
        const std::string size = " " + std::to_string(static_cast<int>(width.front())) + " " + std::to_string(shownHeight);
        for (int round = 0; round < kWindowRounds; ++round) {
            if (round > 0) Append(figures.zelk, bench::RunChild(self + " --window" + arguments));
            Append(figures.baseline, bench::RunChild(baseline + " window" + size + " " + std::to_string(kFrameRuns)));
        }
        for (int round = 0; round < kWheelRounds; ++round) {
            Append(figures.zelk, bench::RunChild(self + " --wheel" + arguments));
            Append(figures.baseline, bench::RunChild(baseline + " wheel" + size + " " + std::to_string(kWheelTurns)));
        }
    }
    DeleteFileA(catalogue.c_str());
    return figures;
}

int SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

void Print(SizeFigures& f) {
    auto& z = f.zelk;
    auto& b = f.baseline;
    std::printf("\n== %d entries (window %.0f x %.0f px) ==\n", f.entries, z["width"].empty() ? 0.0 : z["width"].front(),
                z["height"].empty() ? 0.0 : z["height"].front());
    bench::ReportAgainst("start to hotkey live", z["start"], b["start"], 150.0);
    bench::Inform("  of which GDI+ and the process objects", z["start_gdiplus"]);
    bench::Inform("  of which settings, catalogue and theme", z["start_settings"]);
    bench::Inform("  of which the launcher window's own start", z["start_window"]);
    bench::Inform("  start to every entry image shown", z["icons"]);
    bench::ReportAgainst("hotkey to first complete frame", z["frame"], b["frame"], 3.0);
    const auto& ahead = z["frame_ahead"];
    std::printf("  of which painted ahead while hidden: %d of %zu\n",
                static_cast<int>(std::count(ahead.begin(), ahead.end(), 1.0)), ahead.size());
    bench::Inform("  drawn at the call-up (a change while hidden)", z["frame_drawn"]);
    // At 100 % a repaint has 3 ms in all. Above it the window holds more pixels than the goal was set
    // for, and the platform's share of showing them grows with them: a repaint keeps its 3 ms beyond
    // the baseline's full repaint of a window of the same pixel size.
    const bool scaled = SystemDpi() != 96;
    if (scaled) {
        bench::ReportAgainst("one full repaint", z["repaint"], b["repaint"], 3.0);
    } else {
        bench::Report("one full repaint", z["repaint"], 3.0);
        bench::Inform("    baseline: a full repaint from a ready picture", b["repaint"]);
    }
    // A wheel turn resizes the window, which the platform alone makes cost far more than 5 ms under
    // Wine (the baseline resizes its window alike and shows a ready picture); Zelk's relayout and
    // repaint is what the turn costs beyond that.
    bench::ReportAgainst("wheel turn: relayout, resize and repaint", z["wheel"], b["wheel"], 5.0);
    // A keystroke must stay under 5 ms whatever the platform does; the frame baseline beside it
    // tells a slow run of the machine from a slow keystroke.
    if (scaled) {
        bench::ReportAgainst("keystroke: filter, relayout and repaint", z["keystroke"], b["repaint"], 5.0);
    } else {
        bench::Report("keystroke: filter, relayout and repaint", z["keystroke"], 5.0);
        bench::Inform("    baseline: hotkey to frame, ready picture", b["frame"]);
    }
    bench::ReportAgainst("private memory after start, shown", z["memory"], b["memory"], 8.0, "MB");
    bench::Inform("  at process entry (libraries loaded)", z["memory_entry"], "MB");
    bench::Inform("  after settings, catalogue and theme", z["memory_loaded"], "MB");
    bench::Inform("  after the launcher window's start", z["memory_window"], "MB");
    bench::Inform("  after every entry image", z["memory_icons"], "MB");
}

int Parent(const std::string& programFolder, int runs, const std::vector<int>& sizes) {
    std::printf("Zelk launcher benchmark: default theme, 540 px at 100 %%, min / median / max of each figure;\n"
                "baselines from zelk_bench_baseline.exe, measured in the same run, in a window of Zelk's pixel size.\n"
                "Display scale: %d %% (%d dpi).\n", SystemDpi() * 100 / 96, SystemDpi());
    std::vector<SizeFigures> all;
    for (int entries : sizes) {
        all.push_back(Measure(programFolder, entries, runs));
        Print(all.back());
        std::fflush(stdout);
    }
    if (all.size() < 2) return 0;
    std::printf("\n== growth ==\n");
    const double start100 = bench::Median(all[0].zelk["start"]);
    const double frame100 = bench::Median(all[0].zelk["frame"]);
    for (size_t i = 1; i < all.size(); ++i) {
        const double startGrowth = bench::Median(all[i].zelk["start"]) - start100;
        const double frameGrowth = bench::Median(all[i].zelk["frame"]) - frame100;
        const double baselineFrameGrowth = bench::Median(all[i].baseline["frame"]) - bench::Median(all[0].baseline["frame"]);
        std::printf("100 -> %-5d entries: start to hotkey live %+8.2f ms%s; hotkey to frame %+7.2f ms (baseline %+7.2f ms)\n",
                    all[i].entries, startGrowth, i == 1 ? (startGrowth < 100.0 ? " (goal < 100 ms: ok)" : " (goal < 100 ms: MISSED)") : "",
                    frameGrowth, baselineFrameGrowth);
    }
    return 0;
}

}  // namespace
}  // namespace zelk

int main(int argc, char** argv) {
    const double entry = zelk::bench::NowMs();
    const double entryMemory = zelk::bench::PrivateMegabytes();
    using namespace zelk;
    if (argc >= 4 && std::strcmp(argv[1], "--start") == 0) return ChildStart(entry, argv[2], argv[3]);
    if (argc >= 4 && std::strcmp(argv[1], "--window") == 0) return ChildWindow(entryMemory, argv[2], argv[3]);
    if (argc >= 4 && std::strcmp(argv[1], "--wheel") == 0) return ChildWheel(argv[2], argv[3]);
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: zelk_launcher_bench <program folder with themes\\ and HookDLL.dll> [runs [entries...]]\n");
        return 1;
    }
    const int runs = argc >= 3 ? std::max(5, std::atoi(argv[2])) : 7;
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i)
        if (std::atoi(argv[i]) > 0) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes.assign(std::begin(kEntrySizes), std::end(kEntrySizes));
    return Parent(argv[1], runs, sizes);
}
