// The long forms of paths on other machines, looked up on a worker thread of their own (see
// RemoteLookups): the window's thread only ever reads what is known. The worker runs while
// look-ups are due and ends when none is left.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/background_thread_win.h"

namespace zelk {

using LongPathLookUp = std::function<std::optional<std::string>(const std::string& path)>;

// The long form of a path (GetLongPathNameW, however long it is); nothing when the call fails.
std::optional<std::string> SystemLongPath(const std::string& path);

class RemoteLongPaths {
public:
    explicit RemoteLongPaths(LongPathLookUp lookUp = &SystemLongPath, DWORD exitWaitMs = 500);
    // Waits for a look-up under way at most `exitWaitMs`: one held by an offline share must not
    // hold up the program's exit. The worker keeps its own share of the state then, and ends with
    // the process.
    ~RemoteLongPaths();
    RemoteLongPaths(const RemoteLongPaths&) = delete;
    RemoteLongPaths& operator=(const RemoteLongPaths&) = delete;

    // The long form when known; nothing while it is not (its look-up is started when due).
    std::optional<std::string> Answer(const std::string& path);

private:
    struct Shared;
    void StartWorkerIfDue();

    std::shared_ptr<Shared> shared_;
    DWORD exitWaitMs_;
    BackgroundThread worker_;
};

}  // namespace zelk
