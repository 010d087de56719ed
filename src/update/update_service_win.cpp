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
constexpr UINT_PTR kDeadlineTimer = 1;
// Past its deadline a check has closed its session; the worker gets this much longer to return
// before the check is given up on.
constexpr DWORD kDeadlineGraceMs = 500;

void OpenInBrowser(HWND owner, const std::string& url) {
    ShellExecuteA(owner, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

// Receives the worker's "done" on the user-interface thread.
class UpdateService::CompletionWindow final : public Window {
public:
    CompletionWindow(std::function<void()> onDone, std::function<void()> onDeadline)
        : onDone_(std::move(onDone)), onDeadline_(std::move(onDeadline)) {
        RegisterWindowClass(WindowClassArgs{kCompletionClass});
        WindowCreateArgs create;
        create.className = kCompletionClass;
        create.parent = HWND_MESSAGE;
        create.style = 0;
        Create(create);
    }

protected:
    bool OnTimer(UINT_PTR id) override {
        if (id != kDeadlineTimer) return false;
        KillTimer(Hwnd(), kDeadlineTimer);
        onDeadline_();
        return true;
    }

    bool OnOtherMessage(UINT message, WPARAM, LPARAM, LRESULT&) override {
        if (message != kCheckDoneMessage) return false;
        onDone_();
        return true;
    }

private:
    std::function<void()> onDone_;
    std::function<void()> onDeadline_;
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
    window_ = std::make_unique<CompletionWindow>([this] { OnCheckDone(); }, [this] { OnDeadlinePassed(); });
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
    std::erase_if(givenUp_, [](const BackgroundThread& worker) { return worker.Wait(0); });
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
    if (worker_.Started()) {
        SetTimer(notify, kDeadlineTimer, args_.timeouts.totalMs + kDeadlineGraceMs, nullptr);
        return;
    }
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
    KillTimer(window_->Hwnd(), kDeadlineTimer);
    // It has handed its result over and only has to return.
    worker_.Wait(INFINITE);
    worker_ = BackgroundThread();
    run_.reset();
    Present(*result, reportAll);
}

void UpdateService::OnDeadlinePassed() {
    if (!run_) return;
    bool reportAll = false;
    {
        std::lock_guard lock(run_->mutex);
        if (run_->result) return;  // its "done" is on its way
        reportAll = run_->reportAll;
    }
    // Closing the session ends the calls the system lets end; a call that does not (a site that
    // trickles its answer under some systems) must not keep the check, or the next one, waiting.
    // The worker keeps its own share of the check and is kept here until it returns.
    run_->check.Abort();
    givenUp_.push_back(std::move(worker_));
    worker_ = BackgroundThread();
    run_.reset();
    Present(Result{}, reportAll);
}

void UpdateService::AbortForExit() {
    if (window_) KillTimer(window_->Hwnd(), kDeadlineTimer);
    if (run_) {
        run_->check.Abort();
        givenUp_.push_back(std::move(worker_));
        worker_ = BackgroundThread();
        run_.reset();
    }
    // A worker the system still holds must not hold the program's exit up: the wait is shared and
    // bounded, and what remains ends with the process.
    const DWORD start = GetTickCount();
    for (const BackgroundThread& worker : givenUp_) {
        const DWORD spent = GetTickCount() - start;
        if (spent >= args_.exitWaitMs || !worker.Wait(args_.exitWaitMs - spent)) break;
    }
    givenUp_.clear();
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
