// The collector's storage on both backends: the game key's secret from the same project
// platform, batches stored once and all or nothing, events kept across an import, and the
// report's counts per day and level.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SampleData.h"
#include "StoreBackends.h"

namespace server {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the tests below once for each type in Backends. The base class depends on the template
// parameter, so inherited members such as store must be reached through this->, or the names are
// not found.
template <typename Backend>
class AnalyticsStoreTest : public BackendTest<Backend> {
protected:
    void SetUp() override {
        BackendTest<Backend>::SetUp();
        // A fatal assertion in the base SetUp ends just that function, so without this check the
        // lines below would go on to use a store that may not have been set up.
        if (this->HasFatalFailure()) return;
        this->store->Migrate();
        DataSet data = SampleData();
        // 1042 collects on Google (the sample's keys); its Apple record gets a game key but no
        // secret; 2001 a secret without a game key.
        data.adIds.push_back({1042, "Apple", "GAGameKey", "ga-1042-apple"});
        data.adIds.push_back({2001, "Google", "GASecretKey", "gs-2001"});
        this->store->Import(data);
    }
};
TYPED_TEST_SUITE(AnalyticsStoreTest, Backends, BackendNames);

// Builds a progression event of game key ga-1042 that differs from its siblings just in the
// arguments. Game key, session and id together tell events apart, so a test that wants a repeat
// must keep all three the same.
AnalyticsEventRecord Event(std::int64_t id, const std::string& status, const std::string& level,
                           const std::string& day = "2027-01-02",
                           const std::string& session = "s1") {
    AnalyticsEventRecord e;
    e.gameKey = "ga-1042";
    e.sessionId = session;
    e.sequenceId = id;
    e.projectId = 1042;
    e.platform = "Google";
    e.category = "progression";
    e.clientTime = day + "T10:00:00.000Z";
    e.eventDay = day;
    // The receipt time stays the same whatever the day is, so an event counted under 2027-01-03
    // got there by its own day and not by when it arrived.
    e.receivedAt = 1798880000;
    e.status = status;
    e.progression1 = level;
    return e;
}

// Writes a count as level, starts/completes/fails, so "7 2/1/1" means level 7 with two starts, one
// complete and one fail.
std::string Line(const ProgressionCount& c) {
    return c.level + " " + std::to_string(c.starts) + "/" + std::to_string(c.completes) + "/" +
           std::to_string(c.fails);
}

std::vector<std::string> Lines(const std::vector<ProgressionCount>& counts) {
    std::vector<std::string> lines;
    for (const ProgressionCount& c : counts) lines.push_back(Line(c));
    return lines;
}

TYPED_TEST(AnalyticsStoreTest, AGameKeyFindsTheSecretOfItsOwnProjectPlatform) {
    std::optional<AnalyticsKeyRecord> google = this->store->FindAnalyticsKey("ga-1042");
    ASSERT_TRUE(google.has_value());
    EXPECT_EQ(google->projectId, 1042);
    EXPECT_EQ(google->platform, "Google");
    EXPECT_EQ(google->secretKey, "gs-1042");

    std::optional<AnalyticsKeyRecord> apple = this->store->FindAnalyticsKey("ga-1042-apple");
    ASSERT_TRUE(apple.has_value());
    EXPECT_EQ(apple->platform, "Apple");
    EXPECT_EQ(apple->secretKey, "") << "the Google secret belongs to another platform";

    // A secret, another id, an unknown key, an empty key and one with a byte that is not UTF-8
    // must each give an empty result. A throw would fail the test as well.
    for (const char* notAGameKey : {"gs-1042", "is-1042", "ga-nobody", "", "ga-1042\xff"}) {
        EXPECT_FALSE(this->store->FindAnalyticsKey(notAGameKey).has_value()) << notAGameKey;
    }
}

TYPED_TEST(AnalyticsStoreTest, ABatchIsStoredOnceAndRepeatsChangeNothing) {
    AnalyticsBatchOutcome first =
        this->store->AddAnalyticsEvents({Event(1, "Start", "1"), Event(2, "Complete", "1")});
    EXPECT_EQ(first.stored, 2);
    EXPECT_EQ(first.repeated, 0);

    // Repeated ids, one of them twice in the batch, and a new one; the repeat's other fields
    // do not replace what is stored.
    AnalyticsBatchOutcome second = this->store->AddAnalyticsEvents(
        {Event(2, "Fail", "1"), Event(3, "Start", "2"), Event(3, "Start", "2")});
    // Id 2 is already stored and the second id 3 repeats the first one, which leaves one stored
    // and two repeated.
    EXPECT_EQ(second.stored, 1);
    EXPECT_EQ(second.repeated, 2);
    EXPECT_EQ(this->store->CountAnalyticsEvents("ga-1042"), 3);
    // Level 1 still shows a complete and no fail, so the repeat of id 2 with status Fail left the
    // stored row alone.
    EXPECT_THAT(Lines(this->store->ProgressionCounts("2027-01-02")),
                ElementsAre("1 1/1/0", "2 1/0/0"));

    // Another session's id 1 is another event; another game key's too.
    AnalyticsEventRecord otherSession = Event(1, "Start", "1", "2027-01-02", "s2");
    AnalyticsEventRecord otherGame = Event(1, "Start", "1");
    otherGame.gameKey = "ga-other";
    EXPECT_EQ(this->store->AddAnalyticsEvents({otherSession, otherGame}).stored, 2);
    EXPECT_EQ(this->store->CountAnalyticsEvents("ga-1042"), 4);
    EXPECT_EQ(this->store->CountAnalyticsEvents("ga-other"), 1);
}

TYPED_TEST(AnalyticsStoreTest, ABatchWithATextTheDatabaseCannotHoldStoresNothing) {
    // The explicit length of 6 keeps the NUL inside the text; built from the literal alone, the
    // string would end at "le".
    AnalyticsEventRecord broken = Event(2, "Start", std::string("le\0vel", 6));
    EXPECT_THROW(this->store->AddAnalyticsEvents({Event(1, "Start", "1"), broken}), StoreError);
    // The byte c3 opens a two-byte UTF-8 sequence, but 28 cannot continue one.
    AnalyticsEventRecord notUtf8 = Event(3, "Start", "\xc3\x28");
    EXPECT_THROW(this->store->AddAnalyticsEvents({Event(1, "Start", "1"), notUtf8}), StoreError);
    // In both batches a good event comes before the faulty one, so a count of 0 proves that the
    // good one was rolled back too.
    EXPECT_EQ(this->store->CountAnalyticsEvents("ga-1042"), 0);
}

TYPED_TEST(AnalyticsStoreTest, CountsArePerDayAndFirstProgressionAndSkipAdEvents) {
    AnalyticsEventRecord ad = Event(9, "", "");
    ad.category = "ad";
    ad.status.clear();
    ad.progression1.clear();
    ad.adAction = "Show";
    ad.adType = "Banner";
    ad.sdkName = "vantoradbanner";
    ad.placement = "Jail Run";
    AnalyticsEventRecord withLaterProgressions = Event(5, "Fail", "7");
    withLaterProgressions.progression2 = "wave 2";
    this->store->AddAnalyticsEvents({Event(1, "Start", "7"), Event(2, "Start", "7"),
                                     Event(3, "Complete", "7"), Event(4, "Start", "MainMenu"),
                                     withLaterProgressions, Event(6, "Start", "7", "2027-01-03"),
                                     ad});
    // Ids 1 and 2 are the starts of level 7, id 3 its complete and id 5 its fail. A second
    // progression does not split the level, and the ad event adds no line although it falls on the
    // same day.
    EXPECT_THAT(Lines(this->store->ProgressionCounts("2027-01-02")),
                ElementsAre("7 2/1/1", "MainMenu 1/0/0"));
    EXPECT_THAT(Lines(this->store->ProgressionCounts("2027-01-03")), ElementsAre("7 1/0/0"));
    EXPECT_THAT(this->store->ProgressionCounts("2027-01-04"), IsEmpty());
    // The quote must stay part of the day's value; if it closed an SQL literal, the OR would match
    // rows of other days.
    EXPECT_THAT(this->store->ProgressionCounts("2027-01-02' OR '1'='1"), IsEmpty());
}

TYPED_TEST(AnalyticsStoreTest, CollectedEventsOutliveAnImportOfTheProjects) {
    this->store->AddAnalyticsEvents({Event(1, "Start", "1")});
    this->store->Import(OtherData());
    // The key is gone because the import replaced the projects, while the event stored under it is
    // still counted. Events must therefore not depend on a project row that an import can remove.
    EXPECT_FALSE(this->store->FindAnalyticsKey("ga-1042").has_value());
    EXPECT_EQ(this->store->CountAnalyticsEvents("ga-1042"), 1);
}

}  // namespace
}  // namespace server
