// One Zelk per user session. The first copy owns a set of named objects derived from a fixed GUID
// and the user's SID, which only that user may open, and listens; a later copy writes its command
// line into the shared block, wakes the first copy and ends. No other process can keep a start
// waiting: the block's mutex is waited for a bounded time, and objects under these names that
// another user made are not used at all (that copy runs on its own, without hand-overs). The listener never runs the hand-over itself: it queues the text and posts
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
#include "startup/user_identity_win.h"

namespace zelk {

// Zelk's identity towards its other copies.
inline constexpr const char* kZelkInstanceGuid = "5B0F6E2A-93C4-4D71-A8E6-2F14C9D07B3E";

// How long a start, and the listener's read, wait for the block's mutex at most: a copy that
// hangs, or any other program holding it, delays a start by this much and no more.
inline constexpr DWORD kHandOverWaitMs = 2000;

// The names of the shared objects for `guid` and the user whose SID text is `userSid`.
struct InstanceObjectNames {
    std::string mutex;
    std::string mapping;
    std::string event;
};
inline InstanceObjectNames InstanceObjectNamesFor(const std::string& guid, const std::string& userSid) {
    const std::string base = guid + "-" + userSid;
    return InstanceObjectNames{base + "-Data-Mapping-Mutex", base + "-Data-Mapping-File", base + "-Event"};
}

// A point in time that several waits share.
class WaitDeadline {
public:
    static WaitDeadline In(DWORD milliseconds) { return WaitDeadline(GetTickCount64() + milliseconds); }
    DWORD Remaining() const;

private:
    explicit WaitDeadline(ULONGLONG end) : end_(end) {}
    ULONGLONG end_;
};

// The block, guarded by a named mutex, that carries a later start's command line in UTF-8. It
// holds every command line Windows allows (32,767 UTF-16 units, at most three UTF-8 bytes each):
// the 256 bytes it once had held 255 characters of a single-byte code page, but as few as 85 in
// UTF-8.
class SharedText {
public:
    static constexpr size_t kSize = 128 * 1024;

    // Creates or opens the mutex and the block (made so that only this user may open them) and
    // clears the block, waiting for the mutex until `deadline`.
    SharedText(const InstanceObjectNames& names, UserIdentity& user, WaitDeadline deadline);
    bool IsValid() const { return view_.IsValid(); }
    // False when the mutex or the block already existed and belongs to someone else.
    bool IsTrusted() const { return trusted_; }

    // A text the block cannot hold leaves it as it is; so does a lock not taken by the deadline.
    void Write(const std::string& text, WaitDeadline deadline);
    // The text, clearing the block so that it is never handed over twice. Empty when the lock
    // cannot be taken by the deadline.
    std::string Take(WaitDeadline deadline);

private:
    ScopedHandle mutex_;
    ScopedHandle mapping_;
    ScopedMapView view_;
    bool trusted_ = true;
};

class InstanceGuard : public HandOverQueue {
public:
    InstanceGuard() = default;
    // Stops the listener and closes the named objects.
    virtual ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // 1: this copy runs: it is the first and the listener runs, or the named objects belong to
    // someone else and it runs without hand-overs. 0: another copy of this user runs and has been
    // woken (and handed this process's command line unless its mutex stayed taken), or the named
    // objects could not be made.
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

    UserIdentity user_;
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
