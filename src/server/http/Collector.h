#pragma once
// The analytics collector: the game's analytics SDK uploads its queued events here, in
// batches, and they are stored for the daily report (`kit-server --report`).
//
// Protocol (every request is a POST, signed, and answered with JSON):
//
//   POST /analytics/v1/<game_key>/init
//       body  {"platform": "Linux", "sdk_version": "cellblock 0.1.0", "session_id": "…"}
//       reply {"enabled": true, "server_ts": 1798886400}
//   POST /analytics/v1/<game_key>/events
//       Content-Encoding: gzip
//       body  gzip of a JSON array of events, oldest first:
//             {"id": 17, "session_id": "…", "category": "progression",
//              "client_ts": "2027-01-02T10:12:33.123Z", "clock_offset": -3,
//              "status": "Complete", "progression1": "7"}
//             {"id": 18, …, "category": "ad", "action": "Show", "ad_type": "OfferWall",
//              "sdk_name": "vantoradnativevideo", "placement": "Jail Run"}
//       reply {"accepted": 2, "repeated": 0, "rejected": []}
//
// Both carry `Authorization: <base64 of HMAC-SHA256 of the body bytes as sent>` under the
// game's secret key. The game key is a project platform's GAGameKey ad id and the secret its
// GASecretKey; a game key without a secret is known with collection switched off: init
// answers "enabled": false (the game then keeps its queue and sends nothing) and an upload is
// refused with 403.
//
// The signature is checked over the exact bytes received, before anything is inflated, so an
// unsigned body is never decompressed; the inflated body may be at most kMaxInflatedBytes.
// `server_ts` lets the game measure how far its clock is off; it sends that offset with each
// event, and the server files the event under the day of client_ts plus the offset (a time
// further ahead than the server's clock counts as received now).
//
// Uploads are at least once: an event the server already holds (same game key, session and
// id) is counted as repeated and changes nothing. An event that fails its checks is listed in
// "rejected" (index and reason) and not stored; the rest of the batch is. "accepted" counts
// the stored and the repeated ones.
//
// Statuses: 200 done; 400 a body that is not what the path takes (not gzip, not JSON, not an
// array of 1 to 1,000 events); 401 a missing or wrong signature (the reply says no more);
// 403 collection switched off; 404 unknown game key or path; 413 too large (raw or inflated);
// 415 an encoding other than gzip. The transport's own statuses (405, 429 with Retry-After,
// 500) come from HttpServer.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/store/Store.h"

namespace server {

class Collector {
public:
    static constexpr std::string_view kPathPrefix = "/analytics/v1/";
    static constexpr std::size_t kMaxInflatedBytes = 1024 * 1024;
    static constexpr std::size_t kMaxGameKeyLength = 128;

    struct Request {
        std::string_view path;  // without the query
        std::string_view body;  // the bytes as received
        std::string_view contentEncoding;
        std::string_view authorization;
    };
    struct Reply {
        int status = 200;
        std::string body;  // JSON
    };

    // `now` gives the server's clock in Unix seconds (tests set their own).
    explicit Collector(Store& store, std::function<std::int64_t()> now = {});

    static bool Handles(std::string_view path) {
        return path.substr(0, kPathPrefix.size()) == kPathPrefix;
    }
    // Throws StoreError when the database fails.
    Reply Answer(const Request& request);

private:
    struct Target {
        std::string gameKey;
        std::string action;  // "init" or "events"
    };
    static std::optional<Target> ParseTarget(std::string_view path);
    Reply Init(const AnalyticsKeyRecord& key, std::string_view body);
    Reply Events(const Target& target, const AnalyticsKeyRecord& key, std::string_view body);

    Store& store_;
    std::function<std::int64_t()> now_;
};

}  // namespace server
