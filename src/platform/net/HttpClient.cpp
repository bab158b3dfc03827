#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/net/HttpTransfer.h"

namespace platform {
namespace {

using TransferPtr = std::shared_ptr<HttpTransfer>;

struct ClientState {
    CURLM* multi = nullptr;
    // The client's reference is what keeps a request alive once its callers let go.
    std::unordered_map<CURL*, TransferPtr> active;

    ClientState() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~ClientState() {
        // Process exit: nothing may be logged or called back any more (the log and the
        // callbacks' objects may be gone), so only the handles are freed.
        for (auto& [easy, transfer] : active) {
            curl_multi_remove_handle(multi, easy);
            transfer->ReleaseHandle();
        }
        active.clear();
        if (multi) curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    CURLM* Multi() {
        if (!multi) {
            multi = curl_multi_init();
            if (multi) Configure(multi);
        }
        return multi;
    }

    // Transfers to one host share a few kept-alive connections, and over HTTP/2 one
    // multiplexed connection; transfers beyond the bound wait inside curl for a free one
    // instead of each opening its own.
    static void Configure(CURLM* handle) {
        curl_multi_setopt(handle, CURLMOPT_MAX_HOST_CONNECTIONS, HttpClient::kMaxHostConnections);
        curl_multi_setopt(handle, CURLMOPT_MAXCONNECTS, HttpClient::kMaxCachedConnections);
        curl_multi_setopt(handle, CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
    }
};

ClientState& State() {
    static ClientState state;
    return state;
}

bool AddToMulti(ClientState& state, const TransferPtr& transfer) {
    CURLM* multi = state.Multi();
    CURLMcode code = multi ? curl_multi_add_handle(multi, transfer->Easy()) : CURLM_OUT_OF_MEMORY;
    if (code != CURLM_OK) {
        transfer->Complete(
            HttpResult::ConnectionError,
            std::string("could not start the transfer: ") + curl_multi_strerror(code));
        return false;
    }
    state.active.emplace(transfer->Easy(), transfer);
    return true;
}

// Takes a transfer out of the multi handle and the active set, leaving its easy handle to it.
void Detach(ClientState& state, const TransferPtr& transfer) {
    CURL* easy = transfer->Easy();
    if (!easy) return;
    if (state.active.erase(easy) > 0) curl_multi_remove_handle(state.multi, easy);
}

std::vector<std::pair<CURL*, CURLcode>> TakeFinished(CURLM* multi) {
    std::vector<std::pair<CURL*, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE)
            finished.emplace_back(message->easy_handle, message->data.result);
    }
    return finished;
}

}  // namespace

void HttpClient::Start(const std::shared_ptr<HttpTransfer>& transfer) {
    ClientState& state = State();
    transfer->MarkSent();
    if (!transfer->Begin() || !AddToMulti(state, transfer)) transfer->RunCallbacks();
}

void HttpClient::Abort(const std::shared_ptr<HttpTransfer>& transfer) {
    transfer->MarkSent();
    if (transfer->IsDone()) return;
    Detach(State(), transfer);
    transfer->Complete(HttpResult::ConnectionError, "aborted");
    transfer->RunCallbacks();
}

void HttpClient::Poll() {
    ClientState& state = State();
    if (state.active.empty()) return;
    int running = 0;
    if (CURLMcode code = curl_multi_perform(state.multi, &running); code != CURLM_OK) {
        Log::Error(std::string("HTTP client: ") + curl_multi_strerror(code));
    }
    // Every finished transfer is settled before any callback runs, so a callback may send,
    // abort or shut down freely.
    std::vector<TransferPtr> completed;
    for (auto [easy, result] : TakeFinished(state.multi)) {
        auto it = state.active.find(easy);
        if (it == state.active.end()) continue;
        TransferPtr transfer = it->second;
        state.active.erase(it);
        curl_multi_remove_handle(state.multi, easy);
        if (transfer->Finish(result) && AddToMulti(state, transfer)) continue;
        completed.push_back(std::move(transfer));
    }
    for (const auto& transfer : completed) transfer->RunCallbacks();
}

std::size_t HttpClient::ActiveCount() {
    return State().active.size();
}

void HttpClient::Shutdown() {
    ClientState& state = State();
    std::vector<TransferPtr> aborted;
    for (auto& [easy, transfer] : state.active) {
        curl_multi_remove_handle(state.multi, easy);
        aborted.push_back(transfer);
    }
    state.active.clear();
    for (const auto& transfer : aborted) transfer->Complete(HttpResult::ConnectionError, "aborted");
    if (state.multi) curl_multi_cleanup(state.multi);
    state.multi = nullptr;
    for (const auto& transfer : aborted) transfer->RunCallbacks();
}

}  // namespace platform
