#pragma once
// One HTTP request and, once it is done, its response.
//
// An HttpRequest is a handle: copies share one request, so a routine can await it while a
// component keeps a copy to abort it. Build it with Get or Post, adjust it, then Send() hands
// it to HttpClient, which moves it forward in HttpClient::Poll() once a frame. Completion
// always happens on the thread that drives the client (the main thread): IsDone() turns true
// and the OnComplete callbacks run there, each exactly once.
//
// Every request is bounded: a connect timeout, a low-speed limit and a total timeout all have
// defaults, so nothing awaiting a request can wait for ever. A handle dropped by every owner
// while in flight keeps running until it completes (its callbacks still run), because the
// client holds the request too; call Abort() to stop one early.
//
// Addresses go through HttpUrlPolicy: https anywhere (certificate and host name verified
// against the system's CA bundle), plain http only to loopback. Redirects are followed up to
// five times, each target checked by the same rules and never from https down to plain http;
// a refused target completes with ConnectionError.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpForm.h"

namespace platform {

class HttpTransfer;

enum class HttpResult {
    InProgress,
    Success,
    // Nothing usable came back: address refused, name lookup, refused or reset connection,
    // TLS failure, timeout, or the request was aborted.
    ConnectionError,
    // The server answered with status >= 400 (or redirected too often); code and body are
    // still readable.
    ProtocolError,
    // A response arrived but could not be taken in (too large, undecodable encoding).
    DataProcessingError,
};

std::string_view ToString(HttpResult result);

class HttpRequest {
public:
    static constexpr double kDefaultTimeoutSeconds = 60.0;
    static constexpr double kDefaultConnectTimeoutSeconds = 10.0;
    static constexpr long kDefaultLowSpeedBytesPerSecond = 1;
    static constexpr long kDefaultLowSpeedSeconds = 15;
    static constexpr std::size_t kDefaultMaxBodyBytes = 64u * 1024u * 1024u;

    static HttpRequest Get(std::string_view url);
    static HttpRequest Post(std::string_view url, const HttpForm& form);
    // A body of any bytes (binary included), sent as they are with this Content-Type.
    static HttpRequest Post(std::string_view url, std::string body, std::string_view contentType);

    // Settings apply until Send(); changing them afterwards is ignored with a warning.
    HttpRequest& SetTimeout(double seconds);  // whole request, redirects included
    HttpRequest& SetConnectTimeout(double seconds);
    // The transfer fails when it moves fewer than bytesPerSecond for `seconds` seconds.
    HttpRequest& SetLowSpeedLimit(long bytesPerSecond, long seconds);
    HttpRequest& SetMaxBodyBytes(std::size_t bytes);
    // Replaces an earlier header of the same name (names compare without case).
    HttpRequest& SetHeader(std::string_view name, std::string_view value);

    // Starts the request. A refused address completes at once, without touching the network.
    // Sending a request a second time does nothing but log a warning.
    HttpRequest& Send();
    // Completes at once with ConnectionError "aborted" and frees the transfer; harmless when
    // already done.
    void Abort();
    // Runs on the client's thread when the request completes, or right away if it already has.
    void OnComplete(std::function<void(const HttpRequest&)> callback);

    bool IsDone() const;
    HttpResult Result() const;
    long ResponseCode() const;  // 0 until a response arrives
    std::string Text() const;
    const std::vector<std::uint8_t>& Data() const;
    // A header of the response (of the last hop, after redirects), by name without case;
    // empty when it has none.
    std::string ResponseHeader(std::string_view name) const;
    std::string Error() const;  // empty on success
    const std::string& Url() const;

    bool operator==(const HttpRequest& other) const { return transfer_ == other.transfer_; }

private:
    friend class HttpClient;
    friend class HttpTransfer;
    explicit HttpRequest(std::shared_ptr<HttpTransfer> transfer);

    std::shared_ptr<HttpTransfer> transfer_;
};

}  // namespace platform
