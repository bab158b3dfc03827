/*
 * Carries one HTTP request from its settings through curl to a recorded outcome. Begin fixes the
 * deadline, and StartHop vets the address and readies the easy handle; while a hop runs, curl
 * feeds OnHeader and OnWrite and asks OnOpenSocket for its sockets. Finish then starts another hop
 * on the same handle, or lets Classify turn curl's code and the flags left by those callbacks into
 * a result. Success and failure both end in Complete, which frees the handle, and RunCallbacks may
 * run only after that. Settings are accepted only until MarkSent.
 */
#include "platform/net/HttpTransfer.h"

#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <new>

#include "platform/core/Log.h"
#include "platform/net/HttpUrlPolicy.h"

namespace platform {
namespace {

constexpr const char* kUserAgent = "CellblockShift/0.1";
// Complete compares the error text with this one, so a transfer completed with exactly this text
// ends without a warning in the log.
constexpr const char* kAborted = "aborted";

// Rounds to the nearest millisecond: 0.0126 s gives 13, while 0.0004 s rounds to 0 and is raised
// to 1.
std::chrono::milliseconds ToMilliseconds(double seconds) {
    // A zero would mean "no limit" to curl; the shortest limit is one millisecond.
    return std::chrono::milliseconds(std::max<long long>(1, std::llround(seconds * 1000.0)));
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool IsLoopbackAddress(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        return IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr) ||
               (IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr) && v6->sin6_addr.s6_addr[12] == 127);
    }
    return false;
}

// Other 3xx codes, such as 304, are not followed; being below 400, they end as a success in
// Classify.
bool IsRedirectStatus(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

HttpTransfer::HttpTransfer(std::string method, std::string url, std::string body)
    : method_(std::move(method)),
      url_(std::move(url)),
      postBody_(std::move(body)),
      timeout_(ToMilliseconds(HttpRequest::kDefaultTimeoutSeconds)),
      connectTimeout_(ToMilliseconds(HttpRequest::kDefaultConnectTimeoutSeconds)),
      lowSpeedBytesPerSecond_(HttpRequest::kDefaultLowSpeedBytesPerSecond),
      lowSpeedSeconds_(HttpRequest::kDefaultLowSpeedSeconds),
      maxBodyBytes_(HttpRequest::kDefaultMaxBodyBytes) {}

HttpTransfer::~HttpTransfer() {
    // The client holds every transfer in flight, so the last owner can only go once the
    // handle is already released.
    assert(easy_ == nullptr && "HttpTransfer destroyed while its curl handle is in a multi");
    // Harmless for a transfer that never began: curl_ is still null then, but it is used only when
    // there is a handle or a list to free.
    ReleaseHandle();
}

bool HttpTransfer::CheckConfigurable(std::string_view what) const {
    if (!sent_) return true;
    Log::Warning("HTTP " + method_ + " " + url_ + ": " + std::string(what) +
                 " changed after Send(); ignored");
    return false;
}

bool HttpTransfer::SetTimeout(double seconds) {
    assert(seconds > 0 && "an HTTP timeout must be positive; there is no 'wait for ever'");
    if (!CheckConfigurable("timeout")) return false;
    timeout_ = ToMilliseconds(seconds);
    return true;
}

bool HttpTransfer::SetConnectTimeout(double seconds) {
    assert(seconds > 0 && "an HTTP connect timeout must be positive");
    if (!CheckConfigurable("connect timeout")) return false;
    connectTimeout_ = ToMilliseconds(seconds);
    return true;
}

bool HttpTransfer::SetLowSpeedLimit(long bytesPerSecond, long seconds) {
    assert(bytesPerSecond > 0 && seconds > 0 && "a low-speed limit needs a rate and a time");
    if (!CheckConfigurable("low-speed limit")) return false;
    lowSpeedBytesPerSecond_ = bytesPerSecond;
    lowSpeedSeconds_ = seconds;
    return true;
}

bool HttpTransfer::SetMaxBodyBytes(std::size_t bytes) {
    if (!CheckConfigurable("body size limit")) return false;
    maxBodyBytes_ = bytes;
    return true;
}

// Setting a name again replaces the earlier value whatever its case, so "accept" takes the place
// of "Accept". A malformed header leaves the earlier one as it was.
bool HttpTransfer::SetHeader(std::string_view name, std::string_view value) {
    if (!CheckConfigurable("header")) return false;
    // A line break would let the value start a header (or a body) of its own.
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) ||
        name.find(':') != std::string_view::npos) {
        Log::Error("HTTP " + method_ + " " + url_ + ": header '" + std::string(name) +
                   "' is malformed; not sent");
        return false;
    }
    std::string key(name);
    std::erase_if(headers_, [&](const auto& header) {
        return strcasecmp(header.first.c_str(), key.c_str()) == 0;
    });
    headers_.emplace_back(std::move(key), std::string(value));
    return true;
}

