// What only the PostgreSQL backend has: a pool of connections, some of which break.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "SampleData.h"
#include "StoreBackends.h"
#include "server/store/PostgresStore.h"

namespace server {
namespace {

class PostgresStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!backend.Problem().empty()) GTEST_FAIL() << backend.Problem();
    }

    PostgresBackend backend;
};

TEST_F(PostgresStoreTest, ConnectionsEndedByTheServerAreReplacedWithoutAFailedCall) {
    constexpr int kConnections = 3;
    PostgresStore store(backend.Address(), kConnections);
    store.Migrate();
    store.Import(SampleData());
    for (int round = 0; round < 3; ++round) {
        // What a server restart or an administrator does to every connection of the pool.
        EXPECT_EQ(backend.Sql("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity"
                              " WHERE application_name = 'kit-server'"
                              " AND datname = current_database()"),
                  std::vector<std::string>{std::to_string(kConnections)})
            << "round " << round;
        for (int call = 0; call < 2 * kConnections; ++call) {
            SCOPED_TRACE("round " + std::to_string(round) + ", call " + std::to_string(call));
            std::optional<ProjectRecord> project;
            EXPECT_NO_THROW(project = store.FindProject(1042, "Google"));
            EXPECT_TRUE(project.has_value());
        }
    }
    EXPECT_NO_THROW(store.Import(OtherData()));
    EXPECT_TRUE(store.FindProject(3001, "UDP").has_value());
}

TEST_F(PostgresStoreTest, MoreThreadsThanConnectionsTakeTurns) {
    PostgresStore store(backend.Address(), 1);
    store.Migrate();
    store.Import(SampleData());
    constexpr int kThreads = 6;
    constexpr int kCalls = 50;
    std::atomic<int> answered{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kCalls; ++i) {
                try {
                    if (store.PromotedGames(1042).size() == 2) ++answered;
                } catch (const StoreError&) {
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(answered.load(), kThreads * kCalls);
}

}  // namespace
}  // namespace server
