#pragma once
// The shared backend: a PostgreSQL database that several kit-server processes use at once.
//
// Each process keeps a pool of connections (PostgresPool); readers run in parallel, each on
// its own connection and snapshot. Imports and migrations take one advisory lock for the
// length of their transaction (PostgresConnection::kWriterLock), so two processes importing
// or migrating at once queue rather than interleave, and readers keep seeing the last
// committed data throughout. The schema is in Migrations.h, the queries in SqlStore.h.

#include <cstddef>
#include <string>

#include "server/store/PostgresPool.h"
#include "server/store/SqlStore.h"

namespace server {

class PostgresStore : public SqlStore {
public:
    static constexpr std::size_t kDefaultConnections = 8;

    // `url` is a postgresql:// or postgres:// URI as libpq reads it. Throws StoreError, with
    // the address stripped of its secrets, when the server cannot be reached.
    explicit PostgresStore(const std::string& url, std::size_t connections = kDefaultConnections);

protected:
    void WithSession(const std::function<void(SqlSession&)>& work) override;

private:
    PostgresPool pool_;
};

}  // namespace server
