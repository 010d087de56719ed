#include "launch/remote_long_paths_win.h"

#include <mutex>

#include "framework/handles_win.h"
#include "launch/remote_lookups.h"

namespace zelk {

struct RemoteLongPaths::Shared {
    explicit Shared(LongPathLookUp look) : lookUp(std::move(look)), idle(CreateEventA(nullptr, TRUE, TRUE, nullptr)) {}
    const LongPathLookUp lookUp;
    std::mutex mutex;
    RemoteLookups lookups;
    bool running = false;
    bool stop = false;
    ScopedHandle idle;  // set while no worker runs
};

std::optional<std::string> SystemLongPath(const std::string& path) {
    char buffer[MAX_PATH] = {};
    const DWORD length = GetLongPathNameA(path.c_str(), buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return std::nullopt;
    return std::string(buffer, length);
}

RemoteLongPaths::RemoteLongPaths(LongPathLookUp lookUp, DWORD exitWaitMs)
    : shared_(std::make_shared<Shared>(std::move(lookUp))), exitWaitMs_(exitWaitMs) {}

RemoteLongPaths::~RemoteLongPaths() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
    }
    if (!worker_.joinable()) return;
    if (WaitForSingleObject(shared_->idle.Get(), exitWaitMs_) == WAIT_OBJECT_0)
        worker_.join();
    else
        worker_.detach();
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
        if (shared_->running || shared_->stop || !shared_->lookups.AnyDue(RemoteLookups::Clock::now())) return;
        shared_->running = true;
        ResetEvent(shared_->idle.Get());
    }
    // The previous worker has said it is done; it only has to return.
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([shared = shared_] {
        for (;;) {
            std::optional<std::string> key;
            {
                std::lock_guard lock(shared->mutex);
                if (!shared->stop) key = shared->lookups.TakeDue(RemoteLookups::Clock::now());
                if (!key) {
                    shared->running = false;
                    SetEvent(shared->idle.Get());
                    return;
                }
            }
            std::optional<std::string> answer = shared->lookUp(*key);
            std::lock_guard lock(shared->mutex);
            shared->lookups.Complete(*key, std::move(answer), RemoteLookups::Clock::now());
        }
    });
}

}  // namespace zelk