// The clock for the total timeout starts here, not when the settings are made. Only a pointer to
// `curl` is kept, so the table must outlive the transfer.
bool HttpTransfer::Begin(const CurlApi& curl) {
    curl_ = &curl;
    deadline_ = std::chrono::steady_clock::now() + timeout_;
    return StartHop(url_, false);
}

// Both the first address and every redirect target pass through here. A refusal completes the
// transfer and returns false; true means the handle is ready to be added to the multi handle.
bool HttpTransfer::StartHop(const std::string& url, bool redirect) {
    HttpUrlPolicy::Verdict verdict = HttpUrlPolicy::Check(url);
    if (!verdict.allowed) {
        Complete(HttpResult::ConnectionError,
                 redirect ? "redirect to " + url + " refused: " + verdict.reason : verdict.reason);
        return false;
    }
    // A remote https server must not be able to point the game at a plain-http service on
    // this machine.
    if (redirect && !plainHttp_ && verdict.plainHttp) {
        Complete(HttpResult::ConnectionError,
                 "redirect to " + url + " refused: it leaves https for plain http");
        return false;
    }
    // With a 30 s timeout and 12 s already spent, this hop gets 18000 ms. The cast drops
    // fractions, so under a millisecond left becomes 0 and must stop here: curl would read 0 as no
    // limit.
    auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline_ - std::chrono::steady_clock::now());
    if (remaining.count() <= 0) {
        Complete(HttpResult::ConnectionError, "timed out while following redirects");
        return false;
    }
    // Later hops reuse the handle with its options, headers and post data, so only what differs
    // between hops is set below.
    if (!easy_ && !ConfigureHandle()) return false;
    plainHttp_ = verdict.plainHttp;
    // What the last hop left behind must go, or a redirect's body would be joined to the final one
    // and an old flag or message could explain a new failure.
    bodyTooLarge_ = false;
    refusedAddress_ = false;
    body_.clear();
    responseHeaders_.clear();
    errorBuffer_[0] = '\0';
    curl_->easySetopt(easy_, CURLOPT_URL, verdict.url.c_str());
    curl_->easySetopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(remaining.count()));
    // Loopback never needs a proxy, and going through one would carry plain http off the
    // machine. For https the environment's proxy settings stay in force.
    curl_->easySetopt(easy_, CURLOPT_NOPROXY, plainHttp_ ? "*" : nullptr);
    return true;
}

