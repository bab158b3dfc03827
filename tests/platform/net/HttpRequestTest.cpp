/*
 * Drives requests against a loopback server and checks the bodies, headers, status codes and kinds
 * of failure that come back. The fixture registers the routes, and a test builds a request, sends
 * it, polls until it is done and then reads the outcome. Several routes echo what they received,
 * so the sent bytes are judged by another HTTP implementation. Refused addresses, timeouts and TLS
 * failures end as connection errors, error statuses and endless redirects as protocol errors, and
 * oversized or undecodable bodies as data processing errors.
 */
#include "platform/net/HttpRequest.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "HttpTestServer.h"
#include "platform/core/LogCapture.h"
#include "platform/net/HttpClient.h"

namespace platform {
namespace {

using test::PollUntilDone;

// The i / 256 term shifts each block of 256 bytes by one against the block before, so neighbouring
// blocks differ and a swapped or repeated one shows. Byte 0 is 0, byte 1 is 131 and byte 256 is 1.
std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + i / 256);
    return bytes;
}

// An empty part is found in any text, so a case with an empty message says nothing about the
// wording of the error.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server_.Server();
        s.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        s.Get("/bytes", [](const httplib::Request& req, httplib::Response& res) {
            // The test chooses the size through n and compares the reply with the same pattern,
            // built on its own side.
            auto body = Pattern(std::stoul(req.get_param_value("n")));
            if (!req.has_param("chunked")) {
                res.set_content(reinterpret_cast<const char*>(body.data()), body.size(),
                                "application/octet-stream");
                return;
            }
            // A chunked reply declares no length, so the client learns the size only as the bytes
            // arrive. The provider runs after this handler has returned, which is why body is
            // captured by copy.
            res.set_chunked_content_provider(
                "application/octet-stream", [body](std::size_t, httplib::DataSink& sink) {
                    sink.write(reinterpret_cast<const char*>(body.data()), body.size());
                    sink.done();
                    return true;
                });
        });
        s.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            // A header that did not arrive reads as empty, so nothing after the bar means that no
            // X-Injected came through.
            res.set_content(
                req.get_header_value("X-Probe") + "|" + req.get_header_value("X-Injected"),
                "text/plain");
        });
        // First line: the body as it arrived; then each field as the server decoded it.
        s.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            std::string reply = req.get_header_value("Content-Type") + "\n" + req.body + "\n";
            for (const auto& [name, value] : req.params) reply += name + "=" + value + "\n";
            res.set_content(reply, "text/plain");
        });
        // The raw body's bytes back as hex, its Content-Type and a header of the test's.
        s.Post("/raw", [](const httplib::Request& req, httplib::Response& res) {
            std::string hex;
            // The bytes are taken as unsigned because a negative char would index in front of the
            // digit table. For example, 0x8b gives 8 and then b.
            for (unsigned char c : req.body)
                hex += "0123456789abcdef"[c >> 4], hex += "0123456789abcdef"[c & 15];
            res.set_header("Retry-After", "17");
            res.set_content(req.get_header_value("Content-Type") + "|" +
                                req.get_header_value("Authorization") + "|" + hex,
                            "text/plain");
        });
        s.Get("/bad-gzip", [](const httplib::Request&, httplib::Response& res) {
            // The header promises gzip and the body is plain text, so the reply arrives in full
            // and only its decoding can fail.
            res.set_header("Content-Encoding", "gzip");
            res.set_content("this is not gzip data", "application/octet-stream");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        // Echoes the method and body that reached it, which shows after a redirect whether a POST
        // stayed a POST.
        auto method = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + ":" + req.body, "text/plain");
        };
        s.Get("/method", method);
        s.Post("/method", method);
        // Makes a redirecting handler. The target and status are copied into it, since the handler
        // is called long after this function has returned.
        auto redirect = [](std::string to, int status) {
            return [to, status](const httplib::Request&, httplib::Response& res) {
                res.set_redirect(to, status);
            };
        };
        s.Get("/hop-local", redirect("/text", 302));
        s.Get("/hop-away", redirect("http://example.com/", 302));
        s.Get("/hop-file", redirect("file:///etc/passwd", 302));
        s.Get("/hop-loop", redirect("/hop-loop", 302));
        // A 303 makes the client follow with a GET and no body, while a 307 repeats the method and
        // the body. Both lead to the same echoing route, so the replies can be compared.
        s.Post("/post-see-other", redirect("/method", 303));
        s.Post("/post-temporary", redirect("/method", 307));
        // The server starts once all routes are in place, so none is added while its threads are
        // serving.
        server_.Start();
    }

    void TearDown() override { HttpClient::Shutdown(); }

    test::HttpTestServer server_;
};

