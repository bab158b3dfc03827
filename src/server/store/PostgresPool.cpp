/*
 * Lends database connections to threads through a queue of slots guarded by one mutex. Run takes a
 * slot, opens a connection if the slot is empty or broken, hands it to the work and returns the
 * slot through Borrowed's destructor. The slots in the queue and those lent out add up to the size
 * given to the constructor, so even a failed reopening has to return its slot, as null.
 */
#include "server/store/PostgresPool.h"

#include <cassert>

#include "server/store/Store.h"

namespace server {
namespace {

// Gives the connection back on every way out, including an exception.
class Borrowed {
public:
    Borrowed(std::unique_ptr<PostgresConnection> connection,
             std::function<void(std::unique_ptr<PostgresConnection>)> giveBack)
        : connection_(std::move(connection)), giveBack_(std::move(giveBack)) {}
    ~Borrowed() { giveBack_(std::move(connection_)); }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

    PostgresConnection& operator*() const { return *connection_; }
    bool Healthy() const { return connection_ && connection_->Healthy(); }
    void Replace(std::unique_ptr<PostgresConnection> fresh) { connection_ = std::move(fresh); }

private:
    std::unique_ptr<PostgresConnection> connection_;
    std::function<void(std::unique_ptr<PostgresConnection>)> giveBack_;
};

}  // namespace

PostgresPool::PostgresPool(std::string url, std::string shownAddress, std::size_t size)
    : url_(std::move(url)), shownAddress_(std::move(shownAddress)), size_(size) {
    assert(size_ > 0 && "a pool needs at least one connection");
    for (std::size_t i = 0; i < size_; ++i) {
        idle_.push_back(std::make_unique<PostgresConnection>(url_, shownAddress_));
    }
}

std::unique_ptr<PostgresConnection> PostgresPool::Take() {
    std::unique_lock lock(mutex_);
    // The predicate is tested under the lock, so a spurious wake-up, or a slot that another thread
    // took first, keeps waiting within the same 30 seconds.
    if (!returned_.wait_for(lock, kWaitForConnection, [&] { return !idle_.empty(); })) {
        throw StoreError("postgresql (" + shownAddress_ + "): all " + std::to_string(size_) +
                         " connections stayed busy for " +
                         std::to_string(kWaitForConnection.count()) + " s");
    }
    std::unique_ptr<PostgresConnection> connection = std::move(idle_.front());
    idle_.pop_front();
    return connection;
}

void PostgresPool::GiveBack(std::unique_ptr<PostgresConnection> connection) {
    // Closing happens before the mutex is taken, so other threads do not wait for it.
    if (connection && !connection->Healthy()) connection.reset();  // reopened on next use
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    returned_.notify_one();
}

void PostgresPool::Run(const std::function<void(SqlSession&)>& work) {
    Borrowed connection(Take(),
                        [this](std::unique_ptr<PostgresConnection> c) { GiveBack(std::move(c)); });
    if (!connection.Healthy()) {
        connection.Replace(std::make_unique<PostgresConnection>(url_, shownAddress_));
    }
    try {
        // The work may run twice, so it has to reset what it collects at its start, as SqlStore's
        // functions do.
        work(*connection);
        return;
    } catch (const StoreError&) {
        // A fault of the statement itself, on a sound connection, is the caller's answer.
        if (connection.Healthy()) throw;
    }
    // Emptied first: if the next line throws, the slot goes back as null and a later call tries
    // again.
    connection.Replace(nullptr);
    connection.Replace(std::make_unique<PostgresConnection>(url_, shownAddress_));
    work(*connection);
}

}  // namespace server
