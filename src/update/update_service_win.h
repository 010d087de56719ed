// The update check as the launcher runs it. At start-up the requests run on a worker thread and
// the answer is shown on the user-interface thread when it arrives, so the launcher and its
// hotkey work meanwhile. From the options the check runs at once, under a wait cursor, and ends
// within the requests' time-outs. Every outcome of that check is reported; at start-up only a
// new version is.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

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
    // Waits for a running worker; its requests end within their time-outs.
    ~UpdateService();
    UpdateService(const UpdateService&) = delete;
    UpdateService& operator=(const UpdateService&) = delete;

    // Starts the silent check unless one is already under way.
    void StartSilentCheck();
    // Runs the check now and reports every outcome; a silent check still under way is dropped.
    void CheckNow();
    // Whether the worker of a silent check has not reported yet (for tests).
    bool SilentCheckPending() const;

    struct Result {
        UpdateOutcome outcome = UpdateOutcome::Unreachable;
        std::string changeLog;
    };
    // The version file, and when it names another version the change log.
    static Result Fetch(const SiteAddress& site, const HttpTimeouts& timeouts);

private:
    class CompletionWindow;

    void OnSilentCheckDone();
    void Present(const Result& result, bool reportIfCurrent);
    void JoinWorker();

    UpdateServiceArgs args_;
    SiteAddress site_;
    std::unique_ptr<CompletionWindow> window_;
    std::thread worker_;
    mutable std::mutex mutex_;
    std::optional<Result> silentResult_;
    bool silentPending_ = false;
};

}  // namespace zelk
