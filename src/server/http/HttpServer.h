#pragma once
// The kit server's HTTP side on cpp-httplib: the protocol's paths, the creatives, the health
// check, and what every request goes through first (the rate limit, the size limit, the
// access log).
//
// A refusal is status 200 with its sentence, as the game reads it; statuses other than 200 are
// for the transport: 404 unknown path or creative, 405 wrong method, 413 body too large, 429
// rate limit, 500 store fault, 503 health check with the store unreachable. The analytics
// collector's paths (Collector.h) answer with statuses of their own.

#include <httplib.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "server/http/AccessLog.h"
#include "server/http/Collector.h"
#include "server/http/CreativeFolder.h"
#include "server/http/FaultLog.h"
#include "server/http/KitService.h"
#include "server/http/RateLimiter.h"

namespace server {

class HttpServer {
public:
    struct Settings {
        std::size_t threads = 4;
        double requestsPerSecond = 100;  // per client address; 0 turns the limit off
        std::size_t maxRequestBytes = 64 * 1024;
    };

    HttpServer(KitService& service, Collector& collector, CreativeFolder& creatives,
               const AccessLog& accessLog, const FaultLog& faults, const Settings& settings);

    // Binds to the address and port (0: a free one); returns the port, or -1 when it cannot.
    int Bind(const std::string& address, int port);
    // Serves until Stop(); requests under way when it is called are finished first.
    bool Run();
    // Safe from any thread, also just before Run() has started listening (it then stops as
    // soon as it has); call it only for a server that runs or is about to.
    void Stop();
    bool IsRunning() const { return server_.is_running(); }

private:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    struct Route {
        std::string method;
        Handler handler;
    };

    void Configure(const Settings& settings);
    void AddRoutes();
    void AddFormRoute(const std::string& path, std::string (KitService::*answer)(const Form&),
                      std::string_view contentType);
    void Dispatch(const httplib::Request& request, httplib::Response& response);
    bool Routed(const httplib::Request& request, httplib::Response& response);
    void ServeCreative(std::string_view link, httplib::Response& response);
    void ServeHealth(httplib::Response& response);
    void ServeRegion(const httplib::Request& request, httplib::Response& response);
    void ServeCollector(const httplib::Request& request, httplib::Response& response);
    // Runs `answer`, turning a refusal into its sentence and a fault into a 500.
    void Answer(httplib::Response& response, const std::function<std::string()>& answer,
                std::string_view contentType);
    void LogRequest(const httplib::Request& request, const httplib::Response& response) const;

    KitService& service_;
    Collector& collector_;
    CreativeFolder& creatives_;
    const AccessLog& accessLog_;
    const FaultLog& faults_;
    RateLimiter limiter_;
    std::map<std::string, Route, std::less<>> routes_;
    httplib::Server server_;
    std::atomic<bool> finished_{false};
};

}  // namespace server