TEST_F(HttpRequestTest, GetReadsTextBody) {
    auto request = HttpRequest::Get(server_.Url("/text"));
    EXPECT_FALSE(request.IsDone());
    // An unsent request reports InProgress just like a running one, so the result alone does not
    // tell whether Send was called.
    EXPECT_EQ(request.Result(), HttpResult::InProgress);
    request.Send();
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request.Result(), HttpResult::Success);
    EXPECT_EQ(request.ResponseCode(), 200);
    EXPECT_EQ(request.Text(), "hello");
    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
}

TEST_F(HttpRequestTest, BinaryBodyArrivesByteForByte) {
    // Large enough to arrive in many writes; the pattern holds zero bytes.
    for (const char* mode : {"", "&chunked=1"}) {
        SCOPED_TRACE(mode);
        // The mode is added to the query, so the same body comes once with a declared length and
        // once in chunks.
        auto request = HttpRequest::Get(server_.Url("/bytes?n=300000" + std::string(mode)));
        request.Send();
        ASSERT_TRUE(PollUntilDone(request));
        EXPECT_EQ(request.Result(), HttpResult::Success) << request.Error();
        EXPECT_TRUE(request.Data() == Pattern(300000));
        // The first byte of the pattern is zero, so a text that ended at a zero byte would be
        // empty here.
        EXPECT_EQ(request.Text().size(), 300000u);
    }
}

TEST_F(HttpRequestTest, PostSendsFieldsInOrderAndTheServerDecodesThem) {
    HttpForm form;
    // This value holds the characters that separate fields, start an escape or stand for a space.
    // It comes back unchanged only if all of them were escaped.
    form.AddField("zeta", "a b&c=d/e?f%+g")
        .AddField("alpha", "\xC3\xA9t\xC3\xA9")
        .AddField("count", -7)
        .AddField("empty", "");
    auto request = HttpRequest::Post(server_.Url("/form"), form);
    request.Send();
    ASSERT_TRUE(PollUntilDone(request));
    ASSERT_EQ(request.Result(), HttpResult::Success) << request.Error();

    std::istringstream reply(request.Text());
    std::string contentType, raw, line;
    std::getline(reply, contentType);
    std::getline(reply, raw);
    std::map<std::string, std::string> decoded;
    while (std::getline(reply, line)) {
        // The split is at the first equals sign, because the decoded zeta value holds another one
        // in c=d.
        auto equals = line.find('=');
        decoded[line.substr(0, equals)] = line.substr(equals + 1);
    }
    EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
    std::vector<std::string> names;
    // Order is checked on the raw body, as the map of decoded fields sorts its names. Splitting at
    // & is sound there, since an & inside a value travels as %26.
    std::istringstream pairs(raw);
    for (std::string pair; std::getline(pairs, pair, '&');)
        names.push_back(pair.substr(0, pair.find('=')));
    EXPECT_EQ(names, (std::vector<std::string>{"zeta", "alpha", "count", "empty"}));
    EXPECT_EQ(decoded, (std::map<std::string, std::string>{{"zeta", "a b&c=d/e?f%+g"},
                                                           {"alpha", "\xC3\xA9t\xC3\xA9"},
                                                           {"count", "-7"},
                                                           {"empty", ""}}));
}

TEST_F(HttpRequestTest, HeadersArriveAndLineBreaksCannotInjectOthers) {
    ScopedLogCapture log;
    auto request = HttpRequest::Get(server_.Url("/headers"));
    request.SetHeader("X-Probe", "first")
        .SetHeader("x-probe", "second")  // replaces, whatever the case
        .SetHeader("X-Other", "v\r\nX-Injected: yes");
    request.Send();
    ASSERT_TRUE(PollUntilDone(request));
    // The line break must not start a second header, so nothing follows the bar. It costs one
    // logged error, and the request itself still goes out.
    EXPECT_EQ(request.Text(), "second|");
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
}

