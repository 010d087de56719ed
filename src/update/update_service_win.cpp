#include "update/update_service_win.h"

#include <shellapi.h>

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

UpdateService::UpdateService(UpdateServiceArgs args) : args_(std::move(args)), site_(UpdateSiteOrDefault(args_.site)) {
    if (!args_.openUrl) args_.openUrl = &OpenInBrowser;
    if (!args_.askToDownload) {
        args_.askToDownload = [this](const std::string& changeLog) {
            CNewVersion dialog(*args_.texts, changeLog);
            return dialog.RunModal(nullptr) == IDOK;
        };
    }
    window_ = std::make_unique<CompletionWindow>([this] { OnSilentCheckDone(); });
}

UpdateService::~UpdateService() { JoinWorker(); }

void UpdateService::JoinWorker() {
    if (worker_.joinable()) worker_.join();
}

UpdateService::Result UpdateService::Fetch(const SiteAddress& site, const HttpTimeouts& timeouts) {
    Result result;
    result.outcome = OutcomeOf(HttpGet(HttpGetArgs{site, std::string(kVersionFilePath), kVersionReadLimit, timeouts}));
    if (result.outcome == UpdateOutcome::NewVersion)
        result.changeLog = ChangeLogText(HttpGet(HttpGetArgs{site, std::string(kChangeLogPath), kChangeLogReadLimit, timeouts}));
    return result;
}

void UpdateService::StartSilentCheck() {
    {
        std::lock_guard lock(mutex_);
        if (silentPending_) return;
        silentPending_ = true;
        silentResult_.reset();
    }
    JoinWorker();
    const HWND notify = window_->Hwnd();
    worker_ = std::thread([this, notify, site = site_, timeouts = args_.timeouts] {
        Result result = Fetch(site, timeouts);
        {
            std::lock_guard lock(mutex_);
            silentResult_ = std::move(result);
        }
        PostMessageA(notify, kCheckDoneMessage, 0, 0);
    });
}

bool UpdateService::SilentCheckPending() const {
    std::lock_guard lock(mutex_);
    return silentPending_;
}

void UpdateService::OnSilentCheckDone() {
    std::optional<Result> result;
    {
        std::lock_guard lock(mutex_);
        if (!silentPending_ || !silentResult_) return;
        result = std::move(silentResult_);
        silentResult_.reset();
        silentPending_ = false;
    }
    JoinWorker();
    Present(*result, false);
}

void UpdateService::CheckNow() {
    {
        std::lock_guard lock(mutex_);
        // The user asked afresh; a start-up answer arriving later is not shown as well.
        silentPending_ = false;
        silentResult_.reset();
    }
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    JoinWorker();
    const Result result = Fetch(site_, args_.timeouts);
    SetCursor(previous);
    Present(result, true);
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
