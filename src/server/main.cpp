// kit-server: the kit's web service. See README.md beside this file for the data file and
// `kit-server --help` for the options.

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/http/AccessLog.h"
#include "server/http/Collector.h"
#include "server/http/CommandLine.h"
#include "server/http/CreativeFolder.h"
#include "server/http/FaultLog.h"
#include "server/http/HttpServer.h"
#include "server/http/KitService.h"
#include "server/http/ProgressionReport.h"
#include "server/http/ShutdownSignal.h"
#include "server/http/TemporaryFolder.h"
#include "server/store/DataFile.h"
#include "server/store/Store.h"
#include "server/store/StoreAddress.h"

namespace {

namespace fs = std::filesystem;
using server::ServerOptions;

// The shipped demo data: next to an installed program first, then the source tree's.
fs::path DemoFolder() {
    std::vector<fs::path> candidates;
    std::error_code error;
    // The link names the running executable. When it cannot be read, only the source tree's folder
    // is tried.
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) candidates.push_back(program.parent_path() / "../share/cellblock-shift/KitServer");
    candidates.emplace_back(KIT_SERVER_SOURCE_DATA_DIR);
    for (const fs::path& candidate : candidates) {
        // demo.json marks the right folder. With the error code, a candidate that is missing or
        // unreadable counts as no match instead of throwing.
        if (fs::is_regular_file(candidate / "demo.json", error)) return candidate;
    }
    // Nothing matched, yet a path is returned: reading demo.json from it then fails with that path
    // in the message, while a plain serve merely warns about missing creatives.
    return candidates.back();
}

