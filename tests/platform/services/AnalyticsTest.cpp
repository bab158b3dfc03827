/*
 * Drives the static Analytics calls through starting, adding events and resetting, and checks both
 * their return values and what ends up in the queue file in a temporary data folder. An accepted
 * event returns its id and a refused one returns 0, so the id of the next good event also shows
 * that refusals used up none. Reset clears the state in memory but leaves the file, and a
 * following Start picks its events up again; two tests use that pair to stand for a restart of the
 * game.
 */
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/LogCapture.h"
#include "platform/io/Json.h"
#include "platform/io/Storage.h"
#include "support/TempDataFolder.h"

namespace platform::test {
namespace {

// `text` against `shape`, where '9' stands for any digit, 'f' for a lower-case hex digit and
// anything else for itself. (std::regex trips g++ 12's warnings in the sanitized build.)
bool HasShape(std::string_view text, std::string_view shape) {
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        // The condition is true on a mismatch. Because '9' and 'f' are wildcards, a shape cannot
        // demand those two characters literally.
        if (shape[i] == '9'   ? !digit
            : shape[i] == 'f' ? !(digit || (c >= 'a' && c <= 'f'))
                              : c != shape[i])
            return false;
    }
    return true;
}

class AnalyticsTest : public ::testing::Test {
protected:
    static constexpr const char* kSecret = "5ecret-0f-the-game-never-stored";

    std::filesystem::path QueuePath() const { return folder_.Path() / Analytics::kQueueFile; }
    std::string FileText() const { return Storage::ReadText(QueuePath()).value_or(""); }

    // The file's event lines as JSON, header left out.
    std::vector<nlohmann::json> FileEvents() const {
        std::vector<nlohmann::json> events;
        const std::string text = FileText();
        // Skips the header. For a missing file the text is empty, find gives npos, and npos + 1
        // wraps to 0, so the loop does not run and the list is empty.
        std::size_t start = text.find('\n') + 1;
        while (start < text.size()) {
            std::size_t end = std::min(text.find('\n', start), text.size());
            nlohmann::json event;
            EXPECT_TRUE(ParseJson(text.substr(start, end - start), event).Ok());
            events.push_back(event);
            start = end + 1;
        }
        return events;
    }

    support::TempDataFolder folder_;
    ScopedLogCapture log_;
};

// The three warnings are one each for the early progression event, the refused Start and the early
// ad event. The refused second Start must leave the first game key in place.
TEST_F(AnalyticsTest, EventsBeforeAStartWithAGameKeyAreDropped) {
    EXPECT_EQ(Analytics::AddProgressionEvent(ProgressionStatus::Start, "1"), 0u);
    EXPECT_FALSE(Analytics::Start("", kSecret));
    EXPECT_TRUE(log_->Contains("without a game key"));
    EXPECT_EQ(Analytics::AddAdEvent(AdAction::Show, AdType::Banner, "testnet", "menu"), 0u);
    EXPECT_EQ(log_->Count(LogLevel::Warning), 3);
    EXPECT_TRUE(Analytics::Queued().empty());
    EXPECT_FALSE(Storage::Exists(QueuePath())) << "nothing to keep before a start";

    ASSERT_TRUE(Analytics::Start("game-key", kSecret));
    EXPECT_FALSE(Analytics::Start("other-key", "")) << "a second start";
    EXPECT_EQ(Analytics::GameKey(), "game-key");
    EXPECT_EQ(Analytics::AddProgressionEvent(ProgressionStatus::Start, "1"), 1u);
    EXPECT_EQ(Analytics::Queue()->Size(), 1u);
}

TEST_F(AnalyticsTest, EventsAreStampedAndKeptWithTheirFields) {
    ASSERT_TRUE(Analytics::Start("game-key", kSecret));
    const std::time_t before = std::time(nullptr);
    Analytics::AddProgressionEvent(ProgressionStatus::Complete, "1", "boss", "hard");
    Analytics::AddAdEvent(AdAction::Clicked, AdType::Interstitial, "testnet", "level_end");
    const std::time_t after = std::time(nullptr);

    std::vector<nlohmann::json> events = FileEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["Category"], "progression");
    // Comparing parsed objects ignores the order of the keys but fails on a missing or an extra
    // field.
    EXPECT_EQ(events[0]["Fields"], nlohmann::json::parse(R"({"Status":"Complete",
        "Progression1":"1","Progression2":"boss","Progression3":"hard"})"));
    EXPECT_EQ(events[1]["Category"], "ad");
    EXPECT_EQ(events[1]["Fields"], nlohmann::json::parse(R"({"Action":"Clicked",
        "AdType":"Interstitial","SdkName":"testnet","Placement":"level_end"})"));

