// A routine awaiting a real HTTP request: the request completes in the frame's input step and
// the routine resumes in the same frame's routine step.

#include <gtest/gtest.h>

#include "HttpTestServer.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/core/Routine.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

class Fetcher : public Component {
public:
    std::string body;
    long code = 0;
    bool finished = false;
    Routine Fetch(std::string url) {
        HttpRequest request = HttpRequest::Get(url);
        request.SetTimeout(5.0).Send();
        co_await request;
        body = request.Text();
        code = request.ResponseCode();
        finished = true;
    }
};

class RoutineHttpTest : public WorldTest {};

TEST_F(RoutineHttpTest, ARoutineResumesWhenItsRequestCompletes) {
    HttpTestServer server;
    server.Server().Get("/shift", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("day 1", "text/plain");
    });
    server.Start();
    auto* fetcher = GameObject::Create("fetcher")->AddComponent<Fetcher>();
    fetcher->StartRoutine(fetcher->Fetch(server.Url("/shift")));
    // Bounded: a few seconds of real waiting at most, each frame a millisecond apart.
    for (int i = 0; i < 5000 && !fetcher->finished; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(fetcher->finished);
    EXPECT_EQ(fetcher->body, "day 1");
    EXPECT_EQ(fetcher->code, 200);
    HttpClient::Shutdown();  // closes the kept-alive connection so the server stops at once
}

}  // namespace
}  // namespace platform::test