TEST_F(HttpRequestTest, ARawPostSendsItsBytesAndTheReplysHeadersCanBeRead) {
    // The length is given because of the zero byte in the middle. That byte, 0xff and the line
    // break must all travel untouched, which the hex 1f8b00ff0d0a in the reply confirms.
    const std::string bytes("\x1f\x8b\0\xff\r\n", 6);
    auto request = HttpRequest::Post(server_.Url("/raw"), bytes, "application/json");
    request.SetHeader("Authorization", "c2lnbg==");
    EXPECT_EQ(request.ResponseHeader("Retry-After"), "") << "nothing before the reply";
    request.Send();
    ASSERT_TRUE(PollUntilDone(request));
    ASSERT_EQ(request.Result(), HttpResult::Success) << request.Error();
    EXPECT_EQ(request.Text(), "application/json|c2lnbg==|1f8b00ff0d0a");
    // The name is looked up without regard to case, and a header the reply did not have reads as
    // empty.
    EXPECT_EQ(request.ResponseHeader("retry-after"), "17");
    EXPECT_EQ(request.ResponseHeader("Content-Type"), "text/plain");
    EXPECT_EQ(request.ResponseHeader("X-Not-Sent"), "");

    // After a redirect the headers are the last hop's only.
    auto hop = HttpRequest::Get(server_.Url("/hop-local"));
    hop.Send();
    ASSERT_TRUE(PollUntilDone(hop));
    EXPECT_EQ(hop.Text(), "hello");
    // The 302 reply did carry a Location, so an empty answer shows that its headers were
    // discarded.
    EXPECT_EQ(hop.ResponseHeader("Location"), "");
    EXPECT_EQ(hop.ResponseHeader("Content-Type"), "text/plain");
}

TEST_F(HttpRequestTest, ErrorStatusIsProtocolErrorWithCodeAndBody) {
    auto request = HttpRequest::Get(server_.Url("/missing"));
    request.Send();
    ASSERT_TRUE(PollUntilDone(request));
    // The exchange itself worked, so the code and the body stay readable although the result is a
    // failure. The error text is built from the status.
    EXPECT_EQ(request.Result(), HttpResult::ProtocolError);
    EXPECT_EQ(request.ResponseCode(), 404);
    EXPECT_EQ(request.Text(), "no such page");
    EXPECT_EQ(request.Error(), "HTTP 404");
}

TEST_F(HttpRequestTest, RefusedConnectionIsConnectionError) {
    auto request = HttpRequest::Get(test::RefusingUrl());
    request.Send();
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request.Result(), HttpResult::ConnectionError);
    // Without a reply the code stays 0. The wording of the error is left open, and only its
    // presence is checked.
    EXPECT_EQ(request.ResponseCode(), 0);
    EXPECT_FALSE(request.Error().empty());
}

