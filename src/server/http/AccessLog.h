#pragma once
// One line per request: time (UTC), client address, method, path without the query, status,
// body bytes, microseconds. Nothing of the body or the query goes in, so no signature can.
//
// Each line is one write(2) on a descriptor opened for appending, so lines from many request
// threads never interleave and nothing waits on a lock.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

class AccessLog {
public:
    struct Entry {
        std::chrono::system_clock::time_point time;
        std::string_view address;
        std::string_view method;
        std::string_view target;  // as sent, query and all: the query is cut off here
        int status = 0;
        std::size_t bytes = 0;
        std::int64_t microseconds = 0;
    };

    // Standard error.
    AccessLog();
    // Appends to the file, creating it; throws std::runtime_error when it cannot be opened.
    explicit AccessLog(const std::string& path);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    void Write(const Entry& entry) const;

    // The line for an entry, with its newline. Bytes outside printable ASCII in the path are
    // written as %XX, so a client cannot forge a line or a terminal escape.
    static std::string Format(const Entry& entry);

private:
    int fd_;
    bool owned_;
};

}  // namespace server
