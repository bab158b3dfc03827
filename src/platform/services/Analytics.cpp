/*
 * Checks progression and ad events, stamps them with the time and the session, and hands them to a
 * journal-backed queue. One process-wide state holds the keys, session, queue and collector
 * address; Start fills it, apart from the address, and Reset clears it. An event passes the
 * started check, then its own field checks, then Enqueue, which relies on the queue that Start
 * opened. A returned id of 0 means the event was not kept.
 */
#include "platform/services/Analytics.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <utility>

#include "platform/core/Log.h"
#include "platform/io/Storage.h"

namespace platform {
namespace {

// `queue` is null until Start succeeds. `collector` stands apart: SetCollector may fill it before
// or after Start.
struct State {
    bool started = false;
    std::string gameKey;
    std::string secretKey;
    std::string sessionId;
    std::unique_ptr<AnalyticsQueue> queue;
    std::string collector;
};

State& TheState() {
    static State state;
    return state;
}

// 128 random bits as 32 hex digits: unique per start without any shared counter.
std::string NewSessionId() {
    std::random_device device;
    std::string id;
    // Each draw gives 32 bits, printed as 8 digits, so four make 32; the ninth char of `part` is
    // the terminator. Zero padding keeps the length fixed: a draw of 255 gives "000000ff".
    for (int i = 0; i < 4; ++i) {
        std::array<char, 9> part{};
        std::snprintf(part.data(), part.size(), "%08x", device());
        id += part.data();
    }
    return id;
}

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // Both parts come from the same `now`, so the fraction belongs to the second printed before
    // it: 1500 ms after the epoch gives 00:00:01 and ".500Z".
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    std::array<char, 32> text{};
    std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text.data() + length, text.size() - length, ".%03dZ", static_cast<int>(millis));
    return text.data();
}

// True means the caller must drop the event. The length is in bytes, so non-ASCII UTF-8 text
// reaches the limit with fewer characters; 64 bytes pass, 65 do not.
bool FieldTooLong(std::string_view name, std::string_view value) {
    if (value.size() <= Analytics::kMaxFieldLength) return false;
    Log::Warning("Analytics: " + std::string(name) + " is " + std::to_string(value.size()) +
                 " characters long, more than " + std::to_string(Analytics::kMaxFieldLength));
    return true;
}

// Uses the queue without a null check, so callers go through RefusedBeforeStart first. The id is
// left at 0 because Append assigns it.
std::uint64_t Enqueue(std::string category,
                      std::vector<std::pair<std::string, std::string>> fields) {
    State& state = TheState();
    AnalyticsEvent event;
    event.timestamp = UtcNow();
    event.sessionId = state.sessionId;
    event.category = std::move(category);
    event.fields = std::move(fields);
    return state.queue->Append(std::move(event));
}

bool RefusedBeforeStart(std::string_view event) {
    if (TheState().started) return false;
    Log::Warning("Analytics: " + std::string(event) + " event dropped: the SDK has not started");
    return true;
}

}  // namespace

// These names are stored in the journal as field values, so renaming one changes the recorded
// data.
std::string_view ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "?";
}

std::string_view ToString(AdAction action) {
    switch (action) {
        case AdAction::Clicked:
            return "Clicked";
        case AdAction::Show:
            return "Show";
        case AdAction::FailedShow:
            return "FailedShow";
        case AdAction::RewardReceived:
            return "RewardReceived";
        case AdAction::Request:
            return "Request";
        case AdAction::Loaded:
            return "Loaded";
    }
    return "?";
}

std::string_view ToString(AdType type) {
    switch (type) {
        case AdType::Video:
            return "Video";
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::Playable:
            return "Playable";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::OfferWall:
            return "OfferWall";
        case AdType::Banner:
            return "Banner";
    }
    return "?";
}

// Both refusals come before the first assignment, so a refused start changes nothing, and Start
// may be called again after an empty key.
bool Analytics::Start(std::string_view gameKey, std::string_view secretKey) {
    State& state = TheState();
    if (state.started) {
        Log::Warning("Analytics: Start called again; the SDK keeps its first start");
        return false;
    }
    if (gameKey.empty()) {
        Log::Warning("Analytics: cannot start without a game key; events will be dropped");
        return false;
    }
    state.gameKey = gameKey;
    state.secretKey = secretKey;
    state.sessionId = NewSessionId();
    state.queue =
        std::make_unique<AnalyticsQueue>(std::filesystem::path(Storage::DataPath()) / kQueueFile);
    // Set once the queue exists, because the event calls test this flag and then use the queue.
    state.started = true;
    Log::Info("Analytics: started, session " + state.sessionId + ", " +
              std::to_string(state.queue->Size()) + " events waiting for upload");
    return true;
}