TEST_F(HttpRequestTest, SilentServerEndsWithConnectionErrorAtItsDeadline) {
    test::SilentListener silent;
    struct Case {
        const char* name;
        // Applied to the request before it is sent, so that the cases differ in their limits and
        // share the rest of the loop.
        std::function<void(HttpRequest&)> limit;
        const char* message;
    };
    // The poll loop gives up after several seconds, long before the 30 s total in the second
    // case, so only the low-speed limit can end that one.
    const Case cases[] = {
        {"total", [](HttpRequest& r) { r.SetTimeout(0.3); }, "timed out"},
        {"low speed", [](HttpRequest& r) { r.SetTimeout(30).SetLowSpeedLimit(1, 1); }, "slow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = HttpRequest::Get(silent.Url());
        // The listener never answers, so the limit set here is what must end the request before
        // the poll loop gives up.
        c.limit(request);
        request.Send();
        ASSERT_TRUE(PollUntilDone(request));
        EXPECT_EQ(request.Result(), HttpResult::ConnectionError);
        EXPECT_TRUE(Contains(request.Error(), c.message)) << request.Error();
    }
}

TEST_F(HttpRequestTest, TlsFailuresAreConnectionErrors) {
    // The self-signed certificate is vouched for by nobody, so the handshake must fail. The route
    // exists to offer a body that would be read if verification were skipped, and the empty text
    // below shows that it was not.
    test::HttpTestServer untrusted(test::HttpTestServer::Transport::SelfSignedTls);
    untrusted.Server().Get("/text", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("should not be read", "text/plain");
    });
    untrusted.Start();
    struct Case {
        std::string url;
        const char* message;
    };
    const Case cases[] = {
        // Only verification stands between this and a readable body.
        {untrusted.Url("/text"), "certificate"},
        // A plain server cannot complete a handshake.
        {server_.Url("https", "/text"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = HttpRequest::Get(c.url);
        request.Send();
        ASSERT_TRUE(PollUntilDone(request));
        EXPECT_EQ(request.Result(), HttpResult::ConnectionError);
        EXPECT_EQ(request.Text(), "");
        EXPECT_TRUE(Contains(request.Error(), c.message)) << request.Error();
    }
}

TEST_F(HttpRequestTest, RefusedAddressesCompleteInSendWithoutTheNetwork) {
    struct Case {
        std::string url;
        const char* message;
    };
    // Plain http is refused for hosts other than this machine, judged by the whole host name:
    // 127.0.0.1.example.com starts like the loopback address but is a different host. Being
    // loopback does not excuse a wrong scheme, as the ftp case shows.
    const Case cases[] = {
        {"http://example.com/", "plain http"},
        {"http://10.255.255.1/", "plain http"},
        {"http://127.0.0.1.example.com/", "plain http"},
        {"file:///etc/passwd", "scheme"},
        {"ftp://127.0.0.1/", "scheme"},
        {"not an address", "malformed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        int calls = 0;
        auto request = HttpRequest::Get(c.url);
        request.OnComplete([&](const HttpRequest&) { ++calls; });
        request.Send();
        // Done before any Poll: curl never saw it.
        EXPECT_TRUE(request.IsDone());
        // The callback was registered before Send and must run once within it, just as for a
        // request that used the network.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(request.Result(), HttpResult::ConnectionError);
        EXPECT_TRUE(Contains(request.Error(), c.message)) << request.Error();
        EXPECT_EQ(HttpClient::ActiveCount(), 0u);
    }
}

TEST_F(HttpRequestTest, RedirectsAreFollowedOnlyToAllowedAddresses) {
    struct Case {
        const char* path;
        bool post;
        HttpResult result;
        // Shows the method and body after the redirect: GET: means the body was dropped, POST:k=v
        // that it was sent again.
        const char* text;   // expected body on success
        const char* error;  // expected part of the error otherwise
    };
    // Redirect targets pass the same checks as first addresses. The server does answer /hop-away
    // and /hop-file with a 302, but the target is refused with the messages a direct request would
    // get. The loop counts as a protocol error because replies kept coming and none was final.
    const Case cases[] = {
        {"/hop-local", false, HttpResult::Success, "hello", ""},
        {"/post-see-other", true, HttpResult::Success, "GET:", ""},
        {"/post-temporary", true, HttpResult::Success, "POST:k=v", ""},
        {"/hop-away", false, HttpResult::ConnectionError, "", "plain http"},
        {"/hop-file", false, HttpResult::ConnectionError, "", "scheme"},
        {"/hop-loop", false, HttpResult::ProtocolError, "", "too many redirects"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = c.post
                           ? HttpRequest::Post(server_.Url(c.path), HttpForm().AddField("k", "v"))
                           : HttpRequest::Get(server_.Url(c.path));
        request.Send();
        ASSERT_TRUE(PollUntilDone(request));
        EXPECT_EQ(request.Result(), c.result) << request.Error();
        // Only one of the two text columns applies to a case, so the other is left empty in the
        // table and not looked at.
        if (c.result == HttpResult::Success) {
            EXPECT_EQ(request.Text(), c.text);
        } else {
            EXPECT_TRUE(Contains(request.Error(), c.error)) << request.Error();
        }
    }
}

TEST_F(HttpRequestTest, BodiesThatCannotBeTakenInAreDataProcessingErrors) {
    struct Case {
        const char* path;
        // Largest body accepted, the limit itself included: with 1024, a body of 1024 bytes passes
        // and one of 1025 fails.
        std::size_t cap;
        HttpResult result;
        const char* message;
    };
    // The cap is checked on the declared length and, for chunked replies, while receiving.
    const Case cases[] = {
        {"/bytes?n=4096", 1024, HttpResult::DataProcessingError, "larger than 1024"},
        {"/bytes?n=4096&chunked=1", 1024, HttpResult::DataProcessingError, "larger than 1024"},
        {"/bytes?n=1024&chunked=1", 1024, HttpResult::Success, ""},
        {"/bytes?n=1025&chunked=1", 1024, HttpResult::DataProcessingError, "larger than 1024"},
        {"/bad-gzip", HttpRequest::kDefaultMaxBodyBytes, HttpResult::DataProcessingError,
         "could not be decoded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = HttpRequest::Get(server_.Url(c.path));
        // The cap has to be in place before the request goes out. The gzip case keeps the default
        // cap, so its short body cannot fail for its size.
        request.SetMaxBodyBytes(c.cap).Send();
        ASSERT_TRUE(PollUntilDone(request));
        EXPECT_EQ(request.Result(), c.result) << request.Error();
        EXPECT_TRUE(Contains(request.Error(), c.message)) << request.Error();
    }
}

}  // namespace
}  // namespace platform
