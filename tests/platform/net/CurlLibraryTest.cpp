#include "platform/net/CurlLibrary.h"

#include <gtest/gtest.h>

#include <string>

#include "HttpTestServer.h"
#include "platform/core/LogCapture.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/UrlParts.h"

namespace platform {
namespace {

using test::PollUntilDone;

// Each test points the loader at another file and puts libcurl back afterwards, so the rest
// of the suite keeps a working client. The client shuts down before the server goes, so no
// kept-alive connection holds the server's stop.
class CurlLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        HttpClient::Shutdown();
        server_.Server().Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server_.Start();
    }
    void TearDown() override {
        HttpClient::Shutdown();
        CurlLibrary::UseFile(CurlLibrary::kDefaultFile);
    }

    test::HttpTestServer server_;
};

struct UnusableLibrary {
    const char* file;
    const char* reason;  // part of the logged and reported reason
};

TEST_F(CurlLibraryTest, WithoutAUsableLibcurlRequestsFailAsConnectionErrors) {
    const UnusableLibrary cases[] = {
        {"libcurl-not-installed.so.4", "libcurl-not-installed.so.4"},
        // Loads, but is not curl: the table cannot be filled.
        {"libz.so.1", "has no curl_global_init"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CurlLibrary::UseFile(c.file);
        ScopedLogCapture log;
        int calls = 0;
        auto request = HttpRequest::Get(server_.Url("/text"));
        request.OnComplete([&](const HttpRequest&) { ++calls; });
        request.Send();

        EXPECT_TRUE(request.IsDone());
        EXPECT_EQ(request.Result(), HttpResult::ConnectionError);
        EXPECT_NE(request.Error().find("libcurl could not be loaded"), std::string::npos)
            << request.Error();
        EXPECT_NE(request.Error().find(c.reason), std::string::npos) << request.Error();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(HttpClient::ActiveCount(), 0u);
        EXPECT_TRUE(log->Contains("libcurl could not be loaded"));
        EXPECT_GE(log->Count(LogLevel::Error), 1);

        std::string error;
        EXPECT_FALSE(UrlParts::Parse("https://example.org/", &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(CurlLibraryTest, RequestsWorkAgainOnceLibcurlCanBeLoaded) {
    {
        ScopedLogCapture log;
        CurlLibrary::UseFile("libcurl-not-installed.so.4");
        auto refused = HttpRequest::Get(server_.Url("/text"));
        refused.Send();
        ASSERT_EQ(refused.Result(), HttpResult::ConnectionError);
    }
    CurlLibrary::UseFile(CurlLibrary::kDefaultFile);
    auto request = HttpRequest::Get(server_.Url("/text"));
    request.Send();
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request.Result(), HttpResult::Success);
    EXPECT_EQ(request.Text(), "hello");
    EXPECT_TRUE(CurlLibrary::LoadError().empty());
}

}  // namespace
}  // namespace platform
