// Launching an entry: a special link, a switch to a running copy of its program, or the shell
// opening its path with its command line.
#include <windows.h>
#include <shellapi.h>

#include "catalog/app_list.h"
#include "launch/process_list_win.h"
#include "framework/messenger.h"
#include "framework/wide_text_win.h"
#include "launcher/copy_facts_win.h"
#include "launcher/launch_failure.h"
#include "launcher/launch_plan.h"
#include "launcher/main_dialog_win.h"
#include "platform/language_table.h"
#include "platform/system_paths_win.h"
#include "platform/windows_version_win.h"

namespace zelk {

void CMainDlg::LaunchEntry(int index, bool switchToExisting, std::optional<std::string> extraParameters) {
    if (!launchGate.Open()) return;
    const AppList& apps = context_.apps;
    LaunchRequest request;
    request.index = index;
    request.entryCount = apps.Count();
    request.switchToExisting = switchToExisting;
    request.extraParameters = std::move(extraParameters);
    if (index >= 0 && index < apps.Count()) {
        request.path = apps.At(index).path;
        request.cmdline = apps.At(index).cmdline;
        // The running programs were last asked for up to two seconds ago: a copy may have ended
        // or started since. A switch asks again.
        if (switchToExisting && (request.path.empty() || request.path[0] != '#')) RefreshRunningMarks();
        request.runningCount = processes.CountInstances(request.path);
    }
    const LaunchPlan plan = PlanLaunch(request);
    switch (plan.action) {
        case LaunchAction::None: return;
        case LaunchAction::SpecialLink:
            launchGate.Launched();
            // A power action asks first, over the launcher the user clicked in; it goes after.
            RunSpecialLink(plan.specialKey);
            StartFade(kFadeOut);
            return;
        case LaunchAction::SwitchToRunning: {
            const int first = processes.FirstIndexOf(request.path);
            if (first < 0) return;
            SwitchToOrStart(processes.Records()[static_cast<size_t>(first)], request);
            return;
        }
        case LaunchAction::ChooseRunning: {
            std::vector<ProcessRecord> copies;
            processes.CollectInstances(request.path, copies);
            // Copies often show the same title ("Untitled"): what tells them apart is added.
            const std::vector<std::string> titles = CopyChoiceLabels(
                FactsOfCopies(copies),
                CopyLabelFormats{context_.texts.Text("ID_COPY_STARTED"), context_.texts.Text("ID_COPY_MONITOR")});
            const std::optional<int> chosen = ChooseValue(context_.texts.Text("ID_SELECT_INSTANCE"), titles);
            if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(copies.size())) return;
            SwitchToOrStart(copies[static_cast<size_t>(*chosen)], request);
            return;
        }
        case LaunchAction::StartNew:
            StartNewCopy(request, plan.parameters);
            RemakeRemoteIcon(index);
            return;
    }
}

void CMainDlg::SwitchToOrStart(const ProcessRecord& target, LaunchRequest request) {
    // A copy whose windows are all gone (it is closing, or runs only in the background) has
    // nothing to bring forward; a new copy is what the user can see.
    if (!MainWindowOf(target)) {
        request.runningCount = 0;
        StartNewCopy(request, PlanLaunch(request).parameters);
        return;
    }
    launchGate.Launched();
    HideLauncher();
    ActivateProcess(target);
}

void CMainDlg::StartNewCopy(const LaunchRequest& request, const std::string& parameters) {
    const std::string& path = request.path;
    const std::optional<std::wstring> longPath = LongPath(Widen(path));
    const std::string file = FileToOpen(path, longPath ? std::optional<std::string>(Narrow(*longPath)) : std::nullopt);
    if (!FitsShellLaunch(file, parameters)) {
        // Cut, the path could name another program: nothing starts, and the user is told why.
        ReportTooLongLaunch(request.index);
        return;
    }
    launchGate.Launched();
    const std::wstring wideFile = Widen(file);
    const std::wstring wideParameters = Widen(parameters);
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof(execute);
    // The shell's own error box would name neither the entry nor a way to mend it: Zelk says it.
    execute.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    execute.hwnd = Hwnd();
    execute.lpVerb = L"open";
    execute.lpFile = wideFile.c_str();
    execute.lpParameters = wideParameters.c_str();
    // No folder: the program starts in Zelk's own current folder.
    execute.lpDirectory = L"";
    execute.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&execute)) {
        StartFade(kFadeOut);
        return;
    }
    const DWORD error = GetLastError();
    // Nothing started: the launcher stays, and takes a launch again once the user has read why.
    launchGate.Shown();
    ReportLaunchFailure(request.index, error);
}

void CMainDlg::ReportTooLongLaunch(int index) {
    AppList& apps = context_.apps;
    if (index < 0 || index >= apps.Count()) return;
    const LaunchFailure failure = TooLongLaunchFailure(apps.At(index).name, context_.texts);
    if (context_.messenger.Show(LaunchFailureMessage(failure, context_.texts, Hwnd())) != MessageAnswer::Yes) return;
    if (index >= apps.Count()) return;
    selectedEntry = index;
    PropertiesCommand();
}

void CMainDlg::ReportLaunchFailure(int index, unsigned long error) {
    AppList& apps = context_.apps;
    if (index < 0 || index >= apps.Count()) return;
    const LaunchFailure failure{apps.At(index).name, SystemErrorText(error), error};
    if (context_.messenger.Show(LaunchFailureMessage(failure, context_.texts, Hwnd())) != MessageAnswer::Yes) return;
    // The list may have changed while the question was up (a later start handed over entries).
    if (index >= apps.Count()) return;
    selectedEntry = index;
    PropertiesCommand();
}

}  // namespace zelk
