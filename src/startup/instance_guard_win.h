// One Zelk per user session. The first copy owns a set of named objects derived from a fixed GUID
// and listens; a later copy writes its command line into the shared block, wakes the first copy
// and ends. The listener never runs the hand-over itself: it queues the text and posts
// HandOverMessage() to the attached window, so OnSecondInstance runs on the user-interface thread,
// never at the same time as the window's own use of the settings and the language table.
#pragma once

#include <windows.h>

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "framework/handles_win.h"
#include "launcher/hand_over_queue_win.h"
#include "startup/exit_request_win.h"

namespace zelk {

// Zelk's identity towards its other copies.
inline constexpr const char* kZelkInstanceGuid = "5B0F6E2A-93C4-4D71-A8E6-2F14C9D07B3E";

// The 256-byte block, guarded by a named mutex, that carries a later start's command line.
class SharedText {
public:
    static constexpr size_t kSize = 256;

    // Creates or opens the mutex and the block and clears the block.
    explicit SharedText(const std::string& guid);
    bool IsValid() const { return view_.IsValid(); }

    // Texts of 256 characters or more leave the block as it is.
    void Write(const std::string& text);
    // Empty when the lock cannot be taken.
    std::string Read();

private:
    ScopedHandle mutex_;
    ScopedHandle mapping_;
    ScopedMapView view_;
};

class InstanceGuard : public HandOverQueue {
public:
    InstanceGuard() = default;
    // Stops the listener and closes the named objects.
    virtual ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // 1: this is the first copy and the listener runs. 0: another copy runs and has been handed
    // this process's command line, or the named objects could not be made.
    int Start(const std::string& guid);

    // The window that receives hand-overs (user-interface thread). Command lines that arrived
    // before it was attached are announced to it now.
    void AttachWindow(HWND window) override;
    void DetachWindow() override;
    HWND AttachedWindow() const;
    // Runs OnSecondInstance for every queued command line, oldest first; the attached window calls
    // it when it receives HandOverMessage().
    void DeliverPending() override;
    static UINT HandOverMessage();
    UINT AnnounceMessage() const override { return HandOverMessage(); }

protected:
    // A later start's command line. By default brings the attached window forward.
    virtual void OnSecondInstance(const std::string& commandLine);
    // A "-exit" start asked this copy to end (exit_request_win.h); delivered like a hand-over,
    // after the command lines that came before it.
    virtual void OnExitRequest() {}

private:
    void Listen();
    void Stop();
    void Enqueue(std::string commandLine);
    void EnqueueExitRequest();

    std::unique_ptr<SharedText> shared_;
    std::unique_ptr<ExitRequestTarget> exitRequests_;
    ScopedHandle instanceEvent_;
    // Manual-reset: once set it stays set until the listener has seen it.
    ScopedHandle stopEvent_;
    std::thread listener_;

    mutable std::mutex mutex_;
    std::deque<std::string> pending_;
    bool exitRequested_ = false;
    HWND window_ = nullptr;
    bool delivering_ = false;  // user-interface thread only
};

}  // namespace zelk
