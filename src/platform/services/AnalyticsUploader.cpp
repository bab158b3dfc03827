/*
 * Runs the upload conversation as a small state machine held in one process-wide object. Poll
 * decides, frame by frame, whether to start over, wait, send init or send a batch; Send signs and
 * launches the request, and its completion hands the reply to OnInitReply or OnBatchReply. Those
 * handlers don't send the next request themselves: they change the state or set nextAttemptAt, and
 * a later Poll acts on it. Events are peeked from the queue for sending and acknowledged after a
 * successful reply. StartOver bumps a generation number, by which a late completion recognises
 * that its request was abandoned.
 */
#include "platform/services/AnalyticsUploader.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/io/Gzip.h"
#include "platform/io/HmacSha256.h"
#include "platform/net/HttpRequest.h"
#include "platform/services/Analytics.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;
using State = AnalyticsUploader::State;

// Has no lock: Poll, the accessors and the request completions all touch it, so they must stay on
// one thread.
struct Uploader {
    State state = State::Idle;
    // What the state belongs to; another session or address starts over.
    std::string sessionId;
    std::string collector;
    // Holds a value from Send until the completion; Poll sends nothing meanwhile, which keeps
    // requests to one at a time.
    std::optional<HttpRequest> inFlight;
    // Bumped by every start-over, so a reply to an abandoned request changes nothing.
    std::uint64_t generation = 0;
    // Poll sends nothing before this moment; 0 lets the next Poll go at once.
    double nextAttemptAt = 0.0;  // unscaled seconds
    int failures = 0;
    // Carried from batch to batch: a size lowered by a 413 stays lowered until StartOver.
    std::size_t batchEvents = AnalyticsUploader::kBatchEvents;
    std::int64_t clockOffset = 0;
    // Kept from sending to reply, because the queue may have grown by the time the batch is
    // acknowledged.
    std::uint64_t batchLastId = 0;
    std::mt19937 jitter{std::random_device{}()};
};

Uploader& TheUploader() {
    static Uploader uploader;
    return uploader;
}

double Now() {
    return Time::UnscaledTimeAsDouble();
}

// Wall-clock time in whole seconds, for comparison with the collector's server_ts; Now() serves
// the pacing instead.
std::int64_t SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Game keys go into the address as they are, so only characters that need no escaping.
bool AddressSafe(std::string_view key) {
    // An empty key fails too, since it would leave an empty path segment. "ab-1.2" passes; "a/b"
    // and "a b" do not.
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '-' || c == '_' || c == '.';
    });
}

// The collector is joined as it stands, so it must come without a trailing slash. Key "K" and
// action "init" give the collector followed by "/analytics/v1/K/init".
std::string Address(std::string_view action) {
    return TheUploader().collector + "/analytics/v1/" + Analytics::GameKey() + "/" +
           std::string(action);
}

void StartOver() {
    Uploader& u = TheUploader();
    // Must come before the abort below: the completion compares generations, and with the old
    // number it would run the reply handler on state being cleared.
    ++u.generation;
    if (u.inFlight) {
        // Aborting completes it at once; the bumped generation makes its callback a no-op.
        HttpRequest abandoned = *u.inFlight;
        u.inFlight.reset();
        abandoned.Abort();
    }
    u.state = State::Idle;
    u.nextAttemptAt = 0.0;
    u.failures = 0;
    u.batchEvents = AnalyticsUploader::kBatchEvents;
    u.clockOffset = 0;
    u.batchLastId = 0;
    // Adopting the current session and collector is what makes Poll's comparison match next time;
    // otherwise it would start over on each frame.
    u.sessionId = Analytics::SessionId();
    u.collector = Analytics::Collector();
}

// Stops for this session; the reason is logged once, here.
void Stop(State state, const std::string& why) {
    // Poll returns early in Disabled and Stopped, so this holds until StartOver sets Idle again.
    // The queue itself is not touched.
    TheUploader().state = state;
    Log::Warning("Analytics: uploads stopped: " + why + "; " +
                 std::to_string(Analytics::Queue() ? Analytics::Queue()->Size() : 0) +
                 " events stay queued");
}

