/*
 * Parses an upload body as JSON and turns each array element into a record to store or a rejection
 * with a reason. Read judges the body as a whole and calls ReadEvent per element; the helpers
 * throw Refused at the first fault, and Read catches it so that the loop goes on. ReadEvent fills
 * the fields common to both categories, then ReadProgression or ReadAd checks for members that do
 * not belong and fills the rest.
 */
#include "server/http/AnalyticsBatch.h"

#include <array>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

namespace server {
namespace {

using Json = nlohmann::json;

constexpr std::array<std::string_view, 3> kStatuses = {"Start", "Complete", "Fail"};
constexpr std::array<std::string_view, 6> kActions = {"Clicked",        "Show",    "FailedShow",
                                                      "RewardReceived", "Request", "Loaded"};
constexpr std::array<std::string_view, 6> kAdTypes = {"Video",        "RewardedVideo", "Playable",
                                                      "Interstitial", "OfferWall",     "Banner"};
// A clock offset beyond a year is not a clock that is off but a broken one.
constexpr std::int64_t kMostOffsetSeconds = 366LL * 24 * 3600;

// An event may hold these and the members of its own category, nothing else. A new member must be
// added to one of these sets, or every event carrying it is rejected.
const std::set<std::string, std::less<>> kCommonMembers = {"id", "session_id", "category",
                                                           "client_ts", "clock_offset"};
const std::set<std::string, std::less<>> kProgressionMembers = {"status", "progression1",
                                                                "progression2", "progression3"};
const std::set<std::string, std::less<>> kAdMembers = {"action", "ad_type", "sdk_name",
                                                       "placement"};

// Why an event is refused; thrown inside the checks of one event only.
struct Refused {
    std::string reason;
};

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::string_view known : names) {
        if (known == name) return true;
    }
    return false;
}

// Returns the member's text, or an empty one when an optional member is absent. A member that is
// there must be a string, so null is refused even when optional. A required text may still be
// empty; callers that mind check it themselves. maxLength counts bytes, not letters.
std::string Text(const Json& event, const char* name, bool required, std::size_t maxLength) {
    auto found = event.find(name);
    if (found == event.end()) {
        if (required) throw Refused{std::string(name) + " is missing"};
        return {};
    }
    if (!found->is_string()) throw Refused{std::string(name) + " is not a text"};
    const std::string& text = found->get_ref<const std::string&>();
    if (text.size() > maxLength) {
        throw Refused{std::string(name) + " is longer than " + std::to_string(maxLength)};
    }
    for (char c : text) {
        // The cast matters where char is signed: bytes of 0x80 and up would be negative and count
        // as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            throw Refused{std::string(name) + " holds a control character"};
        }
    }
    return text;
}

bool SessionCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// Reads count digits starting at position at. The caller must have checked the length, since
// text[i] is not bounded here. "2027" builds up as 2, 20, 202, 2027.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') throw Refused{"client_ts is not an ISO-8601 UTC time"};
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "2027-01-02T10:12:33Z" or with milliseconds, "2027-01-02T10:12:33.123Z": Unix seconds.
std::int64_t ClientSeconds(std::string_view ts) {
    const bool millis = ts.size() == 24;
    // The length is tested first, so the fixed positions after it lie within the text.
    if ((ts.size() != 20 && !millis) || ts[4] != '-' || ts[7] != '-' || ts[10] != 'T' ||
        ts[13] != ':' || ts[16] != ':' || ts.back() != 'Z' || (millis && ts[19] != '.')) {
        throw Refused{"client_ts is not an ISO-8601 UTC time"};
    }
    // The milliseconds must be digits but their value is dropped: 33.999 counts as second 33.
    if (millis) Digits(ts, 20, 3);
    std::tm utc{};
    // std::tm counts years from 1900 and months from 0, so 2027-01 becomes 127 and 0.
    utc.tm_year = Digits(ts, 0, 4) - 1900;
    utc.tm_mon = Digits(ts, 5, 2) - 1;
    utc.tm_mday = Digits(ts, 8, 2);
    utc.tm_hour = Digits(ts, 11, 2);
    utc.tm_min = Digits(ts, 14, 2);
    utc.tm_sec = Digits(ts, 17, 2);
    const int day = utc.tm_mday;
    const int month = utc.tm_mon;
    // Month 00 gives -1 and passes here, as does day 31 in April; timegm then moves the date, and
    // the comparison after it refuses both.
    if (utc.tm_year < 70 || month > 11 || day < 1 || utc.tm_hour > 23 || utc.tm_min > 59 ||
        utc.tm_sec > 60) {
        throw Refused{"client_ts is not an ISO-8601 UTC time"};
    }
    const std::time_t seconds = ::timegm(&utc);
    // timegm normalises 2027-02-30 to March; a date that moved was not a date.
    if (utc.tm_mday != day || utc.tm_mon != month) throw Refused{"client_ts is not a date"};
    return static_cast<std::int64_t>(seconds);
}

// The UTC calendar day: 86399 gives 1970-01-01 and 86400 gives 1970-01-02.
std::string DayOf(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    ::gmtime_r(&time, &utc);
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d", &utc);
    return text.data();
}

// own is the set of the event's category, so a placement on a progression event is refused.
void CheckMembers(const Json& event, const std::set<std::string, std::less<>>& own) {
    for (const auto& [name, value] : event.items()) {
        if (!kCommonMembers.contains(name) && !own.contains(name)) {
            throw Refused{"unknown member " + name.substr(0, 32)};
        }
    }
}

