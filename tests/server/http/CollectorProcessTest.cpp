// The analytics collector through the real kit-server, on each storage backend: signed
// uploads stored once, every refusal with its status and nothing stored, and the report.

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "ServerFixture.h"
#include "ServerTestData.h"
#include "server/http/BodySignature.h"
#include "server/store/Store.h"
#include "server/store/StoreAddress.h"

namespace server_test {
namespace {

using Json = nlohmann::json;

// Compresses in a single call into a buffer sized by deflateBound, then trims it to the bytes
// written. Window bits of 15 + 16 select the gzip format.
std::string Gzip(const std::string& text) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY),
              Z_OK);
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Callers choose the id because the collector tells events apart by session and id together; two
// events with the same pair count as one. The time lies on 2024-03-10 with no clock offset, so
// that is the day the report files them under.
Json Progression(int id, const std::string& status, const std::string& level,
                 const std::string& session = "5e55105a") {
    return {{"id", id},
            {"session_id", session},
            {"category", "progression"},
            {"client_ts", "2024-03-10T10:12:33.123Z"},
            {"clock_offset", 0},
            {"status", status},
            {"progression1", level}};
}

// Shares the default session with the progressions, so its id must differ from theirs within a
// test or it would count as a repeat.
Json AdShown(int id) {
    return {{"id", id},
            {"session_id", "5e55105a"},
            {"category", "ad"},
            {"client_ts", "2024-03-10T10:12:34.000Z"},
            {"action", "Show"},
            {"ad_type", "OfferWall"},
            {"sdk_name", "vantoradnativevideo"},
            {"placement", "Jail Run"}};
}

// One upload as the game sends it; each test changes what it is about.
struct Upload {
    std::string gameKey = kCollectingGameKey;
    std::string action = "events";
    std::string body;  // the bytes sent
    // With nullopt no Content-Encoding header is sent at all, as for the plain JSON of init.
    std::optional<std::string> encoding = "gzip";
    std::optional<std::string> authorization;  // nullopt: signed with the game's secret
};

// Leaves authorization unset, so Send signs the compressed bytes.
Upload EventsUpload(const Json& events) {
    Upload upload;
    upload.body = Gzip(events.dump());
    return upload;
}

class CollectorProcessTest : public ServerTest {
protected:
    // Builds the request from the upload as it stands at this moment. A test may therefore change
    // the body first and still get a valid signature, unless it has set authorization itself.
    Reply Send(const Upload& upload) {
        httplib::Headers headers;
        if (upload.encoding) headers.emplace("Content-Encoding", *upload.encoding);
        // The signature covers the body exactly as sent, after compression. An authorization of ""
        // is different from nullopt: it leaves the header out, which makes the request unsigned.
        const std::string signature = upload.authorization.value_or(
            server::BodySignature::Sign(kCollectingSecret, upload.body));
        if (!signature.empty()) headers.emplace("Authorization", signature);
        const std::string path = "/analytics/v1/" + upload.gameKey + "/" + upload.action;
        httplib::Result result =
            client_->Post(path.c_str(), headers, upload.body, "application/json");
        // Without an HTTP answer there is no result to read; the empty Reply lets the caller's
        // status check fail instead.
        if (!result) return {};
        return {result->status, result->body, result->headers};
    }

    // Opens the database directly instead of asking the server, so it counts the rows really
    // stored. It covers one game key only: events under another key would not show here.
    std::int64_t Stored() {
        return server::OpenStore(database_->Address())->CountAnalyticsEvents(kCollectingGameKey);
    }

    // Runs a second kit-server process on the same database, while the fixture's server may still
    // be running, and returns what it prints. The day is always passed, so the result does not
    // depend on today's date.
    std::string Report(const std::string& day) {
        KitServerProcess::Outcome report = KitServerProcess::Run(
            KIT_SERVER_PROGRAM, {"--db", database_->Address(), "--report", "--date", day});
        EXPECT_EQ(report.exitCode, 0) << report.standardError;
        return report.standardOutput;
    }
};

