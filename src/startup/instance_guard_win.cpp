#include "startup/instance_guard_win.h"

#include <cstring>
#include <vector>

namespace zelk {
namespace {

// Holds a named mutex for a scope; `Owned()` says whether the wait obtained it. An abandoned mutex
// is obtained too: its last owner died, the block is still readable.
class MutexLock {
public:
    explicit MutexLock(HANDLE mutex) : mutex_(mutex) {
        DWORD result = mutex_ ? WaitForSingleObject(mutex_, INFINITE) : WAIT_FAILED;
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

}  // namespace

SharedText::SharedText(const std::string& guid) {
    mutex_.Reset(CreateMutexA(nullptr, FALSE, (guid + "-Data-Mapping-Mutex").c_str()));
    const std::string mappingName = guid + "-Data-Mapping-File";
    mapping_.Reset(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, mappingName.c_str()));
    if (mapping_ && GetLastError() == ERROR_ALREADY_EXISTS)
        mapping_.Reset(OpenFileMappingA(FILE_MAP_WRITE, FALSE, mappingName.c_str()));
    if (!mapping_) return;
    view_.Reset(MapViewOfFile(mapping_.Get(), FILE_MAP_WRITE, 0, 0, kSize));
    if (!view_) return;
    MutexLock lock(mutex_.Get());
    if (lock.Owned()) std::memset(view_.Get(), 0, kSize);
}

void SharedText::Write(const std::string& text) {
    if (!view_) return;
    MutexLock lock(mutex_.Get());
    if (!lock.Owned() || text.size() >= kSize) return;
    std::memcpy(view_.Get(), text.c_str(), text.size() + 1);
}

std::string SharedText::Read() {
    if (!view_) return {};
    MutexLock lock(mutex_.Get());
    if (!lock.Owned()) return {};
    // Another process may have left the block without a terminator: never read past it.
    const char* block = static_cast<const char*>(view_.Get());
    return std::string(block, strnlen(block, kSize));
}

InstanceGuard::~InstanceGuard() { Stop(); }

int InstanceGuard::Start(const std::string& guid) {
    shared_ = std::make_unique<SharedText>(guid);
    instanceEvent_.Reset(CreateEventA(nullptr, FALSE, FALSE, (guid + "-Event").c_str()));
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    if (!instanceEvent_) return 0;
    if (existed) {
        shared_->Write(GetCommandLineA());
        // Setting the auto-reset event keeps the wake-up until the listener takes it; a pulse would
        // be lost whenever the listener is not waiting at that very moment.
        if (SetEvent(instanceEvent_.Get())) instanceEvent_.Reset();
        return 0;
    }
    stopEvent_.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!stopEvent_) return 0;
    // Made on this thread, which holds the running mutex until the guard stops.
    exitRequests_ = std::make_unique<ExitRequestTarget>(guid);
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
            Enqueue(shared_->Read());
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
