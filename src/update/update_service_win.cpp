#include "update/update_service_win.h"

#include <shellapi.h>

#include <mutex>
#include <optional>

#include "framework/handles_win.h"
#include "framework/messenger.h"
#include "framework/window_win.h"
#include "platform/language_table.h"
#include "platform/registry_profile_store_win.h"
#include "platform/settings.h"
#include "update/new_version_dialog_win.h"

namespace zelk {
namespace {

constexpr const char* kCompletionClass = "ZelkUpdateCheckCompletion";
constexpr UINT kCheckDoneMessage = WM_APP + 1;

void OpenInBrowser(HWND owner, const std::string& url) {
    ShellExecuteA(owner, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

// Receives the worker's "done" on the user-interface thread.
class UpdateService::CompletionWindow final : public Window {
public:
    explicit CompletionWindow(std::function<void()> onDone) : onDone_(std::move(onDone)) {
        RegisterWindowClass(WindowClassArgs{kCompletionClass});
        WindowCreateArgs create;
        create.className = kCompletionClass;
        create.parent = HWND_MESSAGE;
        create.style = 0;
        Create(create);
    }

protected:
    bool OnOtherMessage(UINT message, WPARAM, LPARAM, LRESULT&) override {
        if (message != kCheckDoneMessage) return false;
        onDone_();
        return true;
    }

private:
    std::function<void()> onDone_;
};

std::string ConfiguredUpdateSite() {
    RegistryProfileStore profile;
    return profile.GetString(kProfileSection, kUpdateSiteKey);
}

// One check: its session and deadline, and what its worker hands back.
struct UpdateService::Run {
    explicit Run(DWORD totalMs) : check(totalMs) {}
    HttpCheck check;
    std::mutex mutex;
    std::optional<Result> result;
    bool reportAll = false;
};

UpdateService::UpdateService(UpdateServiceArgs args) : args_(std::move(args)), site_(UpdateSiteOrDefault(args_.site)) {
    if (!args_.openUrl) args_.openUrl = &OpenInBrowser;
    if (!args_.askToDownload) {
        args_.askToDownload = [this](const std::string& changeLog) {
            CNewVersion dialog(*args_.texts, changeLog);
            return dialog.RunModal(nullptr) == IDOK;
        };
    }
    window_ = std::make_unique<CompletionWindow>([this] { OnCheckDone(); });
}

UpdateService::~UpdateService() { AbortForExit(); }

UpdateService::Result UpdateService::Fetch(HttpCheck& check, const SiteAddress& site, const HttpTimeouts& timeouts) {
    Result result;
    result.outcome = OutcomeOf(check.Get(HttpGetArgs{site, std::string(kVersionFilePath), kVersionReadLimit, timeouts}));
    if (result.outcome == UpdateOutcome::NewVersion)
        result.changeLog = ChangeLogText(check.Get(HttpGetArgs{site, std::string(kChangeLogPath), kChangeLogReadLimit, timeouts}));
    return result;
}

UpdateService::Result UpdateService::Fetch(const SiteAddress& site, const HttpTimeouts& timeouts) {
    HttpCheck check(timeouts.totalMs);
    return Fetch(check, site, timeouts);
}

void UpdateService::StartSilentCheck() { Start(false); }

void UpdateService::CheckNow() { Start(true); }

void UpdateService::Start(bool reportAll) {
    if (run_) {
        // The user asked while a check was under way: its answer is the one reported.
        std::lock_guard lock(run_->mutex);
        run_->reportAll = run_->reportAll || reportAll;
        return;
    }
    auto run = std::make_shared<Run>(args_.timeouts.totalMs);
    run->reportAll = reportAll;
    run_ = run;
    const HWND notify = window_->Hwnd();
    worker_ = BackgroundThread([run, notify, site = site_, timeouts = args_.timeouts] {
        Result result = Fetch(run->check, site, timeouts);
        {
            std::lock_guard lock(run->mutex);
            run->result = std::move(result);
        }
        PostMessageA(notify, kCheckDoneMessage, 0, 0);
    });
    if (worker_.Started()) return;
    run_.reset();
    Present(Result{}, reportAll);
}

bool UpdateService::CheckPending() const { return run_ != nullptr; }

void UpdateService::OnCheckDone() {
    if (!run_) return;
    std::optional<Result> result;
    bool reportAll = false;
    {
        std::lock_guard lock(run_->mutex);
        if (!run_->result) return;
        result = std::move(run_->result);
        reportAll = run_->reportAll;
    }
    // It has handed its result over and only has to return.
    worker_.Wait(INFINITE);
    worker_ = BackgroundThread();
    run_.reset();
    Present(*result, reportAll);
}

void UpdateService::AbortForExit() {
    if (!run_) return;
    run_->check.Abort();
    // Closing the session ends the calls the system lets end; one that does not (a name lookup
    // under some systems) must not hold the program's exit up. The worker keeps its own share of
    // the check and ends with the process then.
    worker_.Wait(args_.exitWaitMs);
    worker_ = BackgroundThread();
    run_.reset();
}

void UpdateService::Present(const Result& result, bool reportIfCurrent) {
    HWND owner = args_.owner ? args_.owner() : nullptr;
    LanguageTable& texts = *args_.texts;
    switch (ReportFor(result.outcome, reportIfCurrent)) {
        case UpdateReport::NewVersionDialog:
            if (args_.askToDownload(result.changeLog)) args_.openUrl(owner, SiteUrl(site_, kDownloadPagePath));
            break;
        case UpdateReport::NoNewVersionMessage:
            args_.messenger->Show(MessageRequest{texts.Text("NONEWVERSION"), texts.Text("INFO"), MessageIcon::None,
                                                 MessageButtons::Ok, owner});
            break;
        case UpdateReport::FailureMessage:
            args_.messenger->Show(MessageRequest{texts.Text("UPDATECHECKFAILED"), texts.Text("INFO"),
                                                 MessageIcon::Warning, MessageButtons::Ok, owner});
            break;
        case UpdateReport::Nothing: break;
    }
}

}  // namespace zelk
