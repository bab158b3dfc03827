#include "server/http/HttpServer.h"

#include <chrono>
#include <exception>
#include <thread>

#include "server/http/Refusal.h"
#include "server/http/Replies.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kCreativesPrefix = "/vantorads/ads/";
constexpr std::string_view kJson = "application/json";
constexpr std::string_view kText = "text/plain; charset=utf-8";
// Idle connections are kept this long; it also bounds how long a shutdown waits for them.
constexpr time_t kKeepAliveSeconds = 5;
// cpp-httplib gives each open connection a pool thread until it closes, so a connection that
// never stops sending would keep its thread for ever while later clients wait unanswered.
// Closing after this many requests hands the thread on; clients reconnect at once.
constexpr std::size_t kKeepAliveRequests = 1000;

std::string_view PathOf(std::string_view target) {
    return target.substr(0, target.find('?'));
}

// When the request on this thread began; the access log reads it when the reply is out. A
// request httplib refuses before routing (a malformed request line) has none: it logs 0.
thread_local Clock::time_point requestStart{};
// The Content-Encoding of a collector request. Every request's is taken off before httplib
// reads the body: httplib would inflate a gzip body itself, with no ceiling (a 64 KiB body
// can stand for 64 MiB), and the collector's signature is over the bytes as sent. Only the
// collector takes an encoded body (and inflates it within its own ceiling); to the form
// routes the bytes are just a malformed form.
thread_local std::string collectorEncoding;

// The pre-routing handler runs before the body is read, on the thread that serves the
// request. httplib hands it the request as const, but the object is the connection's own,
// modifiable one, and the header must be gone before the body is read.
void TakeContentEncoding(const httplib::Request& request) {
    collectorEncoding.clear();
    auto& headers = const_cast<httplib::Request&>(request).headers;
    auto found = headers.find("Content-Encoding");
    if (found == headers.end()) return;
    if (Collector::Handles(PathOf(request.target))) collectorEncoding = found->second;
    headers.erase("Content-Encoding");
}

std::string_view StatusSentence(int status) {
    switch (status) {
        case 400:
            return "Sorry, the request is malformed";
        case 404:
            return "Sorry, there is nothing at this address";
        case 405:
            return "Sorry, this method is not allowed here";
        case 413:
            return "Sorry, the request is too large";
        case 414:
            return "Sorry, the address is too long";
        case 429:
            return "Sorry, too many requests; try again later";
        default:
            return "Sorry, the server failed to answer";
    }
}

void SetStatus(httplib::Response& response, int status) {
    response.status = status;
    response.set_content(std::string(StatusSentence(status)), std::string(kText));
}

std::string_view QueryOf(std::string_view target) {
    std::size_t mark = target.find('?');
    return mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
}

}  // namespace

HttpServer::HttpServer(KitService& service, Collector& collector, CreativeFolder& creatives,
                       const AccessLog& accessLog, const FaultLog& faults, const Settings& settings)
    : service_(service),
      collector_(collector),
      creatives_(creatives),
      accessLog_(accessLog),
      faults_(faults),
      limiter_(settings.requestsPerSecond) {
    Configure(settings);
    AddRoutes();
}

void HttpServer::Configure(const Settings& settings) {
    std::size_t threads = settings.threads;
    server_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server_.set_tcp_nodelay(true);
    server_.set_keep_alive_max_count(kKeepAliveRequests);
    server_.set_keep_alive_timeout(kKeepAliveSeconds);
    server_.set_payload_max_length(settings.maxRequestBytes);
    server_.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
        requestStart = Clock::now();
        TakeContentEncoding(request);
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Every method comes to Dispatch, after httplib has read the body: answering before the
    // body is read would leave it in the connection, to be taken for the next request.
    Handler dispatch = [this](const httplib::Request& request, httplib::Response& response) {
        Dispatch(request, response);
    };
    server_.Get(".*", dispatch);
    server_.Post(".*", dispatch);
    server_.Put(".*", dispatch);
    server_.Patch(".*", dispatch);
    server_.Delete(".*", dispatch);
    server_.Options(".*", dispatch);
    // Statuses httplib sets itself (413, 400) get a sentence too.
    server_.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty() && !response.content_provider_)
            SetStatus(response, response.status);
    });
    server_.set_exception_handler(
        [this](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
            try {
                if (error) std::rethrow_exception(error);
            } catch (const std::exception& e) {
                faults_.Report("request failed", e.what());
            } catch (...) {
                faults_.Report("request failed", "unknown exception");
            }
            SetStatus(response, 500);
        });
    server_.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        LogRequest(request, response);
    });
}

void HttpServer::AddRoutes() {
    // The two-line replies are not one JSON document.
    AddFormRoute("/tmb/fetchproject.php", &KitService::ProjectReply, kJson);
    AddFormRoute("/tmb/fetchadplacements.php", &KitService::PlacementsReply, kJson);
    AddFormRoute("/aw/fetchServerAdIds.php", &KitService::MediationReply, kText);
    AddFormRoute("/vantorads/scripts/fetchcpproject.php", &KitService::PromotedGamesReply, kText);
    AddFormRoute("/vantorads/scripts/fetchcpadurl.php", &KitService::CreativeLinksReply, kJson);
    routes_["/getconfig/pubvendors"] = {
        "GET", [this](const httplib::Request& request, httplib::Response& response) {
            ServeRegion(request, response);
        }};
    routes_["/healthz"] = {"GET", [this](const httplib::Request&, httplib::Response& response) {
                               ServeHealth(response);
                           }};
}

