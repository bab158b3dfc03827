#pragma once
// The kit-server command line (CLI11). --help prints the usage and exits 0; a bad option or
// value prints CLI11's message and exits 2.

#include <optional>

#include "server/http/ServerOptions.h"

namespace server {

class CommandLine {
public:
    struct Result {
        std::optional<ServerOptions> options;  // set: run with these
        int exitCode = 0;                      // else: exit with this
    };

    static Result Parse(int argc, const char* const* argv);

    // Four per core, at least 64: each open keep-alive connection holds a pool thread.
    static std::size_t DefaultThreads();
    // Whether the address only reaches this machine.
    static bool IsLoopback(const std::string& address);
};

}  // namespace server