// Seconds the Retry-After header asks for, when it gives a number of them.
std::optional<double> RetryAfter(const HttpRequest& reply) {
    const std::string text = reply.ResponseHeader("Retry-After");
    // At most nine digits, so std::stod below can neither fail to parse nor overflow. The header's
    // date form fails the digit test and leaves the plain backoff in force.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::min(std::stod(text), AnalyticsUploader::kMostRetryAfterSeconds);
}

// Exponential backoff with jitter: the n-th failure in a row waits between half and all of
// kFirstRetrySeconds * 2^(n-1), capped, so clients that failed together do not come back
// together.
void RetryLater(const HttpRequest& reply) {
    Uploader& u = TheUploader();
    ++u.failures;
    // Failure 1 gives a ceiling of 2 s and a wait of 1 to 2 s; failure 4 gives 16 s and 8 to 16 s;
    // from failure 9 on, 512 s is cut to 300 s. The exponent stops at 30 so the power stays
    // bounded however long the outage lasts.
    const double ceiling = std::min(
        AnalyticsUploader::kMostRetrySeconds,
        AnalyticsUploader::kFirstRetrySeconds * std::pow(2.0, std::min(u.failures - 1, 30)));
    std::uniform_real_distribution<double> spread(ceiling / 2, ceiling);
    double delay = spread(u.jitter);
    // The server's figure can lengthen the wait but not shorten it: a drawn delay of 12 s stays 12
    // s when 5 is asked, and becomes 60 s when 60 is.
    if (std::optional<double> asked = RetryAfter(reply)) delay = std::max(delay, *asked);
    u.nextAttemptAt = Now() + delay;
    Log::Info("Analytics: " + reply.Url() + " failed (" +
              (reply.ResponseCode() > 0 ? "HTTP " + std::to_string(reply.ResponseCode())
                                        : reply.Error()) +
              "); trying again in " + std::to_string(static_cast<int>(std::lround(delay))) + " s");
}

// Tells passing trouble from a refusal. Code 0 means no HTTP status arrived; other 4xx codes would
// get the same answer again, so the callers stop on them, after OnBatchReply has dealt with 413.
bool Retryable(const HttpRequest& reply) {
    const long code = reply.ResponseCode();
    return reply.Result() == HttpResult::ConnectionError || code == 429 || code >= 500 || code == 0;
}

// Sends `body` signed with the secret key; `onReply` runs on the main thread unless the
// uploader started over meanwhile.
void Send(std::string_view action, std::string body, bool gzipped,
          void (*onReply)(const HttpRequest&)) {
    Uploader& u = TheUploader();
    // Signs the exact bytes that go out, so for a batch the compressed ones, and has to run before
    // the body is moved into the request.
    const std::string signature = HmacSha256Base64(Analytics::SecretKey(), body);
    HttpRequest request = HttpRequest::Post(Address(action), std::move(body), "application/json");
    request.SetHeader("Authorization", signature)
        .SetTimeout(AnalyticsUploader::kRequestTimeoutSeconds);
    if (gzipped) request.SetHeader("Content-Encoding", "gzip");
    const std::uint64_t generation = u.generation;
    // Recorded before Send(), so that a completion finds it there to clear and cannot leave a
    // finished request marked as in flight.
    u.inFlight = request;
    request.OnComplete([generation, onReply](const HttpRequest& reply) {
        Uploader& now = TheUploader();
        if (now.generation != generation) return;
        // Cleared before the handler runs, so the handler's changes apply to an uploader that is
        // free to send again.
        now.inFlight.reset();
        onReply(reply);
    });
    request.Send();
}

