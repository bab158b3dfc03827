#pragma once
// Sends the analytics queue to the collector, as an analytics SDK does: once Analytics has
// started and has a collector address (Analytics::SetCollector), an init exchange, then
// batches of the oldest queued events, gzip-compressed and signed with the secret key. The
// collector's protocol is described in the kit server's Collector.h; this side keeps to it.
//
// Delivery is at least once: a batch is acknowledged in the queue only after the collector
// answered 200, so a batch whose reply is lost goes again and the collector ignores the
// repeats (it knows them by session and sequence id).
//
// Pacing runs on the unscaled clock (real time in a window), so a paused game still uploads:
// a batch every kBatchIntervalSeconds, or at once while full batches are waiting; at most one
// request in flight. Connection errors, 5xx and 429 are retried after an exponential backoff
// with jitter (kFirstRetrySeconds doubling up to kMostRetrySeconds; a longer Retry-After is
// honoured, up to an hour). 413 halves the batch. 401, 403, 404 and 400 stop the uploads for
// this session, logged once, with the events kept; so does an init answering "enabled":
// false. A new session (Analytics started again) or another collector address starts over.
//
// Nothing here blocks a frame: the requests run in the engine's HTTP client, whose completion
// comes on the main thread. Poll() runs once a frame from Frame::Run. Main thread only.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

class AnalyticsUploader {
public:
    static constexpr std::size_t kBatchEvents = 100;
    static constexpr double kBatchIntervalSeconds = 5.0;
    static constexpr double kFirstRetrySeconds = 2.0;
    static constexpr double kMostRetrySeconds = 300.0;
    static constexpr double kMostRetryAfterSeconds = 3600.0;
    static constexpr double kRequestTimeoutSeconds = 30.0;
    static constexpr const char* kSdkVersion = "cellblock-analytics 1";

    enum class State {
        Idle,       // not started, no collector, or nothing sent yet
        Starting,   // the init exchange is under way or waiting to be retried
        Uploading,  // initialised: batches go when there are events
        Disabled,   // the collector keeps collection off for this game key
        Stopped,    // refused (401, 403, 404, 400): nothing more is sent this session
    };

    static void Poll();
    static State CurrentState();
    static std::string_view ToString(State state);
    // Server clock minus this machine's, in seconds, as init measured it (0 before).
    static std::int64_t ClockOffsetSeconds();
    // The events in the next batch: kBatchEvents, halved by each 413.
    static std::size_t BatchEvents();
    // Failed attempts in a row since the last success (the backoff's exponent).
    static int Failures();

    // Forgets everything and aborts a request in flight; the queue is untouched.
    static void Reset();
};

}  // namespace platform