    for (const nlohmann::json& event : events) {
        EXPECT_EQ(event["Session"], Analytics::SessionId());
        const std::string time = event["Time"];
        ASSERT_TRUE(HasShape(time, "9999-99-99T99:99:99.999Z")) << time;
        std::tm utc{};
        // The format ends at the seconds, so strptime leaves the milliseconds and the Z unread.
        // timegm then takes the result as UTC, where mktime would apply the local time zone.
        // Dropping the fraction does no harm, as before and after are whole seconds too.
        ASSERT_NE(::strptime(time.c_str(), "%Y-%m-%dT%H:%M:%S", &utc), nullptr);
        const std::time_t stamped = ::timegm(&utc);
        EXPECT_GE(stamped, before) << "not UTC from the system clock";
        EXPECT_LE(stamped, after) << "not UTC from the system clock";
    }
    EXPECT_TRUE(HasShape(Analytics::SessionId(), std::string(32, 'f'))) << Analytics::SessionId();

    std::vector<std::string> listed = Analytics::Queued();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_NE(listed[0].find("#1 "), std::string::npos) << listed[0];
    EXPECT_NE(listed[0].find("Progression2=boss"), std::string::npos) << listed[0];
    EXPECT_NE(listed[1].find("ad Action=Clicked AdType=Interstitial"), std::string::npos)
        << listed[1];
}

struct BadProgression {
    std::string p1, p2, p3;
};

TEST_F(AnalyticsTest, ProgressionsWithGapsOrOverlongTextsAreRefused) {
    ASSERT_TRUE(Analytics::Start("game-key", kSecret));
    const std::string tooLong(Analytics::kMaxFieldLength + 1, 'x');
    // In turn: no first part, a second without a first, a third without a second, and a text one
    // character too long in the first and in the last place.
    for (const BadProgression& bad : std::vector<BadProgression>{
             {"", "", ""}, {"", "2", ""}, {"1", "", "3"}, {tooLong, "", ""}, {"1", "2", tooLong}}) {
        SCOPED_TRACE(bad.p1 + "/" + bad.p2 + "/" + bad.p3);
        // Without this the warnings of earlier cases would add up and the count of 1 would fail
        // from the second case on.
        log_->Clear();
        EXPECT_EQ(Analytics::AddProgressionEvent(ProgressionStatus::Fail, bad.p1, bad.p2, bad.p3),
                  0u);
        EXPECT_EQ(log_->Count(LogLevel::Warning), 1);
    }
    EXPECT_EQ(Analytics::AddAdEvent(AdAction::Show, AdType::Banner, tooLong, "menu"), 0u);
    EXPECT_EQ(Analytics::Queue()->Size(), 0u);
    // Exactly kMaxFieldLength characters are still accepted, and the id is 1 after six refusals.
    EXPECT_EQ(Analytics::AddProgressionEvent(ProgressionStatus::Fail,
                                             std::string(Analytics::kMaxFieldLength, 'x')),
              1u);
}

// Resets and starts again before looking, so that reopening an existing queue file is covered as
// well as writing a new one. The search takes in every regular file under the data folder, not
// just the queue's, and every captured log line.
TEST_F(AnalyticsTest, SecretKeyStaysInMemory) {
    ASSERT_TRUE(Analytics::Start("game-key", kSecret));
    EXPECT_EQ(Analytics::SecretKey(), kSecret);
    Analytics::AddProgressionEvent(ProgressionStatus::Start, "1");
    Analytics::AddAdEvent(AdAction::Show, AdType::RewardedVideo, "testnet", "revive");
    Analytics::Reset();
    ASSERT_TRUE(Analytics::Start("game-key", kSecret));
    Analytics::AddProgressionEvent(ProgressionStatus::Fail, "1");

    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path())) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(Storage::ReadText(entry.path()).value_or("").find(kSecret), std::string::npos)
            << entry.path();
    }
    for (const LogLine& line : log_->Lines())
        EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
}

TEST_F(AnalyticsTest, EventsOutliveARestartAndEachStartIsANewSession) {
    ASSERT_TRUE(Analytics::Start("game-key", kSecret));
    Analytics::AddProgressionEvent(ProgressionStatus::Start, "1");
    const std::string firstSession = Analytics::SessionId();
    Analytics::Reset();
    EXPECT_FALSE(Analytics::IsStarted());
    EXPECT_EQ(Analytics::Queue(), nullptr);
    EXPECT_TRUE(Analytics::SecretKey().empty());

    ASSERT_TRUE(Analytics::Start("game-key", kSecret));
    EXPECT_NE(Analytics::SessionId(), firstSession);
    EXPECT_EQ(Analytics::AddProgressionEvent(ProgressionStatus::Complete, "1"), 2u);
    std::vector<AnalyticsEvent> queued = Analytics::Queue()->Peek(10);
    ASSERT_EQ(queued.size(), 2u);
    // The first event keeps the session it was recorded in, so the session id has to be stored
    // with the event and not filled in when the queue is read.
    EXPECT_EQ(queued[0].sessionId, firstSession);
    EXPECT_EQ(queued[1].sessionId, Analytics::SessionId());
}

}  // namespace
}  // namespace platform::test
