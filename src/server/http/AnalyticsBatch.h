#pragma once
// Reads a batch of analytics events, the inflated body of a collector upload: a JSON array of
// event objects (the members are listed in Collector.h). Every event is checked on its own; one
// that fails is named in `rejected` with its reason and not stored, so one bad event cannot
// hold back the others behind it in the game's queue. A body that is not such an array at all
// is refused as a whole.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/store/Records.h"

namespace server {

class AnalyticsBatch {
public:
    static constexpr std::size_t kMostEvents = 1000;
    // Longest text of one field, as the game's SDK caps them.
    static constexpr std::size_t kMaxFieldLength = 64;
    static constexpr std::size_t kMaxSessionIdLength = 64;
    // A clock this far ahead of the server's is wrong: its events count as received now.
    static constexpr std::int64_t kMostSecondsAhead = 600;

    struct Rejection {
        std::size_t index = 0;  // place in the array, from 0
        std::string reason;
    };
    struct Parsed {
        std::vector<AnalyticsEventRecord> events;
        std::vector<Rejection> rejected;
    };

    // `receivedAt` is the server's clock in Unix seconds. Empty optional, with `problem` set,
    // when the body is not a JSON array of 1 to kMostEvents elements.
    static std::optional<Parsed> Read(std::string_view body, std::string_view gameKey,
                                      const AnalyticsKeyRecord& key, std::int64_t receivedAt,
                                      std::string& problem);
};

}  // namespace server
