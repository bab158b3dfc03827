// The collector's parts on their own: the signature against a published HMAC-SHA256 vector,
// the bounded inflater, the checks of one event, and the report's level order and dates.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <nlohmann/json.hpp>

#include "server/http/AnalyticsBatch.h"
#include "server/http/BodySignature.h"
#include "server/http/GzipBody.h"
#include "server/http/ProgressionReport.h"

namespace server {
namespace {

using ::testing::ElementsAre;
using Json = nlohmann::json;

// Packs the text in one deflate call. That works because deflateBound gives a buffer large enough
// for the whole output, so Z_FINISH must answer Z_STREAM_END.
std::string Gzip(const std::string& text) {
    z_stream stream{};
    // Window bits of 15 + 16 make zlib write a gzip header and trailer instead of its own zlib
    // wrapper.
    EXPECT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // The bound is usually larger than the result; without the cut, leftover zero bytes would
    // follow the gzip member.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST(BodySignatureTest, SignsAsHmacSha256InBase64AndMatchesOnlyTheSameBytes) {
    // RFC 4231, test case 2.
    EXPECT_EQ(BodySignature::Sign("Jefe", "what do ya want for nothing?"),
              "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
    // The length is given because the bytes hold a NUL: a plain C string would end after 3 bytes
    // instead of 10.
    const std::string body("\x1f\x8b\x08\0binary", 10);
    const std::string signature = BodySignature::Sign("secret", body);
    EXPECT_TRUE(BodySignature::Matches("secret", body, signature));
    // From here on one thing differs each time: the last body byte is missing, the case of one
    // letter in the secret is changed, and the last character of the signature is cut. 32 HMAC
    // bytes make 44 base64 characters, so 43 drops just the padding.
    EXPECT_FALSE(BodySignature::Matches("secret", body.substr(0, 9), signature));
    EXPECT_FALSE(BodySignature::Matches("secreT", body, signature));
    EXPECT_FALSE(BodySignature::Matches("secret", body, signature.substr(0, 43)));
    EXPECT_FALSE(BodySignature::Matches("secret", body, ""));
    // An empty secret matches nothing, not even the signature computed with that same empty
    // secret.
    EXPECT_FALSE(BodySignature::Matches("", body, BodySignature::Sign("", body)));
}

TEST(GzipBodyTest, InflatesWholeMembersUpToTheCeilingOnly) {
    const std::string text(5000, 'x');
    const std::string packed = Gzip(text);
    // The ceiling is inclusive: 5000 bytes pass a limit of 5000 and fail one of 4999.
    GzipBody::Result whole = GzipBody::Inflate(packed, 5000);
    EXPECT_EQ(whole.outcome, GzipBody::Outcome::Inflated);
    EXPECT_EQ(whole.bytes, text);
    EXPECT_EQ(GzipBody::Inflate(packed, 4999).outcome, GzipBody::Outcome::TooLarge);
    // 64 MiB of zeros pack into a small input, so the limit of 1 MiB has to apply to what comes
    // out, not to what goes in.
    EXPECT_EQ(GzipBody::Inflate(Gzip(std::string(64u << 20, '\0')), 1u << 20).outcome,
              GzipBody::Outcome::TooLarge);

    // A gzip member ends in 8 bytes: a 4-byte checksum, then the 4-byte length. The first case
    // loses the length, the second has its checksum replaced while the length stays right, and the
    // third is a whole member with more bytes behind it.
    const std::pair<const char*, std::string> corrupt[] = {
        {"truncated", packed.substr(0, packed.size() - 4)},
        {"checksum changed", packed.substr(0, packed.size() - 8) + "\x01\x02\x03\x04" +
                                 packed.substr(packed.size() - 4)},
        {"trailing bytes", packed + "junk"},
        {"not gzip", "[1,2,3]"},
        {"empty", ""},
    };
    for (const auto& [name, bytes] : corrupt) {
        EXPECT_EQ(GzipBody::Inflate(bytes, 1u << 20).outcome, GzipBody::Outcome::Corrupt) << name;
    }
}

// A progression event that passes every check. The cases below change one field at a time, so a
// refusal can be put down to that field. Its time is half a second before kReceivedAt.
Json GoodProgression() {
    return {{"id", 7},
            {"session_id", "0f3a9c"},
            {"category", "progression"},
            {"client_ts", "2027-01-02T23:59:59.500Z"},
            {"status", "Complete"},
            {"progression1", "7"}};
}

// The accepted ad event. Its placement is empty on purpose: an empty placement is taken, while a
// missing one is refused in the table below.
Json GoodAd() {
    return {{"id", 8},
            {"session_id", "0f3a9c"},
            {"category", "ad"},
            {"client_ts", "2027-01-02T10:00:00Z"},
            {"action", "Clicked"},
            {"ad_type", "Banner"},
            {"sdk_name", "vantoradbanner"},
            {"placement", ""}};
}

constexpr std::int64_t kReceivedAt = 1798934400;  // 2027-01-03T00:00:00Z

// The reason the one event is refused, or "" when it is taken.
std::string Verdict(const Json& event) {
    // The event travels alone in an array, so the batch itself is sound and the result depends on
    // the event. If it is refused, its reason is the first and only entry of the rejected list.
    std::string problem;
    AnalyticsKeyRecord key{1042, "Google", "secret"};
    auto parsed =
        AnalyticsBatch::Read(Json::array({event}).dump(), "ga", key, kReceivedAt, problem);
    EXPECT_TRUE(parsed.has_value()) << problem;
    // EXPECT_TRUE does not stop the function, so this return keeps the next line from reading an
    // empty optional.
    if (!parsed) return "no batch";
    return parsed->rejected.empty() ? "" : parsed->rejected[0].reason;
}

TEST(AnalyticsBatchTest, EachEventIsCheckedFieldByField) {
    // Gives back a changed copy; the event is taken by value, so the base event stays good for the
    // next case. A null value removes the member, which lets missing fields share the table with
    // wrong ones.
    auto with = [](Json event, const std::string& name, const Json& value) {
        if (value.is_null()) {
            event.erase(name);
        } else {
            event[name] = value;
        }
        return event;
    };
    struct Case {
        Json event;
        const char* refusedFor;  // a word of the reason; "" when the event is taken
    };
    const Json p = GoodProgression();
    // Limits are tested from both sides: a level name of 64 characters is taken and one of 65
    // refused. progression3 needs progression2 before it. Members are tied to the category, so an
    // action in a progression or a status in an ad counts as unknown. Times must end in Z, and an
    // offset of 400 days is too large.
    const Case cases[] = {
        {p, ""},
        {GoodAd(), ""},
        {with(p, "progression2", "wave"), ""},
        {with(with(p, "progression2", "a"), "progression3", "b"), ""},
        {with(p, "progression3", "b"), "progression3"},
        {with(p, "progression1", ""), "progression1"},
        {with(p, "progression1", std::string(64, 'x')), ""},
        {with(p, "progression1", std::string(65, 'x')), "longer"},
        {with(p, "progression1", "a\nb"), "control"},
        {with(p, "progression1", 7), "text"},
        {with(p, "status", "Won"), "status"},
        {with(p, "status", nullptr), "status"},
        {with(p, "category", "purchase"), "category"},
        {with(p, "id", 0), "id"},
        {with(p, "id", -3), "id"},
        {with(p, "id", 1.5), "id"},
        {with(p, "id", "7"), "id"},
        {with(p, "session_id", ""), "session_id"},
        {with(p, "session_id", "a b"), "session_id"},
        {with(p, "session_id", std::string(65, 'a')), "session_id"},
        {with(p, "client_ts", "2027-01-02 23:59:59Z"), "client_ts"},
        {with(p, "client_ts", "2027-02-30T10:00:00Z"), "date"},
        {with(p, "client_ts", "2027-01-02T24:00:00Z"), "client_ts"},
        {with(p, "client_ts", "2027-01-02T10:00:00+01:00"), "client_ts"},
        {with(p, "clock_offset", 400 * 24 * 3600), "clock_offset"},
        {with(p, "clock_offset", "3"), "clock_offset"},
        {with(p, "action", "Show"), "unknown member"},
        {with(GoodAd(), "ad_type", "Popup"), "ad_type"},
        {with(GoodAd(), "action", "Watched"), "action"},
        {with(GoodAd(), "placement", nullptr), "placement"},
        {with(GoodAd(), "status", "Start"), "unknown member"},
        {Json::array({1}), "object"},
    };
    for (const Case& c : cases) {
        const std::string verdict = Verdict(c.event);
        // Accepted cases need their own branch: searching for an empty word succeeds in any text,
        // so the find below would pass even for a refused event.
        if (std::string(c.refusedFor).empty()) {
            EXPECT_EQ(verdict, "") << c.event.dump();
        } else {
            EXPECT_NE(verdict.find(c.refusedFor), std::string::npos)
                << c.event.dump() << " gave '" << verdict << "'";
        }
    }
}

TEST(AnalyticsBatchTest, TheDayIsTheGamesClockPutRightButNeverAheadOfTheServer) {
    // Gives the day the event is filed under, or the problem text when there is not exactly one
    // accepted event, so a failure shows up as a mismatch with the expected date.
    auto dayOf = [](const std::string& ts, std::int64_t offset) {
        Json event = GoodProgression();
        event["client_ts"] = ts;
        event["clock_offset"] = offset;
        std::string problem;
        auto parsed = AnalyticsBatch::Read(Json::array({event}).dump(), "ga", {1042, "Google", "s"},
                                           kReceivedAt, problem);
        return parsed && parsed->events.size() == 1 ? parsed->events[0].eventDay : problem;
    };
    EXPECT_EQ(dayOf("2027-01-02T23:59:59.500Z", 0), "2027-01-02");
    // One second added to 23:59:59.500 gives 00:00:00.500 on the next day. Below, 22:00 on 31
    // December plus 3 hours gives 01:00 on 1 January, so the year changes too.
    EXPECT_EQ(dayOf("2027-01-02T23:59:59.500Z", 1), "2027-01-03");
    EXPECT_EQ(dayOf("2026-12-31T22:00:00Z", 3 * 3600), "2027-01-01");
    // A clock running a year ahead: filed under the day the server received it.
    EXPECT_EQ(dayOf("2027-12-25T10:00:00Z", 0), "2027-01-03");
}

TEST(AnalyticsBatchTest, ABodyThatIsNoBatchIsRefusedWhole) {
    // One event more than the limit, each a copy of the accepted progression.
    const std::string tooMany =
        Json(std::vector<Json>(AnalyticsBatch::kMostEvents + 1, GoodProgression())).dump();
    // In order: JSON that breaks off, an object, an empty array, a bare number, bytes that are not
    // UTF-8, and the oversized batch. Each must come back as no result with a problem text, not as
    // an exception.
    for (const std::string& body : {std::string("[{\"id\":"), std::string("{}"), std::string("[]"),
                                    std::string("7"), std::string("\xff\xfe"), tooMany}) {
        std::string problem;
        EXPECT_FALSE(AnalyticsBatch::Read(body, "ga", {1042, "Google", "s"}, kReceivedAt, problem))
            << body.substr(0, 40);
        EXPECT_FALSE(problem.empty());
    }
}

TEST(ProgressionReportTest, LevelsComeNumbersFirstByValueThenNamesByText) {
    std::vector<ProgressionCount> counts;
    // "007" sorts as 7, between 2 and 9, yet keeps its spelling. The 30-digit level is larger than
    // a 64-bit integer can hold, so the order must not depend on converting levels to one.
    for (const char* level :
         {"MainMenu", "10", "9", "007", "100", "GamePlay", "123456789012345678901234567890", "2"}) {
        counts.push_back({level, 1, 0, 0});
    }
    std::vector<std::string> order;
    for (const ProgressionCount& c : ProgressionReport::InLevelOrder(counts)) {
        order.push_back(c.level);
    }
    EXPECT_THAT(order, ElementsAre("2", "007", "9", "10", "100", "123456789012345678901234567890",
                                   "GamePlay", "MainMenu"));
}

TEST(ProgressionReportTest, OnlyRealDatesWrittenYearMonthDayAreDates) {
    for (const char* date : {"2027-01-02", "2028-02-29", "1999-12-31"}) {
        EXPECT_TRUE(ProgressionReport::IsDate(date)) << date;
    }
    // 2027 is no leap year, so 29 February fails here while 2028-02-29 passes above. "+027-01-02"
    // has the right length and dashes; only the sign in place of a digit gives it away.
    for (const char* date : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-01-00", "2027-1-2",
                             "02-01-2027", "2027/01/02", "", "2027-01-02x", "+027-01-02"}) {
        EXPECT_FALSE(ProgressionReport::IsDate(date)) << date;
    }
    EXPECT_TRUE(ProgressionReport::IsDate(ProgressionReport::Today()));
}

}  // namespace
}  // namespace server