bool HttpTransfer::ConfigureHandle() {
    easy_ = curl_->easyInit();
    if (!easy_) {
        Complete(HttpResult::ConnectionError, "could not create a curl handle");
        return false;
    }
    // Keeps curl from using signals for its timeouts, which is unsuitable in a program with
    // several threads.
    curl_->easySetopt(easy_, CURLOPT_NOSIGNAL, 1L);
    // curl keeps this pointer and the `this` pointers below, so the transfer must stay at its
    // address until the handle is released.
    curl_->easySetopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_->easySetopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnWrite);
    curl_->easySetopt(easy_, CURLOPT_WRITEDATA, this);
    curl_->easySetopt(easy_, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
    curl_->easySetopt(easy_, CURLOPT_HEADERDATA, this);
    curl_->easySetopt(easy_, CURLOPT_OPENSOCKETFUNCTION, &HttpTransfer::OnOpenSocket);
    curl_->easySetopt(easy_, CURLOPT_OPENSOCKETDATA, this);
    curl_->easySetopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easySetopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A redirect therefore comes back to Finish as an ordinary response, and its target reaches
    // StartHop before anything is sent to it.
    curl_->easySetopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_->easySetopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 makes curl require that the certificate names the host; checking the peer alone would
    // accept a valid certificate for another host.
    curl_->easySetopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_->easySetopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_.count()));
    curl_->easySetopt(easy_, CURLOPT_LOW_SPEED_LIMIT, lowSpeedBytesPerSecond_);
    curl_->easySetopt(easy_, CURLOPT_LOW_SPEED_TIME, lowSpeedSeconds_);
    // Lets curl refuse early when the server announces too large a size; OnWrite still counts the
    // bytes for servers that announce none.
    curl_->easySetopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
    curl_->easySetopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
    curl_->easySetopt(easy_, CURLOPT_USERAGENT, kUserAgent);
    // Without this curl waits a second for "100 Continue" before sending a larger body.
    headerList_ = curl_->slistAppend(headerList_, "Expect:");
    for (const auto& [name, value] : headers_) {
        // "Name;" is curl's way of sending a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        headerList_ = curl_->slistAppend(headerList_, line.c_str());
    }
    curl_->easySetopt(easy_, CURLOPT_HTTPHEADER, headerList_);
    if (method_ == "POST") {
        // The size must be set before the copy: without it curl would measure the body with
        // strlen, and a body holding a zero byte would be cut short there.
        curl_->easySetopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                          static_cast<curl_off_t>(postBody_.size()));
        curl_->easySetopt(easy_, CURLOPT_COPYPOSTFIELDS, postBody_.c_str());
    }
    return true;
}

// A redirect status without a target address is not followed, and goes to Classify like any other
// response.
bool HttpTransfer::Finish(CURLcode code) {
    curl_->easyGetinfo(easy_, CURLINFO_RESPONSE_CODE, &responseCode_);
    if (code == CURLE_OK && IsRedirectStatus(responseCode_)) {
        char* target = nullptr;
        curl_->easyGetinfo(easy_, CURLINFO_REDIRECT_URL, &target);
        if (target) return FollowRedirect();
    }
    Classify(code);
    return false;
}

bool HttpTransfer::FollowRedirect() {
    // Counts across the whole request: with a limit of 5, the fifth redirect is followed and the
    // sixth fails, so at most six hops are made.
    if (++redirects_ > kMaxRedirects) {
        Complete(HttpResult::ProtocolError,
                 "too many redirects (more than " + std::to_string(kMaxRedirects) + ")");
        return false;
    }
    char* target = nullptr;
    curl_->easyGetinfo(easy_, CURLINFO_REDIRECT_URL, &target);
    // The text belongs to the easy handle, which StartHop reuses or releases, so it is copied
    // first.
    std::string next(target);
    // As browsers do: 301, 302 and 303 turn a POST into a GET, 307 and 308 repeat it.
    if (responseCode_ == 301 || responseCode_ == 302 || responseCode_ == 303) {
        curl_->easySetopt(easy_, CURLOPT_HTTPGET, 1L);
    }
    return StartHop(next, true);
}

// The order matters. OnWrite stops an oversized body with a short count, which curl reports as a
// write error, so bodyTooLarge_ is tested before that code. refusedAddress_ counts only after a
// failure, since curl may have gone on to connect to another address of the same host.
void HttpTransfer::Classify(CURLcode code) {
    if (code == CURLE_OK) {
        if (responseCode_ >= 400) {
            Complete(HttpResult::ProtocolError, "HTTP " + std::to_string(responseCode_));
        } else {
            Complete(HttpResult::Success, "");
        }
    } else if (bodyTooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        Complete(HttpResult::DataProcessingError,
                 "response body larger than " + std::to_string(maxBodyBytes_) + " bytes");
    } else if (code == CURLE_BAD_CONTENT_ENCODING) {
        Complete(HttpResult::DataProcessingError,
                 "response body could not be decoded: " + CurlMessage(code));
    } else if (code == CURLE_WRITE_ERROR || code == CURLE_OUT_OF_MEMORY) {
        Complete(HttpResult::DataProcessingError, CurlMessage(code));
    } else if (refusedAddress_) {
        Complete(HttpResult::ConnectionError,
                 "plain http refused: the host resolved to an address off this machine");
    } else {
        Complete(HttpResult::ConnectionError, CurlMessage(code));
    }
}

