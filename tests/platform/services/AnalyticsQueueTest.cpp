/*
 * Tests the on-disk event queue, chiefly by writing through one AnalyticsQueue, letting it go out
 * of scope and opening another on the same path, so that what the second one reports has to come
 * from the file. In between, a test may damage or shorten the file as a crash would. The fixture
 * supplies a temporary folder and a log capture for counting warnings. Ids are the main evidence:
 * they start at 1, grow by one with each accepted event, and carry on from there after a drop, an
 * acknowledgement or a reopening.
 */
#include "platform/services/AnalyticsQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/LogCapture.h"
#include "platform/io/Json.h"
#include "platform/io/Storage.h"
#include "support/TempDataFolder.h"

namespace platform::test {
namespace {

class AnalyticsQueueTest : public ::testing::Test {
protected:
    std::filesystem::path Path() const { return folder_.Path() / "analytics" / "events.jsonl"; }

    // The id stays 0 here, as Append returns the real one. Progression1 must stay last in the
    // list: the capacity test reads the level through fields.back().
    static AnalyticsEvent Event(std::string level, std::string status = "Start") {
        return {0,
                "2027-01-02T10:00:00.000Z",
                "session-a",
                "progression",
                {{"Status", std::move(status)}, {"Progression1", std::move(level)}}};
    }

    static std::vector<std::uint64_t> Ids(const AnalyticsQueue& queue) {
        std::vector<std::uint64_t> ids;
        for (const AnalyticsEvent& event : queue.Peek(queue.Size())) ids.push_back(event.id);
        return ids;
    }

    static std::vector<std::uint64_t> Range(std::uint64_t first, std::uint64_t last) {
        std::vector<std::uint64_t> ids;
        for (std::uint64_t id = first; id <= last; ++id) ids.push_back(id);
        return ids;
    }

    // A missing file yields text that is not JSON and has no newline at its end, so
    // ExpectFileIntact fails on it and prints the word.
    std::string FileText() const { return Storage::ReadText(Path()).value_or("<missing>"); }

    // Every line of the file whole and JSON: what a reader after a crash must be able to use.
    void ExpectFileIntact() const {
        const std::string text = FileText();
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n') << text;
        std::size_t start = 0;
        while (start < text.size()) {
            // find gives npos when the last line has no newline; min turns that into the end of
            // the text, and the loop then ends because start moves past it.
            std::size_t end = std::min(text.find('\n', start), text.size());
            nlohmann::json line;
            EXPECT_TRUE(ParseJson(text.substr(start, end - start), line).Ok())
                << text.substr(start, end - start);
            start = end + 1;
        }
    }

    void AppendRaw(const std::string& bytes) const {
        ASSERT_TRUE(Storage::WriteText(Path(), FileText() + bytes));
    }

