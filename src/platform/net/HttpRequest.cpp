/*
 * Gives callers a small handle over a shared HttpTransfer, which holds the settings, the state and
 * the response. Get and Post create the transfer, the setters adjust it, Send and Abort pass it to
 * HttpClient, and the getters read from it. A change made through one copy of a handle is
 * therefore seen through all of them.
 */
#include "platform/net/HttpRequest.h"

#include <cassert>

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpTransfer.h"

namespace platform {

std::string_view ToString(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "in progress";
        case HttpResult::Success:
            return "success";
        case HttpResult::ConnectionError:
            return "connection error";
        case HttpResult::ProtocolError:
            return "protocol error";
        case HttpResult::DataProcessingError:
            return "data processing error";
    }
    // Reached only by a value outside the enumerators, such as one made with a cast.
    return "?";
}

HttpRequest::HttpRequest(std::shared_ptr<HttpTransfer> transfer) : transfer_(std::move(transfer)) {
    // The other members use the pointer without a check. A handle that was moved from holds none,
    // so it must be assigned again before use.
    assert(transfer_);
}

HttpRequest HttpRequest::Get(std::string_view url) {
    return HttpRequest(std::make_shared<HttpTransfer>("GET", std::string(url), ""));
}

HttpRequest HttpRequest::Post(std::string_view url, const HttpForm& form) {
    // The form is encoded here, so fields added to it later do not reach this request. Fields a=1
    // and b="x y" give the body "a=1&b=x%20y".
    return HttpRequest(std::make_shared<HttpTransfer>("POST", std::string(url), form.Encode()));
}

HttpRequest HttpRequest::Post(std::string_view url, std::string body,
                              std::string_view contentType) {
    HttpRequest request(std::make_shared<HttpTransfer>("POST", std::string(url), std::move(body)));
    request.SetHeader("Content-Type", contentType);
    return request;
}

HttpRequest& HttpRequest::SetTimeout(double seconds) {
    transfer_->SetTimeout(seconds);
    return *this;
}

HttpRequest& HttpRequest::SetConnectTimeout(double seconds) {
    transfer_->SetConnectTimeout(seconds);
    return *this;
}

HttpRequest& HttpRequest::SetLowSpeedLimit(long bytesPerSecond, long seconds) {
    transfer_->SetLowSpeedLimit(bytesPerSecond, seconds);
    return *this;
}

HttpRequest& HttpRequest::SetMaxBodyBytes(std::size_t bytes) {
    transfer_->SetMaxBodyBytes(bytes);
    return *this;
}

HttpRequest& HttpRequest::SetHeader(std::string_view name, std::string_view value) {
    transfer_->SetHeader(name, value);
    return *this;
}

HttpRequest& HttpRequest::Send() {
    // HttpClient marks a transfer as sent in Start and also in Abort, so a request aborted before
    // it was sent can't be started afterwards.
    if (transfer_->Sent()) {
        Log::Warning("HTTP request to " + transfer_->Url() +
                     " was already sent or aborted; Send() ignored");
        return *this;
    }
    // Callbacks may run before this returns, when the transfer fails to start.
    HttpClient::Start(transfer_);
    return *this;
}

void HttpRequest::Abort() {
    // Callbacks of an unfinished request run inside this call.
    HttpClient::Abort(transfer_);
}

void HttpRequest::OnComplete(std::function<void(const HttpRequest&)> callback) {
    transfer_->AddCallback(std::move(callback));
}

bool HttpRequest::IsDone() const {
    return transfer_->IsDone();
}
HttpResult HttpRequest::Result() const {
    return transfer_->Result();
}
long HttpRequest::ResponseCode() const {
    return transfer_->ResponseCode();
}
const std::vector<std::uint8_t>& HttpRequest::Data() const {
    // The bytes belong to the shared transfer, so keep a handle for as long as the reference is
    // used.
    return transfer_->Body();
}
std::string HttpRequest::ResponseHeader(std::string_view name) const {
    return transfer_->ResponseHeader(name);
}
std::string HttpRequest::Error() const {
    return transfer_->Error();
}
const std::string& HttpRequest::Url() const {
    return transfer_->Url();
}

std::string HttpRequest::Text() const {
    const auto& body = transfer_->Body();
    // Copies the bytes unchanged, zero bytes included, with no character set conversion.
    return std::string(body.begin(), body.end());
}

}  // namespace platform
