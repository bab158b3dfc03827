/*
 * Checks which addresses UrlOpener hands to the desktop and which it turns away. An accepted
 * address becomes a detached xdg-open call, caught by the SpawnRecorder so that no browser starts;
 * a refused one leaves a warning and no call. Application::OpenURL is shown to follow the same
 * path.
 */
#include "platform/services/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/LogCapture.h"
#include "support/SpawnRecorder.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

using namespace std::string_literals;

class UrlOpenerTest : public WorldTest {
protected:
    support::SpawnRecorder spawned;
};

TEST_F(UrlOpenerTest, HttpAndHttpsToAnyHostGoToXdgOpenAsItsOneArgument) {
    struct Case {
        std::string address;
        std::string opened;
    };
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=com.quorlane.cellblockshift",
         "https://play.example.com/store/apps/details?id=com.quorlane.cellblockshift"},
        {"http://example.org/privacy", "http://example.org/privacy"},
        {"HTTPS://example.com", "https://example.com/"},
        {"https://example.com/a;b&c=$(id)|`x`", "https://example.com/a;b&c=$(id)|`x`"},
        {"https://[2001:db8::1]:8443/p", "https://[2001:db8::1]:8443/p"},
    };
    for (const Case& c : cases) {
        spawned.calls.clear();
        EXPECT_TRUE(UrlOpener::Open(c.address)) << c.address;
        ASSERT_EQ(spawned.calls.size(), 1u) << c.address;
        EXPECT_EQ(spawned.calls[0].arguments, (std::vector<std::string>{"xdg-open", c.opened}));
        EXPECT_EQ(spawned.calls[0].wait, ProcessWait::Detached) << "a browser is not waited for";
    }
}

TEST_F(UrlOpenerTest, EverythingElseIsRefusedWithALogLineAndNothingStarts) {
    const std::string refused[] = {
        "javascript:alert(1)",
        "file:///etc/passwd",
        "http://x y",
        "-https://example.com",
        "--help",
        "https://example.com/\nrm -rf ~",
        "https://example.com/\0/hidden"s,
        "https://example.com/\t",
        "",
        "ftp://example.com/file",
        "mailto:guard@example.com",
        "data:text/html,<b>hi</b>",
        "https://",
        "example.com",
    };
    for (const std::string& address : refused) {
        // A new capture for each address makes the count of one warning apply to that address
        // alone.
        ScopedLogCapture log;
        EXPECT_FALSE(UrlOpener::Open(address)) << address;
        EXPECT_EQ(log->Count(LogLevel::Warning), 1) << address;
        EXPECT_FALSE(UrlOpener::Check(address).reason.empty()) << address;
    }
    EXPECT_TRUE(spawned.calls.empty());
}

TEST_F(UrlOpenerTest, AControlCharacterIsLoggedVisiblySoTheLineStaysOneLine) {
    ScopedLogCapture log;
    UrlOpener::Open("https://example.com/\nInjected: line"s);
    // The newline is logged as the four characters \x0a, so an address cannot forge a log line of
    // its own.
    EXPECT_TRUE(log->Contains("https://example.com/\\x0aInjected: line"));
    for (const LogLine& line : log->Lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos);
}

TEST_F(UrlOpenerTest, AMissingHandlerIsALogLineAndApplicationOpenUrlGoesThroughTheSameCheck) {
    spawned.notInstalled.insert("xdg-open");
    {
        ScopedLogCapture log;
        EXPECT_FALSE(Application::OpenURL("https://example.com"));
        EXPECT_TRUE(log->Contains("xdg-open is not installed"));
    }
    spawned.notInstalled.clear();
    EXPECT_TRUE(Application::OpenURL("https://example.com/more-games"));
    EXPECT_FALSE(Application::OpenURL("javascript:void(0)"));
    // Two calls: the attempt while xdg-open was missing is recorded as well, then the one that
    // succeeded. The javascript address is refused before it reaches the spawner.
    EXPECT_EQ(spawned.calls.size(), 2u);
}

}  // namespace
}  // namespace platform::test
