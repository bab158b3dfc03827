#pragma once
// The state behind an HttpRequest handle: what to send, the curl easy handle while the
// request is in flight, and the response once it is done. Only HttpRequest and HttpClient use
// it; both run on the client's thread, so nothing here is locked.
//
// Redirects are followed here rather than by curl, a hop at a time, so that every target goes
// through HttpUrlPolicy: curl's own following cannot be told that plain http is fine for
// 127.0.0.1 but not for any other host. The total timeout covers all hops together.

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpRequest.h"

namespace platform {

class HttpTransfer : public std::enable_shared_from_this<HttpTransfer> {
public:
    static constexpr int kMaxRedirects = 5;

    HttpTransfer(std::string method, std::string url, std::string body);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Settings; each returns false (after a warning) once the request has been sent.
    bool SetTimeout(double seconds);
    bool SetConnectTimeout(double seconds);
    bool SetLowSpeedLimit(long bytesPerSecond, long seconds);
    bool SetMaxBodyBytes(std::size_t bytes);
    bool SetHeader(std::string_view name, std::string_view value);

    // Prepares the first hop with the loaded libcurl. False when the request completed instead
    // (address refused, no memory); the caller then only runs the callbacks.
    bool Begin(const CurlApi& curl);
    // Takes the result of a hop whose handle the client has removed from its multi handle.
    // True when a redirect was accepted and the handle must be added again.
    bool Finish(CURLcode code);
    // Records the outcome and frees the easy handle.
    void Complete(HttpResult result, std::string error);
    // Frees the easy handle without completing; only for process exit.
    void ReleaseHandle();
    void RunCallbacks();
    void AddCallback(std::function<void(const HttpRequest&)> callback);

    CURL* Easy() const { return easy_; }
    bool Sent() const { return sent_; }
    void MarkSent() { sent_ = true; }
    bool IsDone() const { return done_; }
    HttpResult Result() const { return result_; }
    long ResponseCode() const { return responseCode_; }
    const std::vector<std::uint8_t>& Body() const;
    std::string ResponseHeader(std::string_view name) const;
    const std::string& Error() const { return error_; }
    const std::string& Url() const { return url_; }

private:
    bool CheckConfigurable(std::string_view what) const;
    bool StartHop(const std::string& url, bool redirect);
    bool ConfigureHandle();
    bool FollowRedirect();
    void Classify(CURLcode code);
    std::string CurlMessage(CURLcode code) const;

    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static curl_socket_t OnOpenSocket(void* self, curlsocktype purpose, curl_sockaddr* address);

    // Request.
    std::string method_;
    std::string url_;
    std::string postBody_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::chrono::milliseconds timeout_;
    std::chrono::milliseconds connectTimeout_;
    long lowSpeedBytesPerSecond_;
    long lowSpeedSeconds_;
    std::size_t maxBodyBytes_;

    // Progress.
    bool sent_ = false;
    const CurlApi* curl_ = nullptr;
    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    std::chrono::steady_clock::time_point deadline_;
    int redirects_ = 0;
    bool plainHttp_ = false;
    bool bodyTooLarge_ = false;
    bool refusedAddress_ = false;

    // Response.
    bool done_ = false;
    HttpResult result_ = HttpResult::InProgress;
    long responseCode_ = 0;
    std::vector<std::uint8_t> body_;
    std::vector<std::pair<std::string, std::string>> responseHeaders_;
    std::string error_;
    std::vector<std::function<void(const HttpRequest&)>> callbacks_;
};

}  // namespace platform
