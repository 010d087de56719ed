// HTTP GETs through the system's internet session (WinINet), bounded in time. Each call waits at
// most its own time-out, and the requests of one check share one total deadline: name lookup and
// proxy detection, which heed no time-out, and a site that trickles its answer a byte at a time,
// which never lets a time-out run out, end there too, because the check's session is closed at
// the deadline and closing it ends every call blocked in it.
#pragma once

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "update/update_check.h"

namespace zelk {

struct HttpTimeouts {
    DWORD connectMs = 5000;
    DWORD sendMs = 5000;
    DWORD receiveMs = 5000;
    // The whole check, every request of it included.
    DWORD totalMs = 10000;
};

struct HttpGetArgs {
    SiteAddress site;
    std::string path;              // starting with a slash
    std::size_t readLimit = 1024;  // bytes of the body kept at most
    HttpTimeouts timeouts;
};

// One check's internet session and deadline. Get runs on one thread at a time; Abort may come from
// any thread.
// The internet library's handle (HINTERNET), named here without its header.
using InternetHandle = void*;

class HttpCheck {
public:
    explicit HttpCheck(DWORD totalMs);
    ~HttpCheck();
    HttpCheck(const HttpCheck&) = delete;
    HttpCheck& operator=(const HttpCheck&) = delete;

    // `received` is false when the site could not be reached or did not answer in time.
    HttpAnswer Get(const HttpGetArgs& args);
    // Ends every call under way at once; every later Get fails.
    void Abort();
    bool Ended() const;

private:
    // Registers a handle that Abort must close; null (and the handle closed) once ended.
    InternetHandle Track(InternetHandle handle);
    void Close(InternetHandle handle);
    void CloseAllLocked();
    DWORD RemainingMs() const;
    void Watch();

    const std::chrono::steady_clock::time_point deadline_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool ended_ = false;
    bool finished_ = false;
    InternetHandle session_ = nullptr;
    std::vector<InternetHandle> open_;  // the session's handles, oldest first
    std::thread watcher_;
};

// One request as a check of its own.
HttpAnswer HttpGet(const HttpGetArgs& args);

}  // namespace zelk