TEST_P(CollectorProcessTest, InitTellsWhetherTheGameKeyCollectsAndTheServersClock) {
    const std::string hello =
        R"({"platform":"Linux","sdk_version":"cellblock 0.1.0","session_id":"5e55105a"})";
    Upload init;
    init.action = "init";
    init.body = hello;
    // The init body goes out as plain JSON, so the header that announces gzip has to go.
    init.encoding.reset();
    Reply collecting = Send(init);
    ASSERT_EQ(collecting.status, 200) << collecting.body;
    Json reply = Json::parse(collecting.body);
    EXPECT_EQ(reply["enabled"], true);
    // 2026-01-01: any clock a server runs on today is past it.
    EXPECT_GT(reply["server_ts"].get<std::int64_t>(), 1767225600);

    Upload off = init;
    off.gameKey = kSwitchedOffGameKey;
    // A switched-off key is told so even without a signature: the answer is 200 with enabled
    // false, not 401.
    off.authorization = "";
    Reply switchedOff = Send(off);
    ASSERT_EQ(switchedOff.status, 200) << switchedOff.body;
    EXPECT_EQ(Json::parse(switchedOff.body)["enabled"], false);

    // For a key that does collect, the signature counts: the same body signed with another secret
    // gets 401.
    Upload forged = init;
    forged.authorization = server::BodySignature::Sign("not the secret", hello);
    EXPECT_EQ(Send(forged).status, 401);
    Upload unknown = init;
    unknown.gameKey = "ga-nobody";
    EXPECT_EQ(Send(unknown).status, 404);
}

TEST_P(CollectorProcessTest, ABatchIsStoredOnceHoweverOftenItComes) {
    Json events =
        Json::array({Progression(1, "Start", "3"), Progression(2, "Complete", "3"), AdShown(3)});
    Reply first = Send(EventsUpload(events));
    ASSERT_EQ(first.status, 200) << first.body;
    // The replies are compared as parsed JSON, so the order of members and the spacing do not
    // matter.
    EXPECT_EQ(Json::parse(first.body), Json::parse(R"({"accepted":3,"repeated":0,"rejected":[]})"));
    EXPECT_EQ(Stored(), 3);

    // The game lost the reply and sends the batch again, with one new event after it.
    events.push_back(Progression(4, "Fail", "4"));
    Reply again = Send(EventsUpload(events));
    ASSERT_EQ(again.status, 200) << again.body;
    // Repeated events are included in accepted: of the 4 accepted, 3 were known already and 1 is
    // new, so the stored count goes from 3 to 4.
    EXPECT_EQ(Json::parse(again.body), Json::parse(R"({"accepted":4,"repeated":3,"rejected":[]})"));
    EXPECT_EQ(Stored(), 4);

    // The same ids in another session are other events.
    Reply otherSession = Send(EventsUpload(Json::array({Progression(1, "Start", "3", "0ther")})));
    EXPECT_EQ(Json::parse(otherSession.body)["repeated"], 0);
    EXPECT_EQ(Stored(), 5);
}

TEST_P(CollectorProcessTest, AnEventThatFailsItsChecksIsNamedAndTheRestAreStored) {
    // Three faults of different kinds: a status outside the known set, a level one character over
    // the limit of 64, and a missing session.
    Json unknownStatus = Progression(2, "Won", "3");
    Json longLevel = Progression(3, "Start", std::string(65, '9'));
    Json noSession = Progression(4, "Start", "3");
    noSession.erase("session_id");
    Reply reply = Send(EventsUpload(
        Json::array({Progression(1, "Start", "3"), unknownStatus, longLevel, noSession})));
    // The batch as a whole still succeeds with 200; the refusals are listed in the body.
    ASSERT_EQ(reply.status, 200) << reply.body;
    Json answer = Json::parse(reply.body);
    EXPECT_EQ(answer["accepted"], 1);
    // Stops the test unless there are three entries, since the lines below read them by position.
    ASSERT_EQ(answer["rejected"].size(), 3u) << reply.body;
    // The index is the event's place in the array that was sent, counted from 0. The good event is
    // at 0, so the refused ones are 1, 2 and 3.
    EXPECT_EQ(answer["rejected"][0]["index"], 1);
    EXPECT_EQ(answer["rejected"][1]["index"], 2);
    EXPECT_EQ(answer["rejected"][2]["index"], 3);
    EXPECT_NE(answer["rejected"][2]["reason"].get<std::string>().find("session_id"),
              std::string::npos);
    EXPECT_EQ(Stored(), 1);
}

