/*
 * Keeps the long forms of network paths and looks them up on one background thread at a time.
 * Answer reads the schedule under the mutex; on a miss it may start a worker, which takes due keys
 * one by one, calls the look-up outside the lock and records each result. The worker holds Shared
 * through its own pointer, so that state outlives this object.
 */
#include "launch/remote_long_paths_win.h"

#include <mutex>

#include "framework/handles_win.h"
#include "framework/wide_text_win.h"
#include "platform/system_paths_win.h"
#include "launch/remote_lookups.h"

namespace zelk {

struct RemoteLongPaths::Shared {
    explicit Shared(LongPathLookUp look) : lookUp(std::move(look)) {}
    const LongPathLookUp lookUp;
    std::mutex mutex;
    RemoteLookups lookups;
    bool running = false;
    bool stop = false;
};

std::optional<std::string> SystemLongPath(const std::string& path) {
    const std::optional<std::wstring> longPath = LongPath(Widen(path));
    if (!longPath) return std::nullopt;
    return Narrow(*longPath);
}

RemoteLongPaths::RemoteLongPaths(LongPathLookUp lookUp, DWORD exitWaitMs)
    : shared_(std::make_shared<Shared>(std::move(lookUp))), exitWaitMs_(exitWaitMs) {}

RemoteLongPaths::~RemoteLongPaths() {
    {
        std::lock_guard lock(shared_->mutex);
        // Once this is set, the worker takes no further key and ends after the look-up already in
        // hand.
        shared_->stop = true;
    }
    worker_.Wait(exitWaitMs_);
}

std::optional<std::string> RemoteLongPaths::Answer(const std::string& path) {
    std::optional<std::string> answer;
    {
        std::lock_guard lock(shared_->mutex);
        answer = shared_->lookups.Answer(path);
    }
    if (!answer) StartWorkerIfDue();
    return answer;
}

void RemoteLongPaths::StartWorkerIfDue() {
    {
        std::lock_guard lock(shared_->mutex);
        // The check and the setting of running happen under one lock, so only one caller can start
        // a worker.
        if (shared_->running || shared_->stop || !shared_->lookups.AnyDue(RemoteLookups::Clock::now())) return;
        shared_->running = true;
    }
    // The previous worker has said it is done; it only has to return.
    worker_.Wait(INFINITE);
    worker_ = BackgroundThread([shared = shared_] {
        for (;;) {
            std::optional<std::string> key;
            {
                std::lock_guard lock(shared->mutex);
                if (!shared->stop) key = shared->lookups.TakeDue(RemoteLookups::Clock::now());
                if (!key) {
                    shared->running = false;
                    return;
                }
            }
            std::optional<std::string> answer = shared->lookUp(*key);
            std::lock_guard lock(shared->mutex);
            shared->lookups.Complete(*key, std::move(answer), RemoteLookups::Clock::now());
        }
    });
    // The thread did not start; clearing running lets the next miss try again.
    if (worker_.Started()) return;
    std::lock_guard lock(shared_->mutex);
    shared_->running = false;
}

}  // namespace zelk
