#pragma once
// Loopback endpoints for the HTTP tests: a real server, a port that refuses connections and a
// listener that accepts connections but never answers.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"

namespace platform::test {

// Routes are added on Server() before Start().
class HttpTestServer {
public:
    HttpTestServer() { server_.set_tcp_nodelay(true); }
    ~HttpTestServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    httplib::Server& Server() { return server_; }

    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(server_.is_running());
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

inline int BoundLoopbackSocket(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "could not bind a loopback socket";
        port = 0;
        return fd;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// The kernel completes the handshake into the backlog, so a client connects, sends its request
// and then hears nothing at all.
class SilentListener {
public:
    SilentListener() {
        fd_ = BoundLoopbackSocket(port_);
        if (fd_ >= 0 && ::listen(fd_, 16) != 0) ADD_FAILURE() << "listen failed";
    }
    ~SilentListener() {
        if (fd_ >= 0) ::close(fd_);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A port that was free a moment ago and has no listener: connecting is refused.
inline std::string RefusingUrl() {
    int port = 0;
    int fd = BoundLoopbackSocket(port);
    if (fd >= 0) ::close(fd);
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

// Drives the client the way the frame function does, a bounded number of times.
inline bool PollUntil(const std::function<bool()>& done, int iterations = 5000) {
    for (int i = 0; i < iterations && !done(); ++i) {
        HttpClient::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

inline bool PollUntilDone(const HttpRequest& request) {
    return PollUntil([&] { return request.IsDone(); });
}

}  // namespace platform::test
