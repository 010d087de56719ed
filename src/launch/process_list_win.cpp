#include "launch/process_list_win.h"

#include <psapi.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "framework/handles_win.h"
#include "framework/wide_text_win.h"
#include "platform/system_paths_win.h"
#include "platform/paths.h"

namespace zelk {
namespace {

// Reading another process's module list goes through its memory and is slow (milliseconds per
// process under Wine), while a process's program file never changes. So the names are read once
// per process. A handle to each process seen is kept while the process runs: its identifier
// cannot be reused meanwhile, so a later refresh only asks whether it still runs, one call
// instead of opening it and reading its creation time again.
class WindowsProcessSystem final : public ProcessSystem {
public:
    explicit WindowsProcessSystem(LongPathLookUp remoteLookUp) : remote_(std::move(remoteLookUp)) {}

    std::vector<std::uint32_t> ProcessIds() override {
        static_assert(sizeof(DWORD) == sizeof(std::uint32_t));
        std::vector<std::uint32_t> result =
            AskAllProcessIds([](std::uint32_t* buffer, size_t capacity) -> std::optional<size_t> {
                DWORD bytes = 0;
                if (!EnumProcesses(reinterpret_cast<DWORD*>(buffer), static_cast<DWORD>(capacity * sizeof(DWORD)),
                                   &bytes))
                    return std::nullopt;
                return bytes / sizeof(DWORD);
            });
        // Processes that ended leave the memory.
        std::erase_if(known_, [&result](const auto& entry) {
            return std::find(result.begin(), result.end(), entry.first) == result.end();
        });
        return result;
    }

    std::optional<ModuleNames> FirstModule(std::uint32_t processId) override {
        if (auto found = known_.find(processId); found != known_.end()) {
            if (WaitForSingleObject(found->second.process.Get(), 0) == WAIT_TIMEOUT) return found->second.names;
            // It ended; only the handle kept it listed.
            known_.erase(found);
            return std::nullopt;
        }
        ScopedHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE, FALSE, processId));
        if (!process) return std::nullopt;
        HMODULE module = nullptr;
        DWORD needed = 0;
        if (!EnumProcessModules(process.Get(), &module, sizeof(module), &needed) || !module) return std::nullopt;
        // A program's name is read in characters, as long as it is.
        wchar_t baseName[MAX_PATH] = {};
        GetModuleBaseNameW(process.Get(), module, baseName, MAX_PATH);
        ModuleNames names{Narrow(baseName), Narrow(ProcessModulePath(process.Get(), module).value_or(std::wstring()))};
        known_.emplace(processId, KnownProcess{std::move(process), names});
        return names;
    }

    std::optional<std::string> LongPath(const std::string& path) override {
        // A share may hold the call for the network's time-out: its answer comes from a worker,
        // and until it has one the path matches no running program.
        if (IsNetworkPath(path)) return remote_.Answer(path);
        // A long form that does not fit the buffer counts as none, like a failure.
        return SystemLongPath(path);
    }

    std::string Lower(const std::string& text) override {
        // Lowered a character at a time, whatever its length in UTF-8, as the file system
        // compares names.
        std::wstring lower = Widen(text);
        if (!lower.empty()) CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
        return Narrow(lower);
    }

private:
    struct KnownProcess {
        ScopedHandle process;
        ModuleNames names;
    };
    std::map<std::uint32_t, KnownProcess> known_;
    RemoteLongPaths remote_;
};

struct MainWindowSearch {
    DWORD processId = 0;
    std::vector<HWND> candidates;
    std::vector<bool> isAppWindow;
};

void CollectCandidates(MainWindowSearch& search) {
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner != search.processId) continue;
        if (GetParent(w) || GetWindow(w, GW_OWNER)) continue;
        if (!(GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE)) continue;
        search.candidates.push_back(w);
        search.isAppWindow.push_back((GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0);
    }
}

}  // namespace

std::unique_ptr<ProcessSystem> MakeWindowsProcessSystem(LongPathLookUp remoteLookUp) {
    return std::make_unique<WindowsProcessSystem>(std::move(remoteLookUp));
}

HWND MainWindowOf(const ProcessRecord& record) {
    MainWindowSearch search;
    search.processId = record.processId;
    CollectCandidates(search);
    const int chosen = ChooseMainWindow(search.isAppWindow);
    return chosen < 0 ? nullptr : search.candidates[static_cast<size_t>(chosen)];
}

std::string TitleOf(const ProcessRecord& record) {
    HWND window = MainWindowOf(record);
    if (!window) return "NO TITLE";
    // Asked wide: another program's title may hold any character.
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    return Narrow(std::wstring_view(text.data(), static_cast<size_t>(copied > 0 ? copied : 0)));
}

void ActivateProcess(const ProcessRecord& record) {
    HWND window = MainWindowOf(record);
    if (!window) return;
    SetForegroundWindow(window);
    if (GetWindowLongA(window, GWL_STYLE) & WS_MINIMIZE) ShowWindow(window, SW_SHOWNORMAL);
    SetActiveWindow(window);
}

}  // namespace zelk
