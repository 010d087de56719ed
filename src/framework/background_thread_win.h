// A thread that runs one task on state it shares with whoever started it, for work that may block
// in the system beyond anyone's control (a name look-up, an offline share). Its owner waits for it
// only as long as it chooses: a task still blocked when the owner goes holds nothing the owner
// frees, and ends with the process. The owner never lets go of it otherwise, so every task that
// ends in time is waited for.
#pragma once

#include <windows.h>

#include <functional>

#include "framework/handles_win.h"

namespace zelk {

class BackgroundThread {
public:
    BackgroundThread() = default;
    // Runs `task` on a new thread; Started() says whether it could be made. The task must own, or
    // share, everything it touches.
    explicit BackgroundThread(std::function<void()> task);
    // Does not wait: the owner has waited as long as it can afford (see Wait).
    ~BackgroundThread() = default;
    BackgroundThread(BackgroundThread&&) noexcept = default;
    BackgroundThread& operator=(BackgroundThread&&) noexcept = default;
    BackgroundThread(const BackgroundThread&) = delete;
    BackgroundThread& operator=(const BackgroundThread&) = delete;

    bool Started() const { return thread_.IsValid(); }
    // Waits at most `milliseconds` for the task to end; true when it has (or none was started).
    bool Wait(DWORD milliseconds) const;

private:
    ScopedHandle thread_;
};

}  // namespace zelk
