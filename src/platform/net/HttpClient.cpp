#include "platform/net/HttpClient.h"

#include <cassert>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpTransfer.h"

namespace platform {
namespace {

using TransferPtr = std::shared_ptr<HttpTransfer>;

struct ClientState {
    // The libcurl the multi handle was made with; null until the first request.
    const CurlApi* curl = nullptr;
    CURLM* multi = nullptr;
    // The client's reference is what keeps a request alive once its callers let go.
    std::unordered_map<CURL*, TransferPtr> active;

    ClientState() = default;
    ~ClientState() {
        // Process exit: nothing may be logged or called back any more (the log and the
        // callbacks' objects may be gone), so only the handles are freed.
        for (auto& [easy, transfer] : active) {
            curl->multiRemoveHandle(multi, easy);
            transfer->ReleaseHandle();
        }
        active.clear();
        if (multi) curl->multiCleanup(multi);
    }

    CURLM* Multi() {
        if (!multi) {
            multi = curl->multiInit();
            if (multi) Configure(*curl, multi);
        }
        return multi;
    }

    // Transfers to one host share a few kept-alive connections, and over HTTP/2 one
    // multiplexed connection; transfers beyond the bound wait inside curl for a free one
    // instead of each opening its own.
    static void Configure(const CurlApi& api, CURLM* handle) {
        api.multiSetopt(handle, CURLMOPT_MAX_HOST_CONNECTIONS, HttpClient::kMaxHostConnections);
        api.multiSetopt(handle, CURLMOPT_MAXCONNECTS, HttpClient::kMaxCachedConnections);
        api.multiSetopt(handle, CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
    }
};

ClientState& State() {
    static ClientState state;
    return state;
}

bool AddToMulti(ClientState& state, const TransferPtr& transfer) {
    CURLM* multi = state.Multi();
    CURLMcode code =
        multi ? state.curl->multiAddHandle(multi, transfer->Easy()) : CURLM_OUT_OF_MEMORY;
    if (code != CURLM_OK) {
        transfer->Complete(
            HttpResult::ConnectionError,
            std::string("could not start the transfer: ") + state.curl->multiStrerror(code));
        return false;
    }
    state.active.emplace(transfer->Easy(), transfer);
    return true;
}

// Takes a transfer out of the multi handle and the active set, leaving its easy handle to it.
void Detach(ClientState& state, const TransferPtr& transfer) {
    CURL* easy = transfer->Easy();
    if (!easy) return;
    if (state.active.erase(easy) > 0) state.curl->multiRemoveHandle(state.multi, easy);
}

std::vector<std::pair<CURL*, CURLcode>> TakeFinished(const ClientState& state) {
    std::vector<std::pair<CURL*, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* message = state.curl->multiInfoRead(state.multi, &left)) {
        if (message->msg == CURLMSG_DONE)
            finished.emplace_back(message->easy_handle, message->data.result);
    }
    return finished;
}

// The libcurl to start a transfer with, loaded on the first request; null (the transfer then
// completed with a connection error) when it cannot be loaded.
const CurlApi* CurlFor(ClientState& state, HttpTransfer& transfer) {
    const CurlApi* curl = CurlLibrary::Get();
    if (!curl) {
        transfer.Complete(HttpResult::ConnectionError,
                          "libcurl could not be loaded: " + CurlLibrary::LoadError());
        return nullptr;
    }
    // A different library (a test's UseFile) only ever follows a Shutdown(), so no handle of
    // the old one is left in the multi.
    if (state.curl != curl) {
        assert(state.active.empty() && "libcurl replaced while requests were in flight");
        if (state.multi) state.curl->multiCleanup(state.multi);
        state.multi = nullptr;
        state.curl = curl;
    }
    return curl;
}

}  // namespace

void HttpClient::Start(const std::shared_ptr<HttpTransfer>& transfer) {
    ClientState& state = State();
    transfer->MarkSent();
    const CurlApi* curl = CurlFor(state, *transfer);
    if (!curl || !transfer->Begin(*curl) || !AddToMulti(state, transfer)) transfer->RunCallbacks();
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
    if (CURLMcode code = state.curl->multiPerform(state.multi, &running); code != CURLM_OK) {
        Log::Error(std::string("HTTP client: ") + state.curl->multiStrerror(code));
    }
    // Every finished transfer is settled before any callback runs, so a callback may send,
    // abort or shut down freely.
    std::vector<TransferPtr> completed;
    for (auto [easy, result] : TakeFinished(state)) {
        auto it = state.active.find(easy);
        if (it == state.active.end()) continue;
        TransferPtr transfer = it->second;
        state.active.erase(it);
        state.curl->multiRemoveHandle(state.multi, easy);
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
        state.curl->multiRemoveHandle(state.multi, easy);
        aborted.push_back(transfer);
    }
    state.active.clear();
    for (const auto& transfer : aborted) transfer->Complete(HttpResult::ConnectionError, "aborted");
    if (state.multi) state.curl->multiCleanup(state.multi);
    state.multi = nullptr;
    for (const auto& transfer : aborted) transfer->RunCallbacks();
}

}  // namespace platform
