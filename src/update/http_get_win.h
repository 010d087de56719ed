// One HTTP GET through the system's internet session (WinINet), bounded in time: connecting,
// sending and receiving each give up after their time-out, so no request can hang its caller.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "update/update_check.h"

namespace zelk {

struct HttpTimeouts {
    DWORD connectMs = 5000;
    DWORD sendMs = 5000;
    DWORD receiveMs = 5000;
};

struct HttpGetArgs {
    SiteAddress site;
    std::string path;              // starting with a slash
    std::size_t readLimit = 1024;  // bytes of the body kept at most
    HttpTimeouts timeouts;
};

// `received` is false when the site could not be reached or did not answer in time.
HttpAnswer HttpGet(const HttpGetArgs& args);

}  // namespace zelk
