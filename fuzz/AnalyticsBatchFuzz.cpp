// Arbitrary bytes into what the analytics collector reads of an upload: the bounded gzip
// inflater, then the batch reader on what came out (and on the bytes as they are). Besides
// the sanitizers' findings, the inflater must never give more than its ceiling, and every
// event the reader takes must be one the store and the report can hold: a known category with
// its own fields only, texts within their lengths, a real day.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/http/AnalyticsBatch.h"
#include "server/http/GzipBody.h"
#include "server/http/ProgressionReport.h"

namespace {

void Require(bool condition, const char* broken) {
    if (condition) return;
    std::fprintf(stderr, "analytics_batch_fuzz: %s\n", broken);
    std::abort();
}

constexpr std::size_t kCeiling = 64 * 1024;

void CheckEvent(const server::AnalyticsEventRecord& e) {
    const std::size_t most = server::AnalyticsBatch::kMaxFieldLength;
    Require(e.sequenceId > 0, "an event without a sequence id");
    Require(
        !e.sessionId.empty() && e.sessionId.size() <= server::AnalyticsBatch::kMaxSessionIdLength,
        "a session id out of bounds");
    Require(server::ProgressionReport::IsDate(e.eventDay), "an event day that is not a date");
    if (e.category == "progression") {
        Require(e.status == "Start" || e.status == "Complete" || e.status == "Fail",
                "a progression with an unknown status");
        Require(!e.progression1.empty() && e.progression1.size() <= most &&
                    e.progression2.size() <= most && e.progression3.size() <= most,
                "a progression out of bounds");
        Require(!e.progression2.empty() || e.progression3.empty(), "a gap in the progressions");
        Require(e.adAction.empty() && e.adType.empty(), "a progression with ad fields");
    } else {
        Require(e.category == "ad", "an unknown category");
        Require(!e.adAction.empty() && !e.adType.empty() && e.sdkName.size() <= most &&
                    e.placement.size() <= most,
                "an ad event out of bounds");
        Require(e.status.empty() && e.progression1.empty(), "an ad event with progression fields");
    }
}

void ReadBatch(std::string_view body) {
    std::string problem;
    auto parsed =
        server::AnalyticsBatch::Read(body, "ga-fuzz", {1, "Google", "secret"}, 1798934400, problem);
    if (!parsed) {
        Require(!problem.empty(), "a refused batch without a reason");
        return;
    }
    Require(parsed->events.size() + parsed->rejected.size() <= server::AnalyticsBatch::kMostEvents,
            "more events than a batch holds");
    for (const server::AnalyticsEventRecord& event : parsed->events) CheckEvent(event);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    server::GzipBody::Result inflated = server::GzipBody::Inflate(bytes, kCeiling);
    Require(inflated.bytes.size() <= kCeiling, "inflated past the ceiling");
    if (inflated.outcome == server::GzipBody::Outcome::Inflated) ReadBatch(inflated.bytes);
    ReadBatch(bytes);
    return 0;
}