    support::TempDataFolder folder_;
    ScopedLogCapture log_;
};

TEST_F(AnalyticsQueueTest, EventsComeBackInOrderAfterReopenAndIdsKeepGrowing) {
    std::vector<AnalyticsEvent> appended;
    {
        AnalyticsQueue queue(Path());
        EXPECT_EQ(queue.Size(), 0u);
        // The third level holds quotes and a line break. Written raw, the break would split the
        // event over two lines of a file that is read line by line.
        for (const char* level : {"1", "2", "tricky \"quoted\"\nline"}) {
            AnalyticsEvent event = Event(level);
            event.id = queue.Append(event);
            appended.push_back(event);
        }
    }
    EXPECT_EQ(appended.back().id, 3u);
    ExpectFileIntact();

    AnalyticsQueue reopened(Path());
    EXPECT_EQ(reopened.Peek(10), appended);
    EXPECT_EQ(reopened.Append(Event("4")), 4u);
    EXPECT_EQ(log_->Count(LogLevel::Warning), 0);
}

struct DamagedTail {
    const char* name;
    std::string tail;  // written after two good events
};

void PrintTo(const DamagedTail& tail, std::ostream* out) {
    *out << tail.name;
}

class AnalyticsQueueDamageTest : public AnalyticsQueueTest,
                                 public ::testing::WithParamInterface<DamagedTail> {};

// The first reopening must keep ids 1 and 2, warn once and hand out 3 next, even where the tail
// itself claimed id 3. The second must be silent, which shows that the damage was removed from the
// file and not just skipped in memory.
TEST_P(AnalyticsQueueDamageTest, DamagedLastLineIsDroppedWithWarningAndFileRepaired) {
    {
        AnalyticsQueue queue(Path());
        queue.Append(Event("1"));
        queue.Append(Event("2"));
    }
    AppendRaw(GetParam().tail);

    {
        AnalyticsQueue repaired(Path());
        EXPECT_EQ(Ids(repaired), (std::vector<std::uint64_t>{1, 2}));
        EXPECT_EQ(log_->Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log_->Contains("dropping line")) << GetParam().name;
        // Checked before the next Append, so the repair has to happen on opening and not as a side
        // effect of a later write.
        ExpectFileIntact();
        EXPECT_EQ(repaired.Append(Event("3")), 3u);
    }
    log_->Clear();
    AnalyticsQueue again(Path());
    EXPECT_EQ(Ids(again), (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_EQ(log_->Count(LogLevel::Warning), 0) << "the repair did not stick";
}

// The first two tails lack a newline. The second of them is a complete, parseable event and is
// still dropped, so the newline is what marks a line as finished. The other three end in a newline
// and fail on content, the last because its Id 2 follows an event that already has 2.
INSTANTIATE_TEST_SUITE_P(
    Tails, AnalyticsQueueDamageTest,
    ::testing::Values(DamagedTail{"cut inside the line", R"({"Id":3,"Time":"2027-01-)"},
                      DamagedTail{
                          "whole object without its newline",
                          R"({"Id":3,"Time":"t","Session":"s","Category":"ad","Fields":{}})"},
                      DamagedTail{"not JSON", "\x01\x02garbage\n"},
                      DamagedTail{"JSON but not an event", R"({"Id":"3","Fields":[]})"
                                                           "\n"},
                      DamagedTail{"an id that does not grow",
                                  R"({"Id":2,"Time":"t","Session":"s","Category":"ad","Fields":{}})"
                                  "\n"}),
    [](const ::testing::TestParamInfo<DamagedTail>& tail) {
        // GoogleTest does not accept spaces in parameter names, so "not JSON" becomes "notJSON".
        // The names must still differ from each other after the stripping.
        std::string name;
        for (char c : std::string(tail.param.name))
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        return name;
    });

// A crash while the last event was written leaves any prefix of its line; each must read back
// as the events before it, and the queue must go on from there.
TEST_F(AnalyticsQueueTest, CrashAtAnyByteOfAnAppendLosesOnlyThatEvent) {
    {
        AnalyticsQueue queue(Path());
        queue.Append(Event("1"));
        queue.Append(Event("2"));
    }
    const std::string before = FileText();
    {
        AnalyticsQueue queue(Path());
        queue.Append(Event("3", "Complete"));
    }
    const std::string after = FileText();
    ASSERT_GT(after.size(), before.size());

    // cut is the number of bytes kept. The first round keeps nothing of the third line, the last
    // keeps all but its final byte, the newline.
    for (std::size_t cut = before.size(); cut < after.size(); ++cut) {
        SCOPED_TRACE("file cut at byte " + std::to_string(cut));
        ASSERT_TRUE(Storage::WriteText(Path(), after.substr(0, cut)));
        {
            AnalyticsQueue queue(Path());
            EXPECT_EQ(Ids(queue), (std::vector<std::uint64_t>{1, 2}));
            EXPECT_EQ(queue.Append(Event("3")), 3u);
        }
        AnalyticsQueue reopened(Path());
        EXPECT_EQ(Ids(reopened), (std::vector<std::uint64_t>{1, 2, 3}));
    }
}

// appended must be at least capacity: the test subtracts them as unsigned numbers, and a smaller
// value would wrap round to a huge drop count.
struct CapCase {
    std::size_t capacity;
    std::uint64_t appended;
};

void PrintTo(const CapCase& cap, std::ostream* out) {
    *out << cap.appended << " events into room for " << cap.capacity;
}

class AnalyticsQueueCapTest : public AnalyticsQueueTest,
                              public ::testing::WithParamInterface<CapCase> {};

// With CapCase{5, 12}, 7 events are dropped and ids 8 to 12 remain, the oldest of them still
// carrying its own level "8".
TEST_P(AnalyticsQueueCapTest, FullQueueDropsOldestAndCountSurvivesReopen) {
    const auto [capacity, appended] = GetParam();
    const std::uint64_t dropped = appended - capacity;
    {
        AnalyticsQueue queue(Path(), capacity);
        for (std::uint64_t i = 1; i <= appended; ++i)
            ASSERT_EQ(queue.Append(Event(std::to_string(i))), i);
        EXPECT_EQ(queue.Size(), capacity);
        EXPECT_EQ(queue.Dropped(), dropped);
        EXPECT_EQ(Ids(queue), Range(dropped + 1, appended));
        EXPECT_EQ(queue.Peek(1).front().fields.back().second, std::to_string(dropped + 1));
    }
    // The file stays bounded: a header and at most a tenth more lines than the capacity.
    const std::string text = FileText();
    // The division is in whole numbers: capacity 20 allows 1 + 20 + 2 = 23 lines, while capacity 5
    // allows 6, with no slack.
    EXPECT_LE(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')),
              1 + capacity + capacity / 10);

    AnalyticsQueue reopened(Path(), capacity);
    EXPECT_EQ(reopened.Dropped(), dropped);
    EXPECT_EQ(Ids(reopened), Range(dropped + 1, appended));
    reopened.Append(Event("next"));
    EXPECT_EQ(reopened.Dropped(), dropped + 1);

    // Emptying the queue forgets the events, not how many were lost.
    EXPECT_EQ(reopened.Acknowledge(appended + 1), capacity);
    AnalyticsQueue emptied(Path(), capacity);
    EXPECT_EQ(emptied.Size(), 0u);
    EXPECT_EQ(emptied.Dropped(), dropped + 1);
}

INSTANTIATE_TEST_SUITE_P(Capacities, AnalyticsQueueCapTest,
                         ::testing::Values(CapCase{1, 4}, CapCase{5, 12}, CapCase{20, 50},
                                           CapCase{20, 21}));

TEST_F(AnalyticsQueueTest, ReopenWithSmallerCapacityCountsTheOverflowOnce) {
    {
        AnalyticsQueue queue(Path(), 10);
        for (int i = 1; i <= 8; ++i) queue.Append(Event(std::to_string(i)));
    }
    // Eight events into room for three lose 1 to 5. The second opening must still say 5; counting
    // the same loss again would give 10.
    for (int open = 0; open < 2; ++open) {
        AnalyticsQueue queue(Path(), 3);
        EXPECT_EQ(queue.Dropped(), 5u);
        EXPECT_EQ(Ids(queue), Range(6, 8));
    }
}

// Acknowledge(id) removes the events up to and including that id and returns how many went. So 0
// removes none, 2 removes two, 2 again removes none, and 100 clears the remaining three although
// no event has that id.
TEST_F(AnalyticsQueueTest, AcknowledgeRemovesOnlyConfirmedBatchAndIdsAreNeverReused) {
    AnalyticsQueue queue(Path());
    for (int i = 1; i <= 5; ++i) queue.Append(Event(std::to_string(i)));

    std::vector<AnalyticsEvent> batch = queue.Peek(2);
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch[0].id, 1u);
    EXPECT_EQ(batch[1].id, 2u);
    EXPECT_EQ(queue.Peek(99).size(), 5u);
    EXPECT_EQ(queue.Size(), 5u) << "peeking must not remove";

    EXPECT_EQ(queue.Acknowledge(0), 0u);
    EXPECT_EQ(queue.Acknowledge(batch.back().id), 2u);
    EXPECT_EQ(queue.Acknowledge(batch.back().id), 0u) << "a repeated acknowledgement";
    EXPECT_EQ(Ids(queue), Range(3, 5));
    EXPECT_EQ(Ids(AnalyticsQueue(Path())), Range(3, 5)) << "removal not on disk";

    EXPECT_EQ(queue.Acknowledge(100), 3u);
    EXPECT_EQ(queue.Size(), 0u);
    ExpectFileIntact();
    AnalyticsQueue reopened(Path());
    EXPECT_EQ(reopened.Size(), 0u);
    // No events are left in the file, so it has to hold the last id used in some other way for 6
    // to follow 5.
    EXPECT_EQ(reopened.Append(Event("6")), 6u);
    EXPECT_EQ(log_->Count(LogLevel::Warning), 0);
}

TEST_F(AnalyticsQueueTest, OverlongEventIsRefusedAndLeavesFileAlone) {
    AnalyticsQueue queue(Path());
    queue.Append(Event("1"));
    const std::string before = FileText();
    // The level alone fills kMaxLineBytes, so the rest of the event pushes the line over. The
    // result 0 means refused, and the next event gets 2 because a refusal uses up no id.
    EXPECT_EQ(queue.Append(Event(std::string(AnalyticsQueue::kMaxLineBytes, 'x'))), 0u);
    EXPECT_TRUE(log_->Contains("longer than the queue keeps"));
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(queue.Append(Event("2")), 2u);
}

// After the deletion, Append has to write the first event again from memory along with the second;
// adding just the new line would leave event 1 out of the file.
TEST_F(AnalyticsQueueTest, FileRemovedWhileOpenIsRecreatedWithWhatIsQueued) {
    AnalyticsQueue queue(Path());
    queue.Append(Event("1"));
    ASSERT_TRUE(Storage::Delete(Path()));
    EXPECT_EQ(queue.Append(Event("2")), 2u);
    EXPECT_EQ(Ids(AnalyticsQueue(Path())), Range(1, 2));
}

}  // namespace
}  // namespace platform::test
