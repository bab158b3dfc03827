// The analytics uploader against the real kit-server on 127.0.0.1: events arrive once and
// leave the queue only then, a server that is down or refusing keeps them, and a restarted
// game sends what it had with the ids it had. The frames run on the virtual clock with the
// game paused, as uploads run on the unscaled clock; every wait is a bounded loop of frames.

#include "platform/services/AnalyticsUploader.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <compare>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Frame.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "platform/net/HttpClient.h"
#include "platform/services/Analytics.h"
#include "server/support/KitServerProcess.h"
#include "support/TempDataFolder.h"
#include "support/TempFolder.h"

namespace platform::test {
namespace {

namespace fs = std::filesystem;
using State = AnalyticsUploader::State;

constexpr const char* kGameKey = "ga-upload-1";
constexpr const char* kSecret = "gs-upload-1-Hk4w";

// SetUp imports this project. The Google keys must be the same texts as kGameKey and kSecret. The
// Apple entry has a game key but no secret key; the refusal test uses it to reach State::Disabled.
constexpr const char* kData = R"json({
  "Projects": [ {
    "ProjectId": 1042, "Name": "Cellblock Shift", "Signature": "sig-1042",
    "Brand": "Quorlane", "Category": "Simulation",
    "Platforms": {
      "Google": { "StoreLink": "https://store.example/g",
                  "AdIds": { "GAGameKey": "ga-upload-1", "GASecretKey": "gs-upload-1-Hk4w" } },
      "Apple": { "StoreLink": "https://store.example/a", "AdIds": { "GAGameKey": "ga-upload-off" } }
    } } ]
})json";

// The defaulted comparison orders by session, then by id, and brings equality with it; std::set
// needs the first and EXPECT_EQ the second.
struct StoredEvent {
    std::string session;
    std::int64_t id;
    auto operator<=>(const StoredEvent&) const = default;
};

class AnalyticsUploaderTest : public ::testing::Test {
protected:
    // The server program runs to its end once to import the project into the database file; the
    // servers that the tests start later use that same file. A fatal failure here makes GoogleTest
    // skip the test body, while TearDown still runs.
    void SetUp() override {
        database_ = scratch_.Path() / "kit.db";
        const fs::path data = scratch_.Path() / "data.json";
        // The temporary stream is closed at the end of this statement, so the text is written out
        // before the importer reads it.
        std::ofstream(data) << kData;
        KitServerProcess::Outcome imported = KitServerProcess::Run(
            KIT_SERVER_PROGRAM,
            {"--db", "sqlite:" + database_.string(), "--import", data.string()});
        ASSERT_EQ(imported.exitCode, 0) << imported.standardError;
        // A paused game: uploads must not wait for game time.
        Time::SetTimeScale(0.0f);
    }

    // Analytics, the uploader, the HTTP client and the time scale are shared by the whole process,
    // so what a test leaves in them would reach the next one. The server and the folders are
    // members and outlast this method.
    void TearDown() override {
        Analytics::Reset();
        AnalyticsUploader::Reset();
        HttpClient::Shutdown();
        Time::SetTimeScale(1.0f);
    }

    void StartServer(const std::vector<std::string>& extra = {}, int port = 0) {
        // Destroys the old process object before the new one is made. Without this, the assignment
        // at the end would start the new server while the old object still existed.
        server_.reset();
        std::vector<std::string> arguments = {
            "--db",         "sqlite:" + database_.string(),
            "--port",       std::to_string(port),
            "--threads",    "4",
            "--access-log", (scratch_.Path() / "access.log").string()};
        // "--rate-limit 0" is added unless the test brings its own limit, so the option is passed
        // once.
        bool limited = false;
        for (const std::string& option : extra) limited = limited || option == "--rate-limit";
        if (!limited) arguments.insert(arguments.end(), {"--rate-limit", "0"});
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        server_ = std::make_unique<KitServerProcess>(KIT_SERVER_PROGRAM, arguments);
    }

    std::string Collector() const { return "http://127.0.0.1:" + std::to_string(server_->Port()); }

