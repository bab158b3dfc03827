// The schema steps on both backends: from empty, again, from several migrators at once, on a
// database newer than the program, and a step that fails half-way.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "SampleData.h"
#include "StoreBackends.h"
#include "server/store/Migrations.h"

namespace server {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

std::vector<std::string> AllVersions() {
    std::vector<std::string> versions;
    for (const Migrations::Step& step : Migrations::Steps()) {
        versions.push_back(std::to_string(step.version));
    }
    return versions;
}

template <typename Backend>
class MigrationsTest : public BackendTest<Backend> {
protected:
    std::vector<std::string> AppliedVersions() const {
        return this->backend.Sql("SELECT version FROM schema_migrations ORDER BY version");
    }
    std::vector<std::string> AppliedRows() const {
        return this->backend.Sql(
            "SELECT version || ' at ' || applied_at FROM schema_migrations ORDER BY version");
    }
};
TYPED_TEST_SUITE(MigrationsTest, Backends, BackendNames);

TYPED_TEST(MigrationsTest, FromEmptyAppliesEveryStepOnceThenAgainChangesNothing) {
    EXPECT_EQ(this->store->Migrate(), Migrations::LatestVersion());
    EXPECT_THAT(this->AppliedVersions(), ElementsAreArray(AllVersions()));
    // The schema is usable, not only recorded.
    this->store->Import(SampleData());
    EXPECT_TRUE(this->store->FindProject(1042, "Google").has_value());

    std::vector<std::string> before = this->AppliedRows();
    EXPECT_EQ(this->store->Migrate(), Migrations::LatestVersion());
    EXPECT_EQ(this->OpenAnother()->Migrate(), Migrations::LatestVersion());
    EXPECT_EQ(this->AppliedRows(), before);
    EXPECT_TRUE(this->store->FindProject(1042, "Google").has_value()) << "data kept";
}

TYPED_TEST(MigrationsTest, MigratorsStartingTogetherApplyEachStepOnce) {
    constexpr int kMigrators = 6;
    std::vector<std::unique_ptr<Store>> stores;
    for (int i = 0; i < kMigrators; ++i) stores.push_back(this->OpenAnother());
    std::vector<int> versions(kMigrators, -1);
    std::vector<std::string> errors(kMigrators);
    std::latch start(kMigrators);
    std::vector<std::thread> threads;
    for (int i = 0; i < kMigrators; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            try {
                versions[i] = stores[i]->Migrate();
            } catch (const StoreError& error) {
                errors[i] = error.what();
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    for (int i = 0; i < kMigrators; ++i) {
        EXPECT_EQ(errors[i], "") << "migrator " << i;
        EXPECT_EQ(versions[i], Migrations::LatestVersion()) << "migrator " << i;
    }
    EXPECT_THAT(this->AppliedVersions(), ElementsAreArray(AllVersions()));
}

TYPED_TEST(MigrationsTest, ADatabaseNewerThanTheProgramIsRefused) {
    this->store->Migrate();
    const int newer = Migrations::LatestVersion() + 1;
    this->backend.Sql("INSERT INTO schema_migrations (version, applied_at) VALUES (" +
                      std::to_string(newer) + ", 0)");

    try {
        this->OpenAnother()->Migrate();
        FAIL() << "a newer schema was accepted";
    } catch (const StoreError& error) {
        EXPECT_THAT(error.what(), HasSubstr("version " + std::to_string(newer)));
        EXPECT_THAT(error.what(), HasSubstr("newer than this program knows (" +
                                            std::to_string(Migrations::LatestVersion()) + ")"));
    }
    EXPECT_EQ(this->AppliedVersions().back(), std::to_string(newer));
}

TYPED_TEST(MigrationsTest, AStepThatFailsLeavesNoneOfItsChanges) {
    // A table in the way of the first step's last statement: everything the step created
    // before it must be gone again, and the step not recorded.
    this->backend.Sql("CREATE TABLE creatives (x INTEGER)");

    EXPECT_THROW(this->store->Migrate(), StoreError);
    std::vector<std::string> recorded;
    try {
        recorded = this->AppliedVersions();
    } catch (const std::runtime_error&) {
        // The version table was made in the same transaction and went with it.
    }
    EXPECT_THAT(recorded, ::testing::IsEmpty());
    EXPECT_THROW(this->backend.Sql("SELECT COUNT(*) FROM projects"), std::runtime_error);

    this->backend.Sql("DROP TABLE creatives");
    EXPECT_EQ(this->store->Migrate(), Migrations::LatestVersion());
}

}  // namespace
}  // namespace server
