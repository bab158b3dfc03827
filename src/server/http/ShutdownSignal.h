#pragma once
// SIGTERM and SIGINT as an orderly stop: the handler only writes a byte to a pipe (all a
// signal handler may safely do), and a watcher thread reading the pipe calls the stop action
// outside signal context.
//
// One instance at a time; it restores the default handlers when destroyed.

#include <functional>
#include <thread>

namespace server {

class ShutdownSignal {
public:
    explicit ShutdownSignal(std::function<void()> onSignal);
    ~ShutdownSignal();
    ShutdownSignal(const ShutdownSignal&) = delete;
    ShutdownSignal& operator=(const ShutdownSignal&) = delete;

    // Whether a signal (rather than the destructor) woke the watcher.
    bool Signalled() const { return signalled_; }

private:
    void Watch();

    std::function<void()> onSignal_;
    int pipe_[2] = {-1, -1};
    bool signalled_ = false;
    std::thread watcher_;
};

}  // namespace server