    // Steps frames (sleeping a little between them, so the server has real time to answer)
    // until `done` holds or the frames run out; says which.
    static bool StepUntil(const std::function<bool()>& done, int frames = 6000) {
        // done is checked after each frame, so at least one frame runs. The default 6000 frames
        // make 100 seconds of frame time at 1/60 each, and at least 6 seconds of real time if done
        // never holds.
        for (int i = 0; i < frames; ++i) {
            Frame::Run(1.0f / 60.0f);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    static void StepFor(int frames) {
        StepUntil([] { return false; }, frames);
    }

    // Queue() is null after Reset, which counts here as nothing queued. Waiting for 0 therefore
    // proves an upload only when Analytics is started and events have been added.
    static std::size_t Queued() { return Analytics::Queue() ? Analytics::Queue()->Size() : 0; }

    static void AddEvents(int count, const std::string& level = "3") {
        for (int i = 0; i < count; ++i) {
            ASSERT_NE(
                Analytics::AddProgressionEvent(
                    i % 2 == 0 ? ProgressionStatus::Start : ProgressionStatus::Complete, level),
                0u);
        }
    }

    // What the collector stored, read from its database behind its back.
    std::vector<StoredEvent> Stored() const {
        sqlite3* db = nullptr;
        std::vector<StoredEvent> events;
        if (sqlite3_open_v2(database_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << database_;
            // SQLite can hand out a connection even when opening fails, and it has to be closed
            // all the same; closing null does nothing.
            sqlite3_close(db);
            return events;
        }
        sqlite3_stmt* statement = nullptr;
        const char* sql = "SELECT session_id, sequence_id FROM analytics_events ORDER BY 1, 2";
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                // The text pointer is valid only until the next step, so it is copied into the
                // string at once.
                events.push_back({reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                                  sqlite3_column_int64(statement, 1)});
            }
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return events;
    }

    support::TempDataFolder data_;
    TempFolder scratch_;
    fs::path database_;
    // Declared last and so destroyed first: the server object goes before scratch_, whose folder
    // holds its database and access log.
    std::unique_ptr<KitServerProcess> server_;
};

TEST_F(AnalyticsUploaderTest, EventsArriveOnceAndLeaveTheQueueOnlyThen) {
    StartServer();
    ASSERT_TRUE(Analytics::Start(kGameKey, kSecret));
    AddEvents(3);
    ASSERT_NE(
        Analytics::AddAdEvent(AdAction::Show, AdType::OfferWall, "vantoradnativevideo", "Jail Run"),
        0u);
    // Nothing goes anywhere without a collector address.
    StepFor(400);
    EXPECT_EQ(AnalyticsUploader::CurrentState(), State::Idle);
    EXPECT_EQ(Queued(), 4u);

    // The added slash checks that an address ending in one works too; the other tests pass it
    // without.
    Analytics::SetCollector(Collector() + "/");
    ASSERT_TRUE(StepUntil([] { return Queued() == 0; })) << server_->StandardError();
    EXPECT_EQ(AnalyticsUploader::CurrentState(), State::Uploading);
    std::vector<StoredEvent> stored = Stored();
    ASSERT_EQ(stored.size(), 4u);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i].session, Analytics::SessionId());
        EXPECT_EQ(stored[i].id, static_cast<std::int64_t>(i + 1));
    }

    // Later events follow in the next batch.
    AddEvents(2);
    ASSERT_TRUE(StepUntil([] { return Queued() == 0; }));
    EXPECT_EQ(Stored().size(), 6u);
}

TEST_F(AnalyticsUploaderTest, AServerThatIsDownKeepsTheEventsAndTheyGoWhenItIsBack) {
    StartServer();
    // The server runs first just to obtain a port. The second StartServer takes the same port
    // again, so the collector address set in between stays right.
    const int port = server_->Port();
    ASSERT_EQ(server_->Stop(), 0);
    ASSERT_TRUE(Analytics::Start(kGameKey, kSecret));
    AddEvents(5);
    Analytics::SetCollector("http://127.0.0.1:" + std::to_string(port));
    // Two failures mean that at least one retry took place. The count falls back to 0 after a
    // success, as checked at the end.
    ASSERT_TRUE(StepUntil([] { return AnalyticsUploader::Failures() >= 2; }));
    EXPECT_EQ(Queued(), 5u);

    StartServer({}, port);
    ASSERT_TRUE(StepUntil([] { return Queued() == 0; })) << AnalyticsUploader::Failures();
    EXPECT_EQ(Stored().size(), 5u);
    EXPECT_EQ(AnalyticsUploader::Failures(), 0);
}