void OnInitReply(const HttpRequest& reply) {
    Uploader& u = TheUploader();
    if (reply.Result() != HttpResult::Success) {
        // The state stays Starting here, which makes Poll send init again once the backoff has
        // passed.
        if (Retryable(reply)) return RetryLater(reply);
        return Stop(State::Stopped,
                    "the collector refused init with HTTP " + std::to_string(reply.ResponseCode()));
    }
    // With exceptions off, malformed text yields a discarded value that is not an object, so it
    // ends in the shape check below.
    Json answer = Json::parse(reply.Text(), nullptr, /*allow_exceptions=*/false);
    auto enabled = answer.is_object() ? answer.find("enabled") : answer.end();
    auto serverTs = answer.is_object() ? answer.find("server_ts") : answer.end();
    // Both fields must be present with the right type before either is read. A reply of another
    // shape counts as a failure and is retried with backoff.
    if (!answer.is_object() || enabled == answer.end() || !enabled->is_boolean() ||
        serverTs == answer.end() || !serverTs->is_number_integer()) {
        Log::Warning("Analytics: the collector's init reply is not one it sends");
        return RetryLater(reply);
    }
    u.failures = 0;
    // Positive when the server is ahead: server_ts 1000 against a local 990 gives 10. The reply's
    // travel time is included in the figure.
    u.clockOffset = serverTs->get<std::int64_t>() - SystemSeconds();
    if (!enabled->get<bool>()) {
        return Stop(State::Disabled, "the collector has collection switched off for this game");
    }
    u.state = State::Uploading;
    u.nextAttemptAt = Now();
    Log::Info("Analytics: the collector takes events; this clock is " +
              std::to_string(u.clockOffset) + " s off its own");
}

// Only reports. The caller acknowledges the whole batch afterwards, so rejected events leave the
// queue with the accepted ones and are not sent again.
void LogRejections(const HttpRequest& reply) {
    Json answer = Json::parse(reply.Text(), nullptr, /*allow_exceptions=*/false);
    if (!answer.is_object() || !answer.contains("rejected") || !answer["rejected"].is_array())
        return;
    for (const Json& rejected : answer["rejected"]) {
        Log::Warning("Analytics: the collector rejected an event: " + rejected.dump());
    }
}

void OnBatchReply(const HttpRequest& reply) {
    Uploader& u = TheUploader();
    if (reply.Result() == HttpResult::Success) {
        LogRejections(reply);
        u.failures = 0;
        AnalyticsQueue* queue = Analytics::Queue();
        // Has to precede the size check below, which should count what is left. With 250 events
        // and batches of 100, 150 remain and the next batch goes at once; then 50 remain and wait
        // for the interval.
        if (queue) queue->Acknowledge(u.batchLastId);
        // Full batches waiting go at once; a short one waits for more.
        const bool more = queue && queue->Size() >= u.batchEvents;
        u.nextAttemptAt = more ? Now() : Now() + AnalyticsUploader::kBatchIntervalSeconds;
        return;
    }
    // Handled ahead of Retryable, which would treat 413 as final. The same events go again in
    // smaller batches, 100, 50, 25, 12, 6, 3, 1, without counting as failures.
    if (reply.ResponseCode() == 413) {
        if (u.batchEvents == 1)
            return Stop(State::Stopped, "a single event is too large for the collector");
        u.batchEvents = std::max<std::size_t>(1, u.batchEvents / 2);
        u.nextAttemptAt = Now();
        return;
    }
    if (Retryable(reply)) return RetryLater(reply);
    Stop(State::Stopped,
         "the collector refused a batch with HTTP " + std::to_string(reply.ResponseCode()));
}

// The timestamp goes out uncorrected with the offset beside it, leaving the correction to the
// receiver.
Json EventJson(const AnalyticsEvent& event, std::int64_t clockOffset) {
    Json json = Json::object();
    json["id"] = event.id;
    json["session_id"] = event.sessionId;
    json["category"] = event.category;
    json["client_ts"] = event.timestamp;
    json["clock_offset"] = clockOffset;
    // The queue keeps the SDK's field names; the wire uses the collector's.
    for (const auto& [name, value] : event.fields) {
        // A field name not in this chain is dropped without a log line, so a new queue field needs
        // a branch here to reach the collector.
        if (name == "Status")
            json["status"] = value;
        else if (name == "Progression1")
            json["progression1"] = value;
        else if (name == "Progression2")
            json["progression2"] = value;
        else if (name == "Progression3")
            json["progression3"] = value;
        else if (name == "Action")
            json["action"] = value;
        else if (name == "AdType")
            json["ad_type"] = value;
        else if (name == "SdkName")
            json["sdk_name"] = value;
        else if (name == "Placement")
            json["placement"] = value;
    }
    return json;
}