TEST_P(CollectorProcessTest, RefusedUploadsStoreNothing) {
    const Json events = Json::array({Progression(1, "Start", "3")});
    const std::string body = Gzip(events.dump());
    // 8 MiB of spaces inflate past the 1 MiB ceiling from a few kilobytes.
    const std::string bomb = Gzip("[" + std::string(8u << 20, ' ') + "]");
    // The packed bytes stay below 64 KiB, the default limit on a request, so the 413 expected
    // below can be put down to the inflated size and not to the size of the upload.
    ASSERT_LT(bomb.size(), 64u * 1024);
    struct Case {
        const char* name;
        // Applied to a valid upload before Send signs it. Cases that leave authorization alone
        // therefore carry a signature that matches their changed body, so a malformed body reaches
        // the check it is meant for instead of stopping at 401.
        std::function<void(Upload&)> change;
        int status;
    };
    // The status tells the kinds of refusal apart: 401 for the signature, 404 for an unknown key
    // or action, 403 for a key that is switched off, 413 for too much data, 415 for another
    // encoding and 400 for a body that cannot be read as a batch.
    const Case cases[] = {
        {"no signature", [](Upload& u) { u.authorization = ""; }, 401},
        {"signed with another key",
         [&](Upload& u) { u.authorization = server::BodySignature::Sign("gs-other", body); }, 401},
        {"body changed after signing",
         [&](Upload& u) {
             // Signed before the change below; left to Send, the signature would be made over the
             // altered bytes and match them.
             u.authorization = server::BodySignature::Sign(kCollectingSecret, body);
             // Flips a single bit in the middle of the body.
             u.body[u.body.size() / 2] ^= 0x01;
         },
         401},
        {"signature of the inflated body",
         [&](Upload& u) {
             // Signs the JSON inside instead of the gzip bytes that are sent, which must not be
             // accepted.
             u.authorization = server::BodySignature::Sign(kCollectingSecret, events.dump());
         },
         401},
        {"unknown game key", [](Upload& u) { u.gameKey = "ga-nobody"; }, 404},
        {"collection switched off", [](Upload& u) { u.gameKey = kSwitchedOffGameKey; }, 403},
        {"gzip bomb", [&](Upload& u) { u.body = bomb; }, 413},
        {"malformed JSON", [](Upload& u) { u.body = Gzip(R"([{"id": 1,)"); }, 400},
        {"not an array", [](Upload& u) { u.body = Gzip(R"({"id": 1})"); }, 400},
        {"empty array", [](Upload& u) { u.body = Gzip("[]"); }, 400},
        {"says gzip, is not", [](Upload& u) { u.body = R"([{"id": 1}])"; }, 400},
        {"cut-off gzip", [&](Upload& u) { u.body = body.substr(0, body.size() - 6); }, 400},
        {"another encoding", [](Upload& u) { u.encoding = "br"; }, 415},
        {"unknown action", [](Upload& u) { u.action = "purge"; }, 404},
    };
    for (const Case& c : cases) {
        // A fresh upload for each case, so no change carries over into the next.
        Upload upload;
        upload.body = body;
        c.change(upload);
        Reply reply = Send(upload);
        EXPECT_EQ(reply.status, c.status) << c.name << ": " << reply.body;
    }
    // One count after the loop is enough: had any of the cases stored its event, it would show
    // here.
    EXPECT_EQ(Stored(), 0);

    // Content codings are names without case.
    Upload shouting;
    shouting.body = body;
    shouting.encoding = "GZip";
    EXPECT_EQ(Send(shouting).status, 200);
    // The same body that was refused in other forms is now stored, so the refusals came from the
    // changes and not from the events.
    EXPECT_EQ(Stored(), 1);
    // Unsigned requests learn nothing beyond the word.
    Upload unsigned_;
    unsigned_.body = body;
    unsigned_.authorization = "";
    EXPECT_EQ(Send(unsigned_).body, R"({"error":"unauthorized"})");
}

