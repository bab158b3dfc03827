#pragma once
// What the kit-server command line asks for.

#include <cstddef>
#include <string>

namespace server {

struct ServerOptions {
    std::string database;    // "sqlite:PATH" or "postgresql://..."; empty with demo
    std::string importFile;  // import this data file and exit
    bool demo = false;       // serve the shipped demo data from a fresh SQLite database
    std::string dataFolder;  // the demo's database folder; empty: a temporary one
    std::string creatives;   // empty: the shipped creatives
    std::string bind = "127.0.0.1";
    int port = 8470;
    int rateLimit = 100;  // requests a second per client address; 0: no limit
    std::size_t maxRequestBytes = 64 * 1024;
    std::size_t threads = 4;
    std::string accessLog;   // empty: standard error
    bool report = false;     // print a day's progression counts and exit
    std::string reportDate;  // YYYY-MM-DD (UTC); empty: today
};

}  // namespace server
