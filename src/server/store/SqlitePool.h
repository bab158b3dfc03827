#pragma once
// The SQLite connections of one store, lent to one call at a time.
//
// A connection is opened when every open one is in use, up to a limit; past it a call waits
// for one to come back. Connections stay open for the store's life, each with its statements
// prepared, so a request costs no open and no parse.

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store/SqliteConnection.h"

namespace server {

class SqlitePool {
public:
    class Lease {
    public:
        Lease(SqlitePool& pool, std::unique_ptr<SqliteConnection> connection)
            : pool_(&pool), connection_(std::move(connection)) {}
        ~Lease() {
            if (connection_) pool_->GiveBack(std::move(connection_));
        }
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        SqliteConnection& operator*() const { return *connection_; }
        SqliteConnection* operator->() const { return connection_.get(); }

    private:
        SqlitePool* pool_;
        std::unique_ptr<SqliteConnection> connection_;
    };

    // Opens the first connection at once, so a path that cannot be opened fails here.
    SqlitePool(std::string path, std::size_t maxConnections);

    Lease Take();

private:
    void GiveBack(std::unique_ptr<SqliteConnection> connection);

    std::string path_;
    std::size_t maxConnections_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
    std::size_t open_ = 0;
};

}  // namespace server
