/*
 * Lends connections under one mutex: Take reuses an idle one or opens another below the limit, and
 * GiveBack, called as a Lease ends, shelves it and wakes one waiter.
 */
#include "server/store/SqlitePool.h"

#include <cassert>

namespace server {

SqlitePool::SqlitePool(std::string path, std::size_t maxConnections)
    : path_(std::move(path)), maxConnections_(maxConnections) {
    assert(maxConnections_ > 0 && "a pool needs room for one connection");
    idle_.push_back(std::make_unique<SqliteConnection>(path_));
    open_ = 1;
}

SqlitePool::Lease SqlitePool::Take() {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [&] { return !idle_.empty() || open_ < maxConnections_; });
    if (!idle_.empty()) {
        std::unique_ptr<SqliteConnection> connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    ++open_;  // counted before opening, so no other caller overshoots the limit meanwhile
    // Opening may wait on a locked file, so it runs unlocked and others can still take or return
    // connections.
    lock.unlock();
    try {
        return Lease(*this, std::make_unique<SqliteConnection>(path_));
    } catch (...) {
        lock.lock();
        --open_;
        // The freed slot satisfies the wait condition again, so one waiter may try opening.
        returned_.notify_one();
        throw;
    }
}

void SqlitePool::GiveBack(std::unique_ptr<SqliteConnection> connection) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    returned_.notify_one();
}

}  // namespace server
