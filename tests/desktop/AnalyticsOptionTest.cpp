// `cellblock --analytics`, end to end: the program lists the data folder's queued analytics
// events and their counts, and exits without running the game.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/io/Storage.h"
#include "platform/services/Analytics.h"
#include "platform/services/AnalyticsQueue.h"
#include "support/TempFolder.h"

namespace desktop::test {
namespace {

using namespace platform;

class AnalyticsOptionTest : public ::testing::Test {
protected:
    // Runs the program through the shell and waits for it. Output and log go to separate files, so
    // the listing can be compared exactly while the log serves as the failure message. The single
    // quotes keep paths with spaces in one piece. The result is the raw status of std::system,
    // which the tests only compare with 0.
    int Run() {
        std::string command = "'" CELLBLOCK_PROGRAM "' --analytics --headless --data-dir '" +
                              (folder.Path() / "data").string() + "' > '" +
                              (folder.Path() / "out").string() + "' 2> '" +
                              (folder.Path() / "log").string() + "'";
        int status = std::system(command.c_str());
        // A file that cannot be read counts as empty text, so the comparison fails with a readable
        // difference.
        out = Storage::ReadText(folder.Path() / "out").value_or("");
        log = Storage::ReadText(folder.Path() / "log").value_or("");
        return status;
    }

    TempFolder folder;
    std::string out;
    std::string log;
};

TEST_F(AnalyticsOptionTest, ListsTheQueuedEventsAndTheirCountsWithoutPlaying) {
    ASSERT_EQ(Run(), 0) << log;
    EXPECT_EQ(out, "0 events queued, 0 dropped\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data" / Analytics::kQueueFile))
        << "listing creates no queue";

    const std::filesystem::path file = folder.Path() / "data" / Analytics::kQueueFile;
    {
        // A queue of two that has dropped one for want of room.
        AnalyticsQueue queue(file, 2);
        // The queue holds two, so the third Append pushes out the first event: numbers 2 and 3
        // remain and the dropped count is 1. The enclosing block ends the queue's life before the
        // program opens the same file.
        for (const char* level : {"1", "2", "3"}) {
            AnalyticsEvent event;
            event.timestamp = "2027-01-02T10:00:00.000Z";
            event.sessionId = "5e55";
            event.category = "progression";
            event.fields = {{"Status", "Start"}, {"Progression1", level}};
            // The append that pushes out an older event must also report a non-zero number.
            ASSERT_NE(queue.Append(event), 0u);
        }
    }
    ASSERT_EQ(Run(), 0) << log;
    // Events keep the numbers they were given, so the list starts at #2, and fields print in the
    // order they were added.
    EXPECT_EQ(out,
              "#2 2027-01-02T10:00:00.000Z 5e55 progression Status=Start Progression1=2\n"
              "#3 2027-01-02T10:00:00.000Z 5e55 progression Status=Start Progression1=3\n"
              "2 events queued, 1 dropped\n");
    EXPECT_EQ(out.find("frames"), std::string::npos) << "the game did not run";
}

}  // namespace
}  // namespace desktop::test
