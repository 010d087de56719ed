#include "startup/instance_guard_win.h"

#include <cstring>
#include <vector>

#include "framework/wide_text_win.h"

namespace zelk {
namespace {

// Holds a named mutex for a scope; `Owned()` says whether the wait obtained it by the deadline. An
// abandoned mutex is obtained too: its last owner died, the block is still readable.
class MutexLock {
public:
    MutexLock(HANDLE mutex, WaitDeadline deadline) : mutex_(mutex) {
        DWORD result = mutex_ ? WaitForSingleObject(mutex_, deadline.Remaining()) : WAIT_FAILED;
        owned_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    }
    ~MutexLock() {
        if (owned_) ReleaseMutex(mutex_);
    }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;
    bool Owned() const { return owned_; }

private:
    HANDLE mutex_;
    bool owned_ = false;
};

// Whether an object that `create` reported as already existing is one this user made.
bool IsOwnObject(HANDLE object, bool existed, const UserIdentity& user) { return !existed || user.Owns(object); }

}  // namespace

DWORD WaitDeadline::Remaining() const {
    const ULONGLONG now = GetTickCount64();
    return now >= end_ ? 0 : static_cast<DWORD>(end_ - now);
}

SharedText::SharedText(const InstanceObjectNames& names, UserIdentity& user, WaitDeadline deadline) {
    mutex_.Reset(CreateMutexA(user.OnlyThisUser(), FALSE, names.mutex.c_str()));
    const bool mutexExisted = GetLastError() == ERROR_ALREADY_EXISTS;
    if (!mutex_ || !IsOwnObject(mutex_.Get(), mutexExisted, user)) {
        // Another user's object refuses this one (access denied) or is not to be trusted.
        trusted_ = false;
        mutex_.Reset();
        return;
    }
    mapping_.Reset(CreateFileMappingA(INVALID_HANDLE_VALUE, user.OnlyThisUser(), PAGE_READWRITE, 0, kSize,
                                      names.mapping.c_str()));
    const bool mappingExisted = GetLastError() == ERROR_ALREADY_EXISTS;
    if (!mapping_ || !IsOwnObject(mapping_.Get(), mappingExisted, user)) {
        trusted_ = false;
        mapping_.Reset();
        return;
    }
    view_.Reset(MapViewOfFile(mapping_.Get(), FILE_MAP_WRITE, 0, 0, kSize));
    if (!view_) return;
    MutexLock lock(mutex_.Get(), deadline);
    if (lock.Owned()) std::memset(view_.Get(), 0, kSize);
}

void SharedText::Write(const std::string& text, WaitDeadline deadline) {
    if (!view_) return;
    MutexLock lock(mutex_.Get(), deadline);
    if (!lock.Owned() || text.size() >= kSize) return;
    std::memcpy(view_.Get(), text.c_str(), text.size() + 1);
}

std::string SharedText::Take(WaitDeadline deadline) {
    if (!view_) return {};
    MutexLock lock(mutex_.Get(), deadline);
    if (!lock.Owned()) return {};
    // Another process may have left the block without a terminator: never read past it.
    char* block = static_cast<char*>(view_.Get());
    std::string text(block, strnlen(block, kSize));
    std::memset(block, 0, kSize);
    return text;
}

InstanceGuard::~InstanceGuard() { Stop(); }

int InstanceGuard::Start(const std::string& guid) {
    const WaitDeadline deadline = WaitDeadline::In(kHandOverWaitMs);
    user_ = UserIdentity::OfThisProcess();
    // Without knowing the user, no object could be checked: run, but take no hand-overs.
    if (!user_.IsValid()) return 1;
    const InstanceObjectNames names = InstanceObjectNamesFor(guid, user_.SidText());
    shared_ = std::make_unique<SharedText>(names, user_, deadline);
    if (!shared_->IsTrusted()) {
        shared_.reset();
        return 1;
    }
    instanceEvent_.Reset(CreateEventA(user_.OnlyThisUser(), FALSE, FALSE, names.event.c_str()));
    const DWORD created = GetLastError();
    if (!instanceEvent_) {
        if (created != ERROR_ACCESS_DENIED) return 0;
        shared_.reset();  // someone else's object under this user's name
        return 1;
    }
    const bool existed = created == ERROR_ALREADY_EXISTS;
    if (!IsOwnObject(instanceEvent_.Get(), existed, user_)) {
        instanceEvent_.Reset();
        shared_.reset();
        return 1;
    }
    if (existed) {
        // A command line that is not whole characters (a lone surrogate) would hand over other
        // names once mended; the running copy then only comes forward.
        shared_->Write(NarrowExactly(GetCommandLineW()).value_or(std::string()), deadline);
        // Setting the auto-reset event keeps the wake-up until the listener takes it; a pulse would
        // be lost whenever the listener is not waiting at that very moment.
        if (SetEvent(instanceEvent_.Get())) instanceEvent_.Reset();
        return 0;
    }
    stopEvent_.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!stopEvent_) return 0;
    // Made on this thread, which holds the running mutex until the guard stops.
    exitRequests_ = std::make_unique<ExitRequestTarget>(guid, user_);
    listener_ = std::thread([this] { Listen(); });
    return 1;
}

