// A tiny HTTP server on 127.0.0.1 for the update check's tests: answers each path it knows with a
// fixed status and body, can accept a connection and then never answer, and can trickle its answer
// a byte at a time, so slowly that no time-out of a single call ever runs out. Only the loopback
// address is ever bound.
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zelk::testing {

class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool silent = false;  // accept the request, never answer
        // With a pause: after the first lines of the header, the answer goes on a byte at a time,
        // this many milliseconds apart: header lines that never end, or (`trickleBody`) the body a
        // complete header promises to be long.
        int trickleMs = 0;
        bool trickleBody = false;
    };

    explicit LoopbackHttpServer(std::map<std::string, Reply> routes) : routes_(std::move(routes)) {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(listener_, 8);
        int length = sizeof(address);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        stop_ = true;
        thread_.join();
        for (SOCKET s : held_) closesocket(s);
        closesocket(listener_);
        WSACleanup();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Site() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Whether a trickling answer has sent a byte.
    bool Trickled() const { return trickled_; }
    int RequestCount(const std::string& path) const {
        std::lock_guard lock(mutex_);
        int count = 0;
        for (const std::string& p : requested_) count += p == path;
        return count;
    }

private:
    void Serve() {
        while (!stop_) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(listener_, &readable);
            timeval wait{0, 50 * 1000};
            if (select(0, &readable, nullptr, nullptr, &wait) <= 0) continue;
            SOCKET client = accept(listener_, nullptr, nullptr);
            if (client == INVALID_SOCKET) continue;
            Answer(client);
        }
    }

    void Answer(SOCKET client) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const int n = recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        {
            std::lock_guard lock(mutex_);
            requested_.push_back(path);
        }
        auto route = routes_.find(path);
        const Reply reply = route != routes_.end() ? route->second : Reply{404, "Not found"};
        if (reply.silent) {
            held_.push_back(client);
            return;
        }
        if (reply.trickleMs > 0) {
            Trickle(client, reply);
            return;
        }
        const std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\nContent-Type: text/plain\r\n"
                                     "Content-Length: " + std::to_string(reply.body.size()) +
                                     "\r\nConnection: close\r\n\r\n" + reply.body;
        send(client, response.data(), static_cast<int>(response.size()), 0);
        shutdown(client, SD_SEND);
        closesocket(client);
    }

    // Sends until the client goes or the server stops; the answer never ends by itself.
    void Trickle(SOCKET client, const Reply& reply) {
        const std::string head = "HTTP/1.1 " + std::to_string(reply.status) +
                                 " Status\r\nContent-Type: text/plain\r\nContent-Length: 1000000\r\n";
        send(client, head.data(), static_cast<int>(head.size()), 0);
        if (reply.trickleBody) send(client, "\r\n", 2, 0);
        // Either a body that takes days, or a header whose lines never end.
        const std::string slow = reply.trickleBody ? std::string(1, 'x') : std::string("X-Slow: x\r\n");
        for (size_t sent = 0; !stop_; ++sent) {
            Sleep(static_cast<DWORD>(reply.trickleMs));
            if (send(client, &slow[sent % slow.size()], 1, 0) != 1) break;
            trickled_ = true;
        }
        closesocket(client);
    }

    std::map<std::string, Reply> routes_;
    SOCKET listener_ = INVALID_SOCKET;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> trickled_{false};
    std::thread thread_;
    std::vector<SOCKET> held_;
    mutable std::mutex mutex_;
    std::vector<std::string> requested_;
};

}  // namespace zelk::testing