// The buffer holds the more detailed text when curl wrote one; otherwise the general text for the
// code is used.
std::string HttpTransfer::CurlMessage(CURLcode code) const {
    return errorBuffer_[0] != '\0' ? std::string(errorBuffer_) : curl_->easyStrerror(code);
}

void HttpTransfer::Complete(HttpResult result, std::string error) {
    assert(!done_ && "an HTTP request completes once");
    ReleaseHandle();
    done_ = true;
    result_ = result;
    error_ = std::move(error);
    if (result != HttpResult::Success && error_ != kAborted) {
        Log::Warning("HTTP " + method_ + " " + url_ + " failed: " + error_);
    }
}

void HttpTransfer::ReleaseHandle() {
    // The handle goes before the header list because curl only refers to the list and does not
    // copy it.
    if (easy_) curl_->easyCleanup(easy_);
    easy_ = nullptr;
    if (headerList_) curl_->slistFreeAll(headerList_);
    headerList_ = nullptr;
}

void HttpTransfer::AddCallback(std::function<void(const HttpRequest&)> callback) {
    if (!callback) return;
    callbacks_.push_back(std::move(callback));
    // A callback added after completion runs before AddCallback returns, so it is not lost.
    if (done_) RunCallbacks();
}

void HttpTransfer::RunCallbacks() {
    assert(done_);
    // Taken out first: each runs once, and a callback may add another (which then runs at once).
    auto pending = std::move(callbacks_);
    callbacks_.clear();
    // shared_from_this needs a shared_ptr to own the transfer already; it throws otherwise.
    HttpRequest self(shared_from_this());
    for (auto& callback : pending) callback(self);
}

// Bytes of an unfinished body are not shown. An error response such as a 404 keeps its body,
// readable once done.
const std::vector<std::uint8_t>& HttpTransfer::Body() const {
    static const std::vector<std::uint8_t> kNone;
    return done_ ? body_ : kNone;
}

std::size_t HttpTransfer::OnWrite(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    std::size_t bytes = size * count;
    // Compares with the room left, so no sum can overflow: with a limit of 100 and 80 stored, 20
    // more bytes fit and 21 do not. The min keeps the subtraction from going below zero.
    if (bytes >
        transfer->maxBodyBytes_ - std::min(transfer->maxBodyBytes_, transfer->body_.size())) {
        transfer->bodyTooLarge_ = true;
        return 0;  // any short count makes curl stop with a write error
    }
    // An exception must not pass through curl's C code, so running out of memory becomes a short
    // count too.
    try {
        transfer->body_.insert(transfer->body_.end(), data, data + bytes);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return bytes;
}

// When a header was repeated the first one is returned. A missing header and one with an empty
// value look the same.
std::string HttpTransfer::ResponseHeader(std::string_view name) const {
    if (!done_) return {};
    const std::string key(name);
    for (const auto& [header, value] : responseHeaders_) {
        if (strcasecmp(header.c_str(), key.c_str()) == 0) return value;
    }
    return {};
}

// Called once per header line; a status line starts a new response (an interim "100
// Continue", or the next hop), whose headers replace the last one's.
std::size_t HttpTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    const std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.substr(0, 5) == "HTTP/") {
        transfer->responseHeaders_.clear();
        // Skipped lines still report their full length, line break included, because curl takes
        // any other count as a failure.
        return bytes;
    }
    const std::size_t colon = line.find(':');
    // Headers are few and small; a server sending thousands is cut off rather than kept.
    constexpr std::size_t kMostHeaders = 200;
    if (colon == std::string_view::npos || transfer->responseHeaders_.size() >= kMostHeaders)
        return bytes;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    try {
        transfer->responseHeaders_.emplace_back(std::string(line.substr(0, colon)),
                                                std::string(value));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return bytes;
}

// curl calls this for each address it tries, before connecting, so a refused address is never
// contacted.
curl_socket_t HttpTransfer::OnOpenSocket(void* self, curlsocktype, curl_sockaddr* address) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    // The address check passed on the name; this catches a "localhost" that resolves
    // somewhere else, at the one point where the real address is known.
    if (transfer->plainHttp_ && !IsLoopbackAddress(&address->addr)) {
        transfer->refusedAddress_ = true;
        return CURL_SOCKET_BAD;
    }
    return ::socket(address->family, address->socktype, address->protocol);
}

}  // namespace platform