void InstanceGuard::Listen() {
    std::vector<HANDLE> events{instanceEvent_.Get(), stopEvent_.Get()};
    // Without its exit event this copy cannot be asked to end, but hand-overs still work.
    if (exitRequests_->Event()) events.push_back(exitRequests_->Event());
    for (;;) {
        DWORD result = WaitForMultipleObjects(static_cast<DWORD>(events.size()), events.data(), FALSE, INFINITE);
        if (result == WAIT_OBJECT_0) {
            Enqueue(shared_->Take(WaitDeadline::In(kHandOverWaitMs)));
        } else if (result == WAIT_OBJECT_0 + 1) {
            return;
        } else if (result == WAIT_OBJECT_0 + 2) {
            EnqueueExitRequest();
        } else if (result == WAIT_FAILED) {
            return;  // the handles are gone; waiting again would spin
        }
    }
}

void InstanceGuard::Stop() {
    if (listener_.joinable()) {
        SetEvent(stopEvent_.Get());
        listener_.join();
    }
    stopEvent_.Reset();
    instanceEvent_.Reset();
    exitRequests_.reset();
    shared_.reset();
}

void InstanceGuard::Enqueue(std::string commandLine) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(commandLine));
    if (window_) PostMessageA(window_, HandOverMessage(), 0, 0);
}

void InstanceGuard::EnqueueExitRequest() {
    std::lock_guard<std::mutex> lock(mutex_);
    exitRequested_ = true;
    if (window_) PostMessageA(window_, HandOverMessage(), 0, 0);
}

void InstanceGuard::AttachWindow(HWND window) {
    std::lock_guard<std::mutex> lock(mutex_);
    window_ = window;
    if (window_ && (!pending_.empty() || exitRequested_)) PostMessageA(window_, HandOverMessage(), 0, 0);
}

void InstanceGuard::DetachWindow() {
    std::lock_guard<std::mutex> lock(mutex_);
    window_ = nullptr;
}

HWND InstanceGuard::AttachedWindow() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return window_;
}

void InstanceGuard::DeliverPending() {
    // A hand-over may show message boxes whose message loops deliver the next notice: that one
    // waits in the queue until the current hand-over is done, instead of running inside it.
    if (delivering_) return;
    delivering_ = true;
    for (;;) {
        std::string commandLine;
        bool exitRequest = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!pending_.empty()) {
                commandLine = std::move(pending_.front());
                pending_.pop_front();
            } else if (exitRequested_) {
                exitRequested_ = false;
                exitRequest = true;
            } else {
                break;
            }
        }
        if (exitRequest) {
            OnExitRequest();
        } else {
            OnSecondInstance(commandLine);
        }
    }
    delivering_ = false;
}

UINT InstanceGuard::HandOverMessage() {
    static const UINT message = RegisterWindowMessageA("Zelk_HandOver");
    return message;
}

void InstanceGuard::OnSecondInstance(const std::string& /*commandLine*/) {
    HWND window = AttachedWindow();
    if (!window || !IsWindow(window)) return;
    SetFocus(window);
    SetActiveWindow(window);
    SetForegroundWindow(window);
    ShowWindow(window, SW_SHOWNORMAL);
}

}  // namespace zelk
