// What only the SQLite backend has: the file's integrity check, and a process killed in the
// middle of an import.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "SampleData.h"
#include "ScratchFolder.h"
#include "server/store/SqliteStore.h"

namespace server {
namespace {

// Enough rows that an import takes a while, so a kill lands inside one.
DataSet ManyPlacements() {
    constexpr int kPlacements = 20000;
    DataSet data = SampleData();
    std::erase_if(data.placements, [](const PlacementRecord& p) { return p.projectId == 1042; });
    for (int i = 0; i < kPlacements; ++i) {
        data.placements.push_back({1042, "Google", i, "MainMenu", "Both", i});
    }
    return data;
}

TEST(SqliteStoreTest, TheIntegrityCheckOfASoundFileIsOk) {
    ScratchFolder folder;
    SqliteStore store((folder / "store.db").string());
    store.Migrate();
    store.Import(SampleData());
    EXPECT_EQ(store.IntegrityCheck(), "ok");
}

TEST(SqliteStoreTest, AnImportKilledHalfWayLeavesOneWholeDataSet) {
    ScratchFolder folder;
    const std::string path = (folder / "store.db").string();
    {
        SqliteStore store(path);
        store.Migrate();
        store.Import(SampleData());
    }
    const DataSet many = ManyPlacements();
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(started[0]);
        try {
            SqliteStore store(path);
            for (;;) {
                char mark = 'i';
                if (::write(started[1], &mark, 1) != 1) break;
                store.Import(many);
                store.Import(SampleData());
            }
        } catch (...) {
        }
        ::_exit(1);
    }
    ::close(started[1]);
    // Let it finish a few imports of each set, then kill it during the next large one.
    char mark = 0;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(::read(started[0], &mark, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(started[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the importer ended by itself";

    SqliteStore store(path);
    EXPECT_EQ(store.IntegrityCheck(), "ok");
    std::size_t placements = store.Placements(1042, "Google").size();
    EXPECT_TRUE(placements == 3 || placements == many.placements.size() - 1)
        << placements << " placements: neither set";
    EXPECT_TRUE(store.FindProject(2002, "Amazon").has_value());
    EXPECT_EQ(store.PromotedGames(1042), (std::vector<std::int32_t>{2002, 2001}));
}

}  // namespace
}  // namespace server
