/*
 * Feeds URL strings to HttpUrlPolicy::Check and examines the verdict that comes back. Two
 * table-driven tests share no state: one fixes which hosts plain http may reach while https may go
 * elsewhere too, the other lists strings that are refused for their scheme or their shape. Both
 * also hold the verdict's fields to each other, so that a refusal comes with a reason.
 */
#include "platform/net/HttpUrlPolicy.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(HttpUrlPolicy, PlainHttpOnlyToLoopbackAndHttpsAnywhere) {
    struct Case {
        const char* url;
        bool allowed;
        bool plainHttp;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/api?x=1", true, true},
        {"http://127.200.3.4/", true, true},
        {"http://localhost/", true, true},
        {"HTTP://LocalHost:99/", true, true},
        {"http://[::1]:8080/", true, true},
        {"http://[::ffff:127.0.0.1]/", true, true},
        {"http://user:pw@127.0.0.1/", true, true},
        {"https://example.com/creative.png", true, false},
        {"https://10.1.2.3/", true, false},
        {"http://example.com/", false, false},
        {"http://10.0.0.1/", false, false},
        {"http://128.0.0.1/", false, false},
        {"http://[::2]/", false, false},
        {"http://[::ffff:10.0.0.1]/", false, false},
        // Names that merely start or end like a loopback host are somebody else's host.
        {"http://127.0.0.1.example.com/", false, false},
        {"http://localhost.example.com/", false, false},
        {"http://127.0.0.1@example.com/", false, false},
        {"http://0.0.0.0/", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto verdict = HttpUrlPolicy::Check(c.url);
        EXPECT_EQ(verdict.allowed, c.allowed);
        EXPECT_EQ(verdict.reason.empty(), c.allowed);
        // In the refused rows plainHttp is only filler and is not compared.
        if (c.allowed) {
            EXPECT_EQ(verdict.plainHttp, c.plainHttp);
            EXPECT_FALSE(verdict.url.empty());
        } else {
            EXPECT_NE(verdict.reason.find("plain http"), std::string::npos) << verdict.reason;
        }
    }
}

TEST(HttpUrlPolicy, OtherSchemesAndMalformedAddressesAreRefused) {
    const char* urls[] = {
        "file:///etc/passwd",
        "ftp://127.0.0.1/x",
        "gopher://127.0.0.1/",
        "ws://127.0.0.1/",
        "javascript:alert(1)",
        "127.0.0.1/no-scheme",
        "",
        "http://",
        "https://exa mple.com/",
    };
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        auto verdict = HttpUrlPolicy::Check(url);
        EXPECT_FALSE(verdict.allowed);
        EXPECT_FALSE(verdict.reason.empty());
        // A refused verdict must not hand back a URL that a caller could go on to use.
        EXPECT_TRUE(verdict.url.empty());
    }
}

}  // namespace
}  // namespace platform
