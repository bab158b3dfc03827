#pragma once
// The two backends as the typed store tests meet them: each test gets a database of its own
// (an SQLite file in a scratch folder; a fresh database of the test program's private
// PostgreSQL cluster), a way to open stores on it, and a side door for plain SQL that the
// store does not offer (reading schema_migrations, planting a newer version).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "server/store/Store.h"

namespace server {

class SqliteBackend {
public:
    static constexpr const char* kName = "Sqlite";

    SqliteBackend();
    // Empty: ready. Otherwise why this backend cannot be tested here.
    const std::string& Problem() const { return problem_; }
    std::unique_ptr<Store> Open() const;
    std::string Address() const { return "sqlite:" + path_; }
    // Runs SQL outside the store; returns the first column of every row as text.
    std::vector<std::string> Sql(const std::string& sql) const;

private:
    ScratchFolder folder_;
    std::string path_;
    std::string problem_;
};

class PostgresBackend {
public:
    static constexpr const char* kName = "Postgres";

    PostgresBackend();
    const std::string& Problem() const { return problem_; }
    std::unique_ptr<Store> Open() const;
    const std::string& Address() const { return url_; }
    std::vector<std::string> Sql(const std::string& sql) const;
    const std::string& Database() const { return database_; }

private:
    std::string url_;
    std::string database_;
    std::string problem_;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;

struct BackendNames {
    template <typename Backend>
    static std::string GetName(int) {
        return Backend::kName;
    }
};

// A test on one backend: its database is ready and `store` is open on it (not migrated).
template <typename Backend>
class BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!backend.Problem().empty()) GTEST_FAIL() << backend.Problem();
        store = backend.Open();
    }

    // A store on the same database, as another process would open it.
    std::unique_ptr<Store> OpenAnother() const { return backend.Open(); }

    Backend backend;
    std::unique_ptr<Store> store;
};

}  // namespace server
