// The program's --notifications and --notify-due runs, end to end. The program runs with an
// empty PATH and no systemd user instance, so it cannot reach any program of the system: a
// due reminder meets the missing notification tools, which must be a log line.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/io/Storage.h"
#include "platform/services/NotificationStore.h"
#include "support/TempFolder.h"

namespace desktop::test {
namespace {

using namespace platform;

class ReminderOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Storage::SetDataPath(folder / "data");
        NotificationRecord record;
        record.permission = NotificationPermissionStatus::Authorized;
        // Due a minute ago, in real time, as a timer would find it.
        const double now = static_cast<double>(std::time(nullptr));
        record.scheduled.push_back(
            {{"notification-default", "Cellblock Shift", "Roll call\nsoon", 86400.0, true},
             now - 86460.0,
             now - 60.0});
        ASSERT_TRUE(NotificationStore::Save(record));
        Storage::SetDataPath({});
        std::filesystem::create_directory(folder / "empty-path");
    }

    // Runs the program with `option`; its exit status, standard output in `out`, the log in
    // `log`.
    int Run(const std::string& option) {
        std::string command =
            "env -u XDG_RUNTIME_DIR TZ=UTC PATH='" + (folder / "empty-path").string() +
            "' '" CELLBLOCK_PROGRAM "' " + option + " --data-dir '" + (folder / "data").string() +
            "' > '" + (folder / "out").string() + "' 2> '" + (folder / "log").string() + "'";
        int status = std::system(command.c_str());
        out = Storage::ReadText(folder / "out").value_or("");
        log = Storage::ReadText(folder / "log").value_or("");
        return status;
    }

    TempFolder folder;
    std::string out;
    std::string log;
};

TEST_F(ReminderOptionsTest, NotificationsListsWhatIsScheduledAndNotifyDueShowsWhatIsDue) {
    ASSERT_EQ(Run("--notifications"), 0) << log;
    EXPECT_EQ(out.rfind("notification-default\tCellblock Shift\tRoll call\\nsoon\tevery 86400 s\t"
                        "next ",
                        0),
              0u)
        << out;
    EXPECT_EQ(out.find("frames"), std::string::npos) << "the game did not run";

    ASSERT_EQ(Run("--notify-due"), 0) << log;
    EXPECT_NE(log.find("was not posted: neither gdbus"), std::string::npos) << log;
    Storage::SetDataPath(folder / "data");
    NotificationRecord after = NotificationStore::Load();
    Storage::SetDataPath({});
    ASSERT_EQ(after.scheduled.size(), 1u);
    EXPECT_GT(after.scheduled[0].nextDue, static_cast<double>(std::time(nullptr)))
        << "the reminder moved on to its next day";
}

}  // namespace
}  // namespace desktop::test
