#pragma once
// The analytics SDK, as the desktop build stands in for it: the calls the kit makes (start,
// progression events, ad events), each event stamped and kept in the analytics queue
// (AnalyticsQueue, "analytics/events.jsonl" in the data folder) until an uploader sends it.
//
// As the SDK does, it refuses to start without a game key and drops, with a warning, events
// sent before it started. The queue is opened by Start, in the data folder of that moment, and
// each start begins a new session with a fresh random id.
//
// The secret key signs uploads; it stays in memory, never in the queue or the log.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AnalyticsQueue.h"

namespace platform {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

std::string_view ToString(ProgressionStatus status);
std::string_view ToString(AdAction action);
std::string_view ToString(AdType type);

class Analytics {
public:
    static constexpr const char* kQueueFile = "analytics/events.jsonl";
    // Longest text of one field, as the SDK caps them.
    static constexpr std::size_t kMaxFieldLength = 64;

    // False (logged) when the game key is empty or the SDK has already started.
    static bool Start(std::string_view gameKey, std::string_view secretKey);
    static bool IsStarted();
    static const std::string& GameKey();
    static const std::string& SecretKey();
    static const std::string& SessionId();

    // `progression1` is required; `progression3` only with `progression2`. Returns the
    // event's sequence id, 0 when it was refused or could not be kept (logged).
    static std::uint64_t AddProgressionEvent(ProgressionStatus status,
                                             std::string_view progression1,
                                             std::string_view progression2 = {},
                                             std::string_view progression3 = {});
    static std::uint64_t AddAdEvent(AdAction action, AdType adType, std::string_view sdkName,
                                    std::string_view placement);

    // The collector the uploader (AnalyticsUploader) sends the queue to, as its base address
    // ("http://127.0.0.1:8470"); nothing is sent until one is set. The kit's analytics
    // component sets the kit server's. Kept across Start; a trailing slash is dropped.
    static void SetCollector(std::string baseUrl);
    static const std::string& Collector();

    // The queue an uploader reads; null before Start.
    static AnalyticsQueue* Queue();
    // What is queued, oldest first, one AnalyticsEvent::Describe line each; empty before Start.
    static std::vector<std::string> Queued();

    // `cellblock --analytics`: the queue of the data folder (this run's when started), one
    // Describe line an event, then "N events queued, M dropped". Creates no file.
    static std::string QueueListing();

    // Back to not started: keys, session and collector forgotten, queue closed; the file stays.
    static void Reset();
};

}  // namespace platform