// Also serves retries: Poll calls it in Idle and in Starting alike.
void SendInit() {
    Uploader& u = TheUploader();
    u.state = State::Starting;
    Json hello = Json::object();
    hello["platform"] = "Linux";
    hello["sdk_version"] = AnalyticsUploader::kSdkVersion;
    hello["session_id"] = Analytics::SessionId();
    Send("init", hello.dump(), false, &OnInitReply);
}

void SendBatch() {
    Uploader& u = TheUploader();
    AnalyticsQueue* queue = Analytics::Queue();
    // Peek leaves the events queued, so a failed or abandoned request loses none of them.
    std::vector<AnalyticsEvent> events =
        queue ? queue->Peek(u.batchEvents) : std::vector<AnalyticsEvent>{};
    if (events.empty()) {
        u.nextAttemptAt = Now() + AnalyticsUploader::kBatchIntervalSeconds;
        return;
    }
    Json batch = Json::array();
    for (const AnalyticsEvent& event : events) batch.push_back(EventJson(event, u.clockOffset));
    // The replace handler turns invalid UTF-8 into the replacement character; the default one
    // would throw, and one bad string would block the batch.
    std::optional<std::string> body =
        Gzip::Compress(batch.dump(-1, ' ', false, Json::error_handler_t::replace));
    // A failed compression waits one normal interval and is not counted in failures.
    if (!body) {
        u.nextAttemptAt = Now() + AnalyticsUploader::kBatchIntervalSeconds;
        return;
    }
    u.batchLastId = events.back().id;
    Send("events", std::move(*body), true, &OnBatchReply);
}

}  // namespace

void AnalyticsUploader::Poll() {
    Uploader& u = TheUploader();
    if (!Analytics::IsStarted() || Analytics::Collector().empty()) {
        // The condition keeps an idle uploader from starting over, and bumping the generation, on
        // each frame without a session.
        if (u.state != State::Idle || u.inFlight) StartOver();
        return;
    }
    // Comes before the early returns below, so a new session or collector also revives a Disabled
    // or Stopped uploader.
    if (u.sessionId != Analytics::SessionId() || u.collector != Analytics::Collector()) StartOver();
    if (u.inFlight || u.state == State::Disabled || u.state == State::Stopped) return;
    if (Now() < u.nextAttemptAt) return;
    if (u.state == State::Idle || u.state == State::Starting) {
        // Checked before init, the first request of a session, since the key becomes part of the
        // address.
        if (!AddressSafe(Analytics::GameKey())) {
            return Stop(State::Stopped, "the game key holds characters an address cannot carry");
        }
        return SendInit();
    }
    SendBatch();
}

AnalyticsUploader::State AnalyticsUploader::CurrentState() {
    return TheUploader().state;
}

std::string_view AnalyticsUploader::ToString(State state) {
    switch (state) {
        case State::Idle:
            return "idle";
        case State::Starting:
            return "starting";
        case State::Uploading:
            return "uploading";
        case State::Disabled:
            return "disabled";
        case State::Stopped:
            return "stopped";
    }
    // Reached only by a value outside the enum; leaving out a default case lets compilers warn
    // about an unhandled state.
    return "?";
}

std::int64_t AnalyticsUploader::ClockOffsetSeconds() {
    return TheUploader().clockOffset;
}

std::size_t AnalyticsUploader::BatchEvents() {
    return TheUploader().batchEvents;
}

int AnalyticsUploader::Failures() {
    return TheUploader().failures;
}

void AnalyticsUploader::Reset() {
    // StartOver records the current session and collector, so both are cleared after it; the next
    // Poll with a collector then sees a mismatch and begins afresh.
    StartOver();
    TheUploader().sessionId.clear();
    TheUploader().collector.clear();
}

}  // namespace platform
