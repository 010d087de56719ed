/*
 * Gathers the facts the copy chooser labels each running copy with: its title, start time, monitor
 * number and process id. The monitor list is read once for all copies. A lookup that fails gives
 * an empty time or monitor 0 and never drops the copy.
 */
#include "launcher/copy_facts_win.h"

#include <windows.h>

#include "framework/handles_win.h"
#include "launch/process_list_win.h"
#include "launcher/monitor_choice.h"
#include "launcher/monitors_win.h"

namespace zelk {
namespace {

std::string StartTimeOf(std::uint32_t processId) {
    ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) return {};
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process.Get(), &created, &exited, &kernel, &user)) return {};
    FILETIME local{};
    SYSTEMTIME time{};
    // The creation time comes back in UTC and is turned into local time before it is formatted.
    if (!FileTimeToLocalFileTime(&created, &local) || !FileTimeToSystemTime(&local, &time)) return {};
    char text[64] = {};
    if (GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, nullptr, text, sizeof(text)) <= 0) return {};
    return text;
}

int MonitorNumberOf(HWND window, const std::vector<Rect>& monitors) {
    RECT r{};
    if (!window || !GetWindowRect(window, &r)) return 0;
    const int index = NearestMonitorIndex(monitors, ToRect(r));
    // NearestMonitorIndex's -1 for no monitor becomes 0, the value the chooser reads as unknown;
    // the others count from 1.
    return index < 0 ? 0 : index + 1;
}

}  // namespace

std::vector<CopyFacts> FactsOfCopies(const std::vector<ProcessRecord>& copies) {
    const std::vector<Rect> monitors = MonitorRects();
    std::vector<CopyFacts> facts;
    for (const ProcessRecord& copy : copies) {
        facts.push_back(CopyFacts{TitleOf(copy), StartTimeOf(copy.processId), MonitorNumberOf(MainWindowOf(copy), monitors),
                                  copy.processId});
    }
    return facts;
}

}  // namespace zelk