bool Analytics::IsStarted() {
    return TheState().started;
}
const std::string& Analytics::GameKey() {
    return TheState().gameKey;
}
const std::string& Analytics::SecretKey() {
    return TheState().secretKey;
}
const std::string& Analytics::SessionId() {
    return TheState().sessionId;
}

std::uint64_t Analytics::AddProgressionEvent(ProgressionStatus status,
                                             std::string_view progression1,
                                             std::string_view progression2,
                                             std::string_view progression3) {
    if (RefusedBeforeStart("progression")) return 0;
    // An empty level counts as absent: ("a", "", "c") is refused for its gap, while ("a", "b", "")
    // passes and is stored without Progression3.
    if (progression1.empty() || (progression2.empty() && !progression3.empty())) {
        Log::Warning(
            "Analytics: progression event dropped: progressions are filled from the first, "
            "without gaps");
        return 0;
    }
    if (FieldTooLong("Progression1", progression1) || FieldTooLong("Progression2", progression2) ||
        FieldTooLong("Progression3", progression3))
        return 0;
    std::vector<std::pair<std::string, std::string>> fields{
        {"Status", std::string(ToString(status))}, {"Progression1", std::string(progression1)}};
    if (!progression2.empty()) fields.emplace_back("Progression2", progression2);
    if (!progression3.empty()) fields.emplace_back("Progression3", progression3);
    return Enqueue("progression", std::move(fields));
}

std::uint64_t Analytics::AddAdEvent(AdAction action, AdType adType, std::string_view sdkName,
                                    std::string_view placement) {
    if (RefusedBeforeStart("ad")) return 0;
    if (FieldTooLong("SdkName", sdkName) || FieldTooLong("Placement", placement)) return 0;
    // Empty names are accepted here and stored as empty strings, so an ad event has all four
    // fields.
    return Enqueue("ad", {{"Action", std::string(ToString(action))},
                          {"AdType", std::string(ToString(adType))},
                          {"SdkName", std::string(sdkName)},
                          {"Placement", std::string(placement)}});
}

void Analytics::SetCollector(std::string baseUrl) {
    while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
    // An address made of slashes alone ends up empty, the same as none set.
    TheState().collector = std::move(baseUrl);
}

const std::string& Analytics::Collector() {
    return TheState().collector;
}

std::string Analytics::QueueListing() {
    // Owns the queue opened for this listing when Start has not run; `queue` then points to it, so
    // it must live until the return.
    std::unique_ptr<AnalyticsQueue> opened;
    AnalyticsQueue* queue = Queue();
    if (!queue) {
        const std::filesystem::path path = std::filesystem::path(Storage::DataPath()) / kQueueFile;
        // Tested before opening, because the AnalyticsQueue constructor creates a missing journal.
        if (!Storage::FileExists(path)) return "0 events queued, 0 dropped\n";
        opened = std::make_unique<AnalyticsQueue>(path);
        queue = opened.get();
    }
    std::string listing;
    for (const AnalyticsEvent& event : queue->Peek(queue->Size()))
        listing += event.Describe() + "\n";
    listing += std::to_string(queue->Size()) + " events queued, " +
               std::to_string(queue->Dropped()) + " dropped\n";
    return listing;
}

// The state keeps ownership, so the pointer must not be used after Reset.
AnalyticsQueue* Analytics::Queue() {
    return TheState().queue.get();
}

std::vector<std::string> Analytics::Queued() {
    std::vector<std::string> lines;
    if (AnalyticsQueue* queue = Queue()) {
        for (const AnalyticsEvent& event : queue->Peek(queue->Size()))
            lines.push_back(event.Describe());
    }
    return lines;
}

void Analytics::Reset() {
    // Destroys the queue along with the old values. References from GameKey and its neighbours
    // still refer to this state, but now read empty strings.
    TheState() = State{};
}

}  // namespace platform
