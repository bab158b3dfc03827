#pragma once
// A fixed number of PostgreSQL connections shared by the request threads of one process.
//
// A call takes a connection (waiting, bounded, while all are lent out), runs, and gives it
// back. A connection that broke (the server restarted, an administrator ended it) is closed
// when it comes back and reopened by the next call that takes its place; Run repeats a call
// once on a fresh connection when its connection broke under it, so a restarted server costs
// no failed request.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "server/store/PostgresConnection.h"

namespace server {

class PostgresPool {
public:
    static constexpr std::chrono::seconds kWaitForConnection{30};

    // Opens every connection now, so a wrong address or a server that is down fails here.
    PostgresPool(std::string url, std::string shownAddress, std::size_t size);

    // Runs `work` on a connection; see the header comment for the one repeat.
    void Run(const std::function<void(SqlSession&)>& work);

    std::size_t Size() const { return size_; }

private:
    // An empty slot means a connection to open before use.
    std::unique_ptr<PostgresConnection> Take();
    void GiveBack(std::unique_ptr<PostgresConnection> connection);

    std::string url_;
    std::string shownAddress_;
    std::size_t size_;
    std::mutex mutex_;
    std::condition_variable returned_;
    // Taken from the front, given back at the end: every connection is used in turn, so one
    // the server ended is found by the next few calls, not left to fail much later.
    std::deque<std::unique_ptr<PostgresConnection>> idle_;  // null: to be reopened
};

}  // namespace server
