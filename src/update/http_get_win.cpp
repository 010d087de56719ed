#include "update/http_get_win.h"

#include <wininet.h>

#include <vector>

#include "framework/handles_win.h"

namespace zelk {
namespace {

using ScopedInternet = UniqueHandle<handle_traits::Simple<HINTERNET, nullptr, InternetCloseHandle>>;

constexpr const char* kAgentName = "Zelk Session";

void SetTimeouts(HINTERNET handle, const HttpTimeouts& timeouts) {
    const std::pair<DWORD, DWORD> options[] = {{INTERNET_OPTION_CONNECT_TIMEOUT, timeouts.connectMs},
                                               {INTERNET_OPTION_SEND_TIMEOUT, timeouts.sendMs},
                                               {INTERNET_OPTION_RECEIVE_TIMEOUT, timeouts.receiveMs},
                                               {INTERNET_OPTION_DATA_SEND_TIMEOUT, timeouts.sendMs},
                                               {INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, timeouts.receiveMs}};
    for (auto [option, value] : options) InternetSetOptionA(handle, option, &value, sizeof(value));
    // One attempt: a retry would double the time the caller waits.
    DWORD retries = 1;
    InternetSetOptionA(handle, INTERNET_OPTION_CONNECT_RETRIES, &retries, sizeof(retries));
}

}  // namespace

HttpAnswer HttpGet(const HttpGetArgs& args) {
    HttpAnswer answer;
    ScopedInternet session(InternetOpenA(kAgentName, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session) return answer;
    SetTimeouts(session.Get(), args.timeouts);
    ScopedInternet connection(InternetConnectA(session.Get(), args.site.host.c_str(),
                                               static_cast<INTERNET_PORT>(args.site.port), nullptr, nullptr,
                                               INTERNET_SERVICE_HTTP, 0, 1));
    if (!connection) return answer;
    SetTimeouts(connection.Get(), args.timeouts);
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI |
                  INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_TRANSFER_ASCII;
    if (args.site.secure) flags |= INTERNET_FLAG_SECURE;
    ScopedInternet request(
        HttpOpenRequestA(connection.Get(), "GET", args.path.c_str(), nullptr, nullptr, nullptr, flags, 1));
    if (!request) return answer;
    SetTimeouts(request.Get(), args.timeouts);
    if (!HttpSendRequestA(request.Get(), nullptr, 0, nullptr, 0)) return answer;

    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!HttpQueryInfoA(request.Get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
        return answer;
    answer.received = true;
    answer.status = static_cast<int>(status);

    std::vector<char> buffer(4096);
    while (answer.body.size() < args.readLimit) {
        DWORD read = 0;
        const DWORD want = static_cast<DWORD>(std::min(buffer.size(), args.readLimit - answer.body.size()));
        if (!InternetReadFile(request.Get(), buffer.data(), want, &read)) {
            // A body cut off by the time-out is no answer to rely on.
            answer.received = false;
            break;
        }
        if (read == 0) break;
        answer.body.append(buffer.data(), read);
    }
    return answer;
}

}  // namespace zelk