// An IPv6 address needs brackets before a port: "::1" with port 8470 is printed as [::1]:8470.
std::string HostForAddress(const std::string& host) {
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

std::string ImportSummary(const server::DataSet& data) {
    return std::to_string(data.projects.size()) + " project records, " +
           std::to_string(data.placements.size()) + " placements, " +
           std::to_string(data.banners.size()) + " banners, " + std::to_string(data.adIds.size()) +
           " ad ids, " + std::to_string(data.promotions.size()) + " promotions, " +
           std::to_string(data.promoTexts.size()) + " promo messages, " +
           std::to_string(data.creatives.size()) + " creatives";
}

// Reads the file first, so a file the reader refuses leaves the database untouched.
int ImportFile(const ServerOptions& options) {
    server::DataSet data = server::DataFile::Read(options.importFile);
    std::unique_ptr<server::Store> store = server::OpenStore(options.database);
    store->Migrate();
    store->Import(data);
    // The address is printed through Redacted, since a postgresql address can carry a password.
    std::cout << "kit-server: imported " << options.importFile << " into "
              << server::StoreAddress::Redacted(options.database) << ": " << ImportSummary(data)
              << std::endl;
    return 0;
}

// Migrates first, so a database that has never collected reports no events, not a fault.
int Report(const ServerOptions& options) {
    std::unique_ptr<server::Store> store = server::OpenStore(options.database);
    store->Migrate();
    // The day is settled once, so the title and the counts agree even if midnight passes in
    // between.
    const std::string day =
        options.reportDate.empty() ? server::ProgressionReport::Today() : options.reportDate;
    std::cout << server::ProgressionReport::Format(day, store->ProgressionCounts(day))
              << std::flush;
    return 0;
}

int Serve(const ServerOptions& options, server::Store& store, const fs::path& creativesPath,
          const server::FaultLog& faults) {
    // ServeDemo has migrated already but Run has not; doing it here covers both callers.
    store.Migrate();
    std::unique_ptr<server::AccessLog> accessLog =
        options.accessLog.empty() ? std::make_unique<server::AccessLog>()
                                  : std::make_unique<server::AccessLog>(options.accessLog);
    server::CreativeFolder creatives(creativesPath);
    // A missing folder is no reason to stop: the service's other replies do not need it.
    if (!creatives.Exists()) {
        std::cerr << "kit-server: warning: no creatives folder at " << creativesPath.string()
                  << "; every creative answers 404\n";
    }
    if (!server::CommandLine::IsLoopback(options.bind)) {
        std::cerr << "kit-server: warning: listening on " << options.bind
                  << ", beyond this machine; the service has no TLS and belongs behind a "
                     "TLS-terminating proxy\n";
    }
    server::KitService service(store);
    server::Collector collector(store);
    server::HttpServer::Settings settings;
    settings.threads = options.threads;
    settings.requestsPerSecond = options.rateLimit;
    settings.maxRequestBytes = options.maxRequestBytes;
    // The objects handed over here are declared before the server, so they are destroyed after it.
    server::HttpServer http(service, collector, creatives, *accessLog, faults, settings);
    // A negative result means failure; otherwise it is the port announced below, in place of the
    // requested one. Binding before the signal handling starts lets a failed start return without
    // touching the handlers.
    int port = http.Bind(options.bind, options.port);
    if (port < 0) {
        std::cerr << "kit-server: cannot listen on " << options.bind << " port " << options.port
                  << "\n";
        return 1;
    }
    // Declared after the server it refers to, so it is destroyed first and no late signal can call
    // Stop on a server that is gone.
    server::ShutdownSignal stopSignal([&http] { http.Stop(); });
    // Printed once the port is bound and the handlers are in place, and flushed at once, so a
    // script waiting for this line can stop the server in an orderly way from then on.
    std::cout << "kit-server: listening on http://" << HostForAddress(options.bind) << ":" << port
              << std::endl;
    bool served = http.Run();
    // An end brought about by a signal counts as success, whatever Run returned.
    return served || stopSignal.Signalled() ? 0 : 1;
}

int ServeDemo(const ServerOptions& options, const server::FaultLog& faults) {
    // Declared first and so destroyed last: the folder is removed only after the store in it has
    // been released. It stays empty when a data folder is given, and that folder is then kept.
    std::optional<server::TemporaryFolder> temporary;
    fs::path folder = options.dataFolder;
    if (folder.empty()) folder = temporary.emplace().Path();
    fs::create_directories(folder);
    // A fresh database each time: the demo serves the shipped data as shipped.
    fs::path database = folder / "kit-server-demo.db";
    // SQLite keeps these side files next to the database. One left from an earlier run could be
    // taken as belonging to the new database.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        // A file that is not there is no error; one that cannot be removed throws and ends the
        // start.
        fs::remove(database.string() + suffix);
    }
    fs::path demo = DemoFolder();
    server::DataSet data = server::DataFile::Read((demo / "demo.json").string());
    std::unique_ptr<server::Store> store = server::OpenStore("sqlite:" + database.string());
    store->Migrate();
    store->Import(data);
    fs::path creatives =
        options.creatives.empty() ? demo / "creatives" : fs::path(options.creatives);
    return Serve(options, *store, creatives, faults);
}

int Run(const ServerOptions& options, const server::FaultLog& faults) {
    // The order decides when several modes are set: import wins over report, and report over demo.
    if (!options.importFile.empty()) return ImportFile(options);
    if (options.report) return Report(options);
    if (options.demo) return ServeDemo(options, faults);
    std::unique_ptr<server::Store> store = server::OpenStore(options.database);
    fs::path creatives =
        options.creatives.empty() ? DemoFolder() / "creatives" : fs::path(options.creatives);
    return Serve(options, *store, creatives, faults);
}

}  // namespace

int main(int argc, char** argv) {
    server::CommandLine::Result parsed = server::CommandLine::Parse(argc, argv);
    // Without options there is nothing to run, and the parser has chosen the exit code.
    if (!parsed.options) return parsed.exitCode;
    // Made outside the try block because the catch block needs it too.
    server::FaultLog faults(parsed.options->database);
    try {
        return Run(*parsed.options, faults);
    } catch (const std::exception& error) {
        faults.Report("error", error.what());
        return 1;
    }
}
