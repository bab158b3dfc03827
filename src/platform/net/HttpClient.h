#pragma once
// The process-wide HTTP client: one curl multi handle driving every request in flight.
//
// It is a set of static functions over state private to HttpClient.cpp, because the engine
// has exactly one network client and requests reach it from anywhere through Send(). All of
// it runs on one thread (the main thread; in a test, the thread that polls): Poll() is called
// once a frame by the frame function, performs whatever the sockets allow without blocking and
// completes finished requests, running their callbacks, on the calling thread.
//
// Shutdown() aborts everything still in flight (each completes with ConnectionError "aborted"
// and its callbacks run), frees every curl handle and leaves the client ready for new
// requests. At process exit the remaining handles are freed without running callbacks, since
// whatever they refer to may already be gone.

#include <cstddef>
#include <memory>

namespace platform {

class HttpTransfer;

class HttpClient {
public:
    // Connections open at once to one host (further requests to it queue), and finished ones
    // kept open for reuse: a burst of downloads from the kit server reuses a handful of
    // connections rather than opening one per file.
    static constexpr long kMaxHostConnections = 6;
    static constexpr long kMaxCachedConnections = 16;

    static void Poll();
    static std::size_t ActiveCount();
    static void Shutdown();

private:
    friend class HttpRequest;
    static void Start(const std::shared_ptr<HttpTransfer>& transfer);
    static void Abort(const std::shared_ptr<HttpTransfer>& transfer);
};

}  // namespace platform
