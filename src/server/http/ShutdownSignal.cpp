/*
 * Turns a signal into a call of onSignal_ on the watcher thread. The constructor opens the pipe,
 * publishes its write end and only then installs the handler; the destructor takes these back in
 * reverse and wakes the watcher with a different byte, so it ends without calling the action.
 */
#include "server/http/ShutdownSignal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cassert>
#include <cerrno>
#include <stdexcept>

namespace server {
namespace {

// The write end of the live instance's pipe, for the handler.
std::atomic<int> signalPipe{-1};

constexpr char kSignalled = 'S';
constexpr char kClosing = 'C';

extern "C" void OnStopSignal(int) {
    // write may change errno, which the interrupted code could be about to read.
    int saved = errno;
    int fd = signalPipe.load();
    if (fd >= 0) {
        char byte = kSignalled;
        [[maybe_unused]] ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

void Install(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace

ShutdownSignal::ShutdownSignal(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
    if (::pipe2(pipe_, O_CLOEXEC) != 0) throw std::runtime_error("cannot make the signal pipe");
    int expected = -1;
    [[maybe_unused]] bool first = signalPipe.compare_exchange_strong(expected, pipe_[1]);
    assert(first && "only one ShutdownSignal may be alive at a time");
    Install(OnStopSignal);
    watcher_ = std::thread([this] { Watch(); });
}

ShutdownSignal::~ShutdownSignal() {
    Install(SIG_DFL);
    signalPipe.store(-1);
    char byte = kClosing;
    while (::write(pipe_[1], &byte, 1) < 0 && errno == EINTR) {
    }
    // The join comes before the closes, so the watcher never reads from a closed descriptor. It
    // also waits for an action still running.
    watcher_.join();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void ShutdownSignal::Watch() {
    char byte = 0;
    ssize_t got = 0;
    do {
        got = ::read(pipe_[0], &byte, 1);
    } while (got < 0 && errno == EINTR);
    if (got == 1 && byte == kSignalled) {
        // Set before the action, because the action may release a thread that then asks
        // Signalled().
        signalled_ = true;
        onSignal_();
    }
}

}  // namespace server