void HttpServer::AddFormRoute(const std::string& path,
                              std::string (KitService::*answer)(const Form&),
                              std::string_view contentType) {
    routes_[path] = {"POST", [this, answer, contentType](const httplib::Request& request,
                                                         httplib::Response& response) {
                         Form form = Form::Parse(request.body);
                         Answer(
                             response, [&] { return (service_.*answer)(form); }, contentType);
                     }};
}

int HttpServer::Bind(const std::string& address, int port) {
    if (port == 0) return server_.bind_to_any_port(address);
    return server_.bind_to_port(address, port) ? port : -1;
}

bool HttpServer::Run() {
    bool served = server_.listen_after_bind();
    finished_ = true;
    return served;
}

void HttpServer::Stop() {
    // httplib ignores a stop before its accept loop runs, so a signal that comes right after
    // the start waits for the loop to begin.
    while (!server_.is_running() && !finished_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server_.stop();
}

void HttpServer::Dispatch(const httplib::Request& request, httplib::Response& response) {
    RateLimiter::Decision decision = limiter_.Take(request.remote_addr);
    if (!decision.allowed) {
        SetStatus(response, 429);
        response.set_header("Retry-After", std::to_string(decision.retryAfterSeconds));
        return;
    }
    if (!Routed(request, response)) SetStatus(response, 404);
}

bool HttpServer::Routed(const httplib::Request& request, httplib::Response& response) {
    std::string_view path = PathOf(request.target);
    bool readsOnly = request.method == "GET" || request.method == "HEAD";
    if (path.substr(0, kCreativesPrefix.size()) == kCreativesPrefix) {
        if (!readsOnly) {
            SetStatus(response, 405);
            response.set_header("Allow", "GET, HEAD");
            return true;
        }
        ServeCreative(path.substr(kCreativesPrefix.size()), response);
        return true;
    }
    if (Collector::Handles(path)) {
        if (request.method != "POST") {
            SetStatus(response, 405);
            response.set_header("Allow", "POST");
            return true;
        }
        ServeCollector(request, response);
        return true;
    }
    auto route = routes_.find(path);
    if (route == routes_.end()) return false;
    bool allowed = request.method == route->second.method ||
                   (route->second.method == "GET" && request.method == "HEAD");
    if (!allowed) {
        SetStatus(response, 405);
        response.set_header("Allow", route->second.method == "GET" ? "GET, HEAD" : "POST");
        return true;
    }
    route->second.handler(request, response);
    return true;
}

void HttpServer::Answer(httplib::Response& response, const std::function<std::string()>& answer,
                        std::string_view contentType) {
    try {
        response.set_content(answer(), std::string(contentType));
    } catch (const Refusal& refusal) {
        response.set_content(refusal.what(), std::string(kText));
    } catch (const StoreError& fault) {
        faults_.Report("store fault", fault.what());
        SetStatus(response, 500);
    }
}

void HttpServer::ServeCreative(std::string_view link, httplib::Response& response) {
    std::optional<CreativeFolder::File> file = creatives_.Open(link);
    if (!file) {
        SetStatus(response, 404);
        return;
    }
    // A copy as the body, not a content provider: httplib cuts a provider's reply short when
    // the server stops, and a download under way at a SIGTERM is to finish.
    response.set_content(*file->bytes, std::string(file->contentType));
}

void HttpServer::ServeHealth(httplib::Response& response) {
    try {
        service_.Ping();
        response.set_content("ok", std::string(kText));
    } catch (const StoreError& fault) {
        faults_.Report("health check", fault.what());
        response.status = 503;
        response.set_content("unavailable", std::string(kText));
    }
}

void HttpServer::ServeRegion(const httplib::Request& request, httplib::Response& response) {
    std::string_view query = QueryOf(request.target);
    Answer(
        response, [&] { return service_.RegionReply(query); }, kJson);
}

void HttpServer::ServeCollector(const httplib::Request& request, httplib::Response& response) {
    // The header is read here and nowhere else: it is never logged.
    const std::string authorization = request.get_header_value("Authorization");
    Collector::Request asked{PathOf(request.target), request.body, collectorEncoding,
                             authorization};
    try {
        Collector::Reply reply = collector_.Answer(asked);
        response.status = reply.status;
        response.set_content(reply.body, std::string(kJson));
    } catch (const StoreError& fault) {
        faults_.Report("store fault", fault.what());
        SetStatus(response, 500);
    }
}

void HttpServer::LogRequest(const httplib::Request& request,
                            const httplib::Response& response) const {
    auto elapsed =
        requestStart == Clock::time_point{}
            ? std::chrono::microseconds(0)
            : std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - requestStart);
    requestStart = {};
    std::size_t bytes =
        response.content_provider_ ? response.content_length_ : response.body.size();
    accessLog_.Write({std::chrono::system_clock::now(), request.remote_addr, request.method,
                      request.target, response.status, bytes, elapsed.count()});
}

}  // namespace server
