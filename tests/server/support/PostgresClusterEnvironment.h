#pragma once
// PostgresCluster as a GoogleTest global environment, for a program that wants its cluster
// started before the first test and stopped after the last:
//
//     auto* postgres = static_cast<testsupport::PostgresClusterEnvironment*>(
//         ::testing::AddGlobalTestEnvironment(new testsupport::PostgresClusterEnvironment));
//     … postgres->Cluster().CreateDatabase() …
//
// When the cluster cannot start, every test of the program fails with the reason.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "PostgresCluster.h"

namespace testsupport {

class PostgresClusterEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        try {
            cluster_ = std::make_unique<PostgresCluster>();
        } catch (const std::runtime_error& error) {
            GTEST_FAIL() << error.what();
        }
    }
    void TearDown() override { cluster_.reset(); }

    // Only valid between SetUp and TearDown, and only when SetUp succeeded.
    PostgresCluster& Cluster() { return *cluster_; }

private:
    std::unique_ptr<PostgresCluster> cluster_;
};

}  // namespace testsupport
