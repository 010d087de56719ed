#include "framework/background_thread_win.h"

#include <process.h>

#include <memory>

namespace zelk {
namespace {

unsigned __stdcall RunTask(void* argument) {
    const std::unique_ptr<std::function<void()>> task(static_cast<std::function<void()>*>(argument));
    (*task)();
    return 0;
}

}  // namespace

BackgroundThread::BackgroundThread(std::function<void()> task) {
    auto owned = std::make_unique<std::function<void()>>(std::move(task));
    // The runtime's own thread start, so the task may use all of the C and C++ libraries.
    const uintptr_t thread = _beginthreadex(nullptr, 0, &RunTask, owned.get(), 0, nullptr);
    if (thread == 0) return;
    owned.release();  // the thread frees it
    thread_.Reset(reinterpret_cast<HANDLE>(thread));
}

bool BackgroundThread::Wait(DWORD milliseconds) const {
    return !thread_ || WaitForSingleObject(thread_.Get(), milliseconds) == WAIT_OBJECT_0;
}

}  // namespace zelk