void ReadProgression(const Json& event, AnalyticsEventRecord& record) {
    CheckMembers(event, kProgressionMembers);
    record.status = Text(event, "status", true, AnalyticsBatch::kMaxFieldLength);
    if (!OneOf(kStatuses, record.status)) throw Refused{"status is not Start, Complete or Fail"};
    record.progression1 = Text(event, "progression1", true, AnalyticsBatch::kMaxFieldLength);
    record.progression2 = Text(event, "progression2", false, AnalyticsBatch::kMaxFieldLength);
    record.progression3 = Text(event, "progression3", false, AnalyticsBatch::kMaxFieldLength);
    if (record.progression1.empty()) throw Refused{"progression1 is empty"};
    // Absent and empty count alike here: the second level must have text before the third may.
    if (record.progression2.empty() && !record.progression3.empty()) {
        throw Refused{"progression3 is given without progression2"};
    }
}

void ReadAd(const Json& event, AnalyticsEventRecord& record) {
    CheckMembers(event, kAdMembers);
    record.adAction = Text(event, "action", true, AnalyticsBatch::kMaxFieldLength);
    if (!OneOf(kActions, record.adAction)) throw Refused{"action is not an ad action"};
    record.adType = Text(event, "ad_type", true, AnalyticsBatch::kMaxFieldLength);
    if (!OneOf(kAdTypes, record.adType)) throw Refused{"ad_type is not an ad type"};
    record.sdkName = Text(event, "sdk_name", true, AnalyticsBatch::kMaxFieldLength);
    record.placement = Text(event, "placement", true, AnalyticsBatch::kMaxFieldLength);
}

std::int64_t SequenceId(const Json& event) {
    auto id = event.find("id");
    if (id == event.end()) throw Refused{"id is missing"};
    // The parser stores whole numbers without a minus sign as unsigned, so -1, 5.0 and "5" all
    // fail the first test. The upper bound keeps the cast below from turning negative.
    if (!id->is_number_unsigned() || id->get<std::uint64_t>() == 0 ||
        id->get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        throw Refused{"id is not a sequence id"};
    }
    return static_cast<std::int64_t>(id->get<std::uint64_t>());
}

// An absent offset counts as 0. The result is added to client_ts, so 60 moves an event one minute
// later.
std::int64_t ClockOffset(const Json& event) {
    auto offset = event.find("clock_offset");
    if (offset == event.end()) return 0;
    if (!offset->is_number_integer() || offset->get<std::int64_t>() > kMostOffsetSeconds ||
        offset->get<std::int64_t>() < -kMostOffsetSeconds) {
        throw Refused{"clock_offset is not a number of seconds within a year"};
    }
    return offset->get<std::int64_t>();
}

AnalyticsEventRecord ReadEvent(const Json& event, std::string_view gameKey,
                               const AnalyticsKeyRecord& key, std::int64_t receivedAt) {
    if (!event.is_object()) throw Refused{"not an object"};
    AnalyticsEventRecord record;
    record.gameKey = std::string(gameKey);
    // Project and platform come from the key record, not from the event, so an upload cannot name
    // another project.
    record.projectId = key.projectId;
    record.platform = key.platform;
    record.receivedAt = receivedAt;
    record.sequenceId = SequenceId(event);
    record.sessionId = Text(event, "session_id", true, AnalyticsBatch::kMaxSessionIdLength);
    if (record.sessionId.empty()) throw Refused{"session_id is empty"};
    for (char c : record.sessionId) {
        if (!SessionCharacter(c)) throw Refused{"session_id holds other than letters, digits, -"};
    }
    record.clientTime = Text(event, "client_ts", true, 24);
    std::int64_t at = ClientSeconds(record.clientTime) + ClockOffset(event);
    // The day follows the corrected time unless that is more than 600 s past receivedAt: 600 ahead
    // keeps its own day, 601 ahead takes the day of receipt. clientTime stays as sent.
    record.eventDay = DayOf(at > receivedAt + AnalyticsBatch::kMostSecondsAhead ? receivedAt : at);
    record.category = Text(event, "category", true, AnalyticsBatch::kMaxFieldLength);
    if (record.category == "progression") {
        ReadProgression(event, record);
    } else if (record.category == "ad") {
        ReadAd(event, record);
    } else {
        throw Refused{"category is not progression or ad"};
    }
    return record;
}

}  // namespace

std::optional<AnalyticsBatch::Parsed> AnalyticsBatch::Read(std::string_view body,
                                                           std::string_view gameKey,
                                                           const AnalyticsKeyRecord& key,
                                                           std::int64_t receivedAt,
                                                           std::string& problem) {
    Json batch = Json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (batch.is_discarded()) {
        problem = "the body is not JSON";
        return std::nullopt;
    }
    if (!batch.is_array() || batch.empty() || batch.size() > kMostEvents) {
        problem = "the body is not an array of 1 to " + std::to_string(kMostEvents) + " events";
        return std::nullopt;
    }
    Parsed parsed;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        try {
            // push_back runs only once ReadEvent has returned, so a refused event leaves no
            // partial record. With element 1 of 3 bad, events holds two records and rejected holds
            // index 1. A batch with every element refused still returns a Parsed.
            parsed.events.push_back(ReadEvent(batch[i], gameKey, key, receivedAt));
        } catch (const Refused& refused) {
            parsed.rejected.push_back({i, refused.reason});
        }
    }
    return parsed;
}

}  // namespace server