TEST_F(AnalyticsUploaderTest, ARefusalStopsTheUploadsOnceAndKeepsTheEvents) {
    struct Case {
        const char* name;
        const char* gameKey;
        const char* secret;
        State endsIn;
    };
    const Case cases[] = {
        {"wrong secret (401)", kGameKey, "not-the-secret", State::Stopped},
        {"unknown game key (404)", "ga-nobody", kSecret, State::Stopped},
        {"collection switched off", "ga-upload-off", "", State::Disabled},
    };
    StartServer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own capture, so its count of "uploads stopped" lines starts from zero.
        ScopedLogCapture log;
        ASSERT_TRUE(Analytics::Start(c.gameKey, c.secret));
        AddEvents(3);
        Analytics::SetCollector(Collector());
        ASSERT_TRUE(StepUntil([&] { return AnalyticsUploader::CurrentState() == c.endsIn; }));
        StepFor(600);  // ten seconds more: nothing is tried again
        EXPECT_EQ(AnalyticsUploader::CurrentState(), c.endsIn);
        EXPECT_EQ(Queued(), 3u);
        int stops = 0;
        for (const LogLine& line : log->Lines())
            stops += line.text.find("uploads stopped") != std::string::npos ? 1 : 0;
        EXPECT_EQ(stops, 1) << "logged once";
        Analytics::Reset();
        AnalyticsUploader::Reset();
        // The three refused events are still in this file. Left there, they would be loaded by the
        // next case, which would then count 6 queued events and not 3.
        fs::remove(data_.Path() / Analytics::kQueueFile);
    }
    EXPECT_TRUE(Stored().empty());
}

TEST_F(AnalyticsUploaderTest, ARestartedGameSendsWhatItHadWithTheIdsItHad) {
    StartServer();
    ASSERT_TRUE(Analytics::Start(kGameKey, kSecret));
    AddEvents(2);
    const std::string firstSession = Analytics::SessionId();
    Analytics::SetCollector(Collector());
    ASSERT_TRUE(StepUntil([] { return Queued() == 0; }));
    AddEvents(2);  // ids 3 and 4, still queued when the game closes

    Analytics::Reset();
    AnalyticsUploader::Reset();
    ASSERT_TRUE(Analytics::Start(kGameKey, kSecret));
    EXPECT_EQ(Queued(), 2u);
    AddEvents(1);  // id 5, in the new session
    Analytics::SetCollector(Collector());
    ASSERT_TRUE(StepUntil([] { return Queued() == 0; }));

    // A set makes the comparison independent of how the two session ids happen to sort, but it
    // also hides duplicates; the count at the end catches an event stored twice.
    std::set<StoredEvent> stored;
    for (const StoredEvent& e : Stored()) stored.insert(e);
    const std::set<StoredEvent> expected = {{firstSession, 1},
                                            {firstSession, 2},
                                            {firstSession, 3},
                                            {firstSession, 4},
                                            {Analytics::SessionId(), 5}};
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(Stored().size(), 5u);
}

TEST_F(AnalyticsUploaderTest, ABatchTooLargeForTheServerIsSplit) {
    // Random placements do not compress: 100 events make well over the 1 KiB the server
    // takes, a few of them well under.
    StartServer({"--max-request-bytes", "1024"});
    ASSERT_TRUE(Analytics::Start(kGameKey, kSecret));
    // The fixed seed gives the same placements on every run. Each of the 40 characters carries 4
    // random bits, or 20 bytes per event, so 100 events need about 2000 bytes however well they
    // are packed, against a limit of 1024.
    std::mt19937 random(11);
    for (int i = 0; i < 100; ++i) {
        std::string placement;
        for (int k = 0; k < 40; ++k) placement += "0123456789abcdef"[random() % 16];
        ASSERT_NE(
            Analytics::AddAdEvent(AdAction::Show, AdType::Banner, "vantoradbanner", placement), 0u);
    }
    Analytics::SetCollector(Collector());
    ASSERT_TRUE(StepUntil([] { return Queued() == 0; })) << AnalyticsUploader::BatchEvents();
    EXPECT_LT(AnalyticsUploader::BatchEvents(), AnalyticsUploader::kBatchEvents);
    EXPECT_EQ(Stored().size(), 100u);
}

TEST_F(AnalyticsUploaderTest, ARateLimitedUploadWaitsAndGoesOn) {
    // Two requests at once, then one a second: of init and six full batches sent back to
    // back, some meet 429 with Retry-After.
    StartServer({"--rate-limit", "1"});
    ASSERT_TRUE(Analytics::Start(kGameKey, kSecret));
    AddEvents(600);
    Analytics::SetCollector(Collector());
    int mostFailures = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            // A success sets Failures() back to 0, so a look at the end would miss the failures on
            // the way; the peak is recorded after each frame.
            mostFailures = std::max(mostFailures, AnalyticsUploader::Failures());
            return Queued() == 0;
        },
        30000));
    EXPECT_GE(mostFailures, 1);
    EXPECT_EQ(Stored().size(), 600u);
}

}  // namespace
}  // namespace platform::test