TEST_P(CollectorProcessTest, OnlyPostReachesTheCollector) {
    Reply got = Get("/analytics/v1/ga-google-2001/events");
    // Status 405 comes with an Allow header that names the methods the path does take.
    EXPECT_EQ(got.status, 405);
    EXPECT_EQ(got.headers.find("Allow")->second, "POST");
}

TEST_P(CollectorProcessTest, NeitherSignatureNorSecretReachesTheLogs) {
    Upload upload = EventsUpload(Json::array({Progression(1, "Start", "3")}));
    // Computed here the same way Send does it. The same secret and body always give the same
    // signature, so this is the very text the server receives.
    const std::string signature = server::BodySignature::Sign(kCollectingSecret, upload.body);
    ASSERT_EQ(Send(upload).status, 200);
    // The copy keeps the valid body, so only the signature can cause the 401. Both an accepted and
    // a refused request are in the logs by then.
    Upload forged = upload;
    forged.authorization = "Zm9yZ2VkLXNpZ25hdHVyZQ==";
    ASSERT_EQ(Send(forged).status, 401);
    // Stopped before the logs are read, so they also cover what the server writes up to its exit.
    server_->Stop();
    for (const std::string& log :
         {AccessLog(), server_->StandardError(), server_->StandardOutput()}) {
        EXPECT_EQ(log.find(signature), std::string::npos) << log;
        EXPECT_EQ(log.find("Zm9yZ2VkLXNpZ25hdHVyZQ=="), std::string::npos) << log;
        EXPECT_EQ(log.find(kCollectingSecret), std::string::npos) << log;
    }
    // Guards the checks above: in an empty access log nothing secret would be found either. The
    // path of the request has to be there.
    EXPECT_NE(AccessLog().find("/analytics/v1/ga-google-2001/events"), std::string::npos);
}

TEST_P(CollectorProcessTest, TheReportCountsTheDaysProgressionsPerLevelInLevelOrder) {
    Json events = Json::array();
    int id = 0;
    // Each event gets the next id. With a repeated id in the same session, later events would be
    // dropped as repeats and the counts would come out too low.
    auto add = [&](const std::string& status, const std::string& level, int times) {
        for (int i = 0; i < times; ++i) events.push_back(Progression(++id, status, level));
    };
    // Level 10 is sent before level 2, so the order in the report cannot simply be the order of
    // arrival.
    add("Start", "10", 2);
    add("Complete", "10", 1);
    add("Start", "2", 3);
    add("Fail", "2", 2);
    add("Complete", "2", 1);
    add("Start", "MainMenu", 1);
    // Falls on the same day but must not appear in the table, which counts progressions only.
    events.push_back(AdShown(++id));
    // The day after, by the game's clock put right: a clock 3 hours slow at 22:00.
    Json nextDay = Progression(++id, "Start", "2");
    nextDay["client_ts"] = "2024-03-10T22:00:00.000Z";
    // 22:00 plus 10800 seconds is 01:00 on 11 March. The start is therefore missing from the first
    // report, where level 2 stays at 3 starts, and is the only row of the second.
    nextDay["clock_offset"] = 3 * 3600;
    events.push_back(nextDay);
    ASSERT_EQ(Send(EventsUpload(events)).status, 200);

    // The first column is as wide as its longest entry plus two spaces: MainMenu makes it 10
    // characters here, while in the next report the heading itself is the longest and makes it 7.
    EXPECT_EQ(Report("2024-03-10"),
              "kit-server: progression events on 2024-03-10 (UTC)\n"
              "level     starts  completes  fails\n"
              "2         3       1          2\n"
              "10        2       1          0\n"
              "MainMenu  1       0          0\n");
    EXPECT_EQ(Report("2024-03-11"),
              "kit-server: progression events on 2024-03-11 (UTC)\n"
              "level  starts  completes  fails\n"
              "2      1       0          0\n");
    // A day without events still exits with 0 and prints the headings, followed by (none) in place
    // of rows.
    EXPECT_EQ(Report("2024-03-12"),
              "kit-server: progression events on 2024-03-12 (UTC)\n"
              "level  starts  completes  fails\n"
              "(none)\n");
}

// Runs every test above once for each storage backend, with the backend's name in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, CollectorProcessTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL), BackendName);

}  // namespace
}  // namespace server_test
