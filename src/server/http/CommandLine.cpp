#include "server/http/CommandLine.h"

#include <arpa/inet.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <thread>

#include "server/http/ProgressionReport.h"
#include "server/store/StoreAddress.h"

namespace server {
namespace {

constexpr int kUsageError = 2;

std::string CheckDatabase(const std::string& address) {
    try {
        StoreAddress::Parse(address);
    } catch (const StoreError& error) {
        return error.what();
    }
    return {};
}

void AddOptions(CLI::App& app, ServerOptions& options) {
    CLI::Option* db =
        app.add_option("--db", options.database, "The database: sqlite:PATH or postgresql://...")
            ->check(CLI::Validator(CheckDatabase, "ADDRESS", "database address"));
    CLI::Option* demo = app.add_flag("--demo", options.demo,
                                     "Serve the shipped demo data from a fresh SQLite database");
    CLI::Option* import = app.add_option("--import", options.importFile,
                                         "Replace the stored data with this data file, then exit")
                              ->check(CLI::ExistingFile)
                              ->needs(db);
    app.add_option("--data", options.dataFolder,
                   "The demo's database folder (default: a temporary one, removed at exit)")
        ->needs(demo);
    app.add_option("--creatives", options.creatives,
                   "The creatives folder (default: the shipped creatives)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--port", options.port, "The port; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--bind", options.bind, "The address to listen on")->capture_default_str();
    app.add_option("--rate-limit", options.rateLimit,
                   "Requests a second per client address (bursts of twice that); 0: no limit")
        ->check(CLI::Range(0, 1000000))
        ->capture_default_str();
    app.add_option("--max-request-bytes", options.maxRequestBytes, "The largest request body")
        ->check(CLI::Range(std::size_t{1}, std::size_t{1} << 30))
        ->capture_default_str();
    app.add_option("--threads", options.threads, "Request threads")
        ->check(CLI::Range(std::size_t{1}, std::size_t{4096}))
        ->capture_default_str();
    app.add_option("--access-log", options.accessLog,
                   "Append the access log to this file (default: standard error)");
    CLI::Option* report = app.add_flag(
        "--report", options.report,
        "Print a day's progression events per level (starts, completes, fails), then exit");
    app.add_option("--date", options.reportDate,
                   "The report's day, YYYY-MM-DD (default: today, UTC)")
        ->check(CLI::Validator(
            [](const std::string& text) {
                return ProgressionReport::IsDate(text) ? std::string()
                                                       : "not a date written YYYY-MM-DD";
            },
            "DATE", "date"))
        ->needs(report);
    report->needs(db)->excludes(import);
    db->excludes(demo);
}

}  // namespace

// A pool thread serves one keep-alive connection at a time and mostly waits on it, so the
// pool is sized for the clients that keep connections open, not for the cores.
std::size_t CommandLine::DefaultThreads() {
    return std::max<std::size_t>(64, 4 * std::thread::hardware_concurrency());
}

bool CommandLine::IsLoopback(const std::string& address) {
    if (address == "localhost") return true;
    in_addr v4{};
    if (::inet_pton(AF_INET, address.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    return ::inet_pton(AF_INET6, address.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    ServerOptions options;
    options.threads = DefaultThreads();
    CLI::App app(
        "kit-server: the kit's web service (project records, placements, mediation ids, "
        "promoted games and their creatives)",
        "kit-server");
    AddOptions(app, options);
    try {
        app.parse(argc, argv);
        if (options.database.empty() && !options.demo) throw CLI::RequiredError("--db or --demo");
    } catch (const CLI::ParseError& error) {
        int code = app.exit(error);
        return {std::nullopt, code == 0 ? 0 : kUsageError};
    }
    return {options, 0};
}

}  // namespace server
