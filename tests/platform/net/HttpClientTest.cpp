/*
 * Follows transfers through the shared HTTP client: aborts, double sends, shutdown, callbacks,
 * dropped handles and reuse of connections. A sent request moves on while a thread polls, so the
 * tests send first and then poll until a condition holds or the loop gives up. The number of
 * active transfers and counters in the callbacks show that a request ends once and is then let go.
 * The client is process-wide, so both fixtures shut it down after a test, while their server is
 * still alive.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "HttpTestServer.h"
#include "platform/core/LogCapture.h"
#include "platform/net/HttpRequest.h"

namespace platform {
namespace {

using test::PollUntil;
using test::PollUntilDone;

// A request to silent_ gets no answer and so stays in flight for as long as a test needs it, while
// server_ replies normally.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Server().Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server_.Start();
    }
    void TearDown() override { HttpClient::Shutdown(); }

    test::HttpTestServer server_;
    test::SilentListener silent_;
};

TEST_F(HttpClientTest, AbortCompletesAtOnceAndFreesTheTransfer) {
    int calls = 0;
    auto request = HttpRequest::Get(silent_.Url());
    request.OnComplete([&](const HttpRequest&) { ++calls; });
    request.Send();
    // A condition that is never true turns PollUntil into a fixed spell of polling, bounded by its
    // second argument.
    PollUntil([] { return false; }, 20);  // let it connect and send
    ASSERT_FALSE(request.IsDone());
    EXPECT_EQ(HttpClient::ActiveCount(), 1u);

    request.Abort();
    // No poll happens between Abort and these checks: the callback has run and the transfer is
    // gone by the time Abort returns.
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Result(), HttpResult::ConnectionError);
    EXPECT_EQ(request.Error(), "aborted");
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
    EXPECT_EQ(calls, 1);

    // Neither a second Abort nor later polling may run the callback again.
    request.Abort();
    PollUntil([] { return false; }, 20);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, AbortBeforeSendEndsTheRequestForGood) {
    ScopedLogCapture log;
    auto request = HttpRequest::Get(server_.Url("/text"));
    // Aborting an unsent request is final. It counts as done from here on, and the Send below is
    // refused with a log entry and starts no transfer.
    request.Abort();
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Error(), "aborted");
    request.Send();
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
    EXPECT_EQ(request.Error(), "aborted");
    EXPECT_TRUE(log->Contains("already sent or aborted"));
}

TEST_F(HttpClientTest, SendingTwiceIsALoggedNoOp) {
    ScopedLogCapture log;
    int calls = 0;
    auto request = HttpRequest::Get(server_.Url("/text"));
    request.OnComplete([&](const HttpRequest&) { ++calls; });
    // The second Send finds the request already in flight and must add neither a transfer nor
    // another callback.
    request.Send().Send();
    EXPECT_EQ(HttpClient::ActiveCount(), 1u);
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request.Text(), "hello");
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, ShutdownAbortsEverythingAndLeavesTheClientUsable) {
    std::vector<HttpRequest> requests;
    int calls = 0;
    for (int i = 0; i < 3; ++i) requests.push_back(HttpRequest::Get(silent_.Url()));
    requests.push_back(HttpRequest::Get(server_.Url("/text")));
    for (auto& request : requests) {
        request.OnComplete([&](const HttpRequest&) { ++calls; });
        request.Send();
    }
    PollUntil([] { return false; }, 5);
    HttpClient::Shutdown();
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
    // Three silent requests and one to the real server make four callbacks, whether a request
    // finished by itself or was ended by Shutdown.
    EXPECT_EQ(calls, 4);
    for (const auto& request : requests) {
        EXPECT_TRUE(request.IsDone());
        // The loopback one may have finished during the few polls; the silent ones cannot.
        if (request.Result() != HttpResult::Success) {
            EXPECT_EQ(request.Error(), "aborted");
        }
    }
    EXPECT_EQ(requests[0].Result(), HttpResult::ConnectionError);
    // With nothing left to abort, a repeated Shutdown must do no harm, and the request below must
    // still get through.
    HttpClient::Shutdown();

    auto after = HttpRequest::Get(server_.Url("/text"));
    after.Send();
    ASSERT_TRUE(PollUntilDone(after));
    EXPECT_EQ(after.Text(), "hello");
}

TEST_F(HttpClientTest, OnCompleteRunsOnceOnThePollingThread) {
    auto request = HttpRequest::Get(server_.Url("/text"));
    std::optional<HttpRequest> chained;
    std::thread::id calledOn;
    int calls = 0;
    request.OnComplete([&](const HttpRequest& done) {
        ++calls;
        calledOn = std::this_thread::get_id();
        EXPECT_EQ(done, request);
        // Sending from inside a callback is how routines chain requests.
        chained = HttpRequest::Get(server_.Url("/text"));
        chained->Send();
    });
    request.Send();

    std::thread::id poller;
    // The request is sent on the test's thread and polled on this one, so the recorded id tells
    // which of the two ran the callback.
    std::thread thread([&] {
        poller = std::this_thread::get_id();
        PollUntil([&] { return chained && chained->IsDone(); });
        // Polls on after both requests are done, which would bring out a callback that runs twice.
        PollUntil([] { return false; }, 20);
    });
    // After the join, what the other thread wrote can be read here without a lock.
    thread.join();

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, poller);
    EXPECT_NE(calledOn, std::this_thread::get_id());
    ASSERT_TRUE(chained && chained->IsDone());
    EXPECT_EQ(chained->Text(), "hello");

    // Registered after completion: runs right away, on the caller's thread.
    std::thread::id lateOn;
    request.OnComplete([&](const HttpRequest&) { lateOn = std::this_thread::get_id(); });
    EXPECT_EQ(lateOn, std::this_thread::get_id());
    // The late callback does not count itself, so a 1 here means the first one was not run again.
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, DroppedHandleKeepsRunningUntilComplete) {
    std::optional<HttpResult> result;
    std::string text;
    {
        // This handle ends with the block while the transfer is still running. The client has to
        // keep the request and its callback alive, and the results go to variables outside the
        // block.
        auto request = HttpRequest::Get(server_.Url("/text"));
        request.OnComplete([&](const HttpRequest& done) {
            result = done.Result();
            text = done.Text();
        });
        request.Send();
    }
    EXPECT_EQ(HttpClient::ActiveCount(), 1u);
    // No handle is left to ask, so the active count tells when the transfer has ended.
    ASSERT_TRUE(PollUntil([] { return HttpClient::ActiveCount() == 0; }));
    EXPECT_EQ(result, HttpResult::Success);
    EXPECT_EQ(text, "hello");
}

// Each connection comes from its own client port; the server notes the port of each request
// and holds it a moment, so requests sent together overlap.
class ConnectionCountTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A server closes a connection after a set number of requests, and a replacement would
        // come from a new port. The limit of 1000 is far above the 17 requests sent here.
        server_.Server().set_keep_alive_max_count(1000);
        server_.Server().Get(
            "/creative", [this](const httplib::Request& req, httplib::Response& res) {
                {
                    // Handlers run on the server's threads, so the set needs a lock. It is
                    // released before the sleep; held through it, the requests would be served one
                    // by one instead of overlapping.
                    std::lock_guard lock(mutex_);
                    ports_.insert(req.remote_port);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                res.set_content(std::string(4096, 'x'), "application/octet-stream");
            });
        server_.Start();
    }
    void TearDown() override { HttpClient::Shutdown(); }

    std::size_t Connections() {
        std::lock_guard lock(mutex_);
        return ports_.size();
    }

    test::HttpTestServer server_;
    std::mutex mutex_;
    // A port seen again adds nothing, so the size is the number of distinct connections.
    std::set<int> ports_;
};

TEST_F(ConnectionCountTest, RequestsSentTogetherShareABoundedSetOfKeptAliveConnections) {
    std::vector<HttpRequest> burst;
    for (int i = 0; i < 12; ++i) burst.push_back(HttpRequest::Get(server_.Url("/creative")).Send());
    ASSERT_TRUE(PollUntil([&] {
        for (const HttpRequest& request : burst)
            if (!request.IsDone()) return false;
        return true;
    }));
    for (const HttpRequest& request : burst) {
        EXPECT_EQ(request.Result(), HttpResult::Success) << request.Error();
        EXPECT_EQ(request.Data().size(), 4096u);
    }
    const std::size_t opened = Connections();
    // All 12 requests are under way together, yet those beyond the limit must wait for a
    // connection instead of opening one.
    EXPECT_LE(opened, static_cast<std::size_t>(HttpClient::kMaxHostConnections));

    // Later requests go over the connections already open.
    for (int i = 0; i < 5; ++i) {
        HttpRequest request = HttpRequest::Get(server_.Url("/creative")).Send();
        // Waiting for each reply leaves an idle connection for the next request, so a new port
        // would mean that none was reused.
        ASSERT_TRUE(PollUntilDone(request));
        EXPECT_EQ(request.Result(), HttpResult::Success);
    }
    EXPECT_EQ(Connections(), opened);
}

}  // namespace
}  // namespace platform
