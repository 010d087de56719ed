#include "update/http_get_win.h"

#include <wininet.h>

#include <algorithm>
#include <type_traits>

namespace zelk {
namespace {

static_assert(std::is_same_v<HINTERNET, InternetHandle>);

constexpr const char* kAgentName = "Zelk Session";

void SetTimeouts(HINTERNET handle, const HttpTimeouts& timeouts, DWORD remainingMs) {
    const auto within = [remainingMs](DWORD ms) { return std::max<DWORD>(1, std::min(ms, remainingMs)); };
    const std::pair<DWORD, DWORD> options[] = {{INTERNET_OPTION_CONNECT_TIMEOUT, within(timeouts.connectMs)},
                                               {INTERNET_OPTION_SEND_TIMEOUT, within(timeouts.sendMs)},
                                               {INTERNET_OPTION_RECEIVE_TIMEOUT, within(timeouts.receiveMs)},
                                               {INTERNET_OPTION_DATA_SEND_TIMEOUT, within(timeouts.sendMs)},
                                               {INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, within(timeouts.receiveMs)}};
    for (auto [option, value] : options) InternetSetOptionA(handle, option, &value, sizeof(value));
    // One attempt: a retry would double the time the caller waits.
    DWORD retries = 1;
    InternetSetOptionA(handle, INTERNET_OPTION_CONNECT_RETRIES, &retries, sizeof(retries));
}

}  // namespace

HttpCheck::HttpCheck(DWORD totalMs)
    : deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(totalMs)) {
    watcher_ = std::thread([this] { Watch(); });
}

HttpCheck::~HttpCheck() {
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
        CloseAllLocked();
    }
    wake_.notify_all();
    watcher_.join();
}

void HttpCheck::Watch() {
    std::unique_lock lock(mutex_);
    if (!wake_.wait_until(lock, deadline_, [this] { return finished_ || ended_; })) {
        ended_ = true;
        CloseAllLocked();
    }
}

void HttpCheck::Abort() {
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
        CloseAllLocked();
    }
    wake_.notify_all();
}

bool HttpCheck::Ended() const {
    std::lock_guard lock(mutex_);
    return ended_ || std::chrono::steady_clock::now() >= deadline_;
}

void HttpCheck::CloseAllLocked() {
    // Requests first, the session last: closing a handle ends the calls blocked on it.
    for (auto handle = open_.rbegin(); handle != open_.rend(); ++handle) InternetCloseHandle(*handle);
    open_.clear();
    session_ = nullptr;
}

HINTERNET HttpCheck::Track(HINTERNET handle) {
    if (!handle) return nullptr;
    std::lock_guard lock(mutex_);
    if (ended_ || finished_) {
        InternetCloseHandle(handle);
        return nullptr;
    }
    open_.push_back(handle);
    return handle;
}

void HttpCheck::Close(HINTERNET handle) {
    if (!handle) return;
    std::lock_guard lock(mutex_);
    // Only a handle still listed is still open: Abort may have closed it meanwhile.
    const auto found = std::find(open_.begin(), open_.end(), handle);
    if (found == open_.end()) return;
    InternetCloseHandle(handle);
    open_.erase(found);
}

DWORD HttpCheck::RemainingMs() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<DWORD>(left.count()) : 0;
}

HttpAnswer HttpCheck::Get(const HttpGetArgs& args) {
    HttpAnswer answer;
    HINTERNET session = nullptr;
    {
        std::unique_lock lock(mutex_);
        session = session_;
    }
    if (!session) {
        // Opening the session may already look for a proxy: it runs within the deadline too.
        session = Track(InternetOpenA(kAgentName, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
        if (!session) return answer;
        std::lock_guard lock(mutex_);
        session_ = session;
    }
    // The session stays open for the next request of the check; the destructor closes it.
    struct Closer {
        HttpCheck& check;
        HINTERNET handle;
        ~Closer() { check.Close(handle); }
    };
    if (Ended()) return answer;
    SetTimeouts(session, args.timeouts, RemainingMs());
    HINTERNET connection = Track(InternetConnectA(session, args.site.host.c_str(), static_cast<INTERNET_PORT>(args.site.port),
                                                  nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 1));
    if (!connection) return answer;
    Closer closeConnection{*this, connection};
    SetTimeouts(connection, args.timeouts, RemainingMs());
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI |
                  INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_TRANSFER_ASCII;
    if (args.site.secure) flags |= INTERNET_FLAG_SECURE;
    HINTERNET request = Track(HttpOpenRequestA(connection, "GET", args.path.c_str(), nullptr, nullptr, nullptr, flags, 1));
    if (!request) return answer;
    Closer closeRequest{*this, request};
    SetTimeouts(request, args.timeouts, RemainingMs());
    if (!HttpSendRequestA(request, nullptr, 0, nullptr, 0) || Ended()) return answer;

    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
        return answer;
    answer.received = true;
    answer.status = static_cast<int>(status);

    std::vector<char> buffer(4096);
    while (answer.body.size() < args.readLimit) {
        // A body still arriving at the deadline is no answer to rely on, however steadily it trickles.
        if (Ended()) {
            answer.received = false;
            break;
        }
        SetTimeouts(request, args.timeouts, RemainingMs());
        // A read waits until its whole buffer is filled: asking only for what has arrived lets a
        // trickling body come back here, to the deadline, between its bytes.
        DWORD available = 0;
        if (!InternetQueryDataAvailable(request, &available, 0, 0)) {
            answer.received = false;
            break;
        }
        if (available == 0) break;
        DWORD read = 0;
        const DWORD want =
            static_cast<DWORD>(std::min({buffer.size(), args.readLimit - answer.body.size(), static_cast<size_t>(available)}));
        if (!InternetReadFile(request, buffer.data(), want, &read)) {
            // A body cut off by the time-out is no answer to rely on.
            answer.received = false;
            break;
        }
        if (read == 0) break;
        answer.body.append(buffer.data(), read);
    }
    return answer;
}

HttpAnswer HttpGet(const HttpGetArgs& args) {
    HttpCheck check(args.timeouts.totalMs);
    return check.Get(args);
}

}  // namespace zelk
