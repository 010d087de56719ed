// The update check as the launcher runs it. Every check runs its requests on a worker thread and
// within one total deadline, and its outcome is shown on the user-interface thread when it
// arrives, so the launcher, its hotkey and the options window work meanwhile. A check from the
// options reports every outcome; one at start-up only a new version. At exit a check under way is
// aborted and waited for only a short moment.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/background_thread_win.h"
#include "update/http_get_win.h"
#include "update/update_check.h"

namespace zelk {

class LanguageTable;
class Messenger;

struct UpdateServiceArgs {
    LanguageTable* texts = nullptr;
    Messenger* messenger = nullptr;
    // The window that owns the messages and the browser start (the launcher); may give null.
    std::function<HWND()> owner;
    // The profile value `updatesite`; the default site when it is not a valid base address.
    std::string site;
    HttpTimeouts timeouts;
    // How long the end of the service waits for an aborted check; a worker still held by the
    // system then ends with the process.
    DWORD exitWaitMs = 1000;
    // Opens an address in the browser; the shell's "open" by default.
    std::function<void(HWND owner, const std::string& url)> openUrl;
    // Shows the change log and asks whether to open the download page; NewVersion by default.
    std::function<bool(const std::string& changeLog)> askToDownload;
};

// Reads the profile value `updatesite` of the running program.
std::string ConfiguredUpdateSite();

class UpdateService {
public:
    explicit UpdateService(UpdateServiceArgs args);
    // Aborts a check under way and waits for it at most `exitWaitMs`.
    ~UpdateService();
    UpdateService(const UpdateService&) = delete;
    UpdateService& operator=(const UpdateService&) = delete;

    // Starts the silent check unless a check is already under way.
    void StartSilentCheck();
    // Starts a check that reports every outcome and returns at once; a check already under way
    // reports every outcome instead of starting another.
    void CheckNow();
    // Whether a check has not reported yet.
    bool CheckPending() const;
    // Ends a check under way at once (its outcome is not shown) and waits for its worker at most
    // `exitWaitMs`.
    void AbortForExit();

    struct Result {
        UpdateOutcome outcome = UpdateOutcome::Unreachable;
        std::string changeLog;
    };
    // The version file, and when it names another version the change log, within one deadline.
    static Result Fetch(HttpCheck& check, const SiteAddress& site, const HttpTimeouts& timeouts);
    static Result Fetch(const SiteAddress& site, const HttpTimeouts& timeouts);

private:
    class CompletionWindow;
    struct Run;

    void Start(bool reportAll);
    void OnCheckDone();
    void OnDeadlinePassed();
    void Present(const Result& result, bool reportIfCurrent);

    UpdateServiceArgs args_;
    SiteAddress site_;
    std::unique_ptr<CompletionWindow> window_;
    // The check under way, shared with its worker, which may outlive the service at exit.
    std::shared_ptr<Run> run_;
    BackgroundThread worker_;
    // Workers of checks given up at their deadline while the system still held them.
    std::vector<BackgroundThread> givenUp_;
};

}  // namespace zelk
