#pragma once
// The kit's world with the shipped settings and their logging on, a log capture, and loopback
// endpoints for the server sync: a port nobody listens on and a listener that never answers.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/TMB_Initializer.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "support/KitFixture.h"

namespace VantorInteractive::Tamber::Controllers::test {

// A socket bound to a free loopback port; with Listen() it accepts connections into its
// backlog and never answers, so a request to it stays in flight.
class LoopbackSocket {
public:
    LoopbackSocket() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (fd_ < 0 || ::bind(fd_, generic, size) != 0 || ::getsockname(fd_, generic, &size) != 0)
            ADD_FAILURE() << "no loopback port";
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackSocket() { Close(); }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    void Listen() {
        if (::listen(fd_, 8) != 0) ADD_FAILURE() << "listen failed";
    }
    // Frees the port for whoever binds it next (a server the test starts later).
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    std::uint16_t Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

class InitializerTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // The shipped record turns the kit's log on; routines run here without Start see it too.
        Shared::SharedUtils::EnableLogs = true;
    }

    static TMB_Initializer* AddInitializer() {
        return platform::GameObject::Create("Initializer")->AddComponent<TMB_Initializer>();
    }

    // Steps frames of `step` until `done` holds or `seconds` of unscaled time have passed;
    // each frame leaves the loopback network a moment to move.
    template <class Done>
    bool StepUntil(Done done, double seconds, float step = kStep) {
        const double end = platform::Time::UnscaledTimeAsDouble() + seconds;
        while (!done()) {
            if (platform::Time::UnscaledTimeAsDouble() >= end) return false;
            Step(1, step);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }

    int Lines(std::string_view text) const {
        int count = 0;
        for (const platform::LogLine& line : log_->Lines())
            if (line.text.find(text) != std::string::npos) ++count;
        return count;
    }
    bool Logged(std::string_view text) const { return Lines(text) > 0; }

    static constexpr std::string_view kNoConnection =
        "Tamber: Could not connect to server. Please check your internet connection. Trying "
        "again after 1 minute.";
    static constexpr std::string_view kConnected =
        "Tamber: Internet connection is available. Initializing the framework !";

    platform::ScopedLogCapture log_;
};

}  // namespace VantorInteractive::Tamber::Controllers::test
